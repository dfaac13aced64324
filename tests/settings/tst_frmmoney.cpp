// The author page: the copy it shows, the check box that keeps it from coming
// back, and the About window's button.

#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "controls/ControlGeometry.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"
#include "settings/frmAbout.h"
#include "settings/frmMoney.h"

#include "TempProgramFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Ctl;

namespace {

// The value is in milliseconds. Each of the two waits in shownText gets the full 30 seconds, so
// one call can take up to a minute before it gives up.
constexpr int kTimeout = 30000;

// Moves the focus to the button before sending Return, because the case wanted is Enter on a
// focused button and not a key reaching some other control.
void pressEnterOn(QWidget *button)
{
    button->setFocus(Qt::TabFocusReason);
    QTest::keyClick(button, Qt::Key_Return);
}

// Destroys at once what was handed to deleteLater, which otherwise waits for the event loop. After
// this call a QPointer to such a window reads null.
void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The text the viewer shows once its page has loaded.
QString shownText(frmMoney *window)
{
    // The spy is attached after the window was constructed, so a load that has already finished
    // would not be counted and the wait would time out. Call shownText right after making the
    // window and only once for a load.
    QSignalSpy loaded(window->wbbMoney, &HtmlViewer::loadFinished);
    if (!loaded.wait(kTimeout))
        return QStringLiteral("<not loaded>");
    QString text;
    // The page hands its text to a callback at a later time, so the flag is what tells an empty
    // page from one that has not answered yet.
    bool done = false;
    window->wbbMoney->findChild<QWebEngineView *>()->page()->toPlainText([&](const QString &t) {
        text = t;
        done = true;
    });
    if (!QTest::qWaitFor([&] { return done; }, kTimeout))
        return QStringLiteral("<no text>");
    return text;
}

} // namespace

// Each test function, and each of its data rows, runs between its own init and cleanup, so it
// starts from a fresh folder and default settings. Windows are held in QPointers because some ways
// of closing may delete them.
class TestFrmMoney : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

