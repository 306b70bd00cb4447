// The shared controls as a user meets them: a link that opens its target or
// says why it could not, a colour well with its chooser, a two-state icon
// button, tabs over pages, and a label that turns bold.

#include "gui/controls/ColorButton.h"
#include "gui/controls/HyperlinkStatic.h"
#include "gui/controls/LabelStatic.h"
#include "gui/controls/LinkFailureText.h"
#include "gui/controls/PageTabCtrl.h"
#include "gui/controls/ToggleIconButton.h"
#include "platform/HeadlessServices.h"

#include <QApplication>
#include <QColorDialog>
#include <QCursor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>

using namespace brixa::gui;

namespace {

// Records what a link asks of the desktop; opening succeeds when told so.
class LinkServices final : public brixa::platform::HeadlessServices {
public:
    // Holds its own copies of what the box was given, so a test can compare them after the click
    // has returned. The set of buttons asked for is not recorded.
    struct Message {
        std::string caption, text;
        brixa::platform::MessageIcon icon;
    };
    // False by default, so a link click takes the failure path unless the test sets this first.
    bool opens = false;
    std::vector<std::string> opened;
    std::vector<Message> messages;
    int beeps = 0;

    // Answers Ok at once without showing anything, so a click that reports a failure returns to
    // the test instead of waiting for a user.
    brixa::platform::MessageAnswer messageBox(const std::string& caption, const std::string& text,
                                              brixa::platform::MessageIcon icon,
                                              brixa::platform::MessageButtons) override {
        messages.push_back({caption, text, icon});
        return brixa::platform::MessageAnswer::Ok;
    }
    void beep(int, int) override { ++beeps; }
    // The target is noted before the answer is given, so `opened` lists failed attempts as well as
    // successful ones.
    bool openWithAssociatedProgram(const std::string& target) override {
        opened.push_back(target);
        return opens;
    }
};

// Counts exact matches only. RGB32 pixels read back with full alpha, as does `colour.rgb()`
// whatever the colour's own alpha, so the whole 32-bit values can be compared. Blended pixels at
// the edges of letters don't count, which is why tests on drawn text ask for more than 0 and not
// for a fixed number.
int pixelsOfColour(const QImage& image, const QColor& colour) {
    int count = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            count += rgb.pixel(x, y) == colour.rgb();
    return count;
}

// One flat colour throughout, so a single pixel from the middle of a button tells which icon was
// drawn.
QIcon solidIcon(const QColor& colour) {
    QPixmap square(16, 16);
    square.fill(colour);
    return QIcon(square);
}

// Runs `act` on the modal dialog of type T as soon as it is up.
template <typename T> void whenModalShown(std::function<void(T&)> act, int triesLeft = 300) {
    // Call this before the click that opens the dialog: the timer then fires inside the dialog's
    // own event loop while the click is still waiting. Each miss arms a new timer with one try
    // fewer, so 300 means up to 301 looks, 10 ms apart, or about three seconds, before it stops
    // without calling `act`. The lambda copies `act` because this function has returned long
    // before it runs.
    QTimer::singleShot(10, [act, triesLeft] {
        if (auto* dialog = qobject_cast<T*>(QApplication::activeModalWidget()))
            act(*dialog);
        else if (triesLeft > 0)
            whenModalShown<T>(act, triesLeft - 1);
    });
}

// Clicks, hover and focus need a window that is really on screen, and `show()` alone only asks for
// one.
void showAndWait(QWidget& widget) {
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
}

// Moves the X pointer to `at` as well as sending the move: the server's own
// pointer events (the window mapping under the pointer, a crossing, a motion
// report still queued) then name the same place, instead of a stale one that
// takes the hover away again.
void pointAt(QWidget* widget, QPoint at) {
    // QCursor works in screen coordinates while the move sent below uses the widget's own, so both
    // forms of the same point are needed.
    const QPoint global = widget->mapToGlobal(at);
    QCursor::setPos(global);
    // The server moves the pointer in its own time. Sending the widget its move before the new
    // position reads back would let the old one still interfere.
    QVERIFY(QTest::qWaitFor([global] { return QCursor::pos() == global; }));
    QTest::mouseMove(widget, at);
}

} // namespace

