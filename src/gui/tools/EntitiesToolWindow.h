#pragma once

#include "view/EntitiesWindowModel.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QPlainTextEdit;
class QPushButton;

namespace brixa::gui {

// What the Entities window's buttons do; the map view's tools provide them.
struct EntityActions {
    std::function<void(int type)> spawn;
    std::function<void()> deleteSelected;
    std::function<void()> cloneSelected;
};

// The " Entities" tool window of the entity tool: the catalogue, the
// description of the listed entry and the Spawn, Delete and Clone buttons. A
// tool window without a close button; the tool shows and hides it.
class EntitiesToolWindow final : public QWidget {
    Q_OBJECT
public:
    EntitiesToolWindow(view::EntitiesWindowModel& model, EntityActions actions, QWidget* parent);

private:
    void showModel();

    view::EntitiesWindowModel& model_;
    EntityActions actions_;
    QComboBox* list_;
    QPlainTextEdit* description_;
};

} // namespace brixa::gui
