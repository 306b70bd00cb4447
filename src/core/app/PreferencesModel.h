#pragma once

#include "app/ColorsPageModel.h"
#include "app/DefaultPathsPageModel.h"
#include "app/MapDrawing.h"
#include "app/ScreenSizePageModel.h"
#include "app/UndoLevelsPageModel.h"

#include <string>

namespace brixa::model {
class UndoHistory;
}

namespace brixa::app {

// The tab texts of the four pages, in order.
inline constexpr const char* kPreferencesPageTitles[4] = {" Undo Levels ", " Default Paths ",
                                                          " Screen Size ", " Colors "};

// The Preferences dialog: its four pages, read when it opens and written
// back together on OK. Cancel writes nothing.
class PreferencesModel {
public:
    static std::string caption(const std::string& programTitle) {
        return programTitle + " - Preferences";
    }

    void load(const platform::SettingsStore& settings);
    // OK: the pages in the order Undo Levels, Default Paths, Colors, Screen
    // Size (its drawing last). The undo depth takes effect at once; the
    // screen size is returned for the view, and the colours are read again
    // by the caller.
    ScreenSizePageModel::Pixels save(platform::SettingsStore& settings,
                                     model::UndoHistory& undo) const;

    UndoLevelsPageModel undoLevels;
    // On the Undo Levels page too: seconds after the last edit before a
    // recovery copy is written, 0 for none.
    int recoveryDelay = 20;
    DefaultPathsPageModel defaultPaths;
    ScreenSizePageModel screenSize;
    // On the Screen Size page too: how the map view is drawn from the next start.
    MapDrawing drawing = MapDrawing::Automatic;
    ColorsPageModel colors;
};

} // namespace brixa::app
