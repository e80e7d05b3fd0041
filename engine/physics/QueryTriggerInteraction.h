#pragma once

namespace zb {

/// Whether a ray query reports trigger colliders.
enum class QueryTriggerInteraction { Collide, Ignore };

}  // namespace zb
