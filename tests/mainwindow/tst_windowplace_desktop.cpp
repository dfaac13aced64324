// Windows that keep their place on a desktop with a window manager, which
// frames a window only after it is shown: the main window and the windows
// that store their place come back with their frame exactly where and as
// large as they were left, and a maximised main window stays maximised.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SettingsCheck.h"
#include "core/StartActions.h"
#include "core/StopResize.h"
#include "documents/CodeDialogExchange.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmCode.h"
#include "documents/frmContent.h"
#include "controls/ControlGeometry.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/Twips.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <array>
#include <functional>
#include <memory>

namespace {

constexpr int kTimeout = 10000;
constexpr int kOpenings = 5;

using Place = QList<int>; // left, top, width, height in twips
using PlaceSettings = std::array<int ProgramSettings::*, 4>;

// The frame as the window system has it now (the widget's own copy can lag
// behind while its inner area stays put).
QRect frameOf(const QWidget *window)
{
    const QWindow *native = window->windowHandle();
    return native ? native->frameGeometry() : window->frameGeometry();
}

bool framed(const QWidget *window)
{
    return frameOf(window) != window->geometry();
}

QRect pixels(const Place &place)
{
    return QRect(Ctl::ToPixels(place[0]), Ctl::ToPixels(place[1]), Ctl::ToPixels(place[2]),
                 Ctl::ToPixels(place[3]));
}

Place stored(const PlaceSettings &keys)
{
    const ProgramSettings &s = programSettings();
    return {s.*keys[0], s.*keys[1], s.*keys[2], s.*keys[3]};
}

void store(const PlaceSettings &keys, const Place &place)
{
    ProgramSettings &s = programSettings();
    for (int i = 0; i < 4; ++i)
        s.*keys[i] = place[i];
}

const PlaceSettings kMainWindow = {&ProgramSettings::form_left, &ProgramSettings::form_top,
                                   &ProgramSettings::form_width, &ProgramSettings::form_height};

const PlaceSettings kTips = {
    &ProgramSettings::advice_left, &ProgramSettings::advice_top, &ProgramSettings::advice_width,
    &ProgramSettings::advice_height};
const PlaceSettings kTesters = {
    &ProgramSettings::tester_left, &ProgramSettings::tester_top, &ProgramSettings::tester_width,
    &ProgramSettings::tester_height};
const PlaceSettings kCode = {
    &ProgramSettings::code_left, &ProgramSettings::code_top, &ProgramSettings::code_width,
    &ProgramSettings::code_height};
const PlaceSettings kNew = {
    &ProgramSettings::filenew_left, &ProgramSettings::filenew_top, &ProgramSettings::filenew_width,
    &ProgramSettings::filenew_height};

} // namespace

using Opener = std::function<void(frmMain &)>;
Q_DECLARE_METATYPE(Opener)
using WindowMaker = std::function<QWidget *()>;
Q_DECLARE_METATYPE(WindowMaker)
Q_DECLARE_METATYPE(PlaceSettings)

