/*
 * Keeps a tab bar and a stack of pages in step, tab i belonging to pages_[i] and enabled_[i]. The
 * tab bar moves first and reports to choose(), which either lets the stack follow or sends the bar
 * back to shown_. Hover is read from the bar's own mouse events through an event filter. Changes
 * to flags, colours, hover or the current tab end in recolourTabs().
 */
#include "gui/controls/PageTabCtrl.h"

#include <QEvent>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabBar>
#include <QVBoxLayout>

namespace brixa::gui {

PageTabCtrl::PageTabCtrl(QWidget* parent)
    : QWidget(parent), tabs_(new QTabBar(this)), pageArea_(new QStackedLayout) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tabs_);
    pageArea_->setContentsMargins(4, 6, 4, 4);
    layout->addLayout(pageArea_, 1);
    tabs_->setDrawBase(true);
    tabs_->setExpanding(false);
    tabs_->installEventFilter(this);
    connect(tabs_, &QTabBar::currentChanged, this, &PageTabCtrl::choose);
}

int PageTabCtrl::AddPage(QWidget* page, const QString& text, const QIcon& icon) {
    // The stack shows only its current page: the first one, to begin with.
    pageArea_->addWidget(page);
    pages_.push_back(page);
    enabled_.push_back(true);
    if (pages_.size() == 1)
        shown_ = 0;
    // The first addTab() makes its tab current and would reach choose(), which would emit
    // currentChanged merely for adding a page. That is why shown_ is set by hand above.
    const QSignalBlocker quiet(tabs_);
    const int index = tabs_->addTab(icon, text);
    recolourTabs();
    return index;
}

// Changes only the flag and the colours: a page disabled while it is shown stays on view until
// another is chosen.
void PageTabCtrl::setPageEnabled(int index, bool enabled) {
    if (index < 0 || index >= count())
        return;
    enabled_[std::size_t(index)] = enabled;
    recolourTabs();
}

bool PageTabCtrl::isPageEnabled(int index) const {
    return index >= 0 && index < count() && enabled_[std::size_t(index)];
}

int PageTabCtrl::currentIndex() const {
    return tabs_->currentIndex();
}

// Goes through the tab bar, so choose() has the last word: asking for a disabled page leaves the
// old one shown.
void PageTabCtrl::setCurrentIndex(int index) {
    tabs_->setCurrentIndex(index);
}

QWidget* PageTabCtrl::page(int index) const {
    return index >= 0 && index < count() ? pages_[std::size_t(index)] : nullptr;
}

void PageTabCtrl::setTabColours(const QColor& normal, const QColor& selected,
                                const QColor& disabled, const QColor& hovered) {
    normal_ = normal;
    selected_ = selected;
    disabled_ = disabled;
    hoveredColour_ = hovered;
    recolourTabs();
}

void PageTabCtrl::setHoverTracking(bool on) {
    hoverTracking_ = on;
    tabs_->setMouseTracking(on);
    if (!on)
        setHovered(-1);
}

// The tab bar has already moved to `index`; a disabled page sends it back.
void PageTabCtrl::choose(int index) {
    if (!isPageEnabled(index)) {
        // Without the block, moving back would run choose() again and emit currentChanged for a
        // page that never left.
        const QSignalBlocker quiet(tabs_);
        tabs_->setCurrentIndex(shown_);
        return;
    }
    // Hides the page shown so far and shows the chosen one.
    pageArea_->setCurrentIndex(index);
    shown_ = index;
    recolourTabs();
    emit currentChanged(index);
}

bool PageTabCtrl::eventFilter(QObject* watched, QEvent* event) {
    if (watched == tabs_ && hoverTracking_) {
        if (event->type() == QEvent::MouseMove) {
            // tabAt() gives -1 where there is no tab, and isPageEnabled() rejects it, so empty
            // space and disabled tabs both count as no hover.
            const int under = tabs_->tabAt(static_cast<QMouseEvent*>(event)->position().toPoint());
            setHovered(isPageEnabled(under) ? under : -1);
        } else if (event->type() == QEvent::Leave) {
            setHovered(-1);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void PageTabCtrl::setHovered(int index) {
    if (hovered_ == index)
        return;
    hovered_ = index;
    recolourTabs();
}

// The first match wins: disabled, hovered, selected, normal. A tab both current and hovered gets
// the hover colour if that is valid, else the selected one.
void PageTabCtrl::recolourTabs() {
    for (int i = 0; i < count(); ++i) {
        QColor colour = normal_;
        if (!isPageEnabled(i))
            colour = disabled_.isValid()
                         ? disabled_
                         : palette().color(QPalette::Disabled, QPalette::ButtonText);
        else if (i == hovered_ && hoverTracking_ && hoveredColour_.isValid())
            colour = hoveredColour_;
        else if (i == tabs_->currentIndex() && selected_.isValid())
            colour = selected_;
        tabs_->setTabTextColor(i, colour);
    }
}

} // namespace brixa::gui
