/*
 * Fills four tab pages with widgets and carries values between them and the preferences model. The
 * constructor builds the pages first, then fromModel() puts the model's values into the controls,
 * and OK runs toModel() to take them back. Not everything waits for OK: the undo slider, the
 * Unlimited box, the folder browse buttons and the colour buttons write to the model from their
 * own handlers. toModel() therefore leaves out the Unlimited state and the colours. Two small rule
 * methods keep dependent controls enabled or disabled to suit the current choice.
 */
#include "gui/app/PreferencesDialog.h"

#include "app/CrashRecovery.h"
#include "gui/controls/CaptionedLabel.h"
#include "gui/controls/ColorButton.h"
#include "gui/controls/DialogConventions.h"
#include "gui/controls/DialogFields.h"
#include "gui/controls/PageTabCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

using Colors = app::ColorsPageModel;

// The range starts at 0, so a slider's value can be stored directly as a position or an alpha. The
// page step is set to 1 because Qt's default of 10 would leap across a short range on one Page Up
// or one click in the groove.
QSlider* makeSlider(int maximum, int tickInterval, const QString& accessibleName, QWidget* parent) {
    auto* slider = new QSlider(Qt::Horizontal, parent);
    slider->setRange(0, maximum);
    slider->setTickInterval(tickInterval);
    slider->setTickPosition(QSlider::TicksBelow);
    slider->setPageStep(1);
    slider->setAccessibleName(accessibleName);
    return slider;
}

// Colours cross to Qt without an alpha value, so the QColor is fully opaque. The translucency
// settings are separate numbers with sliders of their own.
QColor toQColor(platform::Rgb colour) {
    return QColor(colour.red, colour.green, colour.blue);
}

// QColor gives each component as an int from 0 to 255, so the casts to uint8_t lose nothing. Any
// alpha in the QColor is dropped.
platform::Rgb fromQColor(const QColor& colour) {
    return {uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue())};
}

} // namespace

PreferencesDialog::PreferencesDialog(app::PreferencesModel& model, platform::Services& services,
                                     const std::string& programTitle, QWidget* parent)
    : QDialog(parent), model_(model), services_(services), programTitle_(programTitle) {
    setWindowTitle(qt(app::PreferencesModel::caption(programTitle)));
    setProgramIcon(*this);

    tabs_ = new PageTabCtrl(this);
    // The order here must match app::kPreferencesPageTitles, because the loop below pairs page and
    // title by index. A fifth page needs an entry in both places and a higher loop bound.
    QWidget* pages[] = {buildUndoLevelsPage(), buildDefaultPathsPage(), buildScreenSizePage(),
                        buildColorsPage()};
    for (int i = 0; i < 4; ++i)
        tabs_->AddPage(pages[i], app::kPreferencesPageTitles[i]);
    tabs_->tabBar()->setAccessibleName("Preference pages");

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addWidget(makeOkCancel(this, &PreferencesDialog::ok));
    // Ties the dialog to its layout's size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Must come after all four pages are built, since it uses the widgets of each of them. The
    // handlers are connected by then, so filling the controls also runs those that listen to
    // valueChanged or toggled.
    fromModel();
    FollowDialogConventions(*this);
}

