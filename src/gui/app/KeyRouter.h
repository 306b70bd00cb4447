#pragma once

#include "app/Editor.h"

#include <QObject>
#include <QPointer>

class QWidget;

namespace brixa::gui {

// Brings the keys of the command table to the engine. Ctrl chords are window
// shortcuts, so they work wherever the focus is (a text field still keeps the
// chords it uses itself, such as Ctrl+V and Ctrl+A). Every other key of the
// table is a command only while the map view has the focus: a text field keeps
// its letters, digits, arrows and Delete. A key whose command is disabled does
// nothing; keys the table does not bind go on to the map view itself.
class KeyRouter final : public QObject {
    Q_OBJECT
public:
    KeyRouter(app::Editor& editor, QWidget& window, QWidget& mapView);

signals:
    // A key of the table was pressed (its command ran or was refused).
    void commandIssued();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addWindowShortcuts(QWidget& window);

    app::Editor& editor_;
    QPointer<QWidget> mapView_;
};

} // namespace brixa::gui
