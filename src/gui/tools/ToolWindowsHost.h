#pragma once

#include "view/EditingTools.h"
#include "view/ToolWindows.h"

#include <functional>

class QWidget;

namespace brixa::gui {

class EntitiesToolWindow;
class FlagsToolWindow;

// The tool windows of the flag and entity tools, made hidden over the given
// window and shown as the tools say, for as long as the host lives. Each
// opens first inside the top-right corner of the map view (see
// PlaceToolWindow) and after that where the user left it. Shown, they leave
// the keyboard where it was, so the tool keys go on reaching the map view.
class ToolWindowsHost final : public view::ToolWindowSink {
public:
    // `focusView` gives the keyboard to the map view.
    ToolWindowsHost(view::EditingTools& tools, QWidget* parent, const QWidget& mapView,
                    std::function<void()> focusView);
    ~ToolWindowsHost() override;
    ToolWindowsHost(const ToolWindowsHost&) = delete;
    ToolWindowsHost& operator=(const ToolWindowsHost&) = delete;

    void ShowFlagsWindow(bool shown) override;
    void ShowEntitiesWindow(bool shown) override;
    void FocusMapView() override;
    void SetTileProperties(const std::string& text) override;

    FlagsToolWindow* flagsWindow() const { return flags_; }
    EntitiesToolWindow* entitiesWindow() const { return entities_; }

private:
    void show(QWidget& window, bool shown, bool& placed);

    view::EditingTools& tools_;
    const QWidget& mapView_;
    std::function<void()> focusView_;
    FlagsToolWindow* flags_;
    EntitiesToolWindow* entities_;
    bool flagsPlaced_ = false;
    bool entitiesPlaced_ = false;
};

} // namespace brixa::gui
