#pragma once

#include <string>

namespace brixa::view {

// The Flags and Entities tool windows as the tools see them. The editor
// shows its windows through this; without an editor nothing is shown.
class ToolWindowSink {
public:
    virtual ~ToolWindowSink() = default;
    virtual void ShowFlagsWindow(bool shown) = 0;
    virtual void ShowEntitiesWindow(bool shown) = 0;
    // Gives the keyboard to the map view, as the windows do after a click.
    virtual void FocusMapView() = 0;
    // The "Cursor Tile Properties" read-out of the Flags window.
    virtual void SetTileProperties(const std::string& text) = 0;
};

class NoToolWindows final : public ToolWindowSink {
public:
    void ShowFlagsWindow(bool) override {}
    void ShowEntitiesWindow(bool) override {}
    void FocusMapView() override {}
    void SetTileProperties(const std::string&) override {}
};

} // namespace brixa::view
