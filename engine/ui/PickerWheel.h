#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"

namespace zb {

/// A wheel of pieces that spins to one of them. Piece i covers the slice from i·(360/n) to
/// (i+1)·(360/n) degrees, clockwise from the top, where the pointer is. Spin() picks a piece at
/// random, weighted by its chance, calls the start callback, turns the wheel `spinTurns` full
/// turns plus the way to that piece over `spinDuration` (easing out), then calls the end callback
/// with the piece. A Spin() while one runs is ignored.
class PickerWheel : public Component {
public:
    struct Piece {
        std::string label;
        int value = 0;     ///< what the piece stands for (a colour id, an amount)
        float chance = 1;  ///< relative weight
        Color color = Color::White();
    };

    std::vector<Piece> pieces;
    float spinDuration = 4;
    int spinTurns = 5;
    bool unscaledTime = false;
    Ref<RectTransform> wheel;  ///< the rotating part; defaults to this object's rectangle

    void SetStartCallback(std::function<void()> cb) { _onStart = std::move(cb); }
    void SetEndCallback(std::function<void(const Piece&)> cb) { _onEnd = std::move(cb); }

    /// Spins to a random piece; returns its index, or −1 when ignored (spinning, or no pieces).
    int Spin();
    /// Spins to a given piece; returns it, or −1 when ignored.
    int SpinTo(int index);
    bool spinning() const { return _spinning; }
    /// The piece of the latest spin (−1 before any).
    int lastPiece() const { return _target; }
    /// Angle of piece i's centre, degrees clockwise from the top of the unturned wheel.
    float PieceCentre(int i) const;
    /// The piece under the pointer at the wheel's current rotation.
    int PieceAtPointer() const;

    /// Makes one coloured slice (a radial fill of `disc`) and one label per piece under the wheel.
    void BuildPieces(const Sprite& disc, float labelSize = 48);

    void Awake() override;
    void Update() override;

private:
    /// `wheel`, or this object's rectangle when none is set.
    RectTransform* Wheel() const;

    float _from = 0, _to = 0, _elapsed = 0;
    bool _spinning = false;
    int _target = -1;
    std::function<void()> _onStart;
    std::function<void(const Piece&)> _onEnd;
};

}  // namespace zb
