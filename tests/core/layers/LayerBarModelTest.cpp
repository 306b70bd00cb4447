/*
 * Exercises the layer bar as a list of rows that mirrors the project's layers in reverse: row 0 is
 * the top layer and the last row is firstLayer. Button, click, rename and drag calls name a row by
 * its index, change the layer behind it and refresh the rows. Commands run on the workspace reach
 * the bar through workspace.layerBar, so the rows also follow changes made elsewhere. Rows hold
 * plain layer pointers, which go stale when the project is cleared without a rebuild; calls on
 * such rows must do nothing.
 */
#include "layers/LayerBarModel.h"

#include "core/model/LayerFixtures.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::layers {
namespace {

using model::LayerKind;
using model::MapLayer;
using platform::MessageButtons;
using platform::MessageIcon;
using testing::RecordedMessage;
using Layers = std::vector<MapLayer*>;

// Stands in for the window: it counts the change notices and remembers whether the bar has
// announced its end.
struct CountingObserver : LayerBarObserver {
    void layerBarChanged() override { ++changes; }
    void layerBarGone() override { gone = true; }
    int changes = 0;
    bool gone = false;
};

// The real layer bar plugged into a workspace with a 64 x 32 map: from the
// bottom a secondary layer with parallax 0.5, the primary, a collision layer
// and an entity layer on top.
struct BarFixture {
    BarFixture() : bar(t.workspace) {
        t.workspace.layerBar = &bar;
        bar.setObserver(&observer);
        // Both functions capture this fixture by pointer, so a BarFixture must stay where it was
        // built and not be copied.
        bar.setFlagDisplay([this] { return showFlags; }, [this](bool on) { showFlags = on; });
        primary = create("main", 64, 32, LayerKind::Primary);
        far = create("far", 64, 32, LayerKind::Secondary, 0.5f);
        collision = create("coll", 64, 32, LayerKind::Collision);
        entities = create("Entities", 64, 32, LayerKind::Entity);
        // New layers go in at the bottom, so creation leaves entities, coll, far, main from bottom
        // to top. The three moves turn that into far, main, coll, entities.
        project().InsertLayerAfter(project().UnlinkLayer(primary), far);
        project().InsertLayerAfter(project().UnlinkLayer(collision), primary);
        project().InsertLayerAfter(project().UnlinkLayer(entities), collision);
        // The moves above changed the list directly, without telling the bar, so its rows have to
        // be rebuilt by hand.
        bar.RebuildLayerBar();
        // Resetting comes last so that tests see only their own effects. The undo history is not
        // cleared, which is why the drag test compares its size with an earlier value.
        project().modified = false;
        t.services.repaintRequests = 0;
        observer.changes = 0;
    }
    // The final false keeps a new layer from becoming the active one, so the primary is still
    // active when setup is done.
    MapLayer* create(const char* name, int w, int h, LayerKind kind, float parallax = 1.0f) {
        return model::CreateLayer(t.workspace, name, w, h, parallax, parallax, kind, false);
    }
    model::MapProject& project() { return t.workspace.project; }
    Layers rowLayers() const {
        Layers layers;
        for (const LayerBarRow& row : bar.rows())
            layers.push_back(row.layer);
        return layers;
    }
    // The index is not checked, so callers must stay within the current number of rows.
    const LayerBarRow& row(int i) const { return bar.rows()[std::size_t(i)]; }

    // The order of these members matters: bar is built from t, and it is destroyed before observer
    // and t, so its farewell call still reaches a living observer.
    testing::TestWorkspace t;
    CountingObserver observer;
    LayerBarModel bar;
    bool showFlags = false;
    MapLayer* primary;
    MapLayer* far;
    MapLayer* collision;
    MapLayer* entities;
};

TEST(LayerBarModel, ShowsOneRowPerLayerTopFirstWithItsTexts) {
    BarFixture f;
    EXPECT_EQ(f.rowLayers(), (Layers{f.entities, f.collision, f.primary, f.far}));
    struct Expected {
        const char* kind;
        const char* size;
        bool flagButton;
    };
    const Expected expected[] = {
        {" Entity Layer", "", false},
        {" Collision Layer", " 64x32 tiles", true},
        {" Primary Layer", " 64x32 tiles", false},
        {" Secondary Layer", " 64x32 tiles, px(0.50 x 0.50)", false},
    };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(f.row(i).kindLabel, expected[i].kind);
        EXPECT_EQ(f.row(i).sizeLabel, expected[i].size);
        EXPECT_EQ(f.row(i).showsFlagButton, expected[i].flagButton);
        // Each row shows one of the two buttons: the flag button on the collision layer, the
        // grouping button on the others.
        EXPECT_EQ(f.row(i).showsGroupingButton, !expected[i].flagButton);
        EXPECT_EQ(f.row(i).selected, i == 2) << "the primary layer is active";
    }
    EXPECT_EQ(f.row(1).name, "coll");
    EXPECT_TRUE(f.row(1).alphaOn) << "collision layers start translucent";
}

