/*
 * Shows the colours of one tile page at a time and offers actions on its banks. The buttons hand
 * the page's id and, where needed, a bank or colour index to functions of the app layer, and their
 * outcome goes to done, which shows the summary and refreshes after a change. refresh refills the
 * page list and ends in showChosen, which looks the page up again and redraws its colours. Only
 * the id is kept between events, in the list's item data, so a page that has gone is simply not
 * found.
 */
#include "gui/tools/PaletteRemapperDock.h"

#include "model/PaletteRemap.h"
#include "gui/tools/PaletteSwatches.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QPushButton* button(const QString& text, const QString& name, QWidget* parent) {
    auto* made = new QPushButton(text, parent);
    made->setAccessibleName(name);
    return made;
}

} // namespace

PaletteRemapperDock::PaletteRemapperDock(app::Editor& editor, QWidget* parent)
    : QDockWidget("Palette Remapper", parent), editor_(editor) {
    // The name under which the window's layout is saved.
    setObjectName("PaletteRemapper");
    setAccessibleName("Palette Remapper");
    // With the floatable feature left out below, the dock can be moved between the two sides but
    // not torn off.
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetClosable);

    auto* content = new QWidget(this);
    auto* layout = new QVBoxLayout(content);
    pages_ = new QComboBox(content);
    pages_->setAccessibleName("Tile Page");
    layout->addWidget(pages_);
    swatches_ = new PaletteSwatches(content);
    layout->addWidget(swatches_);
    chosen_ = new QLabel(content);
    chosen_->setAccessibleName("Chosen Colour");
    layout->addWidget(chosen_);

    auto* actions = new QGridLayout;
    edit_ = button("Edit Colour...", "Edit Colour", content);
    actions->addWidget(edit_, 0, 0, 1, 2);
    auto* bankLabel = new QLabel("Bank:", content);
    bank_ = new QComboBox(content);
    // The items run from 0 without gaps, so bank() can return the list's index as the bank number.
    for (int bank = 0; bank < model::kBankCount; ++bank)
        bank_->addItem(QString::number(bank));
    bank_->setAccessibleName("Bank");
    bankLabel->setBuddy(bank_);
    actions->addWidget(bankLabel, 1, 0);
    actions->addWidget(bank_, 1, 1);
    move_ = button("Move Brush Tiles Here", "Move Brush Tiles to Bank", content);
    move_->setToolTip("Move the tiles of the tile page's brush into this bank; every map tile "
                      "keeps its picture");
    actions->addWidget(move_, 2, 0, 1, 2);
    load_ = button("Load Bank...", "Load Bank", content);
    save_ = button("Save Bank...", "Save Bank", content);
    actions->addWidget(load_, 3, 0);
    actions->addWidget(save_, 3, 1);
    merge_ = button("Merge Equal Banks", "Merge Equal Banks", content);
    actions->addWidget(merge_, 4, 0, 1, 2);
    layout->addLayout(actions);
    result_ = new QLabel(content);
    result_->setAccessibleName("Remapper Result");
    result_->setWordWrap(true);
    result_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(result_);
    layout->addStretch(1);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    setWidget(scroll);

    // A result speaks of the page it was made on, so choosing another page clears it.
    connect(pages_, &QComboBox::currentIndexChanged, this, [this] {
        result_->clear();
        showChosen();
    });
    // The link goes one way: a swatch selects its bank, but choosing a bank leaves the swatch
    // alone. Loading, saving and moving act on the bank in the list, which may differ from that of
    // the chosen colour.
    connect(swatches_, &PaletteSwatches::chosenChanged, this, [this](int index) {
        bank_->setCurrentIndex(index / model::kBankColours);
        showChosen();
    });
    auto editChosen = [this] {
        done(app::EditPageColour(editor_.workspace, pageId(), swatches_->chosen()));
    };
    connect(swatches_, &PaletteSwatches::editRequested, this, editChosen);
    connect(edit_, &QPushButton::clicked, this, editChosen);
    connect(move_, &QPushButton::clicked, this, [this] {
        // The brush is looked up by the page's id. Without a page or a brush for it the click does
        // nothing, and the earlier result stays in view.
        const model::Tileset* page = editor_.workspace.registry.find(pageId());
        const model::Brush* brush = page ? editor_.brushes.find(page->id) : nullptr;
        if (!brush)
            return;
        done(app::MoveTilesToBank(editor_.workspace, page->id, app::BrushTiles(*brush, *page),
                                  bank()));
    });
    connect(merge_, &QPushButton::clicked, this,
            [this] { done(app::MergeEqualBanks(editor_.workspace, pageId())); });
    connect(load_, &QPushButton::clicked, this,
            [this] { done(app::LoadBankFromFile(editor_.workspace, pageId(), bank())); });
    connect(save_, &QPushButton::clicked, this,
            [this] { done(app::SaveBankToFile(editor_.workspace, pageId(), bank())); });
    // Qt also sends this when the dock's tab comes to the front, so the list is reread then too.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool visible) {
        if (visible)
            refresh();
    });

    editor_.workspace.changes.addListener(this);
    refresh();
}