private slots:
    void init()
    {
        // A folder made with false has no author page among its files. missingPageGivesAnEmptyCopy
        // depends on that, and the copy tests write their own page.
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // The settings are one object shared by the whole program, so without this reset a flag
        // cleared by one row would still be cleared in the next.
        programSettings() = ProgramSettings{};
    }
    void cleanup()
    {
        // aboutButtonOpensThePage sets this static pointer. Clearing it here also covers a test
        // that returned early on a failed check.
        frmAbout::showAuthorPage = nullptr;
        // Windows waiting for deletion go while the folder still exists, hence before the reset
        // below.
        settle();
        m_folder.reset();
    }

    // Four ways of closing, each with the box ticked and cleared, give eight rows. The ninth
    // starts with the setting already off, so the box opens ticked and must leave the setting off.
    void checkBoxStoresTheFlagHoweverTheWindowCloses_data()
    {
        QTest::addColumn<bool>("viewform");
        QTest::addColumn<bool>("tick"); // the box's state when closing
        // 0 the Close button, 1 Esc in the page, 2 the close box, 3 Enter on
        // the focused Close button
        QTest::addColumn<int>("way");
        for (int way = 0; way < 4; ++way) {
            const char *name[] = {"Close button", "Esc in the page", "close box", "Enter on Закрыть"};
            QTest::addRow("ticked, %s", name[way]) << true << true << way;
            QTest::addRow("cleared, %s", name[way]) << false << false << way;
        }
        QTest::newRow("already off, left as it is") << false << true << 0;
    }

    void checkBoxStoresTheFlagHoweverTheWindowCloses()
    {
        QFETCH(bool, viewform);
        QFETCH(bool, tick);
        QFETCH(int, way);
        programSettings().viewform = viewform;
        // A way of closing may or may not destroy the window. The QPointer turns null if it did,
        // which makes the later delete harmless in either case.
        QPointer<frmMoney> window = new frmMoney;
        window->show();
        // The box shows the opposite of the setting: viewform true opens it cleared, viewform
        // false opens it ticked.
        QCOMPARE(window->chcView->isChecked(), !viewform);
        window->chcView->setChecked(tick);
        if (way == 0)
            window->cmmClose->click();
        else if (way == 1)
            window->DocumentKeyDown(VirtualKeys::Escape, false, false, false);
        else if (way == 2)
            window->close(); // the opener releases a window closed by its close box
        else
            pressEnterOn(window->cmmClose);
        settle();
        // Both outcomes count as closed, a window already deleted and one that is only hidden.
        QVERIFY(window.isNull() || !window->isVisible());
        delete window;
        // Ticked when closing means false is stored. In the row "ticked, Esc in the page" viewform
        // starts as true, the box is set to true and the setting ends as false.
        QCOMPARE(programSettings().viewform, !tick);
    }

    void otherKeysDoNothing()
    {
        QPointer<frmMoney> window = new frmMoney;
        window->show();
        // The ticked box makes an unwanted close show up twice, in the window being gone and in
        // viewform turning false. It also proves that ticking alone stores nothing.
        window->chcView->setChecked(true);
        for (int key : {int(VirtualKeys::Return), int(VirtualKeys::Left), VirtualKeys::letter('W')})
            window->DocumentKeyDown(key, false, true, false);
        settle();
        QVERIFY(!window.isNull());
        QVERIFY(programSettings().viewform);
        delete window;
    }

    void showsACopyOfThePage()
    {
        m_folder->writeAnsi(QStringLiteral("services/waitauthor.html"),
                            QStringLiteral("<meta charset=\"windows-1251\"><p>Команда ждёт</p>"));
        // An older copy lies in the way on purpose, so the test fails if an existing file in tmp
        // is kept instead of replaced.
        m_folder->writeAnsi(QStringLiteral("tmp/waitauthor.html"), QStringLiteral("<p>old</p>"));
        QPointer<frmMoney> window = new frmMoney;
        // The copy is compared before the window is shown, so it has to be made by the
        // constructor.
        QCOMPARE(m_folder->readAnsi(QStringLiteral("tmp/waitauthor.html")),
                 QStringLiteral("<meta charset=\"windows-1251\"><p>Команда ждёт</p>"));
        QCOMPARE(shownText(window).trimmed(), QStringLiteral("Команда ждёт"));
        delete window;
    }

    void missingPageGivesAnEmptyCopy()
    {
        QPointer<frmMoney> window = new frmMoney;
        QVERIFY(QFile::exists(programPaths().tmp_waitauthor));
        // The copy must exist and be empty, as the file's existence alone would not rule out
        // leftover content.
        QCOMPARE(m_folder->readAnsi(QStringLiteral("tmp/waitauthor.html")), QString());
        QCOMPARE(shownText(window), QString());
        delete window;
    }

    // When the copy cannot be written, an older copy is not shown in its place.
    void unwritableCopyShowsNoOlderPage()
    {
        m_folder->writeAnsi(QStringLiteral("services/waitauthor.html"), QStringLiteral("<p>new</p>"));
        m_folder->writeAnsi(QStringLiteral("tmp/waitauthor.html"), QStringLiteral("<p>old</p>"));
        const QString tmp = m_folder->filePath(QStringLiteral("tmp"));
        // Without write permission on a folder, entries can be neither created in it nor removed
        // from it. The superuser is not held by this, which is why a probe file is tried before
        // going on.
        QVERIFY(QFile::setPermissions(tmp, QFile::ReadOwner | QFile::ExeOwner));
        if (QFile(tmp + QStringLiteral("/probe")).open(QIODevice::WriteOnly))
            QSKIP("the tmp folder stays writable (running as root)");
        QPointer<frmMoney> window = new frmMoney;
        const QString text = shownText(window);
        delete window;
        // The permissions come back before the comparison, because a failing QCOMPARE leaves the
        // function at once and the temporary folder could then not be emptied.
        QFile::setPermissions(tmp, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(text, QString());
    }

    void sizeAndLayout()
    {
        QPointer<frmMoney> window = new frmMoney;
        QCOMPARE(window->size(), QSize(ToPixels(frmMoney::DesignWidth), ToPixels(frmMoney::DesignHeight)));
        QCOMPARE(window->minimumSize(), QSize(550, 350));
        window->show();
        window->resize(700, 500);
        const QRect box = window->picBox->geometry();
        // A margin of 4 pixels on every side: 700 - 8 = 692 wide and 500 - 8 = 492 high.
        QCOMPARE(box, QRect(4, 4, 692, 492));
        // QRect counts its last pixel as inside, so a button flush with the corner of the 692 by
        // 492 box ends at 691, 491.
        QCOMPARE(window->cmmClose->geometry().bottomRight(), QPoint(691, 491));
        // Top and Height work in design units, so the gap of 20 here and the 80 below are in those
        // units too, and the sum is turned into pixels only at the end.
        QCOMPARE(window->chcView->geometry(),
                 QRect(0, ToPixels(Top(window->cmmClose) - Height(window->chcView) - 20), 692,
                       window->chcView->height()));
        QCOMPARE(window->wbbMoney->geometry(), QRect(0, 0, 692, ToPixels(Top(window->chcView) - 80)));
        delete window;
    }

    // The shipped page names the team, in the program's code page.
    void shippedPage()
    {
        // Unlike the folder from init, this one has to bring the shipped page with it. It is made
        // before the window, whose constructor takes the copy.
        TempProgramFolder shipped;
        QPointer<frmMoney> window = new frmMoney;
        const QString text = shownText(window);
        QVERIFY2(text.contains(QStringLiteral("Команда Quillet")), qPrintable(text));
        delete window;
    }

    // The About window's button opens the author page over the About window.
    void aboutButtonOpensThePage()
    {
        frmAbout::showAuthorPage = &frmMoney::ShowMoney;
        frmAbout about(frmAbout::Role::About);
        about.show();
        QWidget *owner = nullptr;
        // The click below does not return while the author page is open, so the code that inspects
        // and closes the page is queued beforehand and runs inside the page's own event loop.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<frmMoney *>(QApplication::activeModalWidget()));
            auto *page = qobject_cast<frmMoney *>(QApplication::activeModalWidget());
            owner = page->parentWidget();
            page->cmmClose->click();
        });
        about.cmbUser->click();
        // owner stays null if the queued code never reached the page, so this also fails when no
        // author page was opened.
        QCOMPARE(owner, static_cast<QWidget *>(&about));
        QVERIFY(about.isVisible());
    }
};

QTEST_MAIN(TestFrmMoney)
#include "tst_frmmoney.moc"
