/*
 * Drives the tool and brush commands through a whole test editor, by key presses and by direct
 * execution. Each test then compares the editor's own fields with the check marks the commands
 * report, since both must tell the same story. Commands in a test build on each other, so the
 * order of the steps matters.
 */
#include "app/ToolCommands.h"

#include "fakes/TestEditor.h"
#include "model/ProjectEditing.h"

#include <gtest/gtest.h>

namespace brixa::app {
namespace {

using C = CommandId;
using platform::Key;
using platform::KeyChord;

struct ToolEditor : ::testing::Test {
    ToolEditor() {
        model::CreateLayer(e.workspace, "main", 8, 8, 1.0f, 1.0f, model::LayerKind::Primary, true);
    }
    bool key(KeyChord chord) { return e.pressKey(chord, true); }
    // Asks for the state as the context menu would show it.
    bool checked(CommandId id) { return e.state(id, CommandSurface::ContextMenu).checked; }

    // Must stay above `e`, which refers to the editor inside it; members are set up in the order
    // they are declared.
    testing::TestEditor t;
    Editor& e = t.editor;
};

TEST_F(ToolEditor, FunctionKeysSwitchTheToolInTheFrameAndTheView) {
    struct Case {
        Key key;
        view::ToolMode mode;
    };
    // F1 comes last, so Paint has to be reached from another mode and cannot pass merely by being
    // the mode already set.
    for (const Case c :
         {Case{Key::F2, view::ToolMode::DetailPaint}, Case{Key::F3, view::ToolMode::RubberStamp},
          Case{Key::F4, view::ToolMode::FloodFill}, Case{Key::F1, view::ToolMode::Paint}}) {
        EXPECT_TRUE(key(KeyChord::plain(c.key)));
        EXPECT_EQ(e.toolMode, c.mode);
        // The view keeps its own copy of the mode, which must follow the editor's.
        EXPECT_EQ(e.display.toolMode, c.mode);
    }
    EXPECT_TRUE(key(KeyChord::plain(Key::F5)));
    EXPECT_EQ(e.toolMode, view::ToolMode::FlagPaint);
    EXPECT_TRUE(checked(C::FlagPaintTool));
    EXPECT_TRUE(key(KeyChord::plain(Key::F6)));
    EXPECT_EQ(e.toolMode, view::ToolMode::EntityPlacement);
    EXPECT_TRUE(checked(C::EntityPlacementTool));
}

TEST_F(ToolEditor, BrushSwitchesShowTheirStateAndLockingNamesItselfInThePane) {
    EXPECT_FALSE(checked(C::FlipBrushHorizontal));
    EXPECT_TRUE(key(KeyChord::plain(Key::H)));
    EXPECT_TRUE(e.mapView.input.brushFlipH);
    EXPECT_TRUE(checked(C::FlipBrushHorizontal));
    EXPECT_TRUE(key(KeyChord::plain(Key::V)));
    EXPECT_TRUE(checked(C::FlipBrushVertical));
    EXPECT_TRUE(key(KeyChord::plain(Key::A)));
    EXPECT_TRUE(checked(C::BrushAlpha));

    EXPECT_TRUE(key(KeyChord::plain(Key::Up)));
    EXPECT_TRUE(checked(C::PaintLockingVertical));
    // The lock choices exclude each other: picking one takes the mark from Disabled.
    EXPECT_FALSE(checked(C::PaintLockingDisabled));
    EXPECT_EQ(t.services.statusTexts.back(),
              std::make_pair(platform::StatusPane::PaintLocking,
                             std::string(" Paint Locking: allow vertical only")));
    EXPECT_TRUE(key(KeyChord::plain(Key::Left)));
    EXPECT_EQ(e.mapView.input.paintLock, view::PaintLock::LockHorizontal);

    // The ellipse is the starting shape; choosing the slash must unmark it.
    EXPECT_TRUE(checked(C::DetailBrushEllipse));
    EXPECT_TRUE(e.execute(C::DetailBrushDiagonalSlash, CommandSurface::ContextMenu));
    EXPECT_TRUE(checked(C::DetailBrushDiagonalSlash));
    EXPECT_FALSE(checked(C::DetailBrushEllipse));

    EXPECT_TRUE(checked(C::AutoPaintCll));
    // Auto painting starts switched on, so this press turns it off.
    EXPECT_TRUE(key(KeyChord::plain(Key::F9)));
    EXPECT_FALSE(e.workspace.project.autoPaintCollision);
    EXPECT_FALSE(checked(C::AutoPaintCll));
}

TEST_F(ToolEditor, TypedKeysGrowAndShrinkTheDetailBrush) {
    // A reference to the live settings, so it shows the new sizes after each command.
    const view::DetailPaintSettings& detail = e.tools.detail;
    EXPECT_TRUE(key(KeyChord::character('=')));
    EXPECT_EQ(detail.detailWidth, 4);
    // The ellipse factor follows the width, as a float.
    EXPECT_EQ(detail.ellipseWidthFactor, 4.0f);
    EXPECT_TRUE(key(KeyChord::character('_')));
    EXPECT_EQ(detail.detailHeight, 2);
    // Uniform shrinking takes one from both sides: 4 x 2 becomes 3 x 1.
    EXPECT_TRUE(e.execute(C::ShrinkBrushUniform, CommandSurface::ContextMenu));
    EXPECT_EQ(detail.detailWidth, 3);
    EXPECT_EQ(detail.detailHeight, 1);
}

} // namespace
} // namespace brixa::app
