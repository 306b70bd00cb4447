/*
 * Stands in for the platform's dialogs, status display and program launching, so that tests run
 * without a user. Each call first appends its name to one shared list, which keeps the order
 * across all kinds of call, and most also store their arguments in a list of their own. Questions
 * take their replies from the front of queues that the test fills beforehand. A question that
 * finds its queue empty fails the test but still returns, and replies left over at destruction
 * fail it too.
 */
#include "fakes/FakeServices.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace brixa::testing {

using platform::MessageAnswer;
using platform::MessageButtons;

FakeServices::~FakeServices() {
    // EXPECT rather than ASSERT: the failure is recorded and destruction goes on. The counts per
    // queue tell which kind of question was asked less often than scripted.
    EXPECT_TRUE(allAnswersUsed()) << "scripted answers left unused: " << answers.size()
                                  << " message, " << fileAnswers.size() << " file, "
                                  << multiFileAnswers.size() << " multi-file, "
                                  << folderAnswers.size() << " folder, " << colourAnswers.size()
                                  << " colour";
}

bool FakeServices::allAnswersUsed() const {
    return answers.empty() && fileAnswers.empty() && multiFileAnswers.empty() &&
           folderAnswers.empty() && colourAnswers.empty();
}

MessageAnswer FakeServices::messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon icon, MessageButtons buttons) {
    calls.push_back("messageBox");
    messages.push_back({caption, text, icon, buttons});
    // A box with only an OK button takes nothing from the queue. An answer scripted for one would
    // go to the next real question instead.
    if (buttons == MessageButtons::Ok)
        return MessageAnswer::Ok;
    if (answers.empty()) {
        ADD_FAILURE() << "Unexpected question: " << caption << ": " << text;
        // ADD_FAILURE does not stop the test, so the caller still needs an answer that its buttons
        // offer: Later here, Cancel for OK/Cancel, No for the rest.
        if (buttons == MessageButtons::RestoreDiscardLater)
            return MessageAnswer::Later;
        return buttons == MessageButtons::OkCancel ? MessageAnswer::Cancel : MessageAnswer::No;
    }
    const MessageAnswer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<std::string> FakeServices::openFile(const platform::FileDialogRequest& request) {
    calls.push_back("openFile");
    fileDialogs.push_back(request);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected open dialog: " << request.title;
        return std::nullopt;
    }
    // Copied before the pop, which destroys the queue's front element. Open and save dialogs draw
    // on this same queue, so their answers must be scripted in the order the dialogs appear.
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::vector<std::string> FakeServices::openFiles(const platform::FileDialogRequest& request) {
    calls.push_back("openFiles");
    fileDialogs.push_back(request);
    if (multiFileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected open dialog: " << request.title;
        return {};
    }
    auto answer = multiFileAnswers.front();
    multiFileAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeServices::saveFile(const platform::FileDialogRequest& request) {
    calls.push_back("saveFile");
    fileDialogs.push_back(request);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "Unexpected save dialog: " << request.title;
        return std::nullopt;
    }
    auto answer = fileAnswers.front();
    fileAnswers.pop_front();
    return answer;
}

std::optional<std::string> FakeServices::chooseFolder(const std::string& title,
                                                      const std::string& startFolder) {
    calls.push_back("chooseFolder");
    folderDialogs.emplace_back(title, startFolder);
    if (folderAnswers.empty()) {
        ADD_FAILURE() << "Unexpected folder dialog: " << title;
        return std::nullopt;
    }
    auto answer = folderAnswers.front();
    folderAnswers.pop_front();
    return answer;
}

std::optional<platform::Rgb> FakeServices::chooseColour(const platform::Rgb& initial) {
    calls.push_back("chooseColour");
    colourDialogs.push_back(initial);
    if (colourAnswers.empty()) {
        ADD_FAILURE() << "Unexpected colour dialog";
        return std::nullopt;
    }
    auto answer = colourAnswers.front();
    colourAnswers.pop_front();
    return answer;
}

void FakeServices::setWaitCursor(bool on) {
    calls.push_back(on ? "waitCursorOn" : "waitCursorOff");
    // Goes back to zero when each switching on is matched by a switching off; the uses counted
    // below only grow.
    waitCursorDepth += on ? 1 : -1;
    if (on)
        ++waitCursorUses;
}

void FakeServices::beep(int frequency, int durationMs) {
    calls.push_back("beep");
    beeps.emplace_back(frequency, durationMs);
}

void FakeServices::requestRepaint() {
    calls.push_back("requestRepaint");
    ++repaintRequests;
}

void FakeServices::setStatusText(platform::StatusPane pane, const std::string& text) {
    calls.push_back("setStatusText");
    statusTexts.emplace_back(pane, text);
}

void FakeServices::setWindowTitle(const std::string& title) {
    calls.push_back("setWindowTitle");
    windowTitles.push_back(title);
}

platform::TextSize FakeServices::measureText(const std::string& text) {
    calls.push_back("measureText");
    // Counts bytes, not characters: with a width of 6, "abc" measures 18, and a two-byte UTF-8
    // letter alone 12.
    return {int(text.size()) * measureCharWidth, measureHeight};
}

bool FakeServices::openWithAssociatedProgram(const std::string& path) {
    calls.push_back("openWithAssociatedProgram");
    openedWithProgram.push_back(path);
    return openWithProgramSucceeds;
}

bool FakeServices::startProgram(const std::string& program,
                                const std::vector<std::string>& arguments) {
    calls.push_back("startProgram");
    std::string call = program;
    for (const std::string& argument : arguments)
        call += " " + argument;
    startedPrograms.push_back(call);
    // The command line is recorded even when the start is reported as failed. Success needs an
    // exact match of the program's name; the arguments play no part.
    return std::find(programsOnPath.begin(), programsOnPath.end(), program) != programsOnPath.end();
}

} // namespace brixa::testing
