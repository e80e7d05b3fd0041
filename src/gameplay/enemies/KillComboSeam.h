#pragma once

namespace zb {

/// The kill combo counter of the gameplay screen: every enemy death counts one more kill.
class KillComboSeam {
public:
    virtual ~KillComboSeam() = default;
    virtual void MakeCombo() = 0;
};

}  // namespace zb
