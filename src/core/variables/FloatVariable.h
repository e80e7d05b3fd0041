#pragma once
#include <string>

#include "src/core/variables/FloatVariableFormattingOptions.h"
#include "src/core/variables/VariableStartValueType.h"

namespace zb {

/// A data asset holding one float shared by everything that references it. Writes are always
/// clamped to [minValue, maxValue], except with bounds of 0 and 0 (unbounded).
class FloatVariable {
public:
    float minValue = 0;
    float maxValue = 0;
    VariableStartValueType variableStartValueType = VariableStartValueType::Default;
    float customStartValue = 0;

    float Value() const { return currentValue; }
    void SetValue(float value);
    void Set(const FloatVariable& other) { SetValue(other.Value()); }
    void Add(float amount) { SetValue(currentValue + amount); }
    void Add(const FloatVariable& other) { Add(other.Value()); }

    void OnEnable() { Reset(); }
    void Reset();

    bool IsMaxValue() const { return currentValue == maxValue; }
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }

    /// The value with no, one or two decimals.
    std::string ToString(FloatVariableFormattingOptions options) const;

private:
    float currentValue = 0;
};

}  // namespace zb
