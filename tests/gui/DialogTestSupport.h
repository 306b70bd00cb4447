#pragma once

// What the dialog tests share: services that record what the engine tells
// the user, settings kept in memory, a way to act on a modal window once it
// is up, and the check that every control has a name a screen reader reads.

#include "platform/HeadlessServices.h"
#include "fakes/MemorySettings.h"
#include "platform/SettingsStore.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSlider>
#include <QStringList>
#include <QTimer>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brixa::testing {

struct ShownMessage {
    std::string caption;
    std::string text;
    platform::MessageIcon icon;
    platform::MessageButtons buttons;
};

// Records every message and answers from a script (Ok when nothing is left).
class RecordingServices final : public platform::HeadlessServices {
public:
    platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                       platform::MessageIcon icon,
                                       platform::MessageButtons buttons) override {
        messages.push_back({caption, text, icon, buttons});
        if (answers.empty())
            return platform::MessageAnswer::Ok;
        const platform::MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::optional<std::string> chooseFolder(const std::string& title,
                                            const std::string& startFolder) override {
        folderDialogs.emplace_back(title, startFolder);
        if (folders.empty())
            return std::nullopt;
        auto answer = folders.front();
        folders.pop_front();
        return answer;
    }
    std::optional<std::string> openFile(const platform::FileDialogRequest& request) override {
        fileDialogs.push_back(request.title);
        return nextFile();
    }
    std::optional<std::string> saveFile(const platform::FileDialogRequest& request) override {
        fileDialogs.push_back(request.title);
        return nextFile();
    }
    void setWindowTitle(const std::string& title) override { windowTitle = title; }

    std::vector<ShownMessage> messages;
    std::deque<platform::MessageAnswer> answers;
    std::vector<std::pair<std::string, std::string>> folderDialogs;
    std::deque<std::optional<std::string>> folders;
    std::vector<std::string> fileDialogs;
    std::deque<std::optional<std::string>> files;
    std::string windowTitle;

private:
    std::optional<std::string> nextFile() {
        if (files.empty())
            return std::nullopt;
        auto answer = files.front();
        files.pop_front();
        return answer;
    }
};

// Runs `act` on the modal window of type T as soon as it is up.
template <typename T> void whenModalShown(std::function<void(T&)> act, int triesLeft = 300) {
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* window = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*window);
        else if (triesLeft > 0)
            whenModalShown<T>(act, triesLeft - 1);
    });
}

// The controls a user can reach in `window` that a screen reader could not name.
inline QStringList unnamedControls(QWidget& window) {
    QStringList unnamed;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QAbstractButton*>(widget) ||
                             qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
                             qobject_cast<QSlider*>(widget) ||
                             qobject_cast<QPlainTextEdit*>(widget);
        if (!control || widget->isHidden())
            continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        if (!accessible || accessible->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << QString("%1 %2").arg(widget->metaObject()->className(),
                                            widget->objectName());
    }
    return unnamed;
}

} // namespace brixa::testing
