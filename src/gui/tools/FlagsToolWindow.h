#pragma once

#include "view/FlagsWindowModel.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace brixa::gui {

class CaptionedLabel;

// The " Flags" tool window of the flag-painting tool: the lists and boxes
// that build the flags value, the paint mode and the read-out of the cell
// under the mouse. A tool window without a close button; the tool shows and
// hides it.
class FlagsToolWindow final : public QWidget {
    Q_OBJECT
public:
    // `focusView` hands the keyboard back to the map after a click.
    FlagsToolWindow(view::FlagsWindowModel& model, std::function<void()> focusView,
                    QWidget* parent);

    // Replaces the read-out, unless it already says this (no flicker).
    void setTileProperties(const QString& text);
    QString tileProperties() const;

private:
    void showModel();

    view::FlagsWindowModel& model_;
    std::function<void()> focusView_;
    QComboBox* markers_;
    QComboBox* damageTypes_;
    QCheckBox* solid_;
    QCheckBox* jumpThrough_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* replace_;
    CaptionedLabel* readOut_;
};

} // namespace brixa::gui
