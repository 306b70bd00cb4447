/*
 * Builds a one-row bar with a getting-started text and two buttons, and remembers its dismissal in
 * QSettings. The owner asks wanted() before making a bar; the shortcuts button only emits a
 * signal, so the owner decides what to show.
 */
#include "gui/app/IntroBar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSettings>

namespace brixa::gui {

namespace {

// Written by the dismiss button and read by wanted(); both must use the same key, or a dismissed
// bar would return.
constexpr const char* kDismissedKey = "Window/IntroDismissed";

const char* const kIntroText =
    "New here? 1. Open a tile page: File > Open Tilesets (Ctrl+T). 2. On the map view press "
    "Space for the tile page and click a tile to pick it. 3. Press Space again and paint with "
    "the left button.";

} // namespace

IntroBar::IntroBar(QWidget* parent)
    : QFrame(parent), shortcuts_(new QPushButton("&Keyboard Shortcuts", this)),
      dismiss_(new QPushButton("&Dismiss", this)) {
    setObjectName("IntroBar");
    setFrameShape(QFrame::StyledPanel);
    // Without this a child widget does not paint its background role.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* text = new QLabel(kIntroText, this);
    text->setWordWrap(true);
    text->setForegroundRole(QPalette::ToolTipText);
    setAccessibleName("Getting started");
    setAccessibleDescription(kIntroText);
    shortcuts_->setAccessibleName("Keyboard Shortcuts");
    dismiss_->setAccessibleName("Dismiss the getting started bar");
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(text, 1);
    layout->addWidget(shortcuts_);
    layout->addWidget(dismiss_);
    connect(shortcuts_, &QPushButton::clicked, this, &IntroBar::shortcutsRequested);
    connect(dismiss_, &QPushButton::clicked, this, [this] {
        QSettings().setValue(kDismissedKey, true);
        // Only hidden: the parent still owns the bar and deletes it.
        hide();
    });
}

bool IntroBar::wanted() {
    // A first start has no stored value, so the default false makes this return true.
    return !QSettings().value(kDismissedKey, false).toBool();
}

} // namespace brixa::gui
