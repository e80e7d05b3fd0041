#pragma once

namespace zb {

/// Decimals of a float variable's text.
enum class FloatVariableFormattingOptions { WholePath = 0, OneDecimal = 1, TwoDecimals = 2 };

}  // namespace zb
