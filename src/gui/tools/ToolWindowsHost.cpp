/*
 * Links the editing tools with their two windows in both directions. The windows' callbacks lead
 * to the tools or back to the map view, while the tools reach the windows through this object,
 * which registers itself as their sink. Both show calls share one helper that positions a window
 * once.
 */
#include "gui/tools/ToolWindowsHost.h"

#include "gui/tools/EntitiesToolWindow.h"
#include "gui/tools/FlagsToolWindow.h"
#include "gui/tools/ToolWindowPlacement.h"

namespace brixa::gui {

ToolWindowsHost::ToolWindowsHost(view::EditingTools& tools, QWidget* parent, const QWidget& mapView,
                                 std::function<void()> focusView)
    : tools_(tools), mapView_(mapView), focusView_(std::move(focusView)),
      flags_(new FlagsToolWindow(
          tools.flagsWindow, [this] { FocusMapView(); }, parent)),
      entities_(new EntitiesToolWindow(tools.entitiesWindow,
                                       {[&tools](int type) { tools.SpawnEntity(type); },
                                        [&tools] { tools.DeleteEntity(); },
                                        [&tools] { tools.CloneEntity(); }},
                                       parent)) {
    for (QWidget* window : {static_cast<QWidget*>(flags_), static_cast<QWidget*>(entities_)}) {
        window->setAttribute(Qt::WA_ShowWithoutActivating);
        window->hide();
    }
    // Registered last, when both windows exist for the tools' calls to reach.
    tools_.SetToolWindows(this);
}

ToolWindowsHost::~ToolWindowsHost() {
    // Unregistered first, so the tools no longer hold this sink while its windows are deleted.
    tools_.SetToolWindows(nullptr);
    delete flags_;
    delete entities_;
}

void ToolWindowsHost::show(QWidget& window, bool shown, bool& placed) {
    // A request to hide leaves `placed` false, so a window hidden before its first showing still
    // gets its position when it opens.
    if (shown && !placed) {
        PlaceToolWindow(window, mapView_);
        placed = true;
    }
    window.setVisible(shown);
}

void ToolWindowsHost::ShowFlagsWindow(bool shown) {
    show(*flags_, shown, flagsPlaced_);
}

void ToolWindowsHost::ShowEntitiesWindow(bool shown) {
    show(*entities_, shown, entitiesPlaced_);
}

void ToolWindowsHost::FocusMapView() {
    if (focusView_)
        focusView_();
}

void ToolWindowsHost::SetTileProperties(const std::string& text) {
    flags_->setTileProperties(QString::fromStdString(text));
}

} // namespace brixa::gui
