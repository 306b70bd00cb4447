#pragma once

#include "platform/Services.h"

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brixa::testing {

// One recorded message box.
struct RecordedMessage {
    std::string caption;
    std::string text;
    platform::MessageIcon icon;
    platform::MessageButtons buttons;
    friend bool operator==(const RecordedMessage&, const RecordedMessage&) = default;
};

// Services that record every call and answer from scripted queues. A question
// (any box with more than an OK button) or a dialog without a scripted answer
// fails the test.
class FakeServices : public platform::Services {
public:
    // Scripting.
    void answerNext(platform::MessageAnswer answer) { answers.push_back(answer); }
    void chooseFileNext(std::optional<std::string> path) { fileAnswers.push_back(path); }
    void chooseFilesNext(std::vector<std::string> paths) { multiFileAnswers.push_back(paths); }
    void chooseFolderNext(std::optional<std::string> path) { folderAnswers.push_back(path); }
    void chooseColourNext(std::optional<platform::Rgb> colour) { colourAnswers.push_back(colour); }

    // What happened.
    std::vector<RecordedMessage> messages;
    std::vector<platform::FileDialogRequest> fileDialogs;
    std::vector<std::pair<std::string, std::string>> folderDialogs; // title, start folder
    std::vector<platform::Rgb> colourDialogs;                       // starting colours
    std::vector<std::string> calls;                                 // every call in order, by name
    std::vector<std::pair<int, int>> beeps;
    std::vector<std::pair<platform::StatusPane, std::string>> statusTexts;
    std::vector<std::string> windowTitles;
    std::vector<std::string> openedWithProgram;
    int repaintRequests = 0;
    int waitCursorDepth = 0;
    int waitCursorUses = 0;
    bool openWithProgramSucceeds = true;
    // startProgram: each call as the program and its arguments, space-separated;
    // only the programs named here start.
    std::vector<std::string> startedPrograms;
    std::vector<std::string> programsOnPath;
    // Width per character and height of measured text.
    int measureCharWidth = 6;
    int measureHeight = 13;

    // A scripted answer that was never asked for means the code under test
    // skipped a question; the test fails.
    ~FakeServices() override;

    // True when every scripted answer was used.
    bool allAnswersUsed() const;

    platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override;
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override;
    std::vector<std::string> openFiles(const platform::FileDialogRequest& request) override;
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override;
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override;
    std::optional<platform::Rgb> chooseColour(const platform::Rgb& initial) override;
    void setWaitCursor(bool on) override;
    void beep(int frequency, int durationMs) override;
    void requestRepaint() override;
    void setStatusText(platform::StatusPane pane, const std::string& text) override;
    void setWindowTitle(const std::string& title) override;
    platform::TextSize measureText(const std::string& text) override;
    bool openWithAssociatedProgram(const std::string& path) override;
    bool startProgram(const std::string& program,
                      const std::vector<std::string>& arguments) override;

private:
    std::deque<platform::MessageAnswer> answers;
    std::deque<std::optional<std::string>> fileAnswers;
    std::deque<std::vector<std::string>> multiFileAnswers;
    std::deque<std::optional<std::string>> folderAnswers;
    std::deque<std::optional<platform::Rgb>> colourAnswers;
};

} // namespace brixa::testing
