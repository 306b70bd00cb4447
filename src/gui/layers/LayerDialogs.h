#pragma once

#include "layers/AddLayerDialogModel.h"
#include "layers/ImportSourceDialogModel.h"
#include "layers/LayerPropertiesDialogModel.h"
#include "layers/ResizeLayerDialogModel.h"
#include "layers/ShiftLayerDialogModel.h"

class QWidget;

namespace brixa::gui {

// The layer dialogs as the Qt dialog host runs them: modal over `parent`,
// true when closed with OK (which has then done its work).
bool RunAddLayerDialog(QWidget* parent, model::Workspace& workspace,
                       layers::AddLayerDialogModel& model, int screenTilesWide,
                       int screenTilesHigh);
bool RunResizeLayerDialog(QWidget* parent, model::Workspace& workspace,
                          layers::ResizeLayerDialogModel& model);
bool RunLayerPropertiesDialog(QWidget* parent, const std::string& programTitle,
                              layers::LayerPropertiesDialogModel& model);
bool RunShiftLayerDialog(QWidget* parent, const std::string& programTitle,
                         layers::ShiftLayerDialogModel& model);
bool RunImportSourceDialog(QWidget* parent, const std::string& programTitle,
                           layers::ImportSourceDialogModel& model);

} // namespace brixa::gui
