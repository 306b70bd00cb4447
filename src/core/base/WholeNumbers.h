#pragma once

namespace brixa::base {

// The remainder with the divisor's sign (period > 0), as a repeat needs.
constexpr int Wrapped(int value, int period) {
    const int remainder = value % period;
    return remainder < 0 ? remainder + period : remainder;
}

// The quotient rounded toward minus infinity (by > 0).
constexpr int FloorDiv(int value, int by) {
    const int quotient = value / by;
    return quotient * by > value ? quotient - 1 : quotient;
}

} // namespace brixa::base
