/*
 * Carries out the engine's requests to the desktop with Qt widgets, dialogs and processes, with
 * the main window as parent of the dialogs. Engine strings are turned into Qt strings on the way
 * in, and answers are turned back into the engine's own types, with an empty result standing for a
 * cancelled dialog. The file requests share runFileDialog, and the message boxes share the
 * conversions between engine and Qt buttons. Between calls it keeps the status panes, the repaint
 * callback and the count of wait cursors it has set.
 */
#include "gui/platform/QtServices.h"

#include "gui/controls/CaptionedLabel.h"
#include "gui/platform/DesktopAssociation.h"
#include "gui/platform/ProgramSearch.h"
#include "gui/platform/QtFileFilter.h"
#include "gui/platform/ViewFont.h"

#include <QApplication>
#include <QColorDialog>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QUrl>

namespace brixa::gui {

using platform::MessageAnswer;
using platform::MessageButtons;
using platform::MessageIcon;

namespace {

// Reads the bytes as UTF-8, as fromStdString does.
QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QMessageBox::Icon toQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::None:
        return QMessageBox::NoIcon;
    case MessageIcon::Information:
        return QMessageBox::Information;
    case MessageIcon::Warning:
        return QMessageBox::Warning; // the exclamation mark
    case MessageIcon::Error:
        return QMessageBox::Critical; // the stop sign
    case MessageIcon::Question:
        return QMessageBox::Question;
    }
    // Reached only by a value that no case above names.
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons toQtButtons(MessageButtons buttons) {
    switch (buttons) {
    case MessageButtons::Ok:
        return QMessageBox::Ok;
    case MessageButtons::OkCancel:
        return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageButtons::YesNo:
        return QMessageBox::Yes | QMessageBox::No;
    case MessageButtons::YesNoCancel:
        return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    case MessageButtons::RestoreDiscardLater:
        return QMessageBox::NoButton; // buttons of their own, see messageBox
    }
    return QMessageBox::Ok;
}

// A box closed without a button counts as its most cautious answer.
MessageAnswer fromQtButton(int button, MessageButtons buttons) {
    switch (button) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        break;
    }
    // For a result that is none of the four buttons above: YesNo gives No, while OkCancel and
    // YesNoCancel give Cancel. A box with only OK has no other answer to give.
    switch (buttons) {
    case MessageButtons::Ok:
        return MessageAnswer::Ok;
    case MessageButtons::YesNo:
        return MessageAnswer::No;
    default:
        return MessageAnswer::Cancel;
    }
}

// Tells web and mail targets from file paths. A one-letter scheme is refused because
// "C:/maps/a.bmp" would otherwise parse as a URL with scheme "c". A name such as "notes:v2" has a
// longer scheme but no "://", so it also stays a file; mailto is let through by name because its
// addresses have no "://".
bool looksLikeUrl(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    return url.isValid() && url.scheme().size() > 1 && !url.isLocalFile() &&
           (target.contains("://") || url.scheme() == "mailto");
}

} // namespace

// The prompts pane stretches and has no border; the paint-locking and cell
// panes keep their widths at the right. The cell pane looks disabled until
// something is written to it.
QtServices::QtServices(QMainWindow& window) : window_(window) {
    QStatusBar* bar = window_.statusBar();
    bar->setMinimumHeight(22);
    // The index into both arrays is also the number that setStatusText gets from a StatusPane, so
    // names, widths and that enumeration must keep the same order. Both need an entry for each
    // element of panes_.
    const std::array<int, 5> widths{70, 170, 70, 200, 90};
    const std::array<const char*, 5> names{"Prompts", "Paint Locking", "Cell", "Hardware budget",
                                           "Zoom"};
    for (std::size_t i = 0; i < panes_.size(); ++i) {
        // The status bar is the parent and owns the panes; panes_ only points to them.
        auto* pane = new CaptionedLabel(names[i], bar);
        pane->setMinimumWidth(widths[i]);
        panes_[i] = pane;
        if (i == 0) {
            pane->showText("Ready");
            bar->addWidget(pane, 1);
        } else {
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            bar->addPermanentWidget(pane);
        }
    }
    panes_[2]->setEnabled(false);
    panes_[3]->hide(); // until a map is open
}

MessageAnswer QtServices::messageBox(const std::string& caption, const std::string& text,
                                     MessageIcon icon, MessageButtons buttons) {
    QMessageBox box(toQtIcon(icon), qt(caption), qt(text), toQtButtons(buttons), &window_);
    // These three are not standard buttons, so the result of exec() cannot name them and the
    // clicked button is compared instead. Escape and closing the box count as Later, and so does
    // anything that is neither Restore nor Discard.
    if (buttons == MessageButtons::RestoreDiscardLater) {
        QPushButton* restore = box.addButton("Restore", QMessageBox::AcceptRole);
        QPushButton* discard = box.addButton("Discard", QMessageBox::DestructiveRole);
        QPushButton* later = box.addButton("Later", QMessageBox::RejectRole);
        box.setDefaultButton(restore);
        box.setEscapeButton(later);
        box.exec();
        if (box.clickedButton() == restore)
            return MessageAnswer::Restore;
        return box.clickedButton() == discard ? MessageAnswer::Discard : MessageAnswer::Later;
    }
    return fromQtButton(box.exec(), buttons);
}

