#pragma once

#include <QLabel>

namespace brixa::gui {

// A label drawn over its parent's background whose text can be made bold, as
// the kind label of a layer row is.
class LabelStatic final : public QLabel {
    Q_OBJECT
public:
    explicit LabelStatic(const QString& text = QString(), QWidget* parent = nullptr);

    void SetBold(bool bold);
    bool isBold() const { return font().weight() >= QFont::Bold; }
};

} // namespace brixa::gui