QWidget* PreferencesDialog::buildUndoLevelsPage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox("Undo Buffer Size", page);
    unlimited_ = new QCheckBox("Unlimited", group);
    undoSlider_ = makeSlider(app::UndoLevelsPageModel::kLastPosition, 1, "Undo levels", group);
    undoLabel_ = new CaptionedLabel("Number of undo levels", group);
    // Only a starting text; fromModel() replaces it before the constructor ends.
    undoLabel_->showText("20");
    // Room for three digits from the start, so the slider beside the label does not change width
    // as the number goes from, say, 9 to 10.
    undoLabel_->setMinimumWidth(undoLabel_->fontMetrics().horizontalAdvance("000"));

    // Whatever the levels say, the history never holds more than this.
    undoMemory_ = new QSpinBox(group);
    undoMemory_->setRange(app::UndoLevelsPageModel::kMinMemoryMiB,
                          app::UndoLevelsPageModel::kMaxMemoryMiB);
    undoMemory_->setSuffix(" MiB");
    undoMemory_->setAccessibleName("Undo memory in MiB");
    // The keyboard focus inside a spin box belongs to its inner line edit, which has no accessible
    // name of its own, so it is given the same one.
    if (auto* field = undoMemory_->findChild<QLineEdit*>())
        field->setAccessibleName(undoMemory_->accessibleName());
    auto* memoryLabel = new QLabel("Memory for undo:", group);
    memoryLabel->setBuddy(undoMemory_);

    auto* row = new QHBoxLayout;
    row->addWidget(undoSlider_, 1);
    row->addWidget(undoLabel_);
    auto* memoryRow = new QHBoxLayout;
    memoryRow->addWidget(memoryLabel);
    memoryRow->addWidget(undoMemory_, 1);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(unlimited_);
    inner->addLayout(row);
    inner->addLayout(memoryRow);
    // Recovery copies keep work through a crash as undo keeps it through a mistake.
    auto* recovery = new QGroupBox("Recovery Copies", page);
    recoveryDelay_ = new QSpinBox(recovery);
    recoveryDelay_->setRange(0, app::kLongestRecoveryDelay);
    recoveryDelay_->setSuffix(" s");
    // Qt shows this text in place of the number at the minimum of the range, so 0 reads "Off" and
    // not "0 s".
    recoveryDelay_->setSpecialValueText("Off");
    recoveryDelay_->setAccessibleName("Seconds after the last edit before a recovery copy");
    recoveryDelay_->findChild<QLineEdit*>()->setAccessibleName(recoveryDelay_->accessibleName());
    auto* recoveryRow = new QHBoxLayout(recovery);
    recoveryRow->addWidget(makeBuddyLabel("&Write a copy after", recoveryDelay_, recovery));
    recoveryRow->addWidget(recoveryDelay_);
    recoveryRow->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(recovery);
    layout->addStretch(1);

    // The position goes into the model first because the label's text is then asked of the model.
    // This runs for setValue() in fromModel() as well as for the user's moves, but only when the
    // value really changes.
    connect(undoSlider_, &QSlider::valueChanged, this, [this](int position) {
        model_.undoLevels.position = position;
        undoLabel_->showText(qt(model_.undoLevels.levelsLabel()));
    });
    // Listens to clicked, which setChecked() does not emit, so applyUndoRules() can set the box
    // without coming back here. The box is set again from the model after the call, so it shows
    // the state the model holds, even if that is not what the click asked for.
    connect(unlimited_, &QCheckBox::clicked, this, [this](bool checked) {
        model_.undoLevels.setUnlimited(checked, services_, programTitle_);
        applyUndoRules();
    });
    return page;
}

// Makes one group and stores its controls in `widgets`, which must be a member of the dialog,
// since applyFolderRules() and the browse handlers use it later. The two radio buttons exclude
// each other because they share the group box as parent.
QWidget* PreferencesDialog::buildFolderGroup(FolderWidgets& widgets, const QString& title,
                                             const QString& what, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    widgets.recent = new QRadioButton("Always use most recent path", group);
    widgets.useDefault = new QRadioButton("Always use default path", group);
    widgets.folder = makeEdit("Default " + what + " folder", group);
    widgets.browse = new QPushButton("...", group);
    widgets.browse->setAccessibleName("Choose the default " + what + " folder");
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then open
    // the folder chooser instead of confirming the dialog.
    widgets.browse->setAutoDefault(false);

    auto* grid = new QGridLayout(group);
    grid->addWidget(widgets.recent, 0, 0, 1, 2);
    grid->addWidget(widgets.useDefault, 1, 0, 1, 2);
    grid->addWidget(widgets.folder, 2, 0);
    grid->addWidget(widgets.browse, 2, 1);
    grid->setColumnMinimumWidth(0, 260);

    // applyFolderRules() goes through both folder groups, so no button may be toggled before the
    // second group exists. Nothing here checks a button; fromModel() does that once everything is
    // built. Switching from one button to the other runs the rules twice, which gives the same
    // result.
    connect(widgets.recent, &QRadioButton::toggled, this, [this] { applyFolderRules(); });
    connect(widgets.useDefault, &QRadioButton::toggled, this, [this] { applyFolderRules(); });
    return group;
}

