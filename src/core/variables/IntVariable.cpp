/*
 * Implements the optional clamp and the choice of start value for a shared integer.
 */
#include "src/core/variables/IntVariable.h"

namespace zb {

// With UseMinMax on and bounds 1 and 5, writing 9 stores 5; with it off, 9 is stored as it is.
void IntVariable::SetValue(int value) {
    if (UseMinMax && !(minValue == 0 && maxValue == 0)) {
        if (value < minValue)
            value = minValue;
        else if (value > maxValue)
            value = maxValue;
    }
    currentValue = value;
}

// Assigns directly instead of through SetValue, so the start value is not clamped.
void IntVariable::Reset() {
    switch (variableStartValueType) {
        case VariableStartValueType::Default:
            currentValue = 0;
            break;
        case VariableStartValueType::Min:
            currentValue = minValue;
            break;
        case VariableStartValueType::Max:
            currentValue = maxValue;
            break;
        case VariableStartValueType::Custom:
            currentValue = customStartValue;
            break;
        case VariableStartValueType::EditorValue:
            break;
    }
}

}  // namespace zb
