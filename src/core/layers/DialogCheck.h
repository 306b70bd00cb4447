#pragma once

#include "platform/Services.h"

#include <string>

namespace brixa::layers {

// The message a layer dialog's OK shows when a check fails, and whether the
// dialog closes after it (most keep it open so the user can mend the field).
struct DialogCheck {
    std::string text;
    platform::MessageIcon icon = platform::MessageIcon::Warning;
    bool closesDialog = false;

    friend bool operator==(const DialogCheck&, const DialogCheck&) = default;
};

} // namespace brixa::layers
