#pragma once
#include <array>
#include <vector>

#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/ICameraFollower.h"
#include "engine/ui/UiRect.h"
#include "src/gameplay/FloatingNumberSeam.h"

namespace zb {

class CanvasGroup;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiFactory;

/// The layer of floating numbers ("+100" over a kill or a smashed pole) on the gameplay screen,
/// drawn over the world-anchored widgets and under the HUD's panels. A number rises from its
/// world point as the camera of the same frame sees it and always stays whole inside the layer
/// (the safe area). A new number that would land on a young one of its kind, or on the way it
/// rose, merges into it: that one shows the sum and pops.
class FloatingNumbers : public Component, public FloatingNumberSeam, public ICameraFollower {
public:
    static constexpr int Capacity = 8;           ///< numbers shown at once; a ninth takes the oldest's place
    static constexpr float LifeSeconds = 1.1f;   ///< real time, from the latest merge
    static constexpr float FadeSeconds = 0.3f;   ///< at the end of the life
    static constexpr float MergeSeconds = 0.6f;  ///< a number this fresh takes in newcomers
    static constexpr float PopSeconds = 0.18f;
    static constexpr float PopScale = 0.3f;  ///< extra size at the top of a pop
    static constexpr float RiseUnits = 110;  ///< canvas units risen over a life
    static constexpr float FontSize = 78;

    /// Builds the layer (filling `parent`) with its number widgets, all hidden.
    static FloatingNumbers& Build(UiFactory& ui, Transform& parent);

    void ShowNumber(const Vec3& world, int amount, FloatingNumberKind kind) override;

    /// Registers with the UiSystem as a camera follower.
    void Awake() override;
    /// Places, sizes and fades every shown number, hiding those whose life is over.
    void FollowCamera() override;

    /// The numbers' captions on screen now, oldest first.
    std::vector<const Text*> Shown() const;

private:
    struct Number {
        Ref<RectTransform> rect;
        Ref<CanvasGroup> group;
        Ref<Text> text;
        Ref<Text> shadow;
        Vec3 world{};
        int amount = 0;
        FloatingNumberKind kind = FloatingNumberKind::Points;
        double born = 0;
        double refreshed = 0;
        bool live = false;
        UiRect track{};  ///< layer units covered from where it rose to where it is
    };

    double Now() const;
    void SetAmount(Number& n, int amount);
    /// A world point in the layer's units as the camera sees it; false when it is behind it.
    bool Project(const Vec3& world, Vec2& local) const;
    /// The rectangle of a number of half size `half` centred at `centre`, moved inside the layer.
    UiRect KeepInside(Vec2 centre, Vec2 half) const;
    Number* Free();

    std::array<Number, Capacity> _numbers;
    Ref<RectTransform> _layer;
};

}  // namespace zb