TEST(LayerBarModel, AHiddenLayerShowsItsLockOn) {
    BarFixture f;
    // The lock shows as on when the layer is locked or hidden. Unlocking first means that the
    // later change of lockOn can only come from visibility.
    f.bar.setLocked(2, false);
    EXPECT_FALSE(f.row(2).lockOn);
    f.bar.setVisible(2, false);
    EXPECT_FALSE(f.primary->visible);
    EXPECT_TRUE(f.row(2).lockOn);
    EXPECT_FALSE(f.primary->locked);
    f.bar.setLocked(2, false);
    // Clearing the lock of a hidden layer changes nothing on screen; the lock goes off only once
    // the layer is visible again.
    EXPECT_TRUE(f.row(2).lockOn) << "still hidden";
    f.bar.setVisible(2, true);
    EXPECT_FALSE(f.row(2).lockOn);
}

TEST(LayerBarModel, ButtonsSetTheLayersFlagsAndMarkTheMapModified) {
    BarFixture f;
    struct Button {
        void (LayerBarModel::*set)(int, bool);
        uint8_t MapLayer::*flag;
        bool repaints;
    };
    // Pairs each setter with the layer field it must write. Tile grouping is the one that asks for
    // no repaint.
    const Button buttons[] = {{&LayerBarModel::setVisible, &MapLayer::visible, true},
                              {&LayerBarModel::setAlpha, &MapLayer::alpha, true},
                              {&LayerBarModel::setLocked, &MapLayer::locked, true},
                              {&LayerBarModel::setTileGrouping, &MapLayer::tileGroup2, false}};
    for (const Button& button : buttons) {
        f.project().modified = false;
        f.t.services.repaintRequests = 0;
        (f.bar.*button.set)(3, !(f.far->*button.flag));
        EXPECT_TRUE(f.project().modified);
        EXPECT_EQ(f.t.services.repaintRequests, button.repaints ? 1 : 0);
    }
    // Each flag was inverted once, so these values also show how the layer started: visible, and
    // the other three off.
    EXPECT_EQ(f.far->visible, 0);
    EXPECT_EQ(f.far->alpha, 1);
    EXPECT_EQ(f.far->locked, 1);
    EXPECT_EQ(f.far->tileGroup2, 1);
    EXPECT_GT(f.observer.changes, 0);
}

TEST(LayerBarModel, TheFlagButtonSwitchesTheViewsFlagDisplay) {
    BarFixture f;
    // The value travels through the setter given to setFlagDisplay and is read back through its
    // getter for the row's flagOn.
    f.bar.setFlagsShown(1, true);
    EXPECT_TRUE(f.showFlags);
    EXPECT_TRUE(f.row(1).flagOn);
    EXPECT_FALSE(f.project().modified) << "a view setting, not part of the map";
}

TEST(LayerBarModel, ClickingARowMakesItsLayerActive) {
    BarFixture f;
    f.bar.clickRow(3);
    EXPECT_EQ(f.project().activeLayer, f.far);
    EXPECT_TRUE(f.row(3).selected);
    EXPECT_FALSE(f.row(2).selected);
    EXPECT_EQ(f.t.services.repaintRequests, 1);
    f.bar.clickRow(3); // already selected: nothing happens
    EXPECT_EQ(f.t.services.repaintRequests, 1);
    // Opening a row's settings also makes its layer active, as a click would.
    f.bar.openSettings(0);
    EXPECT_EQ(f.project().activeLayer, f.entities);
}

TEST(LayerBarModel, SelectLayerRowActivatesOnlyLayersOfTheMap) {
    BarFixture f;
    f.bar.SelectLayerRow(f.collision);
    EXPECT_EQ(f.project().activeLayer, f.collision);
    EXPECT_TRUE(f.row(1).selected);
    // Never linked into the project, so it matches no row; a null pointer is ignored in the same
    // way.
    MapLayer stranger;
    f.bar.SelectLayerRow(&stranger);
    f.bar.SelectLayerRow(nullptr);
    EXPECT_EQ(f.project().activeLayer, f.collision);
}

TEST(LayerBarModel, RenamingStoresTheCNameOrRefusesIt) {
    BarFixture f;
    EXPECT_TRUE(f.bar.renameLayer(3, "far away"));
    EXPECT_EQ(f.far->nameString(), "far_away");
    EXPECT_EQ(f.row(3).name, "far_away");
    EXPECT_TRUE(f.project().modified);

    f.project().modified = false;
    // Refused for the leading digit and the hyphen. The layer, its row and the modified mark must
    // all stay as they were.
    EXPECT_FALSE(f.bar.renameLayer(3, "3rd-layer"));
    EXPECT_EQ(f.far->nameString(), "far_away");
    EXPECT_EQ(f.row(3).name, "far_away");
    EXPECT_FALSE(f.project().modified);
    EXPECT_EQ(f.t.services.messages,
              (std::vector<RecordedMessage>{
                  {"Brixa v0.99",
                   "The layer name you have entered is not a valid C variable name.  Valid "
                   "names consist of alphanumeric text and underscores.\n\nPlease enter a valid "
                   "name to continue.",
                   MessageIcon::Warning, MessageButtons::Ok}}));

    EXPECT_TRUE(f.bar.renameLayer(3, "far_away"));
    EXPECT_FALSE(f.project().modified) << "the same name again changes nothing";
    // Too long is not an error: 40 characters are cut to 31 and the rename still succeeds.
    EXPECT_TRUE(f.bar.renameLayer(3, std::string(40, 'n')));
    EXPECT_EQ(f.far->nameString(), std::string(31, 'n'));
}

