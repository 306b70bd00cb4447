/*
 * Joins the editing tools to their two windows: calls from the tools are passed to the windows,
 * and the windows' clicks go back to the tools or to focusView_. The tools know the host from the
 * end of its constructor to the start of its destructor.
 */
#include "tools/ToolWindowsHost.h"

#include "tools/EntitiesToolWindow.h"
#include "tools/FlagsToolWindow.h"

namespace brixa::gui {

ToolWindowsHost::ToolWindowsHost(view::EditingTools& tools, QWidget* parent,
                                 std::function<void()> focusView)
    : tools_(tools), focusView_(std::move(focusView)),
      flags_(new FlagsToolWindow(
          tools.flagsWindow, [this] { FocusMapView(); }, parent)),
      entities_(new EntitiesToolWindow(tools.entitiesWindow,
                                       {[&tools](int type) { tools.SpawnEntity(type); },
                                        [&tools] { tools.DeleteEntity(); },
                                        [&tools] { tools.CloneEntity(); }},
                                       parent)) {
    flags_->hide();
    entities_->hide();
    // Registered last, when both windows exist, since the calls that may follow use their
    // pointers.
    tools_.SetToolWindows(this);
}

ToolWindowsHost::~ToolWindowsHost() {
    // Unregistered first, so the tools cannot reach deleted windows. The host must go before the
    // parent widget, which deletes its remaining children itself.
    tools_.SetToolWindows(nullptr);
    delete flags_;
    delete entities_;
}

void ToolWindowsHost::ShowFlagsWindow(bool shown) {
    flags_->setVisible(shown);
}

void ToolWindowsHost::ShowEntitiesWindow(bool shown) {
    entities_->setVisible(shown);
}

void ToolWindowsHost::FocusMapView() {
    if (focusView_)
        focusView_();
}

void ToolWindowsHost::SetTileProperties(const std::string& text) {
    flags_->setTileProperties(QString::fromStdString(text));
}

} // namespace brixa::gui
