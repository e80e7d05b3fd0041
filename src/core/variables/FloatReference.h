#pragma once
#include <memory>

#include "src/core/variables/FloatVariable.h"

namespace zb {

/// A field that is either a constant or a shared variable.
class FloatReference {
public:
    FloatReference() = default;
    explicit FloatReference(float value) : constantValue(value) {}

    std::shared_ptr<FloatVariable> variable;
    bool useConstant = true;
    float constantValue = 0;

    /// The constant, or the variable's current value; the constant also when no variable is set.
    float Value() const { return useConstant || !variable ? constantValue : variable->Value(); }
    operator float() const { return Value(); }  // NOLINT: reads like the number it stands for
};

}  // namespace zb