TEST(LayerBarModel, FollowsCommandsThatChangeTheList) {
    BarFixture f;
    // The final true makes the new layer active. No rebuild is called here; the fifth row appears
    // because the workspace knows the bar.
    model::CreateLayer(f.t.workspace, "new", 64, 32, 1, 1, LayerKind::Secondary, true);
    EXPECT_EQ(f.bar.rows().size(), 5u);
    EXPECT_EQ(f.bar.rows().back().layer, f.project().firstLayer);
    EXPECT_TRUE(f.bar.rows().back().selected);

    model::UndoLastEdit(f.t.workspace);
    EXPECT_EQ(f.rowLayers(), (Layers{f.entities, f.collision, f.primary, f.far}));
    EXPECT_TRUE(f.row(2).selected);

    // Rows left over from a project cleared behind the bar's back do nothing.
    model::ClearProject(f.t.workspace, false);
    // These rows still point at layers that are gone, so the bar has to look a layer up in the
    // project before touching it.
    f.bar.setVisible(0, false);
    f.bar.clickRow(1);
    EXPECT_FALSE(f.bar.renameLayer(2, "x"));
    EXPECT_EQ(f.project().activeLayer, nullptr);
    f.bar.ClearLayerBar();
    EXPECT_TRUE(f.bar.rows().empty());
    // Rebuilding from the empty project must not bring the old rows back.
    f.bar.RebuildLayerBar();
    EXPECT_TRUE(f.bar.rows().empty()) << "no row may point at a released layer";
}

TEST(LayerBarModel, TellsTheWindowWhenItGoes) {
    testing::TestWorkspace t;
    CountingObserver observer;
    {
        // The inner scope ends the bar's life while the observer is still there to be told.
        LayerBarModel bar(t.workspace);
        bar.setObserver(&observer);
    }
    EXPECT_TRUE(observer.gone);
}

TEST(LayerBarModel, ADraggedRowMovesItsLayerAsOneUndoStep) {
    BarFixture f;
    // Rows top first: entities, coll, main, far.
    ASSERT_EQ(f.rowLayers(), (Layers{f.entities, f.collision, f.primary, f.far}));
    struct Case {
        const char* name;
        int row;
        int slot;
        Layers after;
    };
    // A slot is a gap between rows, counted before the dragged row is taken out: four rows have
    // slots 0 to 4, with 0 above the top row and 4 below the bottom one.
    const Case cases[] = {
        {"the bottom row to the top", 3, 0, {f.far, f.entities, f.collision, f.primary}},
        {"the top row to the bottom", 0, 4, {f.collision, f.primary, f.far, f.entities}},
        {"one down", 1, 3, {f.entities, f.primary, f.collision, f.far}},
        {"two up", 2, 0, {f.primary, f.entities, f.collision, f.far}},
    };
    for (const Case& c : cases) {
        const std::size_t undoBefore = f.t.workspace.undo.size();
        f.bar.moveRow(c.row, c.slot);
        EXPECT_EQ(f.rowLayers(), c.after) << c.name;
        // Taking the row out shifts every later slot up by one. Row 1 dropped in slot 3 ends at
        // index 2, while row 3 dropped in slot 0 ends at index 0. The moved layer becomes the
        // active one.
        EXPECT_EQ(f.t.workspace.project.activeLayer, c.after[std::size_t(c.slot < c.row ? c.slot : c.slot - 1)])
            << c.name;
        EXPECT_TRUE(f.project().modified) << c.name;
        EXPECT_EQ(f.t.workspace.undo.size(), undoBefore + 1) << c.name;
        // One undo has to restore the order completely, because the next case starts from the same
        // fixture.
        model::UndoLastEdit(f.t.workspace);
        EXPECT_EQ(f.rowLayers(), (Layers{f.entities, f.collision, f.primary, f.far})) << c.name;
    }
    // Dropped on its own place (either edge of its row) or outside: nothing.
    for (const auto& [row, slot] : {std::pair{1, 1}, {1, 2}, {0, -1}, {0, 5}, {7, 0}}) {
        // Row 1 in slot 1 or 2 would end at index 1 again, so no undo step may be recorded. Slots
        // -1 and 5 and row 7 lie outside the list.
        const std::size_t undoBefore = f.t.workspace.undo.size();
        f.bar.moveRow(row, slot);
        EXPECT_EQ(f.rowLayers(), (Layers{f.entities, f.collision, f.primary, f.far}));
        EXPECT_EQ(f.t.workspace.undo.size(), undoBefore);
    }
}

} // namespace
} // namespace brixa::layers