QWidget* PreferencesDialog::buildDefaultPathsPage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(buildFolderGroup(mapFolder_, "Map Path", "map", page));
    layout->addWidget(buildFolderGroup(tilesetFolder_, "Tileset Path", "tileset", page));
    layout->addStretch(1);

    // The typed text is copied to the model first, so the browse call works with what the field
    // shows and not with an older folder. The field is rewritten only when the call returns true.
    connect(mapFolder_.browse, &QPushButton::clicked, this, [this] {
        model_.defaultPaths.map.folder = std8(mapFolder_.folder->text());
        if (model_.defaultPaths.browseMapFolder(services_))
            mapFolder_.folder->setText(qt(model_.defaultPaths.map.folder));
    });
    connect(tilesetFolder_.browse, &QPushButton::clicked, this, [this] {
        model_.defaultPaths.tileset.folder = std8(tilesetFolder_.folder->text());
        if (model_.defaultPaths.browseTilesetFolder(services_))
            tilesetFolder_.folder->setText(qt(model_.defaultPaths.tileset.folder));
    });
    return page;
}

QWidget* PreferencesDialog::buildScreenSizePage() {
    auto* page = new QWidget;
    auto* group = new QGroupBox("Target Hardware Screen Size", page);
    screenWidth_ = makeDigitEdit(QString(), group);
    screenHeight_ = makeDigitEdit(QString(), group);
    // Four digits reach far past any target screen, and keep the size within
    // what the map page can place on the view without overflowing.
    screenWidth_->setMaxLength(4);
    screenHeight_->setMaxLength(4);

    auto* grid = new QGridLayout(group);
    grid->addWidget(makePicture(":/icons/arrow-across.svg", "Width", group), 0, 0);
    grid->addWidget(makeBuddyLabel("&Width in Pixels", screenWidth_, group), 0, 1);
    grid->addWidget(screenWidth_, 0, 2);
    grid->addWidget(makePicture(":/icons/arrow-down.svg", "Height", group), 1, 0);
    grid->addWidget(makeBuddyLabel("&Height in Pixels", screenHeight_, group), 1, 1);
    grid->addWidget(screenHeight_, 1, 2);

    // How the map view is drawn: on the CPU where OpenGL runs there anyway.
    auto* drawingGroup = new QGroupBox("Map View Drawing", page);
    drawing_ = new QComboBox(drawingGroup);
    // The names must stand in the order of app::MapDrawing's values, since the combo box index is
    // converted to and from that type.
    for (const char* name : app::kMapDrawingNames)
        drawing_->addItem(name);
    drawing_->setAccessibleName("Drawing of the map view");
    auto* drawingRow = new QHBoxLayout;
    drawingRow->addWidget(makeBuddyLabel("&Drawing:", drawing_, drawingGroup));
    drawingRow->addWidget(drawing_, 1);
    auto* drawingLayout = new QVBoxLayout(drawingGroup);
    drawingLayout->addLayout(drawingRow);
    drawingLayout->addWidget(
        new QLabel("Takes effect when the editor starts again.", drawingGroup));

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(group);
    layout->addWidget(drawingGroup);
    layout->addWidget(new QLabel("TODO: support custom tile sizes, like 32x16, 16x16, etc", page));
    layout->addStretch(1);
    return page;
}

