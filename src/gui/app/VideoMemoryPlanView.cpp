/*
 * Shows a video memory plan as a grid of coloured blocks, a verdict line and one line of register
 * text per layer. The constructor builds the fixed cells, the verdict and an empty register area;
 * showPlan then fills them and can be called again for each new plan, since it overwrites every
 * cell and rebuilds the register lines. The plan itself is not kept. Colours go through each
 * label's palette, and the same facts go into accessible names and tool tips as text.
 */
#include "gui/app/VideoMemoryPlanView.h"

#include "gui/controls/CaptionedLabel.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

const QColor kOverlapColour(230, 90, 90);
const QColor kFreeColour(235, 235, 235);
const QColor kUsedCharBlockColour(180, 180, 190);
const QColor kRefusedColour(200, 0, 0);
// One light colour for each owner of video memory, in the order the plan
// lists them, so the text on them reads in the usual colour.
const QColor kOwnerColours[] = {{150, 190, 230}, {160, 215, 170}, {235, 205, 140},
                                {205, 170, 225}, {150, 215, 215}, {225, 185, 160}};

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// Owners "A" and "B" give "A; B (overlap)"; an empty list gives "free".
QString joined(const std::vector<std::string>& owners) {
    if (owners.empty())
        return QObject::tr("free");
    QString text;
    for (const std::string& owner : owners)
        text += (text.isEmpty() ? QString() : QStringLiteral("; ")) + qt(owner);
    if (owners.size() > 1)
        text += QObject::tr(" (overlap)");
    return text;
}

QColor colourOf(const exporting::VideoMemoryPlan& plan, const std::vector<std::string>& owners) {
    if (owners.empty())
        return kFreeColour;
    if (owners.size() > 1)
        return kOverlapColour;
    // The colour comes from the first range with this owner, so an owner with several ranges has
    // one colour throughout. The remainder keeps the index inside the table: with six colours,
    // range 6 takes the first one again, and an owner found in no range still gets a valid entry.
    std::size_t index = 0;
    while (index < plan.ranges.size() && plan.ranges[index].owner != owners.front())
        ++index;
    return kOwnerColours[index % std::size(kOwnerColours)];
}

void paint(QLabel* block, const QColor& colour) {
    QPalette palette = block->palette();
    palette.setColor(QPalette::Window, colour);
    block->setPalette(palette);
}

QLabel* blockCell(const QString& text, QWidget* parent) {
    auto* block = new QLabel(text, parent);
    // A label does not fill its background by default; without this the Window colour set by paint
    // would not show.
    block->setAutoFillBackground(true);
    block->setAlignment(Qt::AlignCenter);
    block->setMinimumSize(20, 18);
    block->setFrameShape(QFrame::Box);
    return block;
}

} // namespace

VideoMemoryPlanView::VideoMemoryPlanView(QWidget* parent) : QWidget(parent) {
    setAccessibleName(tr("Video memory plan"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 2, 0, 2);
    auto* title = new QLabel(tr("Video memory"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    title->setAccessibleName(tr("Video memory"));
    layout->addWidget(title);

    // A row per character block: its number, then its eight screen blocks.
    auto* bar = new QGridLayout;
    bar->setSpacing(1);
    for (int row = 0; row < exporting::kCharBlocks; ++row) {
        charBlocks_[std::size_t(row)] = blockCell(tr("C%1").arg(row), this);
        bar->addWidget(charBlocks_[std::size_t(row)], row, 0);
        for (int column = 0; column < 8; ++column) {
            // Row 2, column 3 is screen block 19. The numbering relies on kScreenBlocks being
            // eight times kCharBlocks, as both arrays are sized by those constants.
            const int block = row * 8 + column;
            screenBlocks_[std::size_t(block)] = blockCell(QString::number(block), this);
            bar->addWidget(screenBlocks_[std::size_t(block)], row, column + 1);
        }
    }
    layout->addLayout(bar);

    verdict_ = new CaptionedLabel(tr("Video memory plan"), this);
    // The object name does not pass through tr, so it stays the same in every language, unlike the
    // caption.
    verdict_->setObjectName("Video memory plan");
    verdict_->setWordWrap(true);
    verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(verdict_);
    registers_ = new QWidget(this);
    registersLayout_ = new QVBoxLayout(registers_);
    registersLayout_->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(registers_);
}

void VideoMemoryPlanView::showPlan(const exporting::VideoMemoryPlan& plan) {
    for (int block = 0; block < exporting::kCharBlocks; ++block) {
        const std::vector<std::string> owners = plan.ownersOfCharBlock(block);
        QLabel* cell = charBlocks_[std::size_t(block)];
        // For block 1 this names screen blocks 8 to 15. The owners' text is filled in last, so a
        // percent sign with a digit in an owner's name is not taken for a placeholder.
        cell->setAccessibleName(tr("Character block %1 (screen blocks %2 to %3): %4")
                                    .arg(block)
                                    .arg(block * 8)
                                    .arg(block * 8 + 7)
                                    .arg(joined(owners)));
        cell->setToolTip(cell->accessibleName());
        paint(cell, owners.size() > 1 ? kOverlapColour
                    : owners.empty()  ? kFreeColour
                                      : QColor(110, 110, 110));
    }
    for (int block = 0; block < exporting::kScreenBlocks; ++block) {
        const std::vector<std::string> owners = plan.ownersOfScreenBlock(block);
        QLabel* cell = screenBlocks_[std::size_t(block)];
        cell->setAccessibleName(tr("Screen block %1: %2").arg(block).arg(joined(owners)));
        cell->setToolTip(cell->accessibleName());
        paint(cell, colourOf(plan, owners));
    }

    // The colour is set both ways each time, so a plan that fits clears the red left by a refused
    // one. A default QPalette supplies the application's usual text colour.
    QPalette palette = verdict_->palette();
    palette.setColor(QPalette::WindowText,
                     plan.fits() ? QPalette().color(QPalette::WindowText) : kRefusedColour);
    verdict_->setPalette(palette);
    verdict_->showText(
        plan.fits() ? tr("Video mode %1; %2 of 65536 bytes used").arg(plan.mode).arg(plan.bytesUsed)
                    : tr("Does not fit:\n%1").arg(qt(plan.refusalText())));

    // takeAt hands the item to the caller, and a layout item does not own its widget, so both are
    // deleted here. Without the first delete the old labels would stay as children of registers_.
    while (QLayoutItem* item = registersLayout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const exporting::PlannedLayer& layer : plan.layers) {
        const QString name = "\"" + qt(layer.name) + "\"";
        auto* text = new CaptionedLabel(name, registers_);
        text->setWordWrap(true);
        text->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The text begins with the caption, so CaptionedName finds it there and the spoken name
        // does not repeat the layer's name.
        text->showText(name + ": " + qt(layer.registerText()));
        registersLayout_->addWidget(text);
    }
}

} // namespace brixa::gui
