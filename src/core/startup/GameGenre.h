#pragma once

namespace zb {

/// The kind of game, for the outside services that tune by genre.
enum class GameGenre { Hypercasual = 0, Idle = 1 };

}  // namespace zb
