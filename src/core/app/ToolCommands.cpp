/*
 * Fills the registry with closures that call the editing tools when a command runs; some carry a
 * second closure that reports whether the command's state is currently on. Three local helpers
 * build the families of tool, shape and paint-lock bindings, and the remaining commands are bound
 * directly. Nothing is switched during installation itself. The closures hold references to the
 * editor and the tools, so both must outlive the handlers stored in the registry.
 */
#include "app/ToolCommands.h"

namespace brixa::app {

namespace {

using view::DetailShape;
using view::PaintLock;
using view::ToolMode;

} // namespace

void InstallToolCommands(Editor& editor, view::EditingTools& tools) {
    CommandRegistry& commands = editor.commands;
    // `mode` is captured by copy because the parameter is gone once the helper returns, while the
    // handler runs much later. The result of SetToolMode is stored, not `mode` itself, so the
    // editor's copy follows what the tools report.
    const auto tool = [&](CommandId id, ToolMode mode) {
        commands.setHandler(
            id, {[&editor, &tools, mode] { editor.toolMode = tools.SetToolMode(mode); }});
    };
    tool(CommandId::PaintTool, ToolMode::Paint);
    tool(CommandId::DetailPaintTool, ToolMode::DetailPaint);
    tool(CommandId::RubberStampTool, ToolMode::RubberStamp);
    tool(CommandId::FloodFillTool, ToolMode::FloodFill);
    tool(CommandId::FlagPaintTool, ToolMode::FlagPaint);
    tool(CommandId::EntityPlacementTool, ToolMode::EntityPlacement);

    // Closures that capture this local reference refer to the view object itself, so they stay
    // valid after the function returns.
    view::MapView& view = tools.view;
    commands.setHandler(CommandId::ClearBrush, {[&tools] { tools.ClearBrushCommand(); }});
    commands.setHandler(CommandId::TrimBrush, {[&tools] { tools.TrimBrushCommand(); }});
    // The action goes through the tools but the state is read from the view at each query, so the
    // answer also follows changes made by other routes.
    commands.setHandler(
        CommandId::FlipBrushHorizontal,
        {[&tools] { tools.FlipHorizontal(); }, [&view] { return view.input.brushFlipH; }});
    commands.setHandler(CommandId::FlipBrushVertical, {[&tools] { tools.FlipVertical(); },
                                                       [&view] { return view.input.brushFlipV; }});
    commands.setHandler(CommandId::BrushAlpha, {[&tools] { tools.ToggleBrushAlpha(); },
                                                [&view] { return view.display.brushAlpha; }});
    commands.setHandler(CommandId::NextBrush, {[&tools] { tools.NextBrush(); }});
    commands.setHandler(CommandId::PreviousBrush, {[&tools] { tools.PreviousBrush(); }});

    // One setter and one query per shape: with ShapeEllipse current, the ellipse's query returns
    // true and the rectangle's false.
    const auto shape = [&](CommandId id, DetailShape value) {
        commands.setHandler(id, {[&tools, value] { tools.SetDetailShape(value); },
                                 [&tools, value] { return tools.detail.detailShape == value; }});
    };
    shape(CommandId::DetailBrushRectangle, DetailShape::ShapeRectangle);
    shape(CommandId::DetailBrushEllipse, DetailShape::ShapeEllipse);
    shape(CommandId::DetailBrushDiagonalSlash, DetailShape::ShapeSlash);
    shape(CommandId::DetailBrushDiagonalBackslash, DetailShape::ShapeBackslash);
    commands.setHandler(CommandId::GrowBrushUniform, {[&tools] { tools.GrowUniform(); }});
    commands.setHandler(CommandId::GrowBrushWidth, {[&tools] { tools.GrowWidth(); }});
    commands.setHandler(CommandId::GrowBrushHeight, {[&tools] { tools.GrowHeight(); }});
    commands.setHandler(CommandId::ShrinkBrushUniform, {[&tools] { tools.ShrinkUniform(); }});
    commands.setHandler(CommandId::ShrinkBrushWidth, {[&tools] { tools.ShrinkWidth(); }});
    commands.setHandler(CommandId::ShrinkBrushHeight, {[&tools] { tools.ShrinkHeight(); }});

    // The same pattern as for shapes, except that the query reads the view's input state, not the
    // detail state of the tools.
    const auto lock = [&](CommandId id, PaintLock value) {
        commands.setHandler(id, {[&tools, value] { tools.SetPaintLock(value); },
                                 [&view, value] { return view.input.paintLock == value; }});
    };
    lock(CommandId::PaintLockingDisabled, PaintLock::LockOff);
    lock(CommandId::PaintLockingHorizontal, PaintLock::LockHorizontal);
    lock(CommandId::PaintLockingVertical, PaintLock::LockVertical);
    // The flag belongs to the project, so the query reaches it through the editor each time it is
    // asked.
    commands.setHandler(CommandId::AutoPaintCll,
                        {[&tools] { tools.ToggleAutoPaintCollision(); },
                         [&editor] { return editor.workspace.project.autoPaintCollision; }});
}

} // namespace brixa::app
