/*
 * Edits an export definition held in a model the caller owns. The constructor builds the pages and
 * fills them with fromModel(); toModel() gathers them again before the definition is exported,
 * before one is imported and on OK. Between those moments typed text lives only in the widgets,
 * while the extern choice and the resets go to the model at once. Line ends are converted on the
 * way in and out.
 */
#include "gui/export/CustomizeExportDialog.h"

#include "base/TypedNumber.h"
#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "gui/controls/PageTabCtrl.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QTabBar>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

using exporting::DataKind;

// Also the order of the tabs. The value of each kind serves as an index into the page titles,
// kKindNames and filePages_, so those tables must follow the numbering of DataKind.
constexpr DataKind kKinds[] = {DataKind::Palette, DataKind::Tile, DataKind::Map,
                               DataKind::Collision};
// How the pages name their data file for screen readers.
constexpr const char* kKindNames[] = {"palette", "tile", "map", "collision"};

// The templates keep CR LF line ends, the edits plain line feeds.
QString toEditText(const std::string& stored) {
    // The stored "a\r\nb" is shown as "a\nb", and fromEditText() turns it back into "a\r\nb", so
    // text that uses CR LF throughout survives the round trip unchanged.
    return qt(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

std::string fromEditText(const QString& edited) {
    // QString::replace() works in place, so it is given a copy of the constant argument.
    return std8(QString(edited).replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

QPlainTextEdit* makeTextEdit(const QString& accessibleName, QWidget* parent) {
    auto* edit = new QPlainTextEdit(parent);
    edit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    edit->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Tab moves on to the next field instead of typing a tab character, so keyboard users are not
    // caught in the edit.
    edit->setTabChangesFocus(true);
    edit->setAccessibleName(accessibleName);
    return edit;
}

QPushButton* makeButton(const QString& text, const QString& accessibleName, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(accessibleName);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
    // one of these instead of the dialog's default button.
    button->setAutoDefault(false);
    return button;
}

// "Reset" with its note beside it.
QHBoxLayout* resetRow(QPushButton* reset, QWidget* parent) {
    auto* row = new QHBoxLayout;
    row->addWidget(reset);
    row->addWidget(new QLabel("to brixa default", parent));
    row->addStretch(1);
    return row;
}

} // namespace

// The model and the services are kept as references and must outlive the dialog; the title and
// folder are copied. The pages have to be built before fromModel() runs, as it writes through the
// widget pointers they set.
CustomizeExportDialog::CustomizeExportDialog(exporting::CustomizeExportModel& model,
                                             platform::Services& services,
                                             const std::string& programTitle,
                                             const std::string& programFolder, QWidget* parent)
    : QDialog(parent), model_(model), services_(services), programTitle_(programTitle),
      programFolder_(programFolder) {
    setWindowTitle(qt(exporting::CustomizeExportModel::title(programTitle)));
    setProgramIcon(*this);

    tabs_ = new PageTabCtrl(this);
    const QIcon fileIcon(":/icons/export-file.svg");
    for (DataKind kind : kKinds)
        tabs_->AddPage(buildFilePage(kind), exporting::kCustomizePageTitles[int(kind)], fileIcon);
    tabs_->AddPage(buildMiscPage(), exporting::kCustomizePageTitles[4],
                   QIcon(":/icons/export-misc.svg"));
    tabs_->tabBar()->setAccessibleName("Export definition pages");
    // Every page's tab shows whole, so the dialog is as wide as its tab row.
    tabs_->tabBar()->setUsesScrollButtons(false);
    // Elided titles would let the tab row shrink, so eliding is turned off together with the
    // scroll buttons.
    tabs_->tabBar()->setElideMode(Qt::ElideNone);

    QPushButton* exportDefinition = makeButton("Export Def.", "Export Definition", this);
    connect(exportDefinition, &QPushButton::clicked, this, [this] {
        // Brings the latest edits into the model first, or the exported definition would miss what
        // was typed since the last toModel().
        toModel();
        model_.exportDefinition(services_, programTitle_, programFolder_);
    });
    QPushButton* importDefinition = makeButton("Import Def.", "Import Definition", this);
    connect(importDefinition, &QPushButton::clicked, this, [this] {
        toModel();
        // The pages are refilled only when the import reports success; otherwise the widgets keep
        // what the user typed.
        if (model_.importDefinition(services_, programTitle_, programFolder_))
            fromModel();
    });
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(exportDefinition);
    bottom->addWidget(importDefinition);
    bottom->addStretch(1);
    bottom->addWidget(makeOkCancel(this, &CustomizeExportDialog::ok));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    layout->addLayout(bottom);
    resize(640, 480);
    fromModel();
    FollowDialogConventions(*this);
}

// Builds the page for one kind and records its widgets in filePages_, where fromModel(), toModel()
// and applyExternRules() find them. The widget starts without a parent, as AddPage() takes it
// over.
QWidget* CustomizeExportDialog::buildFilePage(DataKind kind) {
    const QString what = kKindNames[int(kind)];
    FilePage& page = filePages_[std::size_t(kind)];
    auto* widget = new QWidget;

    page.fileName = makeEdit(QString("%1 file name").arg(what), widget);
    page.includes = makeTextEdit(QString("%1 file includes").arg(what), widget);
    page.format = makeTextEdit(QString("%1 format string").arg(what), widget);
    QPushButton* formatReset =
        makeButton("Reset", QString("Reset the %1 format string").arg(what), widget);
    // Capturing page by reference holds because it names an element of filePages_, a fixed array
    // that lives as long as the dialog. Only the format edit is rewritten, so unsaved text in the
    // other fields stays.
    connect(formatReset, &QPushButton::clicked, this, [this, kind, &page] {
        model_.resetFormat(kind);
        page.format->setPlainText(toEditText(model_.definition.file(kind).format));
    });

    auto* externGroup = new QGroupBox(widget);
    const char* stateTexts[] = {"Don't create externs", "Extern to File 1", "Extern to File 2"};
    auto* states = new QHBoxLayout;
    for (int state = 0; state < 3; ++state) {
        // The three buttons share externGroup as their parent, which makes them exclude each
        // other. Their position in the array is the externState value they stand for: 0, 1 or 2.
        page.externStates[std::size_t(state)] = new QRadioButton(stateTexts[state], externGroup);
        states->addWidget(page.externStates[std::size_t(state)]);
        connect(page.externStates[std::size_t(state)], &QRadioButton::toggled, this,
                [this, kind, state](bool on) {
                    // A change of choice makes two buttons report: the one going off and the one
                    // coming on. Just the second carries the new state.
                    if (!on)
                        return;
                    // Written straight to the model, ahead of toModel(), because
                    // applyExternRules() asks the model whether the extern controls are enabled.
                    model_.definition.file(kind).externState = state;
                    applyExternRules(kind);
                });
    }
    states->addStretch(1);
    page.externString = makeTextEdit(QString("%1 extern format string").arg(what), externGroup);
    page.externLabel = new QLabel("Extern Format String", externGroup);
    page.externLabel->setBuddy(page.externString);
    page.externReset =
        makeButton("Reset", QString("Reset the %1 extern format string").arg(what), externGroup);
    connect(page.externReset, &QPushButton::clicked, this, [this, kind, &page] {
        model_.resetExtern(kind);
        page.externString->setPlainText(toEditText(model_.definition.file(kind).externString));
    });
    auto* externLayout = new QVBoxLayout(externGroup);
    externLayout->addLayout(states);
    externLayout->addWidget(page.externLabel);
    externLayout->addWidget(page.externString);
    externLayout->addLayout(resetRow(page.externReset, externGroup));

    auto* layout = new QVBoxLayout(widget);
    auto* nameRow = new QHBoxLayout;
    // The file pages reuse the same access keys. This works because only one page is visible at a
    // time, and a hidden label's key does not act.
    nameRow->addWidget(makeBuddyLabel("File &Name:", page.fileName, widget));
    nameRow->addWidget(page.fileName, 1);
    layout->addLayout(nameRow);
    auto* includesLabel = new QLabel("&Includes:", widget);
    includesLabel->setBuddy(page.includes);
    layout->addWidget(includesLabel);
    layout->addWidget(page.includes, 1);
    auto* formatLabel = new QLabel("&Format String", widget);
    formatLabel->setBuddy(page.format);
    layout->addWidget(formatLabel);
    // Stretch 2 against 1 for the includes and 1 for the extern group: the format string gets
    // about half of the spare height.
    layout->addWidget(page.format, 2);
    layout->addLayout(resetRow(formatReset, widget));
    layout->addWidget(externGroup, 1);
    // For the other kinds autoPad stays null, which is how fromModel() and toModel() know to leave
    // the setting alone.
    if (kind == DataKind::Palette) {
        page.autoPad = new QCheckBox("Auto-Pad output array to 256 colours", widget);
        layout->addWidget(page.autoPad);
    }
    return widget;
}

QWidget* CustomizeExportDialog::buildMiscPage() {
    auto* widget = new QWidget;
    file1Name_ = makeEdit("File 1 name", widget);
    file1Includes_ = makeTextEdit("File 1 includes", widget);
    file2Name_ = makeEdit("File 2 name", widget);
    file2Includes_ = makeTextEdit("File 2 includes", widget);
    numAutoGen_ = makeEdit("Num AutoGen", widget);
    // The validator matches the whole text: "12" and "-12" can be typed, "1-2" cannot. An empty
    // field and a lone "-" also match, so the parser in toModel() has to cope with both.
    static const QRegularExpression number(QStringLiteral("-?[0-9]*"));
    numAutoGen_->setValidator(new QRegularExpressionValidator(number, numAutoGen_));

    auto* grid = new QGridLayout(widget);
    grid->addWidget(new QLabel("File 1 Name:", widget), 0, 0);
    grid->addWidget(file1Name_, 0, 1);
    grid->addWidget(new QLabel("Includes:", widget), 1, 0, Qt::AlignTop);
    grid->addWidget(file1Includes_, 1, 1);
    grid->addWidget(new QLabel("File 2 Name:", widget), 2, 0);
    grid->addWidget(file2Name_, 2, 1);
    grid->addWidget(new QLabel("Includes:", widget), 3, 0, Qt::AlignTop);
    grid->addWidget(file2Includes_, 3, 1);
    grid->addWidget(makeBuddyLabel("Num AutoGen", numAutoGen_, widget), 4, 0);
    grid->addWidget(numAutoGen_, 4, 1, Qt::AlignLeft);
    grid->addWidget(
        new QLabel("Note: These files can have user specified details directed to them", widget), 5,
        0, 1, 2);
    return widget;
}

// Overwrites every field with the model's values, so edits not yet gathered by toModel() are lost.
// It runs once on opening and again after a successful import.
void CustomizeExportDialog::fromModel() {
    const exporting::ExportDefinition& definition = model_.definition;
    for (DataKind kind : kKinds) {
        const exporting::DataFileTemplate& file = definition.file(kind);
        FilePage& page = filePages_[std::size_t(kind)];
        page.fileName->setText(qt(file.fileName));
        page.includes->setPlainText(toEditText(file.includes));
        page.format->setPlainText(toEditText(file.format));
        page.externString->setPlainText(toEditText(file.externString));
        // The normalised state is used as an index into the three buttons, so it has to lie
        // between 0 and 2.
        const int state = exporting::NormalisedExternState(file.externState);
        page.externStates[std::size_t(state)]->setChecked(true);
        if (page.autoPad)
            page.autoPad->setChecked(definition.autoPadPalettes);
        // Needed even though the radio buttons call it too: setChecked(true) on a button that is
        // already on sends no signal, and the controls would keep their former enabling.
        applyExternRules(kind);
    }
    file1Name_->setText(qt(definition.file1Name));
    file1Includes_->setPlainText(toEditText(definition.file1Includes));
    file2Name_->setText(qt(definition.file2Name));
    file2Includes_->setPlainText(toEditText(definition.file2Includes));
    numAutoGen_->setText(QString::number(definition.numAutoGen));
}

// The counterpart of fromModel(); a field added to one needs its line in the other, or its edits
// would be dropped or never shown.
void CustomizeExportDialog::toModel() {
    exporting::ExportDefinition& definition = model_.definition;
    for (DataKind kind : kKinds) {
        exporting::DataFileTemplate& file = definition.file(kind);
        const FilePage& page = filePages_[std::size_t(kind)];
        file.fileName = std8(page.fileName->text());
        file.includes = fromEditText(page.includes->toPlainText());
        file.format = fromEditText(page.format->toPlainText());
        file.externString = fromEditText(page.externString->toPlainText());
        // The index of the checked button is the state to store. Were none checked, the model
        // would keep the state it has.
        for (int state = 0; state < 3; ++state) {
            if (page.externStates[std::size_t(state)]->isChecked())
                file.externState = state;
        }
        if (page.autoPad)
            definition.autoPadPalettes = page.autoPad->isChecked();
    }
    definition.file1Name = std8(file1Name_->text());
    definition.file1Includes = fromEditText(file1Includes_->toPlainText());
    definition.file2Name = std8(file2Name_->text());
    definition.file2Includes = fromEditText(file2Includes_->toPlainText());
    definition.numAutoGen = base::ParseTypedWholeNumber(std8(numAutoGen_->text()));
}

// Needs externState in the model to be current, so callers update the model first. The texts are
// untouched: a disabled extern string is still gathered by toModel().
void CustomizeExportDialog::applyExternRules(DataKind kind) {
    const FilePage& page = filePages_[std::size_t(kind)];
    const bool enabled = model_.externControlsEnabled(kind);
    page.externString->setEnabled(enabled);
    page.externLabel->setEnabled(enabled);
    page.externReset->setEnabled(enabled);
}

// The model must be filled before accept(), since the caller saves it once exec() returns
// Accepted.
void CustomizeExportDialog::ok() {
    toModel();
    accept();
}

} // namespace brixa::gui