// Each colour button and each alpha slider must get a row here. One left out stays null in its
// array, and fromModel() goes through the whole of both arrays.
QWidget* PreferencesDialog::buildColorsPage() {
    auto* page = new QWidget;
    auto colourRow = [this](QGridLayout* grid, int row, Colors::Button button, QWidget* parent) {
        const Colors::ButtonInfo& info = Colors::info(button);
        auto* colour = new ColorButton(parent);
        // The group is part of the name so that buttons with similar labels in different groups
        // can be told apart without seeing the page.
        colour->setAccessibleName(QString("%1 colour (%2)").arg(info.label, info.group));
        grid->addWidget(makeBuddyLabel(info.label, colour, parent), row, 0);
        grid->addWidget(colour, row, 1);
        colourButtons_[button] = colour;
        // The button is captured by value because the handler outlives this call. The chosen
        // colour goes straight into the model, the only place where it is taken from the control.
        connect(colour, &ColorButton::colourChosen, this, [this, button](const QColor& chosen) {
            model_.colors.colours[button] = fromQColor(chosen);
        });
    };

    auto* mapView = new QGroupBox("Map View", page);
    auto* mapGrid = new QGridLayout(mapView);
    int row = 0;
    for (Colors::Button button : {Colors::CollisionTiles, Colors::BrushWarning, Colors::MapGrid,
                                  Colors::MapDrawSelection, Colors::MapSelection})
        colourRow(mapGrid, row++, button, mapView);
    showBackdrop_ = new QCheckBox("Show the console's &backdrop", mapView);
    showBackdrop_->setAccessibleName("Show the console's backdrop");
    showBackdrop_->setToolTip("Where no layer draws a pixel inside the area the console can show, "
                              "show the colour the console shows there (colour 0 of the first "
                              "palette) instead of the background colour");
    // The five colours above take rows 0 to 4, so the box lands in row 5 and spans both columns.
    mapGrid->addWidget(showBackdrop_, row++, 0, 1, 2);

    auto* tileView = new QGroupBox("Tile View", page);
    auto* tileGrid = new QGridLayout(tileView);
    row = 0;
    for (Colors::Button button :
         {Colors::TileGrid, Colors::TileDrawSelection, Colors::TileSelection})
        colourRow(tileGrid, row++, button, tileView);
    auto* tabGroup = new QGroupBox("Tileset Tab", tileView);
    auto* tabGrid = new QGridLayout(tabGroup);
    row = 0;
    for (Colors::Button button :
         {Colors::TilesetFocus, Colors::TilesetActive, Colors::TilesetInactive})
        colourRow(tabGrid, row++, button, tabGroup);
    // Row 3 is the first one free after the three tile colours in rows 0 to 2. Another colour in
    // that list would need this number raised.
    tileGrid->addWidget(tabGroup, 3, 0, 1, 2);

    auto* alphaGroup = new QGroupBox("Translucency", page);
    auto* alphaGrid = new QGridLayout(alphaGroup);
    // Both captions share one cell, aligned to opposite sides, and so stand over the two ends of
    // the sliders. The sliders start in row 1 below them.
    alphaGrid->addWidget(new QLabel("Transparent", alphaGroup), 0, 1, Qt::AlignLeft);
    alphaGrid->addWidget(new QLabel("Opaque", alphaGroup), 0, 1, Qt::AlignRight);
    row = 1;
    for (Colors::Slider slider : {Colors::BrushAlpha, Colors::CollisionAlpha, Colors::MapAlpha}) {
        QSlider* control = makeSlider(Colors::kMaxAlpha, 4, QString(), alphaGroup);
        alphaGrid->addWidget(makeBuddyLabel(Colors::info(slider).label, control, alphaGroup), row,
                             0);
        // The row counter moves on only here, after the label has used the same row.
        alphaGrid->addWidget(control, row++, 1);
        control->setMinimumWidth(180);
        alphaSliders_[slider] = control;
    }

    auto* views = new QHBoxLayout;
    views->addWidget(mapView);
    views->addWidget(tileView);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(views);
    layout->addWidget(alphaGroup);
    return page;
}

