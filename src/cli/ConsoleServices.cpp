/*
 * Answers message boxes without waiting for anyone: the text is printed first, then the reply is
 * picked from the button set and the --yes flag, and for a question the reply is echoed on stderr
 * as well.
 */
#include "cli/ConsoleServices.h"

#include <cstdio>

namespace brixa::cli {

using platform::MessageAnswer;
using platform::MessageButtons;

MessageAnswer ConsoleServices::messageBox(const std::string& caption, const std::string& text,
                                          platform::MessageIcon icon, MessageButtons buttons) {
    const bool question = buttons != MessageButtons::Ok;
    // An Information icon alone is not enough for stdout: with OkCancel the text still goes to
    // stderr, beside its answer line.
    std::FILE* out = (icon == platform::MessageIcon::Information && !question && !allOnStderr_)
                         ? stdout
                         : stderr;
    std::fprintf(out, "%s: %s\n", caption.c_str(), text.c_str());
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        std::fprintf(stderr, "(answered %s)\n", answerYes_ ? "OK" : "Cancel");
        return answerYes_ ? MessageAnswer::Ok : MessageAnswer::Cancel;
    case MessageButtons::YesNo:
    case MessageButtons::YesNoCancel:
        std::fprintf(stderr, "(answered %s)\n", answerYes_ ? "Yes" : "No");
        return answerYes_ ? MessageAnswer::Yes : MessageAnswer::No;
    // --yes has no effect here, so an unattended run neither restores nor discards.
    case MessageButtons::RestoreDiscardLater:
        std::fprintf(stderr, "(answered Later)\n");
        return MessageAnswer::Later;
    }
    return MessageAnswer::Cancel;
}

} // namespace brixa::cli
