/*
 * Turns both kinds of change notice into one delayed refresh: the first sets pending_ and starts a
 * zero timer, and later ones are ignored until it fires.
 */
#include "gui/app/RefreshOnProjectChange.h"

#include <QTimer>

namespace brixa::gui {

RefreshOnProjectChange::RefreshOnProjectChange(model::Workspace& workspace,
                                               std::function<void()> refresh, QObject* parent)
    : QObject(parent), workspace_(workspace), refresh_(std::move(refresh)) {
    workspace_.changes.addListener(this);
}

RefreshOnProjectChange::~RefreshOnProjectChange() {
    workspace_.changes.removeListener(this);
}

void RefreshOnProjectChange::cellsChanged(const model::MapLayer&,
                                          std::span<const model::CellEditGroup::SavedCell>) {
    schedule();
}

void RefreshOnProjectChange::projectChanged() {
    schedule();
}

void RefreshOnProjectChange::schedule() {
    if (pending_)
        return;
    pending_ = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the refresh, so a change made during it queues another one.
        pending_ = false;
        refresh_();
    });
}

} // namespace brixa::gui
