#pragma once

#include "app/Editor.h"
#include "app/PaletteRemapper.h"
#include "model/ProjectChanges.h"

#include <QDockWidget>

class QComboBox;
class QLabel;
class QMainWindow;
class QPushButton;

namespace brixa::gui {

class PaletteSwatches;

// Tools > Palette Remapper: a dock beside the map with a tile page's colours,
// bank by bank. The chosen swatch's colour can be edited, the tile page's
// brush moved into another bank, equal banks merged and a bank loaded from or
// saved to a palette file; the engine does each (app/PaletteRemapper.h) and
// the dock shows what came of it.
class PaletteRemapperDock final : public QDockWidget, private model::ProjectChangeListener {
    Q_OBJECT
public:
    PaletteRemapperDock(app::Editor& editor, QWidget* parent = nullptr);
    ~PaletteRemapperDock() override;

    PaletteSwatches* swatches() const { return swatches_; }
    // The page shown, or -1 when there is none.
    int pageId() const;

private:
    void projectChanged() override;
    // Lists the pages again and shows the chosen one's colours.
    void refresh();
    void showChosen();
    int bank() const;
    void done(const app::RemapOutcome& outcome);

    app::Editor& editor_;
    QComboBox* pages_;
    PaletteSwatches* swatches_;
    QLabel* chosen_;
    QPushButton* edit_;
    QComboBox* bank_;
    QPushButton* move_;
    QPushButton* merge_;
    QPushButton* load_;
    QPushButton* save_;
    QLabel* result_;
    bool refreshQueued_ = false;
};

// Makes the dock, hidden, at the window's right, and lets Tools > Palette
// Remapper show and hide it. The window deletes it before its editor goes.
PaletteRemapperDock* AddPaletteRemapperDock(QMainWindow& window, app::Editor& editor);

} // namespace brixa::gui
