/*
 * Gathers the files, array names and layout settings needed to read exported graphics back in, and
 * keeps the model in step with the widgets as the user types. Each edit copies all fields into the
 * model and updates the OK button from it. Browsing and scanning go the other way: the model
 * changes itself and showModel() refills the widgets. The flag showing_ separates the two
 * directions, as refilling sets off the same signals as typing. A change of format also decides
 * which fields can be used.
 */
#include "gui/layers/ImportSourceDialog.h"

#include "gui/controls/DialogConventions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

using Model = layers::ImportSourceDialogModel;

// Wide enough for a path of a few folders.
constexpr int kPathWidth = 380;

QPushButton* smallButton(const QString& text, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setAccessibleName(name);
    // Push buttons in a dialog are auto-default, so without this the Return key could press a
    // browse or scan button instead of OK.
    button->setAutoDefault(false);
    return button;
}

} // namespace

ImportSourceDialog::ImportSourceDialog(const std::string& programTitle, Model& model,
                                       QWidget* parent)
    : QDialog(parent), model_(model), format_(new QComboBox(this)), symbol_(new QLineEdit(this)),
      depth_(new QComboBox(this)), width_(new QLineEdit(this)),
      screenBlocks_(new QCheckBox(tr("Map in &screen-block order (grit -mLs)"), this)),
      tileOffset_(new QLineEdit(this)), bankOffset_(new QLineEdit(this)),
      page_(new QLineEdit(this)) {
    setWindowTitle(QString::fromStdString(Model::caption(programTitle)));
    setWindowIcon(QIcon(":/icons/brixa.svg"));

    auto* grid = new QGridLayout;
    auto* formatLabel = new QLabel(tr("&Written By:"), this);
    formatLabel->setBuddy(format_);
    format_->setAccessibleName(tr("Written By:"));
    // Items are added in numeric order from 0, because the list position is cast straight to
    // SourceFormat when the fields are copied.
    for (int f = 0; f < layers::kSourceFormatCount; ++f)
        format_->addItem(Model::formatName(layers::SourceFormat(f)));
    grid->addWidget(formatLabel, 0, 0);
    grid->addWidget(format_, 0, 1, 1, 4);

    // The order must match the model's rows, since the same index picks the caption, the widgets
    // and the model row.
    const QString rowNames[] = {tr("Palette File:"), tr("Tile Data File:"), tr("Map Data File:")};
    for (int row = 0; row < Model::kRowCount; ++row) {
        auto* label = new QLabel(rowNames[row], this);
        auto* file = new QLineEdit(this);
        file->setMinimumWidth(kPathWidth);
        label->setBuddy(file);
        QPushButton* browse = smallButton("...", rowNames[row] + tr(" browse"), this);
        auto* names = new QComboBox(this);
        // Editable, so an array name can be typed without a scan. The inner edit is what takes the
        // focus, so it gets the accessible name as well.
        names->setEditable(true);
        names->setAccessibleName(rowNames[row] + tr(" array name"));
        names->lineEdit()->setAccessibleName(names->accessibleName());
        names->setMinimumWidth(160);
        QPushButton* scan = smallButton("<", rowNames[row] + tr(" read array names"), this);
        // Grid row 0 holds the format, so file row 2 lands in grid row 3. The fixed rows further
        // down start at 4 and rely on there being three file rows.
        grid->addWidget(label, row + 1, 0);
        grid->addWidget(file, row + 1, 1);
        grid->addWidget(browse, row + 1, 2);
        grid->addWidget(names, row + 1, 3);
        grid->addWidget(scan, row + 1, 4);
        files_[std::size_t(row)] = file;
        names_[std::size_t(row)] = names;
        scans_[std::size_t(row)] = scan;
        // The row is captured by value because the loop variable is gone when the button is
        // clicked. The explicit "this->" reaches the method, which the local button of the same
        // name would otherwise hide.
        connect(browse, &QPushButton::clicked, this, [this, row] { this->browse(row); });
        connect(scan, &QPushButton::clicked, this, [this, row] { this->scan(row); });
        connect(file, &QLineEdit::textChanged, this, &ImportSourceDialog::copyFieldsToModel);
        connect(names, &QComboBox::editTextChanged, this, &ImportSourceDialog::copyFieldsToModel);
    }

    auto* symbolLabel = new QLabel(tr("S&ymbol Base Name:"), this);
    symbolLabel->setBuddy(symbol_);
    grid->addWidget(symbolLabel, 4, 0);
    grid->addWidget(symbol_, 4, 1);

    auto* depthLabel = new QLabel(tr("Tile &Depth:"), this);
    depthLabel->setBuddy(depth_);
    depth_->setAccessibleName(tr("Tile Depth:"));
    // Position 0 means 4 bits and position 1 means 8; copyFieldsToModel() and showModel() both
    // depend on this order.
    depth_->addItem(tr("4 bits per pixel (16 colours a bank)"));
    depth_->addItem(tr("8 bits per pixel (256 colours)"));
    grid->addWidget(depthLabel, 5, 0);
    grid->addWidget(depth_, 5, 1);

    auto* widthLabel = new QLabel(tr("Map &Width:"), this);
    widthLabel->setBuddy(width_);
    width_->setMaximumWidth(80);
    grid->addWidget(widthLabel, 6, 0);
    auto* widthRow = new QHBoxLayout;
    widthRow->addWidget(width_);
    widthRow->addWidget(new QLabel(tr("cells"), this));
    widthRow->addSpacing(12);
    widthRow->addWidget(screenBlocks_);
    widthRow->addStretch();
    grid->addLayout(widthRow, 6, 1, 1, 4);

    // The export dialog's offsets, for data exported with them.
    auto* offsetsLabel = new QLabel(tr("Tile &Offset:"), this);
    // Both offsets are passed to the model as plain text, like the map width; no validator is set
    // on the edits here.
    offsetsLabel->setBuddy(tileOffset_);
    auto* bankLabel = new QLabel(tr("&Bank Offset:"), this);
    bankLabel->setBuddy(bankOffset_);
    tileOffset_->setMaximumWidth(80);
    bankOffset_->setMaximumWidth(80);
    auto* offsetsRow = new QHBoxLayout;
    offsetsRow->addWidget(tileOffset_);
    offsetsRow->addSpacing(12);
    offsetsRow->addWidget(bankLabel);
    offsetsRow->addWidget(bankOffset_);
    offsetsRow->addStretch();
    grid->addWidget(offsetsLabel, 7, 0);
    grid->addLayout(offsetsRow, 7, 1, 1, 4);

    auto* pageLabel = new QLabel(tr("Tile &Page To Write:"), this);
    pageLabel->setBuddy(page_);
    page_->setMinimumWidth(kPathWidth);
    QPushButton* pageBrowse = smallButton("...", tr("Tile Page To Write: browse"), this);
    connect(pageBrowse, &QPushButton::clicked, this, &ImportSourceDialog::browsePage);
    grid->addWidget(pageLabel, 8, 0);
    grid->addWidget(page_, 8, 1);
    grid->addWidget(pageBrowse, 8, 2);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // Must be set before showModel() runs, because that ends in copyFieldsToModel(), which enables
    // or disables this button.
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, &ImportSourceDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);

    // The file rows are already connected at this point and rely on showing_ to keep their signals
    // out of the model. The widgets connected below are filled first, and showModel() calls
    // followFormat() itself, so no signal is needed for the first state.
    showModel();
    connect(format_, &QComboBox::currentIndexChanged, this, &ImportSourceDialog::followFormat);
    connect(symbol_, &QLineEdit::textChanged, this, &ImportSourceDialog::copyFieldsToModel);
    connect(depth_, &QComboBox::currentIndexChanged, this, &ImportSourceDialog::copyFieldsToModel);
    connect(width_, &QLineEdit::textChanged, this, &ImportSourceDialog::copyFieldsToModel);
    connect(screenBlocks_, &QCheckBox::toggled, this, &ImportSourceDialog::copyFieldsToModel);
    connect(tileOffset_, &QLineEdit::textChanged, this, &ImportSourceDialog::copyFieldsToModel);
    connect(bankOffset_, &QLineEdit::textChanged, this, &ImportSourceDialog::copyFieldsToModel);
    connect(page_, &QLineEdit::textChanged, this, &ImportSourceDialog::copyFieldsToModel);
    FollowDialogConventions(*this);
}

