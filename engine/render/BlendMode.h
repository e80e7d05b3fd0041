#pragma once

namespace zb {

/// How a material's pixels combine with what is behind them. Transparent and additive materials
/// are drawn after opaque ones, farthest first, without writing depth.
enum class BlendMode { Opaque, Transparent, Additive };

}  // namespace zb