// Serves openFile, openFiles and saveFile. With save set, multiple is ignored, and the name may be
// that of a file that does not exist yet. An empty list means the dialog was cancelled.
std::vector<std::string> QtServices::runFileDialog(const platform::FileDialogRequest& request,
                                                   bool save, bool multiple) {
    QFileDialog dialog(&window_, qt(request.title), qt(request.startFolder),
                       toQtFileFilter(qt(request.filter)));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save       ? QFileDialog::AnyFile
                       : multiple ? QFileDialog::ExistingFiles
                                  : QFileDialog::ExistingFile);
    // Added only when the typed name has no extension of its own.
    dialog.setDefaultSuffix(defaultSuffix(qt(request.defaultExtension)));
    if (!request.initialFile.empty())
        dialog.selectFile(qt(request.initialFile));
    std::vector<std::string> chosen;
    if (dialog.exec() != QDialog::Accepted)
        return chosen;
    // The paths go back as bytes in the encoding Qt uses for file names.
    for (const QString& file : dialog.selectedFiles())
        chosen.push_back(QFile::encodeName(file).toStdString());
    return chosen;
}

std::optional<std::string> QtServices::openFile(const platform::FileDialogRequest& request) {
    std::vector<std::string> chosen = runFileDialog(request, false, false);
    if (chosen.empty())
        return std::nullopt;
    // The dialog was limited to one existing file, so the first entry is the whole choice.
    return chosen.front();
}

std::vector<std::string> QtServices::openFiles(const platform::FileDialogRequest& request) {
    return runFileDialog(request, false, true);
}

std::optional<std::string> QtServices::saveFile(const platform::FileDialogRequest& request) {
    std::vector<std::string> chosen = runFileDialog(request, true, false);
    if (chosen.empty())
        return std::nullopt;
    return chosen.front();
}

std::optional<std::string> QtServices::chooseFolder(const std::string& title,
                                                    const std::string& startFolder) {
    const QString folder = QFileDialog::getExistingDirectory(&window_, qt(title), qt(startFolder));
    // A cancelled folder dialog returns an empty string.
    if (folder.isEmpty())
        return std::nullopt;
    return QFile::encodeName(folder).toStdString();
}

std::optional<platform::Rgb> QtServices::chooseColour(const platform::Rgb& initial) {
    const QColor colour =
        QColorDialog::getColor(QColor(initial.red, initial.green, initial.blue), &window_);
    // A cancelled dialog returns an invalid colour, so choosing black (0, 0, 0) is still told
    // apart from cancelling.
    if (!colour.isValid())
        return std::nullopt;
    return platform::Rgb{uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())};
}

// Qt keeps override cursors on a stack, so each "on" needs its own "off". After on, on, off the
// depth is 1 and the wait cursor stays; the next off brings it to 0. A further off does nothing,
// so it cannot remove an override cursor set elsewhere.
void QtServices::setWaitCursor(bool on) {
    if (on) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++waitCursorDepth_;
    } else if (waitCursorDepth_ > 0) {
        QGuiApplication::restoreOverrideCursor();
        --waitCursorDepth_;
    }
}

void QtServices::beep(int, int) {
    // The desktop offers one alert sound; pitch and length are not ours to set.
    QApplication::beep();
}

void QtServices::requestRepaint() {
    // Requests made before setRepaint do nothing; calling an empty std::function would throw.
    if (repaint_)
        repaint_();
}

void QtServices::setStatusText(platform::StatusPane pane, const std::string& text) {
    const auto index = std::size_t(pane);
    if (index < panes_.size()) {
        panes_[index]->showText(qt(text));
        // Any write, even of an empty text, ends the disabled look that the constructor gave the
        // cell pane.
        panes_[index]->setEnabled(true);
    }
    if (pane == platform::StatusPane::Budget)
        panes_[index]->setVisible(!text.empty()); // nothing to say without a map
}

void QtServices::setWindowTitle(const std::string& title) {
    // Where the desktop puts its mark for unsaved changes.
    window_.setWindowTitle(qt(title) + "[*]");
}

// Measures with the font the map view draws with, so the width fits the drawn text. The height is
// that of the font and does not depend on the text.
platform::TextSize QtServices::measureText(const std::string& text) {
    const QFontMetrics metrics(MapViewFont());
    return {metrics.horizontalAdvance(qt(text)), metrics.height()};
}

// URLs skip the DesktopCanOpen check, which asks about file types. For a file that check comes
// first, and a no means that openUrl is never called.
bool QtServices::openWithAssociatedProgram(const std::string& path) {
    const QString target = qt(path);
    // The target is handed over as a URL, never put into a command line.
    if (looksLikeUrl(target))
        return QDesktopServices::openUrl(QUrl(target));
    // The desktop's opener starts even when it has nothing to open the file
    // with, and then fails where no one sees it.
    return DesktopCanOpen(target) && QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

bool QtServices::startProgram(const std::string& program,
                              const std::vector<std::string>& arguments) {
    // The search comes first, so a missing program is reported as false without starting anything,
    // and one in the games folders is started by its full path.
    const QString found = FindProgram(qt(program));
    if (found.isEmpty())
        return false;
    QStringList list;
    for (const std::string& argument : arguments)
        list << qt(argument);
    // The arguments go as a list without a shell, so spaces and quotes in them need no escaping.
    // The program is detached and keeps running when the editor closes.
    return QProcess::startDetached(found, list);
}

} // namespace brixa::gui
