/*
 * Checks int, float and bool variables and the references that read them, on objects built fresh
 * inside each test. A test sets the configuration fields first, then drives the variable through
 * calls such as SetValue, Add, OnEnable or Reset and compares what Value() returns. No state
 * outlives a test; sharing happens only through the shared_ptr that several references can hold.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "src/core/variables/BoolVariable.h"
#include "src/core/variables/FloatReference.h"
#include "src/core/variables/FloatVariable.h"
#include "src/core/variables/IntReference.h"
#include "src/core/variables/IntVariable.h"

namespace zb {
namespace {

TEST(VariablesTest, StartValueOnEnableAndReset) {
    // The five results all differ from each other, so a mix-up of two start types shows. Default
    // expects 0 although minValue is 2: a start value is not pulled into the range, not even for
    // the float.
    const std::vector<std::pair<VariableStartValueType, int>> cases = {
        {VariableStartValueType::Default, 0},     {VariableStartValueType::Min, 2},
        {VariableStartValueType::Max, 8},         {VariableStartValueType::Custom, 5},
        {VariableStartValueType::EditorValue, 7},
    };
    for (auto [type, expected] : cases) {
        SCOPED_TRACE(static_cast<int>(type));
        IntVariable i;
        i.minValue = 2;
        i.maxValue = 8;
        i.customStartValue = 5;
        i.variableStartValueType = type;
        i.SetValue(7);  // the stored (editor) value
        i.OnEnable();
        EXPECT_EQ(i.Value(), expected);
        i.SetValue(3);
        i.Reset();
        // Reset puts the configured start back over the 3, so Max gives 8 again. EditorValue has
        // no separate start to go back to, and the 3 stays.
        EXPECT_EQ(i.Value(), type == VariableStartValueType::EditorValue ? 3 : expected);

        FloatVariable f;
        f.minValue = 2;
        f.maxValue = 8;
        f.customStartValue = 5;
        f.variableStartValueType = type;
        f.SetValue(7);
        f.OnEnable();
        EXPECT_EQ(f.Value(), static_cast<float>(expected));
    }
}

TEST(VariablesTest, IntClampsOnlyWithMinMaxAndNonZeroBounds) {
    struct Case {
        bool useMinMax;
        int min, max;
        int write, read;
    };
    // One non-zero bound is enough to switch clamping on: with 0 and 10, -3 becomes 0. When both
    // are 0 the range counts as unset and 15 passes through.
    for (Case c : {Case{true, 0, 10, 15, 10}, Case{true, 0, 10, -3, 0}, Case{true, 0, 0, 15, 15},
                   Case{false, 0, 10, 15, 15}, Case{true, -5, -1, 0, -1}}) {
        IntVariable v;
        v.UseMinMax = c.useMinMax;
        v.minValue = c.min;
        v.maxValue = c.max;
        v.SetValue(c.write);
        EXPECT_EQ(v.Value(), c.read) << c.useMinMax << " [" << c.min << "," << c.max << "] <- " << c.write;
    }
    IntVariable coins;
    coins.UseMinMax = true;
    coins.maxValue = 10;
    IntVariable bonus;
    bonus.SetValue(4);
    // The sums run 4, 8 and then 12, which the maximum cuts to 10.
    coins.Add(bonus);
    coins.Add(bonus);
    EXPECT_EQ(coins.Value(), 8);
    EXPECT_FALSE(coins.IsMaxValue());
    coins.Add(bonus);
    EXPECT_EQ(coins.Value(), 10);
    EXPECT_TRUE(coins.IsMaxValue());
    bonus.Set(coins);
    EXPECT_EQ(bonus.Value(), 10);
}

TEST(VariablesTest, FloatAlwaysClampsAndFormatsItsDecimals) {
    FloatVariable f;
    f.minValue = 0;
    f.maxValue = 1;
    f.SetValue(1.5f);
    EXPECT_EQ(f.Value(), 1.0f);
    f.Add(-0.25f);
    EXPECT_EQ(f.Value(), 0.75f);
    EXPECT_EQ(f.ToString(FloatVariableFormattingOptions::WholePath), "1");
    // 0.75 lies exactly halfway between 0.7 and 0.8, so this pins the text as rounded up, not cut
    // off.
    EXPECT_EQ(f.ToString(FloatVariableFormattingOptions::OneDecimal), "0.8");
    EXPECT_EQ(f.ToString(FloatVariableFormattingOptions::TwoDecimals), "0.75");
    FloatVariable unbounded;
    unbounded.SetValue(-42.5f);
    EXPECT_EQ(unbounded.Value(), -42.5f);
}

TEST(VariablesTest, BoolStartsAsConfiguredAndToggles) {
    BoolVariable b;
    b.trueOnStart = true;
    b.OnEnable();
    EXPECT_TRUE(b.Value());
    b.Toggle();
    EXPECT_FALSE(b.Value());
    // The toggle left false behind, so true can only come from trueOnStart.
    b.Reset();
    EXPECT_TRUE(b.Value());
}

TEST(VariablesTest, ReferencesReadTheirConstantOrTheSharedVariable) {
    auto shared = std::make_shared<IntVariable>();
    shared->SetValue(3);
    IntReference constant(9);
    EXPECT_TRUE(constant.useConstant);
    EXPECT_EQ(constant.Value(), 9);
    IntReference viaVariable;
    viaVariable.useConstant = false;
    viaVariable.variable = shared;
    // The copy shares the variable, not the number 3, so the later Add shows in both: 3 + 2 = 5.
    IntReference other = viaVariable;
    shared->Add(2);
    EXPECT_EQ(viaVariable.Value(), 5);
    EXPECT_EQ(static_cast<int>(other), 5);
    IntReference dangling;
    dangling.useConstant = false;
    dangling.constantValue = 4;
    EXPECT_EQ(dangling.Value(), 4);  // no variable assigned: the constant, not a crash

    auto speed = std::make_shared<FloatVariable>();
    speed->SetValue(2.5f);
    FloatReference f(1.5f);
    EXPECT_EQ(f.Value(), 1.5f);
    f.useConstant = false;
    f.variable = speed;
    EXPECT_EQ(static_cast<float>(f), 2.5f);
}

}  // namespace
}  // namespace zb