void ImportSourceDialog::copyFieldsToModel() {
    // While showModel() is filling the widgets, some still hold old values, and copying them would
    // overwrite the model's new ones. For example, clearing a name list empties its edit, and the
    // resulting signal would blank arrayName before showModel() had read it.
    if (showing_)
        return;
    model_.format = layers::SourceFormat(format_->currentIndex());
    for (int row = 0; row < Model::kRowCount; ++row) {
        model_.rows[std::size_t(row)].path = files_[std::size_t(row)]->text().toStdString();
        model_.rows[std::size_t(row)].arrayName =
            names_[std::size_t(row)]->currentText().toStdString();
    }
    model_.symbol = symbol_->text().toStdString();
    model_.bitsPerPixel = depth_->currentIndex() == 1 ? 8 : 4;
    model_.mapWidthText = width_->text().toStdString();
    model_.screenBlocks = screenBlocks_->isChecked();
    model_.tileOffsetText = tileOffset_->text().toStdString();
    model_.bankOffsetText = bankOffset_->text().toStdString();
    model_.pagePath = page_->text().toStdString();
    // Asked last, when every field is in the model, so OK follows each change of the fields.
    ok_->setEnabled(model_.okEnabled());
}

// Puts the model's fields into the widgets (after a browse or a scan changed them).
void ImportSourceDialog::showModel() {
    showing_ = true;
    format_->setCurrentIndex(int(model_.format));
    for (int row = 0; row < Model::kRowCount; ++row) {
        const Model::SourceRow& source = model_.rows[std::size_t(row)];
        files_[std::size_t(row)]->setText(QString::fromStdString(source.path));
        QComboBox* names = names_[std::size_t(row)];
        // The order matters: adding the first item to an empty list makes it current and puts its
        // text in the edit. With the names "a" and "b" and "b" stored, the edit shows "a" until
        // setEditText() puts "b" back.
        names->clear();
        for (const std::string& name : source.arrayNames)
            names->addItem(QString::fromStdString(name));
        names->setEditText(QString::fromStdString(source.arrayName));
    }
    symbol_->setText(QString::fromStdString(model_.symbol));
    // Any depth other than 8 shows as the 4-bit item, matching the reverse choice in
    // copyFieldsToModel().
    depth_->setCurrentIndex(model_.bitsPerPixel == 8 ? 1 : 0);
    width_->setText(QString::fromStdString(model_.mapWidthText));
    screenBlocks_->setChecked(model_.screenBlocks);
    tileOffset_->setText(QString::fromStdString(model_.tileOffsetText));
    bankOffset_->setText(QString::fromStdString(model_.bankOffsetText));
    page_->setText(QString::fromStdString(model_.pagePath));
    // Cleared before followFormat(), whose copy would otherwise return at once and leave the OK
    // button out of date.
    showing_ = false;
    followFormat();
}

