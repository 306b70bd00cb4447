#pragma once

// Settings of this test program's own, in a fresh folder that goes with it.
// The settings file under the home folder is shared by every test program
// running at the same time (from other build trees too) and kept from earlier
// runs, so a window could start with bars, recent maps or view settings that
// another program left there a moment before.

#include <QCoreApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

inline void UsePrivateSettings() {
    QStandardPaths::setTestModeEnabled(true); // keep the user's files out of it
    static QTemporaryDir folder;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    // Recovery copies too, which a window would otherwise offer from earlier runs.
    qputenv("XDG_STATE_HOME", (folder.path() + "/state").toLocal8Bit());
}

// Private settings, under the names the editor itself runs with.
inline void UsePrivateSettingsAsBrixa() {
    UsePrivateSettings();
    QCoreApplication::setOrganizationName("Vestrando Software");
    QCoreApplication::setApplicationName("Brixa");
}
