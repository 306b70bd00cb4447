// When commands are enabled and checked, from which surface, and that a
// command without a handler, or a disabled one, does nothing.

#include "app/CommandRegistry.h"
#include "fakes/TestEditor.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>
#include <map>

namespace brixa::app {
namespace {

using platform::Key;
using platform::KeyChord;
using S = CommandSurface;

// The members are built in the order t, e, runs, all before the constructor body, so e can refer
// to t.editor and the handlers can be set at once. The handlers hold this and write to runs, so
// they must not run once the fixture is gone. Looking up a command in runs that has not run yet
// adds it with a count of 0, which is what the checks for "did not run" compare with.
class CommandRulesTest : public ::testing::Test {
protected:
    // Each handler copies its id, so it still counts for its own command after the loop has ended.
    // Only the action is given; the check mark and extra condition stay empty.
    CommandRulesTest() {
        // Every command counts its runs, so the rules alone decide.
        for (const CommandEntry& entry : CommandTable())
            e.commands.setHandler(entry.id, {[this, id = entry.id] { ++runs[id]; }});
    }

    // A failed ASSERT leaves only this helper, not the test that called it.
    void addLayer() {
        ASSERT_NE(model::CreateLayer(t.workspace(), "Ground", 30, 20, 1.0f, 1.0f,
                                     model::LayerKind::Primary, true),
                  nullptr);
    }
    // The surface matters: the same command can be enabled in the main menu and grey on the
    // toolbar, so a test of a toolbar button must name S::Toolbar.
    bool enabled(CommandId id, S surface = S::MainMenu) { return e.state(id, surface).enabled; }
    bool checked(CommandId id) { return e.state(id, S::Toolbar).checked; }