void ImportSourceDialog::followFormat() {
    // The questions below are answered from the model, so the format just chosen has to be stored
    // first. During showModel() the copy does nothing, and the model's own format is used.
    copyFieldsToModel();
    for (int row = 0; row < Model::kRowCount; ++row) {
        names_[std::size_t(row)]->setEnabled(model_.usesArrayNames());
        // Scanning has its own condition: it is off for the binary format alone, whereas the name
        // lists follow usesArrayNames().
        scans_[std::size_t(row)]->setEnabled(model_.format != layers::SourceFormat::Binary);
    }
    symbol_->setEnabled(model_.usesSymbol());
}

void ImportSourceDialog::browse(int row) {
    // Makes sure the model starts from what is on screen, because a true result makes showModel()
    // replace the contents of every widget.
    copyFieldsToModel();
    if (model_.browse(row))
        showModel();
}

void ImportSourceDialog::browsePage() {
    copyFieldsToModel();
    // A false result skips the refill, so the widgets keep their contents and the model is not
    // shown again.
    if (model_.browsePage())
        showModel();
}

void ImportSourceDialog::scan(int row) {
    copyFieldsToModel();
    // The refill brings the row's list of names and its current name into view together, and
    // followFormat() then renews the enabled states and the OK button.
    if (model_.scan(row))
        showModel();
}

void ImportSourceDialog::accept() {
    copyFieldsToModel();
    // The enabled OK button is not the last word: the model decides again here, and on false the
    // dialog stays open with its fields unchanged.
    if (model_.accept())
        QDialog::accept();
}

} // namespace brixa::gui
