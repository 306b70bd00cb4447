#pragma once

#include <QColor>
#include <QLabel>
#include <string>

namespace brixa::platform {
class Services;
}

namespace brixa::gui {

// A text that opens its target (a web address, a mailto: link or a file) with
// the desktop's associated program when clicked. Drawn in the link colour, the
// visited colour once clicked, and the hover colour while the mouse is over it.
class HyperlinkStatic final : public QLabel {
    Q_OBJECT
public:
    // Targets are opened through `services`; a failure is told in a box
    // captioned `caption`.
    HyperlinkStatic(const QString& text, platform::Services& services, std::string caption,
                    QWidget* parent = nullptr);

    // An empty target opens the text itself; the tooltip shows the target.
    void SetTarget(const QString& target);
    QString target() const { return target_; }
    // An invalid hover colour stands for the desktop's highlight colour.
    void SetColours(const QColor& link, const QColor& visited, const QColor& hover = QColor());
    void SetUnderline(bool underline);

    bool isVisited() const { return visited_; }
    bool isHovered() const { return hovered_; }
    // The colour the text is drawn in now.
    QColor textColour() const;

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void open();
    void setHovered(bool hovered);
    void updateLook();

    platform::Services& services_;
    std::string caption_;
    QString target_;
    QColor linkColour_{0, 0, 238};
    QColor visitedColour_{128, 0, 139};
    QColor hoverColour_;
    bool visited_ = false;
    bool hovered_ = false;
    bool underline_ = true;
};

} // namespace brixa::gui
