/*
 * Shows a text as a link and opens its target on a left click or on Space, Return or Enter. Mouse
 * and keyboard both end in open(), which also marks the link visited. The hovered, visited and
 * underline flags and the colours are plain state; a change to them ends in updateLook(), which
 * turns them into the widget's font and palette.
 */
#include "gui/controls/HyperlinkStatic.h"

#include "gui/controls/LinkFailureText.h"
#include "platform/Services.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace brixa::gui {

HyperlinkStatic::HyperlinkStatic(const QString& text, platform::Services& services,
                                 std::string caption, QWidget* parent)
    : QLabel(text, parent), services_(services), caption_(std::move(caption)) {
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setAccessibleName(text);
    // The base class already holds the text, so the empty target falls back to it: for the text
    // "abc", target_, tooltip and accessible description all become "abc".
    SetTarget(QString());
    updateLook();
}

void HyperlinkStatic::SetTarget(const QString& target) {
    target_ = target.isEmpty() ? text() : target;
    if (text().isEmpty()) {
        setText(target_);
        setAccessibleName(target_);
    }
    setToolTip(target_);
    setAccessibleDescription(target_);
}

void HyperlinkStatic::SetColours(const QColor& link, const QColor& visited, const QColor& hover) {
    linkColour_ = link;
    visitedColour_ = visited;
    hoverColour_ = hover;
    updateLook();
}

void HyperlinkStatic::SetUnderline(bool underline) {
    underline_ = underline;
    updateLook();
}

// Hover wins over visited, so a visited link under the mouse still shows the hover colour.
QColor HyperlinkStatic::textColour() const {
    if (hovered_)
        return hoverColour_.isValid() ? hoverColour_
                                      : palette().color(QPalette::Active, QPalette::Highlight);
    return visited_ ? visitedColour_ : linkColour_;
}

void HyperlinkStatic::enterEvent(QEnterEvent* event) {
    setHovered(true);
    QLabel::enterEvent(event);
}

void HyperlinkStatic::leaveEvent(QEvent* event) {
    setHovered(false);
    QLabel::leaveEvent(event);
}

void HyperlinkStatic::mouseReleaseEvent(QMouseEvent* event) {
    // Letting go outside the widget does not open the link, so a press can be cancelled by
    // dragging off.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
        open();
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

void HyperlinkStatic::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        open();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

// A failed attempt counts as visited too. Clearing hovered_ lets the visited colour show at once,
// even while the mouse is still over the link.
void HyperlinkStatic::open() {
    if (!services_.openWithAssociatedProgram(target_.toStdString())) {
        services_.beep(0, 0);
        services_.messageBox(
            caption_, "Unable to open hyperlink:\n\n" + LinkFailureText(target_).toStdString(),
            platform::MessageIcon::Warning, platform::MessageButtons::Ok);
    }
    visited_ = true;
    hovered_ = false;
    updateLook();
}

void HyperlinkStatic::setHovered(bool hovered) {
    if (hovered_ == hovered)
        return;
    hovered_ = hovered;
    updateLook();
}

// Font and palette are set only when they differ, which spares the change events that setFont()
// and setPalette() cause.
void HyperlinkStatic::updateLook() {
    QFont linkFont = font();
    if (linkFont.underline() != underline_) {
        linkFont.setUnderline(underline_);
        setFont(linkFont);
    }
    const QColor colour = textColour();
    QPalette colours = palette();
    if (colours.color(QPalette::WindowText) != colour) {
        colours.setColor(QPalette::WindowText, colour);
        setPalette(colours);
    }
    update();
}

} // namespace brixa::gui
