/*
 * Feeds key presses to the editor by two routes, chosen by the scope of the chord. Window chords
 * become shortcut actions when the router is built; map view chords are caught by an event filter
 * on the map view. Both routes end in pressKey() followed by commandIssued().
 */
#include "gui/app/KeyRouter.h"

#include "app/CommandTable.h"
#include "gui/app/KeyChordOfEvent.h"

#include <QAction>
#include <QKeyEvent>
#include <QWidget>

namespace brixa::gui {

KeyRouter::KeyRouter(app::Editor& editor, QWidget& window, QWidget& mapView)
    : QObject(&window), editor_(editor), mapView_(&mapView) {
    addWindowShortcuts(window);
    mapView.installEventFilter(this);
}

void KeyRouter::addWindowShortcuts(QWidget& window) {
    for (const app::CommandEntry& entry : app::CommandTable()) {
        for (const platform::KeyChord& chord : entry.keys) {
            if (app::ScopeOf(chord) != app::KeyScope::Window)
                continue;
            const std::optional<QKeySequence> sequence = KeySequenceOf(chord);
            if (!sequence)
                continue;
            auto* shortcut = new QAction(this);
            shortcut->setShortcut(*sequence);
            shortcut->setShortcutContext(Qt::WindowShortcut);
            connect(shortcut, &QAction::triggered, this, [this, chord] {
                // The chord is captured by copy, but the focus is looked up when the key is
                // pressed. The guarded pointer reads as null once the map view is gone.
                editor_.pressKey(chord, mapView_ && mapView_->hasFocus());
                emit commandIssued();
            });
            window.addAction(shortcut);
        }
    }
}

bool KeyRouter::eventFilter(QObject* watched, QEvent* event) {
    if (watched == mapView_ && event->type() == QEvent::KeyPress) {
        for (const platform::KeyChord& chord : KeyChordsOf(*static_cast<QKeyEvent*>(event))) {
            // Window chords are skipped because their actions handle them.
            if (app::ScopeOf(chord) != app::KeyScope::MapView || !app::CommandForKey(chord))
                continue;
            editor_.pressKey(chord, true);
            emit commandIssued();
            // The first matching chord consumes the event, so one press issues at most one
            // command.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brixa::gui
