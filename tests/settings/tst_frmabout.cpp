/*
 * Checks one frameless logo window in its two roles: a splash that carries a progress bar and
 * ignores input, and a modal about window that carries a button and closes on Esc or a click on
 * its logo or face. The layout is checked alone in twips, then on real windows in pixels. Rows of
 * gestures_data() reach perform(), which sends synthetic events; runDeferredDeletes() then
 * completes a pending release, so that a QPointer can tell whether the window is gone.
 * showAuthorPage is static state that tests replace with their own callback and cleanup() empties
 * again.
 */
#include "settings/frmAbout.h"

#include "core/UnloadForm.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

using Role = frmAbout::Role;

enum class Gesture {
    ClickLogo,
    DoubleClickLogo,
    ReleaseOffLogo, // pressed on the logo, released outside it
    ClickFace,
    DoubleClickFace,
    Escape,
    EscapeOnButton,
    Enter,
    Letter,
    LetterOnButton,
};

// Counts the paint events that reach a widget.
class PaintCounter : public QObject
{
public:
    // Qt drops the filter when either object is destroyed, so the counter may outlive the widget,
    // as it does in the splash test.
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // Returning false passes the event on, so the widget still paints while it is being
        // counted.
        return false;
    }
};

// Delivers one event straight to the target before returning. No hit testing takes place, so the
// window can receive a click at a point that the logo covers, and a release can carry a position
// outside its target.
void sendMouse(QWidget *target, QEvent::Type type, QPoint pos)
{
    // The last button argument is the state after the event: a press or double click leaves the
    // left button down, a release leaves none.
    QMouseEvent event(type, pos, target->mapToGlobal(pos), Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void perform(frmAbout *window, Gesture gesture)
{
    // The logo fills the window from (0, 0), so this point is the middle of both and serves for
    // events sent to either.
    const QPoint middle = window->imgLogo->rect().center();
    switch (gesture) {
    case Gesture::ClickLogo:
        QTest::mouseClick(window->imgLogo, Qt::LeftButton, {}, middle);
        break;
    case Gesture::DoubleClickLogo:
        sendMouse(window->imgLogo, QEvent::MouseButtonDblClick, middle);
        break;
    case Gesture::ReleaseOffLogo:
        sendMouse(window->imgLogo, QEvent::MouseButtonPress, middle);
        // (-5, -5) lies above and to the left of the logo's own rectangle, so the release ends a
        // drag and not a click.
        sendMouse(window->imgLogo, QEvent::MouseButtonRelease, QPoint(-5, -5));
        break;
    case Gesture::ClickFace:
        sendMouse(window, QEvent::MouseButtonPress, middle);
        sendMouse(window, QEvent::MouseButtonRelease, middle);
        break;
    case Gesture::DoubleClickFace:
        sendMouse(window, QEvent::MouseButtonDblClick, middle);
        break;
    case Gesture::Escape:
        QTest::keyClick(window, Qt::Key_Escape);
        break;
    case Gesture::EscapeOnButton:
        // Esc while the button is held down by the space bar: the button would
        // take it to let itself go.
        QTest::keyPress(window->cmbUser, Qt::Key_Space);
        QTest::keyClick(window->cmbUser, Qt::Key_Escape);
        break;
    case Gesture::Enter:
        QTest::keyClick(window, Qt::Key_Return);
        break;
    case Gesture::Letter:
        QTest::keyClick(window, Qt::Key_A);
        break;
    case Gesture::LetterOnButton:
        QTest::keyClick(window->cmbUser, Qt::Key_A);
        break;
    }
}

void runDeferredDeletes()
{
    // Objects given to deleteLater() wait for an event loop, and a running test function does not
    // return to one. Sending only the DeferredDelete events destroys them here and leaves other
    // posted events alone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

// Both enums travel through test columns and QFETCH as metatypes. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Role)
Q_DECLARE_METATYPE(Gesture)

class TestFrmAbout : public QObject
{
    Q_OBJECT

private slots:
    // Runs after every test function and every data row. The callbacks set by the tests capture
    // local variables by reference, so the static hook must be emptied before a later test could
    // call it.
    void cleanup()
    {
        frmAbout::showAuthorPage = nullptr;
        runDeferredDeletes();
    }

    // The expected numbers fit one rule: the bar starts at 32% of the logo's width and 62% of its
    // height, and is 46% wide and 5% high. For 5220 x 3720 that gives 1670.4, 2306.4, 2401.2 and
    // 186 before rounding. The button's x is the bar's right edge less its own width: 1670 + 2401
    // - 1575 = 2496.
    void layoutFollowsTheLogo_data()
    {
        QTest::addColumn<QSize>("logo");
        QTest::addColumn<QRect>("bar");
        QTest::addColumn<QRect>("button");

        // Products are rounded to whole twips.
        QTest::newRow("the program's logo, 348 x 248 pixels")
            << QSize(5220, 3720) << QRect(1670, 2306, 2401, 186) << QRect(2496, 2306, 1575, 372);
        QTest::newRow("a larger logo") << QSize(9000, 6000) << QRect(2880, 3720, 4140, 300)
                                       << QRect(5445, 3720, 1575, 372);
        // The button keeps its size and stays right-aligned with the bar even
        // when that puts it further left than the bar.
        QTest::newRow("a logo narrower than the button")
            << QSize(3000, 1500) << QRect(960, 930, 1380, 75) << QRect(765, 930, 1575, 372);
    }

    void layoutFollowsTheLogo()
    {
        QFETCH(QSize, logo);
        QFETCH(QRect, bar);
        QFETCH(QRect, button);
        const frmAbout::Layout layout = frmAbout::LayoutFor(logo);
        QCOMPARE(layout.window, logo);
        QCOMPARE(layout.bar, bar);
        QCOMPARE(layout.button, button);
    }

    void windowIsTheLogo_data()
    {
        QTest::addColumn<Role>("role");
        QTest::newRow("splash") << Role::Splash;
        QTest::newRow("about") << Role::About;
    }

    void windowIsTheLogo()
    {
        QFETCH(Role, role);
        frmAbout window(role);
        window.show();

        QCOMPARE(window.windowTitle(), QStringLiteral("О программе"));
        QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
        QCOMPARE(window.size(), QSize(348, 248));
        QCOMPARE(window.imgLogo->geometry(), QRect(0, 0, 348, 248));
        // Measured in device-independent pixels, so a pixmap with a device pixel ratio above 1
        // still compares as 348 x 248.
        QCOMPARE(window.imgLogo->pixmap().deviceIndependentSize().toSize(), QSize(348, 248));

        // The layout's twips in whole pixels.
        QCOMPARE(window.prgLoading->geometry(), QRect(111, 154, 160, 12));
        // At 15 twips to the pixel the button's 2496, 2306, 1575 and 372 become 166.4, 153.7, 105
        // and 24.8, which round to these values.
        QCOMPARE(window.cmbUser->geometry(), QRect(166, 154, 105, 25));

        // QRect::center() gives whole pixels, so odd and even sizes can differ by one along each
        // axis; the limit of 2 allows for both.
        const QPoint offCentre = window.frameGeometry().center() - window.screen()->geometry().center();
        QVERIFY2(offCentre.manhattanLength() <= 2, "the window is centred on the screen");
    }

    void eachRoleShowsItsOwnControl_data()
    {
        QTest::addColumn<Role>("role");
        QTest::addColumn<bool>("barShown");
        QTest::newRow("splash carries the bar") << Role::Splash << true;
        QTest::newRow("about carries the button") << Role::About << false;
    }

    void eachRoleShowsItsOwnControl()
    {
        QFETCH(Role, role);
        QFETCH(bool, barShown);
        frmAbout window(role);
        window.show();
        QCOMPARE(window.prgLoading->isVisible(), barShown);
        QCOMPARE(window.cmbUser->isVisible(), !barShown);
        // The button exists in either role and is merely hidden on the splash, so its text can be
        // checked for both rows.
        QCOMPARE(window.cmbUser->text(), QStringLiteral("Автор ждет..."));
    }

    void splashFollowsTheLoadingAndUnloads()
    {
        QWidget owner;
        owner.show();
        frmAbout *splash = frmAbout::ShowSplash(&owner);
        // UnloadForm() sets the pointer passed to it to null, so a second, tracking pointer is
        // needed to see what becomes of the window itself.
        QPointer<frmAbout> watch = splash;

        QVERIFY(splash->isVisible());
        QVERIFY(!splash->isModal());
        QCOMPARE(splash->parentWidget(), &owner);
        QCOMPARE(splash->prgLoading->minimum(), 0);
        QCOMPARE(splash->prgLoading->maximum(), 100);
        // Each step draws the bar at once, and once: the loading that goes on
        // meanwhile gives the event loop no chance to.
        const PaintCounter paints(splash->prgLoading);
        for (int value : {10, 40, 50, 80, 100}) {
            const int before = paints.count;
            splash->setProgress(value);
            QCOMPARE(splash->prgLoading->value(), value);
            QCOMPARE(paints.count, before + 1);
            // Even 100 leaves the splash open; taking it down is left to UnloadForm().
            QVERIFY(splash->isVisible());
        }

        mdlLibrary::UnloadForm(splash);
        QCOMPARE(splash, nullptr);
        // Unloading may destroy the window at once or hide it and defer the deletion. Either is
        // accepted here, but after the deferred deletes it must be gone.
        QVERIFY(watch.isNull() || !watch->isVisible());
        runDeferredDeletes();
        QVERIFY(watch.isNull());
        QVERIFY(owner.isVisible());
    }

    void gestures_data()
    {
        QTest::addColumn<Role>("role");
        QTest::addColumn<Gesture>("gesture");
        QTest::addColumn<bool>("closes");

        const QList<std::pair<const char *, Gesture>> anywhere = {
            {"click on the logo", Gesture::ClickLogo},
            {"double click on the logo", Gesture::DoubleClickLogo},
            {"click on the face", Gesture::ClickFace},
            {"double click on the face", Gesture::DoubleClickFace},
            {"Esc", Gesture::Escape},
            {"Enter", Gesture::Enter},
            {"a letter", Gesture::Letter},
        };
        for (const auto &[name, gesture] : anywhere)
            QTest::addRow("splash ignores %s", name) << Role::Splash << gesture << false;

        QTest::newRow("about closes on a click on the logo") << Role::About << Gesture::ClickLogo << true;
        QTest::newRow("about closes on a double click on the logo")
            << Role::About << Gesture::DoubleClickLogo << true;
        QTest::newRow("about closes on a click on the face") << Role::About << Gesture::ClickFace << true;
        QTest::newRow("about closes on a double click on the face")
            << Role::About << Gesture::DoubleClickFace << true;
        QTest::newRow("about closes on Esc") << Role::About << Gesture::Escape << true;
        QTest::newRow("about sees Esc before the focused button")
            << Role::About << Gesture::EscapeOnButton << true;
        QTest::newRow("about stays after a press dragged off the logo")
            << Role::About << Gesture::ReleaseOffLogo << false;
        QTest::newRow("about stays on Enter") << Role::About << Gesture::Enter << false;
        QTest::newRow("about stays on a letter") << Role::About << Gesture::Letter << false;
        QTest::newRow("about stays on a letter at the button")
            << Role::About << Gesture::LetterOnButton << false;
    }

    void gestures()
    {
        QFETCH(Role, role);
        QFETCH(Gesture, gesture);
        QFETCH(bool, closes);
        bool authorPageOpened = false;
        // No gesture in the table may open the author page. This matters most for the rows that
        // send keys to the button, since a click on it calls this hook.
        frmAbout::showAuthorPage = [&](QWidget *) { authorPageOpened = true; };

        // Created on the heap, because a window that closes releases itself; the QPointer then
        // reads null and the delete at the end does nothing.
        QPointer<frmAbout> window = new frmAbout(role);
        window->show();
        perform(window, gesture);
        runDeferredDeletes();

        QCOMPARE(window.isNull(), closes);
        if (!closes)
            QVERIFY(window->isVisible());
        QVERIFY(!authorPageOpened);
        delete window;
    }

    void buttonOpensTheAuthorPageOverTheAboutWindow()
    {
        QList<QWidget *> owners;
        frmAbout::showAuthorPage = [&](QWidget *owner) { owners << owner; };
        frmAbout window(Role::About);
        window.show();

        QTest::mouseClick(window.cmbUser, Qt::LeftButton);
        runDeferredDeletes();

        // A single entry proves that one click calls the hook once, with the about window itself
        // as the owner.
        QCOMPARE(owners, QList<QWidget *>{&window});
        QVERIFY(window.isVisible());
    }

    void aboutIsModalOverItsOwnerAndReleasedAfterClosing()
    {
        QWidget owner;
        owner.show();
        bool modal = false;
        bool buttonShown = false;
        bool closedByClick = false;
        // ShowAbout() does not return until the window is closed, so a timer makes the checks from
        // inside its event loop. The results go into flags that are verified afterwards, because a
        // failing QVERIFY in the lambda would leave only the lambda.
        QTimer::singleShot(0, &owner, [&] {
            QPointer<frmAbout> about = owner.findChild<frmAbout *>();
            if (!about)
                return;
            modal = about->isModal() && QApplication::activeModalWidget() == about;
            buttonShown = about->cmbUser->isVisible();
            QTest::mouseClick(about->imgLogo, Qt::LeftButton);
            closedByClick = about.isNull() || !about->isVisible();
            if (!closedByClick)
                about->done(0); // let the test go on
        });

        frmAbout::ShowAbout(&owner);

        QVERIFY(modal);
        QVERIFY(buttonShown);
        QVERIFY(closedByClick);
        // No deferred deletes are run before this line, so the window must already be destroyed
        // when ShowAbout() returns.
        QVERIFY(owner.findChildren<frmAbout *>().isEmpty());
    }
};

QTEST_MAIN(TestFrmAbout)
#include "tst_frmabout.moc"
