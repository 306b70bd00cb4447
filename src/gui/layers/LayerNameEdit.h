#pragma once

#include <QLineEdit>

namespace brixa::gui {

// The name field of a layer row. While it has the focus every key without
// Ctrl or Alt is its own, so typing a name never runs a window shortcut;
// Escape gives the stored name back.
class LayerNameEdit final : public QLineEdit {
    Q_OBJECT
public:
    explicit LayerNameEdit(QWidget* parent = nullptr);

    // Shows a name without disturbing typing in progress.
    void showStoredName(const QString& name);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString stored_;
};

} // namespace brixa::gui
