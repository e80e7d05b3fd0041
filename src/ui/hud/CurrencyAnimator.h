#pragma once
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "src/save/CurrencyType.h"

namespace zb {

class AudioSourceManager;
class ConstantScreen;
class GameObject;
class ObjectPool;
class Scene;
class TweenManager;
class UIFacade;

/// The fly-to-the-counter effect: a burst of small coin, gem or key icons scatters around a start
/// point, then each icon flies into its counter on the currency bar and lands with a pulse, a
/// sound and a haptic tick. Decoration only: callers pay the currency themselves.
///
/// Positions are screen pixels (origin bottom-left), what the camera's world-to-screen gives for
/// a world object and what a widget's screenPosition() gives for a widget.
class CurrencyAnimator : public Component {
public:
    static constexpr const char* CoinIconsPool = "CoinIcons";
    static constexpr const char* GemIconsPool = "GemIcons";
    static constexpr const char* KeyIconsPool = "KeyIcons";
    /// The pool of flying icons for a currency (IAP stands for the chest key); nullptr for none.
    static const char* PoolFor(CurrencyType type);
    /// The count form flies at most this many icons.
    static constexpr int MaxIcons = 50;

    float _animationDuration = 1;  ///< the flight to the counter, scaled seconds
    /// Scatter radius in canvas units of the reference resolution (scaled with the screen).
    float _circleRadius = 5;
    /// Side of a flying icon in canvas units, and the icons each pool builds up front.
    float iconSize = 84;
    int iconsPrewarm = 20;

    /// Makes the animator in `scene` and injects it from `injector` (nullptr: the scene's), with
    /// a scatter wide enough to read at the reference resolution.
    static CurrencyAnimator& Create(Scene& scene, const Container* injector = nullptr);

    void Construct(UIFacade& uIFacade, AudioSourceManager& audioSourceManager);
    void Inject(const Container& container) override;
    /// Takes the landing icons from the currency bar and registers the icon pools.
    void Start() override;

    /// A burst sized by an amount won: 9 to 18 icons (9 + the amount's first digit), larger for
    /// larger amounts of coins and gems.
    void AnimateCollected(Vec3 startTarget, double amount, CurrencyType currencyType);
    /// `count` icons of scale 1, at most MaxIcons.
    void AnimateCollected(Vec3 startTarget, int count, CurrencyType currencyType);

    float halfDuration() const { return _animationDuration * 0.5f; }

private:
    /// Icons and scale of the amount form's burst.
    struct Burst {
        int icons = 0;
        float scale = 1;
    };
    static Burst BurstFor(double amount, CurrencyType currencyType);
    bool Ready();
    void Fly(Vec3 startTarget, CurrencyType currencyType, float scale);
    void Land(GameObject& icon, CurrencyType currencyType);
    GameObject* EndTarget(CurrencyType currencyType) const;
    void RegisterPools();
    /// x and y of a random point inside the unit sphere.
    Vec2 RandomScatterOffset();

    UIFacade* _uIFacade = nullptr;
    AudioSourceManager* _audioSourceManager = nullptr;
    Ref<ConstantScreen> _constantScreen;
    Ref<GameObject> _coinEndTarget, _gemEndTarget, _keyEndTarget;
    ObjectPool* _pool = nullptr;
    TweenManager* _tweens = nullptr;
    bool _reportedMissing = false;
};

}  // namespace zb
