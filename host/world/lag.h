// A first-order lag toward a target: each step covers 1 - exp(-dt / time
// constant) of the way, exactly the continuous response sampled at the step. The
// factor is kept for the last step length, so a steady frame rate costs no exp.
#pragma once

#include <cmath>

namespace vkhost {

class FirstOrderLag {
public:
    explicit constexpr FirstOrderLag(double time_constant) : tau_(time_constant) {}
    double operator()(double value, double target, double dt) {
        if (dt != dt_) {
            dt_ = dt;
            k_ = 1.0 - std::exp(-dt / tau_);
        }
        return value + (target - value) * k_;
    }

private:
    double tau_;
    double dt_ = -1, k_ = 0;
};

}  // namespace vkhost