// The change list holds a pointer to this dock, which must be taken out before the dock is gone.
// The editor therefore has to outlive the dock.
PaletteRemapperDock::~PaletteRemapperDock() {
    editor_.workspace.changes.removeListener(this);
}

// The list is empty when no page can be remapped; -1 then makes the lookups find no page.
int PaletteRemapperDock::pageId() const {
    return pages_->currentIndex() < 0 ? -1 : pages_->currentData().toInt();
}

int PaletteRemapperDock::bank() const {
    return bank_->currentIndex();
}

// Tilesets come and go, and undo brings old pages back: the list and the
// swatches catch up once the events of the moment are handled.
void PaletteRemapperDock::projectChanged() {
    // Several changes before the event loop runs again lead to a single refresh.
    if (refreshQueued_)
        return;
    refreshQueued_ = true;
    // Passing this as the context drops the call if the dock is deleted first. The flag is cleared
    // before the refresh, so a change reported during it queues another.
    QTimer::singleShot(0, this, [this] {
        refreshQueued_ = false;
        refresh();
    });
}

void PaletteRemapperDock::refresh() {
    // Read before the list is cleared, which would lose it.
    const int shown = pageId();
    // Clearing, filling and selecting would each emit currentIndexChanged, whose handler wipes the
    // result text that done has just set. As the signal is held back, showChosen is called
    // directly at the end.
    const QSignalBlocker quiet(pages_);
    pages_->clear();
    for (const model::Tileset* page : app::RemappablePages(editor_.workspace))
        pages_->addItem(qt(page->name), page->id);
    // The page shown stays; otherwise the active tileset, else the first.
    int at = pages_->findData(shown);
    // If page 7 was shown and the list now holds pages 3 and 5 with 5 active, the first search
    // gives -1 and the second gives 1. In an empty list, setting index 0 leaves no current item,
    // so pageId() is -1.
    if (at < 0)
        at = pages_->findData(editor_.workspace.project.activeTilesetId);
    pages_->setCurrentIndex(at < 0 ? 0 : at);
    showChosen();
}

void PaletteRemapperDock::showChosen() {
    const model::Tileset* page = editor_.workspace.registry.find(pageId());
    // Without a page everything that acts on one is disabled; the page list itself is left as it
    // is.
    for (QWidget* control :
         {static_cast<QWidget*>(swatches_), static_cast<QWidget*>(edit_),
          static_cast<QWidget*>(bank_), static_cast<QWidget*>(move_), static_cast<QWidget*>(merge_),
          static_cast<QWidget*>(load_), static_cast<QWidget*>(save_)})
        control->setEnabled(page != nullptr);
    if (!page) {
        swatches_->setPalette256({});
        chosen_->setText("Open a tile page to see its colours.");
        return;
    }
    swatches_->setPalette256(page->image.palette);
    const int index = swatches_->chosen();
    // The index counts through the whole palette. If a bank has 16 colours, index 37 reads as bank
    // 2, colour 5; red 255, green 128, blue 0 reads as #FF8000.
    const model::PageColour colour = model::PageColourAt(page->image, index);
    const QString text = QString("Bank %1, colour %2: %3")
                             .arg(index / model::kBankColours)
                             .arg(index % model::kBankColours)
                             .arg(QColor(colour[0], colour[1], colour[2]).name().toUpper());
    chosen_->setText(text);
    swatches_->setAccessibleDescription(text);
}

// An outcome without a summary leaves the earlier message in place.
void PaletteRemapperDock::done(const app::RemapOutcome& outcome) {
    if (!outcome.summary.empty())
        result_->setText(qt(outcome.summary));
    // A changed page shows at once, whatever the list of listeners does later.
    if (outcome.changed)
        refresh();
}

// The window is the dock's parent and so deletes it. The dock is hidden only after it has been
// added, so it already has its place when first shown.
PaletteRemapperDock* AddPaletteRemapperDock(QMainWindow& window, app::Editor& editor) {
    auto* dock = new PaletteRemapperDock(editor, &window);
    window.addDockWidget(Qt::RightDockWidgetArea, dock);
    dock->hide();
    editor.commands.setHandler(
        app::CommandId::PaletteRemapper,
        {[dock] { dock->setVisible(dock->isHidden()); }, [dock] { return !dock->isHidden(); }});
    return dock;
}

} // namespace brixa::gui
