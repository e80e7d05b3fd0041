/*
 * Looks up the number display at injection and sends it this object's position and points on
 * enable; without a display nothing appears.
 */
#include "src/gameplay/enemies/PointsText.h"

#include "engine/inject/Container.h"
#include "engine/scene/GameObject.h"

namespace zb {

void PointsText::Inject(const Container& container) {
    _numbers = container.TryResolve<FloatingNumberSeam>();
}

void PointsText::OnEnable() {
    if (FloatingNumberSeam* numbers = _numbers.get())
        numbers->ShowNumber(transform().position(), points, FloatingNumberKind::Points);
}

}  // namespace zb
