#pragma once

#include "platform/HeadlessServices.h"

namespace brixa::cli {

// Services for the command line: messages go to stdout (information) or
// stderr (everything else) as "caption: text"; nothing ever waits for input.
// Questions are printed on stderr and answered Cancel/No, or OK/Yes with --yes.
// With allOnStderr, information goes to stderr too.
class ConsoleServices final : public platform::HeadlessServices {
public:
    explicit ConsoleServices(bool answerYes, bool allOnStderr = false)
        : answerYes_(answerYes), allOnStderr_(allOnStderr) {}

    platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override;

private:
    bool answerYes_;
    bool allOnStderr_;
};

} // namespace brixa::cli