class TestWindowPlaceDesktop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // The frame maximised, as it starts by default, once the window manager
    // has framed it and given it the screen.
    static void showMaximised(frmMain &frame)
    {
        programSettings().form_maxsize = true;
        mdlLoad::ShowMainForm();
        frame.show();
        // The state comes before the window manager has given it the screen.
        QTRY_VERIFY_WITH_TIMEOUT(frame.isMaximized() && frameOf(&frame) == frame.screen()->availableGeometry(),
                                 kTimeout);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
    }
    void cleanup()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    // Each start shows the frame at the stored outer place and each exit
    // stores the place it finds, so a frame left alone stays put. A frame
    // whose native window exists before it is placed (the splash is shown
    // over it first) is placed by its frame too. A place at the least size
    // (550 x 450, frame included) or above it comes back as it is; one below
    // it comes back at the least size.
    void mainWindowComesBackWhereItWasLeft_data()
    {
        QTest::addColumn<bool>("createdFirst");
        QTest::addColumn<Place>("place");
        QTest::addColumn<Place>("expected");
        const Place large{1500, 1500, 12000, 9000};
        const Place least{1500, 1500, 8250, 6750};
        const Place aboveLeast{1500, 1500, 10500, 6900};
        const Place pixelAboveLeast{1500, 1500, 8265, 6765};
        const Place belowLeast{1500, 1500, 6000, 4500};
        for (const bool createdFirst : {false, true}) {
            const char *made = createdFirst ? "made before it is placed" : "placed before it is made";
            QTest::addRow("%s, large", made) << createdFirst << large << large;
            QTest::addRow("%s, at the least size", made) << createdFirst << least << least;
            QTest::addRow("%s, a little above the least size", made)
                << createdFirst << aboveLeast << aboveLeast;
            QTest::addRow("%s, a pixel above the least size", made)
                << createdFirst << pixelAboveLeast << pixelAboveLeast;
            QTest::addRow("%s, below the least size", made) << createdFirst << belowLeast << least;
        }
    }
    void mainWindowComesBackWhereItWasLeft()
    {
        QFETCH(bool, createdFirst);
        QFETCH(Place, place);
        QFETCH(Place, expected);
        programSettings().form_maxsize = false;
        store(kMainWindow, place);
        for (int start = 1; start <= kOpenings; ++start) {
            frmMain frame;
            if (createdFirst)
                frame.winId();
            // As its start hooks it, before it is placed.
            mdlStopResize::StopResize(&frame, 550, 450, 0, 0);
            mdlLoad::ShowMainForm();
            frame.show();
            QTRY_VERIFY_WITH_TIMEOUT(framed(&frame), kTimeout);
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(&frame), pixels(expected), kTimeout);
            // Nothing undoes the place a moment later.
            QTest::qWait(200);
            QCOMPARE(frameOf(&frame), pixels(expected));
            frame.SaveWindowPosition();
            QCOMPARE(stored(kMainWindow), expected);
            QCOMPARE(programSettings().form_maxsize, false);
        }
    }

    // A stored frame wider or taller than the screen (left on a larger one)
    // would leave the close buttons or the status bar out of sight: the
    // start maximises it.
    void mainWindowLargerThanTheScreenStartsMaximised_data()
    {
        QTest::addColumn<QSize>("beyond"); // pixels beyond the screen's width and height
        QTest::newRow("wider") << QSize(200, -200);
        QTest::newRow("taller") << QSize(-200, 100);
        QTest::newRow("wider and taller") << QSize(400, 300);
    }
    void mainWindowLargerThanTheScreenStartsMaximised()
    {
        QFETCH(QSize, beyond);
        const QSize screen = QApplication::primaryScreen()->size();
        programSettings().form_maxsize = false;
        store(kMainWindow, {1500, 1500, Twips::fromPixels(screen.width() + beyond.width()),
                            Twips::fromPixels(screen.height() + beyond.height())});
        mdlLoad::CheckSettings();
        frmMain frame;
        // As its start hooks it, before it is placed.
        mdlStopResize::StopResize(&frame, 550, 450, 0, 0);
        mdlLoad::ShowMainForm();
        frame.show();
        QTRY_VERIFY_WITH_TIMEOUT(frame.isMaximized() && frameOf(&frame) == frame.screen()->availableGeometry(),
                                 kTimeout);
    }

    // A start file that keeps the start busy, handling no events, for longer
    // than a placing waits for the frame (10 s) leaves the frame at its
    // stored place all the same.
    void mainWindowKeepsItsPlaceThroughABusyStart()
    {
        const Place place{1500, 1500, 12000, 9000};
        ProgramSettings &s = programSettings();
        s.form_maxsize = false;
        s.file_creat = false;
        s.dialog_advice = false;
        s.dialog_new = false;
        s.dialog_open = false;
        store(kMainWindow, place);
        frmMain frame;
        frame.winId(); // the splash shown over it makes it first
        mdlLoad::ShowMainForm();
        frame.show();
        // The window manager frames it while the start loads the file dialogs.
        QThread::sleep(1);
        mdlLoad::StartProgram(QString());
        QThread::sleep(11);
        QTest::qWait(500);
        frame.SaveWindowPosition();
        QCOMPARE(stored(kMainWindow), place);
    }

    // The windows that store their place come back at it over a maximised
    // frame, opened as the program opens them, however often: at or above
    // their least size (550 x 350, frame included) as stored, below it at the
    // least size.
    void windowsOverAMaximisedFrameComeBackWhereTheyWereLeft_data()
    {
        QTest::addColumn<Opener>("open");
        QTest::addColumn<PlaceSettings>("keys");
        QTest::addColumn<Place>("place");
        QTest::addColumn<Place>("expected");
        const Place large{1500, 1200, 9750, 7500};
        const Place least{1500, 1200, 8250, 5250};
        const Place aboveLeast{1500, 1200, 10500, 5400};
        // The tips window's place when none is stored: 450 x 333.
        const Place belowLeast{1500, 1200, 6750, 5000};
        const Opener tips(&frmMain::mnuServis_Advice_Click);
        const Opener codePages([](frmMain &frame) {
            codeExchange() = CodeExchange{QStringLiteral("текст"), 1, false};
            (new frmCode(&frame))->exec();
        });
        QTest::newRow("tips") << tips << kTips << large << large;
        QTest::newRow("tips at the least size") << tips << kTips << least << least;
        QTest::newRow("tips a little above the least size") << tips << kTips << aboveLeast << aboveLeast;
        QTest::newRow("tips at the size kept when none is stored") << tips << kTips << belowLeast << least;
        QTest::newRow("testers") << Opener(&frmMain::mnuHelp_Tester_Click) << kTesters << large << large;
        QTest::newRow("code pages") << codePages << kCode << large << large;
        QTest::newRow("code pages at the least size") << codePages << kCode << least << least;
        QTest::newRow("new file") << Opener(&frmMain::mnuFile_New_Click) << kNew << large << large;
    }
    void windowsOverAMaximisedFrameComeBackWhereTheyWereLeft()
    {
        QFETCH(Opener, open);
        QFETCH(PlaceSettings, keys);
        QFETCH(Place, place);
        QFETCH(Place, expected);
        frmMain frame;
        showMaximised(frame);
        store(keys, place);
        for (int opening = 1; opening <= kOpenings; ++opening) {
            QRect seen;
            QTimer::singleShot(0, [&] {
                QWidget *window = QApplication::activeModalWidget();
                QTest::qWaitFor([&] { return framed(window) && frameOf(window) == pixels(expected); },
                                kTimeout);
                // Nothing undoes the place a moment later.
                QTest::qWait(200);
                seen = frameOf(window);
                window->close();
            });
            open(frame);
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QCOMPARE(seen, pixels(expected));
            QCOMPARE(stored(keys), expected);
        }
        QVERIFY(frame.isMaximized());
    }

    // The least sizes are those of the whole window, frame and title bar
    // included: made as small as it goes, the window's frame has the least
    // size.
    void leastSizeHoldsTheFrame_data()
    {
        QTest::addColumn<WindowMaker>("make");
        QTest::addColumn<QSize>("least");
        QTest::newRow("main window") << WindowMaker([]() -> QWidget * {
            auto *frame = new frmMain;
            // As its start hooks it.
            mdlStopResize::StopResize(frame, 550, 450, 0, 0);
            return frame;
        }) << QSize(550, 450);
        QTest::newRow("code pages") << WindowMaker([]() -> QWidget * {
            codeExchange() = CodeExchange{QStringLiteral("текст"), 1, false};
            return new frmCode;
        }) << QSize(550, 350);
    }
    void leastSizeHoldsTheFrame()
    {
        QFETCH(WindowMaker, make);
        QFETCH(QSize, least);
        const std::unique_ptr<QWidget> window(make());
        window->show();
        QTRY_VERIFY_WITH_TIMEOUT(framed(window.get()), kTimeout);
        QTRY_COMPARE_WITH_TIMEOUT((window->resize(1, 1), frameOf(window.get()).size()), least, kTimeout);
    }

    // The first preview of a run gives the frame a new native window; the
    // frame stays maximised through it.
    void firstPreviewKeepsTheFrameMaximised()
    {
        frmMain frame;
        showMaximised(frame);
        const QRect maximised = frameOf(&frame);
        ProgramLoaded() = true;
        m_folder->writeAnsi(QStringLiteral("a.html"), QStringLiteral("<p>текст</p>"));
        QVERIFY(mdlFile::OpenFileWindow(m_folder->filePath(QStringLiteral("a.html")),
                                        QStringLiteral("a.html"), 1, 1));
        frame.mnuView_EditBrowser_Click();
        QTRY_COMPARE_WITH_TIMEOUT(frame.windowHandle()->surfaceType(), QSurface::OpenGLSurface, kTimeout);
        // Time for the window manager to report what it made of the new window.
        QTest::qWait(1500);
        QVERIFY(frame.isMaximized());
        QCOMPARE(frameOf(&frame), maximised);
        frame.SaveWindowPosition();
        QCOMPARE(programSettings().form_maxsize, true);
        ProgramLoaded() = false;
    }
};

QTEST_MAIN(TestWindowPlaceDesktop)
#include "tst_windowplace_desktop.moc"
