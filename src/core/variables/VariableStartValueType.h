#pragma once

namespace zb {

/// What a variable asset holds when enabled or reset.
enum class VariableStartValueType { Default = 0, Min = 1, Max = 2, Custom = 3, EditorValue = 4 };

}  // namespace zb
