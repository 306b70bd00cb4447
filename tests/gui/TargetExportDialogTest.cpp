// The Export dialog of a tool-chain target as a user works it: the folder
// chosen with "...", an option picked from its list, OK, the files written,
// and the choices shown again the next time.

#include "gui/export/TargetExportDialog.h"

#include "DialogTestSupport.h"
#include "app/MapFileCommands.h"
#include "export/targets/ExportTarget.h"
#include "model/Workspace.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using brixa::exporting::TargetExportDialogModel;
using brixa::gui::TargetExportDialog;

namespace {

// Matches on accessible name and on type T together, at any depth below the dialog, so a widget of
// another class that shares the name is passed over. The first match is taken, and null comes back
// when there is none.
template <typename T> T* named(QWidget& dialog, const QString& name) {
    for (T* widget : dialog.findChildren<T*>())
        if (widget->accessibleName() == name)
            return widget;
    return nullptr;
}

} // namespace

class TargetExportDialogTest : public QObject {
    Q_OBJECT

private slots:
    // Two rounds over one settings object: the first dialog's choices are saved into it, and a
    // second model and dialog have nothing but that object to learn them from.
    void choicesExportAndAreShownAgain() {
        brixa::testing::RecordingServices services;
        brixa::testing::MemorySettings settings;
        brixa::platform::HeadlessTextures textures;
        brixa::model::Workspace workspace(services, settings, textures);
        workspace.rememberRecentFiles = false;
        QVERIFY(brixa::app::LoadMap(workspace, BRIXA_SOURCE_DIR "/examples/sample.brx"));
        services.messages.clear();
        const brixa::exporting::ExportTarget& grit = *brixa::exporting::FindExportTarget("grit");

        // Declared outside the block because the folder is deleted with this object, and both the
        // written files and the path shown by the second dialog are checked after the block.
        QTemporaryDir out;
        {
            // The block ends the first model and dialog before the second pair is made. The model
            // is declared first, so it outlives the dialog built on it.
            TargetExportDialogModel model(grit);
            model.load(settings);
            TargetExportDialog dialog(model, services, workspace.title);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QCOMPARE(dialog.windowTitle(),
                     QString("Brixa v0.99 - Export Map As grit (devkitPro, libtonc)"));
            QCOMPARE(brixa::testing::unnamedControls(dialog), QStringList());

            // The answer has to be queued before the click, since the button's handler runs inside
            // mouseClick and the path is compared straight afterwards.
            services.folders.push_back(out.path().toStdString());
            QTest::mouseClick(named<QPushButton>(dialog, "Choose the export folder"),
                              Qt::LeftButton);
            QCOMPARE(named<QLineEdit>(dialog, "Export Folder")->text(), out.path());

            auto* files = named<QComboBox>(dialog, "Files");
            QVERIFY(files);
            QCOMPARE(files->currentText(), QString("s"));
            files->setFocus();
            // With the list closed, Down moves the choice by one entry. Leaving the first value
            // matters: "c" in the second dialog can then only come from the settings, as a new
            // dialog starts at "s".
            QTest::keyClick(files, Qt::Key_Down); // s -> c
            QCOMPARE(files->currentText(), QString("c"));
            auto* name = named<QLineEdit>(dialog, "Name");
            QVERIFY(name);
            QTest::mouseClick(name, Qt::LeftButton);
            QTest::keyClicks(name, "hills");

            auto* buttons = dialog.findChild<QDialogButtonBox*>();
            QTest::mouseClick(buttons->button(QDialogButtonBox::Ok), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            // Saving and running are done here from the model, not the dialog, so this also shows
            // that the edits had reached the model by the time OK was clicked.
            model.save(settings);
            QVERIFY(model.run(workspace));
        }
        QVERIFY(QFile::exists(out.filePath("hills.c")));
        QVERIFY(QFile::exists(out.filePath("hills.h")));

        TargetExportDialogModel again(grit);
        again.load(settings);
        TargetExportDialog dialog(again, services, workspace.title);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(named<QComboBox>(dialog, "Files")->currentText(), QString("c"));
        QCOMPARE(named<QLineEdit>(dialog, "Name")->text(), QString("hills"));
        QCOMPARE(named<QLineEdit>(dialog, "Export Folder")->text(), out.path());
    }
};

QTEST_MAIN(TargetExportDialogTest)
#include "TargetExportDialogTest.moc"