    testing::TestEditor t;
    Editor& e = t.editor;
    std::map<CommandId, int> runs;
};

// The commands of the "map" rule, with the surface they are used from.
const std::pair<CommandId, S> kMapCommands[] = {
    {CommandId::SaveMap, S::MainMenu},        {CommandId::SaveMapAs, S::MainMenu},
    {CommandId::ExportBinary, S::MainMenu},   {CommandId::ExportHeader, S::MainMenu},
    {CommandId::ExportTiledMap, S::MainMenu},
    {CommandId::AddNewLayer, S::Toolbar},     {CommandId::ResizeActiveLayer, S::Toolbar},
    {CommandId::UniqueTileCount, S::Toolbar}, {CommandId::PaintTool, S::Toolbar},
    {CommandId::DetailPaintTool, S::Toolbar}, {CommandId::RubberStampTool, S::Toolbar},
    {CommandId::FloodFillTool, S::Toolbar},
};

// Asks the table itself, so a command added to the Layers menu is covered by each test that loops
// over this list.
std::vector<CommandId> layersMenuCommands() {
    std::vector<CommandId> ids;
    for (const CommandEntry& entry : CommandTable())
        if (InLayersMenu(entry))
            ids.push_back(entry.id);
    return ids;
}

TEST_F(CommandRulesTest, WithoutAMapTheMapCommandsAndTheLayersMenuAreGrey) {
    for (const auto& [id, surface] : kMapCommands)
        EXPECT_FALSE(enabled(id, surface)) << int(id);
    const std::vector<CommandId> layers = layersMenuCommands();
    // The count keeps the loop below from passing on an empty list. It is 16 items directly in the
    // menu, plus 2 for flipping, 3 for auto-hiding and 2 for importing.
    EXPECT_EQ(layers.size(), 23u);
    for (CommandId id : layers)
        EXPECT_FALSE(enabled(id)) << int(id);
    EXPECT_FALSE(enabled(CommandId::ExportCll));
    EXPECT_FALSE(enabled(CommandId::Undo));
    // These need neither a layer nor a collision set, so they stay enabled in an empty workspace.
    for (CommandId id : {CommandId::NewMapWizard, CommandId::OpenMap, CommandId::OpenTilesets,
                         CommandId::MakeCllWizard, CommandId::Preferences, CommandId::LayerBar,
                         CommandId::ValidateTileset, CommandId::AboutBrixa, CommandId::Grid})
        EXPECT_TRUE(enabled(id, S::MainMenu)) << int(id);
}

TEST_F(CommandRulesTest, AMapEnablesThemButNotTheCollisionExport) {
    addLayer();
    for (const auto& [id, surface] : kMapCommands)
        EXPECT_TRUE(enabled(id, surface)) << int(id);
    for (CommandId id : layersMenuCommands())
        EXPECT_TRUE(enabled(id)) << int(id);
    // Export .CLL depends on the collision set, which adding a layer leaves alone.
    EXPECT_FALSE(enabled(CommandId::ExportCll));
}

TEST_F(CommandRulesTest, TheMapRuleNeedsTheView) {
    addLayer();
    // The layer is still there, so only the missing view can turn these commands off.
    e.viewExists = false;
    EXPECT_FALSE(enabled(CommandId::SaveMap));
    EXPECT_FALSE(enabled(CommandId::PaintTool, S::Toolbar));
}

TEST_F(CommandRulesTest, ACollisionSetAloneOpensTheLayersMenuAndItsExport) {
    // No layer is added here. The flag alone enables the whole Layers menu, while the toolbar
    // buttons for two of the same commands still ask for a map.
    t.workspace().project.collisionSetModified = true;
    EXPECT_TRUE(enabled(CommandId::ExportCll));
    for (CommandId id : layersMenuCommands())
        EXPECT_TRUE(enabled(id)) << int(id);
    // Their buttons keep the commands' own rule.
    EXPECT_FALSE(enabled(CommandId::AddNewLayer, S::Toolbar));
    EXPECT_FALSE(enabled(CommandId::ResizeActiveLayer, S::Toolbar));
    EXPECT_FALSE(enabled(CommandId::SaveMap));
}

TEST_F(CommandRulesTest, UndoFollowsTheHistory) {
    EXPECT_FALSE(enabled(CommandId::Undo));
    addLayer(); // recorded
    EXPECT_TRUE(enabled(CommandId::Undo));
    // The layer stays in the project, so Undo goes grey because of the emptied history and not for
    // want of a map.
    t.workspace().undo.ClearHistory();
    EXPECT_FALSE(enabled(CommandId::Undo));
}

TEST_F(CommandRulesTest, RunMapOnlyWithTheBaseRom) {
    // The fixture's editor has no base ROM. The command is then absent, not just grey, and its key
    // does nothing although the constructor gave it a handler.
    EXPECT_FALSE(e.state(CommandId::RunMap, S::MainMenu).present);
    EXPECT_FALSE(e.pressKey(KeyChord::plain(Key::F8), true));
    EXPECT_EQ(runs[CommandId::RunMap], 0);

    testing::TestEditor withRom({"/opt/brixa", true});
    // The constructor set handlers on t.editor only, so this second editor gets its own. It counts
    // in the same runs map, which is why the total goes from 0 to 1.
    withRom.editor.commands.setHandler(CommandId::RunMap, {[this] { ++runs[CommandId::RunMap]; }});
    EXPECT_TRUE(withRom.editor.state(CommandId::RunMap, S::MainMenu).present);
    EXPECT_TRUE(withRom.editor.state(CommandId::RunMap, S::MainMenu).enabled)
        << "even without a map";
    EXPECT_TRUE(withRom.editor.pressKey(KeyChord::plain(Key::F8), true));
    EXPECT_EQ(runs[CommandId::RunMap], 1);
}

TEST_F(CommandRulesTest, FlagPaintAndEntityPlacementNeedAMapAsTheOtherToolsDo) {
    for (CommandId id : {CommandId::FlagPaintTool, CommandId::EntityPlacementTool})
        EXPECT_FALSE(enabled(id, S::Toolbar)) << "without a map " << int(id);
    EXPECT_FALSE(e.pressKey(KeyChord::plain(Key::F5), true));
    addLayer();
    for (CommandId id : {CommandId::FlagPaintTool, CommandId::EntityPlacementTool})
        EXPECT_TRUE(enabled(id, S::Toolbar)) << int(id);
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::F5), true));
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::F6), true));
    // Three presses were made, but F5 without a map was refused, so two runs remain.
    EXPECT_EQ(runs[CommandId::FlagPaintTool] + runs[CommandId::EntityPlacementTool], 2);
    // The palette remapper's key works wherever the keyboard focus is, as
    // its dock is used beside the map.
    EXPECT_TRUE(e.pressKey(KeyChord::withCtrlShift(Key::P), false));
    EXPECT_EQ(runs[CommandId::PaletteRemapper], 1);
}

