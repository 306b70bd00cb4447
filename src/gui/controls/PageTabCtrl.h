#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>
#include <vector>

class QTabBar;
class QStackedLayout;

namespace brixa::gui {

// Tabs over a set of pages, one page per tab, only the chosen one shown. A page
// can be disabled: its tab is drawn grey and choosing it goes back to the page
// that was shown before.
class PageTabCtrl final : public QWidget {
    Q_OBJECT
public:
    explicit PageTabCtrl(QWidget* parent = nullptr);

    // Appends a tab for `page`, which the control takes over; the first page is
    // shown, later ones stay hidden until chosen. Returns the tab's index.
    int AddPage(QWidget* page, const QString& text, const QIcon& icon = QIcon());

    void setPageEnabled(int index, bool enabled);
    bool isPageEnabled(int index) const;
    int count() const { return int(pages_.size()); }
    int currentIndex() const;
    void setCurrentIndex(int index);
    QWidget* page(int index) const;
    QTabBar* tabBar() const { return tabs_; }

    // Text colours of the tabs; an invalid colour keeps the style's own.
    void setTabColours(const QColor& normal, const QColor& selected, const QColor& disabled,
                       const QColor& hovered);
    // Off by default: the tab under the mouse is drawn in the hover colour.
    void setHoverTracking(bool on);
    int hoveredTab() const { return hovered_; }

signals:
    void currentChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(int index);
    void setHovered(int index);
    void recolourTabs();

    QTabBar* tabs_;
    QStackedLayout* pageArea_;
    std::vector<QWidget*> pages_;
    std::vector<bool> enabled_;
    int shown_ = -1;
    int hovered_ = -1;
    bool hoverTracking_ = false;
    QColor normal_, selected_, disabled_, hoveredColour_;
};

} // namespace brixa::gui
