#pragma once

#include "model/Workspace.h"

#include <QObject>
#include <functional>

namespace brixa::gui {

// Runs `refresh` once the event loop is free after the project changed, so
// what the window shows of it (the title's unsaved marker, Undo and Redo)
// follows strokes, layer bar clicks and dialogs as well as commands. Many
// changes in a row give one refresh.
class RefreshOnProjectChange final : public QObject, public model::ProjectChangeListener {
    Q_OBJECT
public:
    RefreshOnProjectChange(model::Workspace& workspace, std::function<void()> refresh,
                           QObject* parent = nullptr);
    ~RefreshOnProjectChange() override;

    void cellsChanged(const model::MapLayer& layer,
                      std::span<const model::CellEditGroup::SavedCell> before) override;
    void projectChanged() override;

private:
    void schedule();

    model::Workspace& workspace_;
    std::function<void()> refresh_;
    bool pending_ = false;
};

} // namespace brixa::gui
