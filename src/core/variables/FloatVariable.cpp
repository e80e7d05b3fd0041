/*
 * Implements the clamped write, the choice of start value and the text form of a shared float.
 */
#include "src/core/variables/FloatVariable.h"

#include "src/core/TextFormattingExtensions.h"

namespace zb {

// With bounds 0 and 10, writing 12 stores 10 and writing -3 stores 0. Set and Add also come
// through here.
void FloatVariable::SetValue(float value) {
    if (!(minValue == 0 && maxValue == 0)) {
        if (value < minValue)
            value = minValue;
        else if (value > maxValue)
            value = maxValue;
    }
    currentValue = value;
}

void FloatVariable::Reset() {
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
        // EditorValue leaves the current value untouched.
        case VariableStartValueType::EditorValue:
            break;
    }
}

// The enum's numeric value is passed as the number of decimals, so renumbering its members would
// change the text.
std::string FloatVariable::ToString(FloatVariableFormattingOptions options) const {
    return TextFormattingExtensions::FormatFixed(currentValue, static_cast<int>(options), 7);
}

}  // namespace zb
