#pragma once
#include "src/core/variables/VariableStartValueType.h"

namespace zb {

/// A data asset holding one integer shared by everything that references it.
class IntVariable {
public:
    /// Clamp writes to [minValue, maxValue]; bounds of 0 and 0 mean unbounded.
    bool UseMinMax = false;
    int minValue = 0;
    int maxValue = 0;
    VariableStartValueType variableStartValueType = VariableStartValueType::Default;
    int customStartValue = 0;

    int Value() const { return currentValue; }
    void SetValue(int value);
    /// Copies another variable's value.
    void Set(const IntVariable& other) { SetValue(other.Value()); }
    void Add(int amount) { SetValue(currentValue + amount); }
    void Add(const IntVariable& other) { Add(other.Value()); }

    /// The asset was enabled (loaded): take the start value.
    void OnEnable() { Reset(); }
    /// Back to the start value; EditorValue keeps what is stored.
    void Reset();

    bool IsMaxValue() const { return currentValue == maxValue; }
    int MinValue() const { return minValue; }
    int MaxValue() const { return maxValue; }

private:
    int currentValue = 0;
};

}  // namespace zb
