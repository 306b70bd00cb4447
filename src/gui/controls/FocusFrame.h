#pragma once

#include <QWidget>

namespace brixa::gui {

// A thin border around one widget, drawn in the highlight colour while the
// keyboard focus is in it, so a user moving the focus with the keyboard sees
// where it went (the map view draws nothing of the sort itself).
class FocusFrame final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kWidth = 2;

    FocusFrame(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return content_; }
    bool marked() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* content_;
};

} // namespace brixa::gui
