#pragma once

namespace zb {

/// A data asset holding one flag shared by everything that references it.
class BoolVariable {
public:
    bool trueOnStart = false;

    bool Value() const { return currentValue; }
    void SetValue(bool value) { currentValue = value; }
    void Set(const BoolVariable& other) { currentValue = other.currentValue; }
    void Toggle() { currentValue = !currentValue; }

    void OnEnable() { Reset(); }
    void Reset() { currentValue = trueOnStart; }

private:
    bool currentValue = false;
};

}  // namespace zb
