#pragma once

// The one place the engine meets libspng: its context, owned.

#include <memory>
#include <spng.h>

namespace brixa::io {

struct PngContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};
using PngContext = std::unique_ptr<spng_ctx, PngContextFree>;

} // namespace brixa::io
