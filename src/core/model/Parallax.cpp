/*
 * Computes layer scrolling with 16.16 fixed-point factors, so that the result depends on integer
 * arithmetic once the factor is converted.
 */
#include "model/Parallax.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace brixa::model {

int32_t ParallaxFixed(float factor) {
    const double fixed = std::trunc(double(factor) * 65536.0);
    // NaN and out-of-range values are settled first, because casting them to int32_t is undefined.
    if (std::isnan(fixed))
        return 0;
    if (fixed >= double(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    if (fixed <= double(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    return int32_t(fixed);
}

// Factor 0.5 becomes 32768, so scroll 101 gives 50 and -101 gives -51.
int32_t ParallaxOffset(int32_t scroll, float factor) {
    // The product fits in 64 bits; the shift of a negative one rounds down.
    const int64_t moved = (int64_t(scroll) * ParallaxFixed(factor)) >> 16;
    return int32_t(std::clamp<int64_t>(moved, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

} // namespace brixa::model
