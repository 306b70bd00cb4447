/*
 * Builds the About box once, in its constructor: a picture on the left, a column of title, links
 * and credit on the right, and an OK button below. The link targets come from AboutLinks, while
 * the links open them through the services passed in. The widgets are children of the dialog and
 * are deleted with it, so the two link pointers it keeps are not owning ones.
 */
#include "gui/app/AboutDialog.h"

#include "gui/app/AboutLinks.h"
#include "gui/controls/DialogConventions.h"
#include "gui/controls/HyperlinkStatic.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brixa::gui {

namespace {

void styleLink(HyperlinkStatic& link, const QString& target) {
    link.SetTarget(target);
    link.SetUnderline(true);
    link.SetColours(QColor(0, 0, 255), QColor(128, 0, 128), QColor(0, 128, 255));
}

} // namespace

AboutDialog::AboutDialog(const std::string& title, platform::Services& services, QWidget* parent)
    : QDialog(parent), homepage_(new HyperlinkStatic("Brixa Homepage", services, title, this)),
      feedback_(new HyperlinkStatic("Report a bug. Suggest a feature", services, title, this)) {
    const QString programTitle = QString::fromStdString(title);
    const QIcon programIcon(":/icons/brixa.svg");
    setWindowTitle("About " + programTitle);
    setWindowIcon(programIcon);

    auto* picture = new QLabel(this);
    picture->setPixmap(programIcon.pixmap(80, 80));
    // An icon may yield a pixmap smaller than the size asked for; the fixed size keeps the column
    // beside it in place.
    picture->setFixedSize(80, 80);
    picture->setAccessibleName("Brixa icon");

    auto* titleLabel = new QLabel(programTitle, this);
    QFont titleFont = titleLabel->font();
    titleFont.setBold(true);
    titleLabel->setFont(titleFont);

    styleLink(*homepage_, HomepageTarget());
    styleLink(*feedback_, FeedbackTarget());
    auto* credit = new QLabel("Made by Vestrando Software.", this);

    auto* text = new QVBoxLayout;
    text->addWidget(titleLabel);
    text->addWidget(homepage_);
    text->addWidget(feedback_);
    text->addWidget(credit);
    // The stretch takes the spare height, so the lines stay together at the top instead of
    // spreading out.
    text->addStretch(1);

    auto* top = new QHBoxLayout;
    top->addWidget(picture, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // The box opens with OK in focus, so Return closes it rather than
    // following the first link.
    buttons->button(QDialogButtonBox::Ok)->setFocus();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    // The dialog takes the size its layout asks for and follows it, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FollowDialogConventions(*this);
}

} // namespace brixa::gui