// Qt Test runs the private slots in the order they are declared, all on one object. Each test
// builds its own controls and services, so `keptFolders_` is the only state that passes from one
// slot to another.
class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    // Follows one failed click through: the target is tried, a beep and one warning box come back,
    // and the link still counts as visited. The services are declared before the link and so
    // outlive it.
    void linkThatCannotBeOpenedIsReportedAndDrawnVisited() {
        LinkServices services;
        QTemporaryDir folder;
        // The folder exists but this file is never created, which is what makes the expected
        // reason a missing file and not a missing path.
        const QString missing = folder.filePath("gone.md");
        HyperlinkStatic link("Read me", services, "Brixa v0.99");
        link.SetTarget(missing);
        showAndWait(link);
        QCOMPARE(link.toolTip(), missing);
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QVERIFY(link.font().underline());
        QVERIFY(pixelsOfColour(link.grab().toImage(), QColor(0, 0, 238)) > 0);

        QTest::mouseClick(&link, Qt::LeftButton, {}, link.rect().center());

        QCOMPARE(services.opened, std::vector<std::string>{missing.toStdString()});
        QCOMPARE(services.beeps, 1);
        QCOMPARE(int(services.messages.size()), 1);
        QCOMPARE(services.messages[0].caption, std::string("Brixa v0.99"));
        QCOMPARE(services.messages[0].text,
                 std::string("Unable to open hyperlink:\n\nThe specified file was not found."));
        QCOMPARE(services.messages[0].icon, brixa::platform::MessageIcon::Warning);
        QVERIFY(link.isVisited());
        // A hovered link is drawn in a different colour, so hover has to be off for the two colour
        // counts below to mean anything.
        QVERIFY(!link.isHovered());
        const QImage drawn = link.grab().toImage();
        QVERIFY(pixelsOfColour(drawn, QColor(128, 0, 139)) > 0);
        // Exactly zero: no part of the text may keep the unvisited colour once the link has been
        // used.
        QCOMPARE(pixelsOfColour(drawn, QColor(0, 0, 238)), 0);
    }

    // Takes the link through its three colours, given as normal, visited and hovered. Hover shows
    // (0, 128, 255), leaving brings back (0, 0, 255), and only opening the target turns it to
    // (128, 0, 128).
    void linkOpensItsTargetAndLightsUpUnderTheMouse() {
        LinkServices services;
        services.opens = true;
        QWidget window;
        auto* link = new HyperlinkStatic("Brixa Homepage", services, "Brixa v0.99", &window);
        // Leaves bare window around the link. The later point (5, 70) lies left of x = 20, so
        // moving there surely leaves the link.
        link->move(20, 20);
        link->SetTarget("https://example.invalid/brixa");
        link->SetColours(QColor(0, 0, 255), QColor(128, 0, 128), QColor(0, 128, 255));
        window.resize(300, 80);
        showAndWait(window);

        pointAt(link, link->rect().center());
        // Hover changes when events are handled, not when the pointer is moved, so the test has to
        // keep trying for a while.
        QTRY_VERIFY(link->isHovered());
        QVERIFY(pixelsOfColour(link->grab().toImage(), QColor(0, 128, 255)) > 0);
        pointAt(&window, QPoint(5, 70));
        QTRY_VERIFY(!link->isHovered());
        QCOMPARE(link->textColour(), QColor(0, 0, 255));

        // The keyboard opens it as well as the mouse.
        link->setFocus();
        QTest::keyClick(link, Qt::Key_Space);
        // Exactly one entry: hovering must not have opened anything, and one key press opens the
        // target once.
        QCOMPARE(services.opened, std::vector<std::string>{"https://example.invalid/brixa"});
        QVERIFY(services.messages.empty());
        QCOMPARE(link->textColour(), QColor(128, 0, 128));
    }

    // `SetTarget` is never called, so the text given to the constructor has to serve as target and
    // tooltip alike.
    void linkWithoutTargetOpensItsText() {
        LinkServices services;
        HyperlinkStatic link("mailto:someone@example.invalid", services, "Brixa v0.99");
        QCOMPARE(link.target(), QString("mailto:someone@example.invalid"));
        QCOMPARE(link.toolTip(), link.target());
    }

    // Fills the table for `linkFailureReasons`, which runs once per row. The reason is worked out
    // from the target alone, so the files and folders behind the rows must really be there, or
    // really be missing, when the rows run.
    void linkFailureReasons_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("reason");
        QTemporaryDir folder;
        QFile present(folder.filePath("present.txt"));
        QVERIFY(present.open(QIODevice::WriteOnly));
        present.close();
        const QString noProgram =
            "There is no application associated\nwith the given filename extension.";
        QTest::newRow("missing file")
            << folder.filePath("absent.txt") << "The specified file was not found.";
        // The same absent file written as a URL must be turned back into a local path to get the
        // same answer as the row above.
        QTest::newRow("missing file as file URL")
            << QUrl::fromLocalFile(folder.filePath("absent.txt")).toString()
            << "The specified file was not found.";
        // Here the parent folder `nowhere` is missing too, and that changes the reason from file
        // to path.
        QTest::newRow("missing folder")
            << folder.filePath("nowhere/absent.txt") << "The specified path was not found.";
        QTest::newRow("file that exists") << folder.filePath("present.txt") << noProgram;
        // Web and mail addresses name no local file, so they must not be reported as missing ones.
        QTest::newRow("web address") << "https://example.invalid/" << noProgram;
        QTest::newRow("mail address")
            << "mailto:someone@example.invalid?subject=Brixa" << noProgram;
        folder.setAutoRemove(false); // the rows outlive this function
        // With automatic removal off, this entry is what lets `cleanupTestCase` delete the folder
        // at the end.
        keptFolders_.push_back(folder.path());
    }

    void linkFailureReasons() {
        QFETCH(QString, target);
        QFETCH(QString, reason);
        QCOMPARE(LinkFailureText(target), reason);
    }

    // Opens the chooser twice from the same button, first cancelling and then accepting. The spy
    // is made after `SetColour`, so it counts only what the chooser causes: 0 after the cancel, 1
    // after OK.
    void colourChooserCancelKeepsTheColourAndOkTakesTheNewOne() {
        ColorButton button;
        button.resize(60, 30);
        button.SetColour(QColor(10, 200, 30));
        showAndWait(button);
        QSignalSpy chosen(&button, &ColorButton::colourChosen);
        const QPoint middle = button.rect().center();

        // Starts as an invalid colour, so the comparison after the click also proves that the
        // handler ran.
        QColor offered;
        whenModalShown<QColorDialog>([&offered](QColorDialog& chooser) {
            offered = chooser.currentColor();
            // Picks another colour before cancelling, so that there is a change for the cancel to
            // throw away.
            chooser.setCurrentColor(QColor(255, 0, 255));
            chooser.reject();
        });
        QTest::mouseClick(&button, Qt::LeftButton, {}, middle);
        QCOMPARE(offered, QColor(10, 200, 30));
        QCOMPARE(button.GetColour(), QColor(10, 200, 30));
        QCOMPARE(chosen.count(), 0);
        QCOMPARE(button.grab().toImage().pixelColor(middle), QColor(10, 200, 30));

        whenModalShown<QColorDialog>([](QColorDialog& chooser) {
            chooser.setCurrentColor(QColor(255, 0, 255));
            chooser.accept();
        });
        QTest::mouseClick(&button, Qt::LeftButton, {}, middle);
        QCOMPARE(button.GetColour(), QColor(255, 0, 255));
        QCOMPARE(chosen.count(), 1);
        QCOMPARE(button.grab().toImage().pixelColor(middle), QColor(255, 0, 255));
    }

    // The first icon belongs to the on state and the second to off: the button starts off and
    // blue, and a click makes it red. The centre of a 24 by 24 button is pixel (11, 11).
    void toggleButtonFlipsOnClickAndShowsTheIconOfItsState() {
        ToggleIconButton button(solidIcon(Qt::red), solidIcon(Qt::blue));
        button.resize(24, 24);
        showAndWait(button);
        QSignalSpy toggled(&button, &QAbstractButton::toggled);
        const QPoint middle = button.rect().center();
        QVERIFY(!button.state());
        QCOMPARE(button.grab().toImage().pixelColor(middle), QColor(Qt::blue));

        QTest::mouseClick(&button, Qt::LeftButton, {}, middle);
        QVERIFY(button.state());
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(button.grab().toImage().pixelColor(middle), QColor(Qt::red));

        // The owner setting the state is not a click.
        button.setState(false);
        QCOMPARE(toggled.count(), 1);
        QCOMPARE(button.grab().toImage().pixelColor(middle), QColor(Qt::blue));
    }

    void tabsShowOnePageAndADisabledPageCannotBeChosen() {
        PageTabCtrl tabs;
        std::vector<QWidget*> pages;
        for (const char* name : {"Colours", "Grid", "Export", "Paths"}) {
            // `pages` keeps plain pointers to ask about visibility later; the test deletes none of
            // them itself.
            pages.push_back(new QWidget);
            tabs.AddPage(pages.back(), name);
        }
        tabs.resize(400, 200);
        showAndWait(tabs);
        // Joins the indices of all visible pages, so one comparison checks the hidden ones too.
        // Pages 0 and 2 both showing would give "02", and none an empty string.
        const auto shown = [&pages] {
            QString visible;
            for (std::size_t i = 0; i < pages.size(); ++i)
                visible += pages[i]->isVisible() ? QString::number(i) : QString();
            return visible;
        };
        QCOMPARE(shown(), QString("0"));

        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(2).center());
        QCOMPARE(tabs.currentIndex(), 2);
        QCOMPARE(shown(), QString("2"));

        tabs.setPageEnabled(3, false);
        // Made after the move to page 2, so that change is not counted and any signal from the
        // refused attempts would show up.
        QSignalSpy changed(&tabs, &PageTabCtrl::currentChanged);
        QTest::mouseClick(tabs.tabBar(), Qt::LeftButton, {}, tabs.tabBar()->tabRect(3).center());
        QCOMPARE(tabs.currentIndex(), 2);
        QCOMPARE(shown(), QString("2"));
        // The refusal has to hold for a change made by code as well as for a click on the tab.
        tabs.setCurrentIndex(3);
        QCOMPARE(tabs.currentIndex(), 2);
        QCOMPARE(shown(), QString("2"));
        QCOMPARE(changed.count(), 0);

        tabs.setPageEnabled(3, true);
        tabs.setCurrentIndex(3);
        QCOMPARE(shown(), QString("3"));
        QCOMPARE(changed.count(), 1);
    }

    // Page 0 is current from the start, so tabs 0, 1 and 2 begin as selected, normal and disabled.
    // Hover replaces the normal colour on tab 1, but disabled wins over hover on tab 2.
    void tabTextColoursFollowThePageState() {
        PageTabCtrl tabs;
        for (const char* name : {"One", "Two", "Three"})
            tabs.AddPage(new QWidget, name);
        const QColor normal(10, 10, 10), selected(0, 0, 200), disabled(150, 150, 150),
            hovered(200, 0, 0);
        tabs.setTabColours(normal, selected, disabled, hovered);
        tabs.setHoverTracking(true);
        tabs.setPageEnabled(2, false);
        tabs.resize(300, 120);
        showAndWait(tabs);
        QTabBar* bar = tabs.tabBar();
        QCOMPARE(bar->tabTextColor(0), selected);
        QCOMPARE(bar->tabTextColor(1), normal);
        QCOMPARE(bar->tabTextColor(2), disabled);

        pointAt(bar, bar->tabRect(1).center());
        QTRY_COMPARE(tabs.hoveredTab(), 1);
        QCOMPARE(bar->tabTextColor(1), hovered);
        // A disabled page does not light up.
        pointAt(bar, bar->tabRect(2).center());
        // Waiting for -1 also shows that the hover left tab 1 and did not stay there when the new
        // tab refused it.
        QTRY_COMPARE(tabs.hoveredTab(), -1);
        QCOMPARE(bar->tabTextColor(1), normal);
        QCOMPARE(bar->tabTextColor(2), disabled);
    }

    void labelTurnsBoldAndBack() {
        LabelStatic label(" Primary Layer");
        QVERIFY(!label.isBold());
        label.SetBold(true);
        QCOMPARE(label.font().weight(), QFont::Bold);
        label.SetBold(false);
        QCOMPARE(label.font().weight(), QFont::Normal);
        QVERIFY(!label.autoFillBackground());
    }

    // Qt Test calls this once after the last test, when no row needs its files any more.
    void cleanupTestCase() {
        for (const QString& path : keptFolders_)
            QDir(path).removeRecursively();
    }

private:
    // Folders whose automatic removal was turned off; they stay on disk until `cleanupTestCase`
    // deletes them.
    QStringList keptFolders_;
};

QTEST_MAIN(ControlsTest)
#include "ControlsTest.moc"
