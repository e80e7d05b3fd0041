#pragma once
#include <memory>

#include "src/core/variables/IntVariable.h"

namespace zb {

/// A field that is either a constant or a shared variable.
class IntReference {
public:
    IntReference() = default;
    explicit IntReference(int value) : constantValue(value) {}

    std::shared_ptr<IntVariable> variable;
    bool useConstant = true;
    int constantValue = 0;

    /// The constant, or the variable's current value; the constant also when no variable is set.
    int Value() const { return useConstant || !variable ? constantValue : variable->Value(); }
    operator int() const { return Value(); }  // NOLINT: reads like the number it stands for
};

}  // namespace zb