// Setting a control may run its handler, which writes the value just read back to the model.
void PreferencesDialog::fromModel() {
    undoSlider_->setValue(model_.undoLevels.position);
    // Set here as well as in the slider's handler: a new slider stands at 0, so for a stored
    // position of 0 setValue() emits nothing and the label would keep its starting text.
    undoLabel_->showText(qt(model_.undoLevels.levelsLabel()));
    undoMemory_->setValue(model_.undoLevels.memoryMiB);
    applyUndoRules();
    recoveryDelay_->setValue(model_.recoveryDelay);

    // The pairs hold pointers, so one loop body serves both groups and works on the real widgets
    // and model entries, not on copies.
    for (auto [widgets, choice] : {std::pair{&mapFolder_, &model_.defaultPaths.map},
                                   {&tilesetFolder_, &model_.defaultPaths.tileset}}) {
        widgets->folder->setText(qt(choice->folder));
        (choice->useDefault ? widgets->useDefault : widgets->recent)->setChecked(true);
    }
    applyFolderRules();

    screenWidth_->setText(qt(model_.screenSize.widthText));
    screenHeight_->setText(qt(model_.screenSize.heightText));
    drawing_->setCurrentIndex(int(model_.drawing));

    for (int button = 0; button < Colors::kButtonCount; ++button)
        colourButtons_[button]->SetColour(toQColor(model_.colors.colours[button]));
    for (int slider = 0; slider < Colors::kSliderCount; ++slider)
        alphaSliders_[slider]->setValue(model_.colors.alphas[slider]);
    showBackdrop_->setChecked(model_.colors.showBackdrop);
}

// The folder text is stored even when the most recent path is chosen, so a default folder survives
// while it is not in use.
void PreferencesDialog::toModel() {
    model_.undoLevels.position = undoSlider_->value();
    model_.undoLevels.memoryMiB = undoMemory_->value();
    model_.recoveryDelay = recoveryDelay_->value();
    for (auto [widgets, choice] : {std::pair{&mapFolder_, &model_.defaultPaths.map},
                                   {&tilesetFolder_, &model_.defaultPaths.tileset}}) {
        choice->folder = std8(widgets->folder->text());
        choice->useDefault = widgets->useDefault->isChecked();
    }
    model_.screenSize.widthText = std8(screenWidth_->text());
    model_.screenSize.heightText = std8(screenHeight_->text());
    model_.drawing = app::MapDrawing(drawing_->currentIndex());
    for (int slider = 0; slider < Colors::kSliderCount; ++slider)
        model_.colors.alphas[slider] = alphaSliders_[slider]->value();
    model_.colors.showBackdrop = showBackdrop_->isChecked();
}

// Takes its state from the model and not from the check box, so the model must be up to date
// before the call.
void PreferencesDialog::applyUndoRules() {
    unlimited_->setChecked(model_.undoLevels.unlimited);
    undoSlider_->setEnabled(model_.undoLevels.sliderEnabled());
    undoLabel_->setEnabled(model_.undoLevels.sliderEnabled());
}

// A disabled folder field keeps its text, so switching back to the default path brings the same
// folder up again.
void PreferencesDialog::applyFolderRules() {
    for (FolderWidgets* widgets : {&mapFolder_, &tilesetFolder_}) {
        const bool useDefault = widgets->useDefault->isChecked();
        widgets->folder->setEnabled(useDefault);
        widgets->browse->setEnabled(useDefault);
    }
}

// The model must be filled before accept(), which ends exec() and hands control back to the
// caller.
void PreferencesDialog::ok() {
    toModel();
    accept();
}

} // namespace brixa::gui