// Each of the seven rows is tried against all six tools, so a row proves both that its tool is
// checked and that the other five are not. The map field sets only viewExists; the layer added
// before the loop stays throughout. Rows two and three show the difference between tools: without
// the view Paint loses its check mark, while DetailPaint keeps it. Undo is not in the tools list,
// so a row that names it expects no check mark at all.
TEST_F(CommandRulesTest, CheckMarks) {
    using view::ToolMode;
    struct Case {
        ToolMode mode;
        bool map;
        CommandId checkedTool; // or Undo for none
    };
    const Case cases[] = {
        {ToolMode::Paint, true, CommandId::PaintTool},
        {ToolMode::Paint, false, CommandId::Undo},
        {ToolMode::DetailPaint, false, CommandId::DetailPaintTool},
        {ToolMode::RubberStamp, true, CommandId::RubberStampTool},
        {ToolMode::FloodFill, true, CommandId::FloodFillTool},
        {ToolMode::FlagPaint, true, CommandId::FlagPaintTool},
        {ToolMode::EntityPlacement, true, CommandId::EntityPlacementTool},
    };
    const CommandId tools[] = {CommandId::PaintTool,       CommandId::DetailPaintTool,
                               CommandId::RubberStampTool, CommandId::FloodFillTool,
                               CommandId::FlagPaintTool,   CommandId::EntityPlacementTool};
    addLayer();
    for (const Case& c : cases) {
        e.viewExists = c.map;
        e.toolMode = c.mode;
        for (CommandId tool : tools)
            EXPECT_EQ(checked(tool), tool == c.checkedTool)
                << "mode " << int(c.mode) << " tool " << int(tool);
    }

    e.layerBarVisible = true;
    EXPECT_TRUE(checked(CommandId::LayerBar));
    e.layerBarVisible = false;
    EXPECT_FALSE(checked(CommandId::LayerBar));

    // The three auto-hide commands share one setting, so exactly the one matching the mode is
    // checked.
    e.display.autoHideMode = view::AutoHideMode::Always;
    EXPECT_FALSE(checked(CommandId::AutoHideNever));
    EXPECT_TRUE(checked(CommandId::AutoHideAlways));
    EXPECT_FALSE(checked(CommandId::AutoHideDuringSelection));
}

TEST_F(CommandRulesTest, HandlersDecideTheirOwnCheckMarksAndCanAddACondition) {
    bool gridShown = true;
    bool strokeOpen = false;
    // The three callables are the action, the check mark and the extra condition. This replaces
    // the constructor's handler for Grid, so the action has to count its runs again. The last two
    // refer to locals of this test, so the state of Grid must not be asked for after the test body
    // ends.
    e.commands.setHandler(CommandId::Grid,
                          {[this] { ++runs[CommandId::Grid]; }, [&] { return gridShown; },
                           [&] { return !strokeOpen; }});
    EXPECT_TRUE(e.state(CommandId::Grid, S::ContextMenu).checked);
    gridShown = false;
    EXPECT_FALSE(e.state(CommandId::Grid, S::ContextMenu).checked);
    strokeOpen = true;
    EXPECT_FALSE(e.execute(CommandId::Grid, S::ContextMenu));
    strokeOpen = false;
    EXPECT_TRUE(e.execute(CommandId::Grid, S::ContextMenu));
    // The execute refused during the open stroke left the count alone; only the second one ran.
    EXPECT_EQ(runs[CommandId::Grid], 1);
}

TEST_F(CommandRulesTest, WithoutAHandlerACommandIsDisabledAndDoesNothing) {
    // With a map present the command's own rule is met, so the missing handler is the one thing
    // left to disable it.
    addLayer();
    e.commands.removeHandler(CommandId::SaveMap);
    EXPECT_FALSE(enabled(CommandId::SaveMap));
    EXPECT_FALSE(e.execute(CommandId::SaveMap, S::MainMenu));
    EXPECT_FALSE(e.pressKey(KeyChord::withCtrl(Key::S), true));
    // OpenMap needs no map, so it is grey here only because the handler set for it is empty.
    e.commands.setHandler(CommandId::OpenMap, {});
    EXPECT_FALSE(enabled(CommandId::OpenMap)) << "a handler must have something to run";
}

// The second argument of pressKey tells whether the map view has the focus. Plain G needs it,
// Ctrl+O does not. PageUp is pressed twice with the focus there and works only once the collision
// set has opened the Layers menu. The counts at the end are 1 for each command, so the refused
// presses of G and PageUp ran nothing.
TEST_F(CommandRulesTest, PlainKeysWorkOnlyInTheMapViewAndFollowTheirMenuItem) {
    EXPECT_FALSE(e.pressKey(KeyChord::plain(Key::G), false)) << "a text field keeps its letters";
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::G), true));
    EXPECT_TRUE(e.pressKey(KeyChord::withCtrl(Key::O), false));
    // PageUp is the Layers menu's Previous Layer: grey without layers.
    EXPECT_FALSE(e.pressKey(KeyChord::plain(Key::PageUp), true));
    t.workspace().project.collisionSetModified = true;
    EXPECT_TRUE(e.pressKey(KeyChord::plain(Key::PageUp), true));
    EXPECT_EQ(runs[CommandId::Grid], 1);
    EXPECT_EQ(runs[CommandId::OpenMap], 1);
    EXPECT_EQ(runs[CommandId::PreviousLayer], 1);
}

} // namespace
} // namespace brixa::app
