#pragma once

namespace zb {

/// What the hero's controller asks of the health component on the same object (its bar and the
/// fall check's lethal damage). The health feature implements it.
class PlayerHealthSeam {
public:
    virtual ~PlayerHealthSeam() = default;
    virtual void HideHealthBar() = 0;
    virtual void ShowHealthBar() = 0;
    virtual void ApplyDamage(int damage) = 0;
};

}  // namespace zb
