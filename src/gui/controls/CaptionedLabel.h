#pragma once

#include <QLabel>

namespace brixa::gui {

// A label that shows a changing value (a status pane, a layer's size, a
// slider's number). Screen readers hear the value itself, with what it is
// about in front unless the text already says so: "Cell: (3, 4)", but
// " Paint Locking: disabled" as it stands. Set its text with showText, which
// keeps the spoken name in step.
class CaptionedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit CaptionedLabel(const QString& caption, QWidget* parent = nullptr);

    void showText(const QString& text);
    const QString& caption() const { return caption_; }

private:
    QString caption_;
};

// The name a screen reader hears for a value under a caption.
QString CaptionedName(const QString& caption, const QString& text);

} // namespace brixa::gui
