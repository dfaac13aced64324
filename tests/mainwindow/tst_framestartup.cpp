#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTabImages.h"
#include "documents/DocumentTable.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "controls/TabStrip.h"
#include "mainwindow/frmMain.h"
#include "settings/frmAbout.h"

#include "TempProgramFolder.h"

#include <QApplication>
#include <QPointer>
#include <QProgressBar>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

// What the start-up has done when the splash shows a progress value.
struct Step
{
    int progress = 0;
    bool frameShown = false;
    bool frameEnabled = false;
    bool loaded = false;
    bool tagTabsFilled = false;
    bool openDialogLoaded = false;
    bool saveDialogLoaded = false;

    bool operator==(const Step &) const = default;
};

// Watches for the splash and takes a step at each of its progress values.
class SplashWatcher : public QObject
{
public:
    explicit SplashWatcher(frmMain &frame) : m_frame(frame) { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }

    QList<Step> steps;
    QPointer<frmAbout> splash;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *about = qobject_cast<frmAbout *>(watched);
        if (about && event->type() == QEvent::Show && !splash) {
            splash = about;
            connect(about->prgLoading, &QProgressBar::valueChanged, this, &SplashWatcher::take);
        }
        return false;
    }

private:
    void take(int value)
    {
        steps << Step{value,
                      m_frame.isVisible(),
                      m_frame.isEnabled(),
                      ProgramLoaded(),
                      m_frame.tbsTegs->Count() > 0,
                      fileOpenDialog() != nullptr,
                      fileSaveDialog() != nullptr};
    }

    frmMain &m_frame;
};

} // namespace

// The main window's start-up: splash steps, loading order and start actions.
class TestFrameStartup : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlFile::ClearDocumentTable();
        ProgramLoaded() = false;
    }
    void cleanup()
    {
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
    }

    void splashStepsFollowTheLoading_data()
    {
        QTest::addColumn<bool>("ownDialogs");
        QTest::newRow("system dialogs") << false;
        QTest::newRow("own dialogs") << true;
    }
    void splashStepsFollowTheLoading()
    {
        QFETCH(bool, ownDialogs);
        TempProgramFolder folder;
        if (ownDialogs)
            folder.writeAnsi(QStringLiteral("services/settings.ini"),
                             QStringLiteral("[setting_common]\r\ndialogopen_standard=False\r\n"
                                            "dialogsave_standard=False\r\n"));
        auto frame = std::make_unique<frmMain>();
        SplashWatcher watcher(*frame);
        frame->MDIForm_Load(QString());

        const bool o = ownDialogs;
        const QList<Step> expected = {
            {10, false, false, false, false, false, false},
            {40, false, false, false, true, false, false},
            {50, true, false, false, true, false, false},
            {80, true, false, false, true, o, false},
            {100, true, false, false, true, o, o},
        };
        QCOMPARE(watcher.steps.size(), expected.size());
        for (qsizetype i = 0; i < expected.size(); ++i)
            QVERIFY2(watcher.steps.at(i) == expected.at(i),
                     qPrintable(QStringLiteral("step %1").arg(expected.at(i).progress)));

        // The splash is gone; the frame is loaded, enabled and filled.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(watcher.splash.isNull() || !watcher.splash->isVisible());
        QVERIFY(ProgramLoaded());
        QVERIFY(frame->isEnabled());
        QCOMPARE(programPaths().folder_program, folder.path());
        QCOMPARE(frame->tbsTegs->SelectedIndex(), programSettings().panel_buttons);
        QVERIFY(frame->tlbTegs->Count() > 0);
        QVERIFY(documentTabImages().tabimage_new > 0);
        // The start action: a new document of the first kind.
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(frame->document_active, 1);
    }

    // The settings check bounds the service panel by the frame's inner width
    // as it is before the frame is placed, not by the screen's.
    void servicePanelIsBoundedByTheFrame()
    {
        TempProgramFolder folder;
        folder.writeAnsi(QStringLiteral("services/settings.ini"),
                         QStringLiteral("[position]\r\nservise_width=5000\r\n"));
        auto frame = std::make_unique<frmMain>();
        frame->resize(600, 500);
        frame->MDIForm_Load(QString());
        QCOMPARE(programSettings().servise_width, 600 * 15 - 2250);
    }

    // After a start in a normal window the tag buttons stand below the whole
    // row of tag-group tabs, at once, without a later resize of the window.
    void tagButtonsStandBelowTheTagTabs()
    {
        TempProgramFolder folder;
        folder.writeAnsi(QStringLiteral("services/settings.ini"),
                         QStringLiteral("[position]\r\nform_maxsize=False\r\nform_left=100\r\n"
                                        "form_top=100\r\nform_width=800\r\nform_height=600\r\n"));
        auto frame = std::make_unique<frmMain>();
        frame->MDIForm_Load(QString());
        QVERIFY(frame->tbsTegs->Count() > 0);
        const int tabsBottom = frame->tbsTegs->y() + frame->tbsTegs->tabBar()->sizeHint().height();
        QVERIFY2(frame->picTegs->y() >= tabsBottom,
                 qPrintable(QStringLiteral("%1 < %2").arg(frame->picTegs->y()).arg(tabsBottom)));
        QVERIFY(frame->tbsTegs->height() >= frame->picTegs->y() + frame->picTegs->height() - frame->tbsTegs->y());
    }

    // A file on the command line is opened instead of the start document;
    // blanks at the ends of the line belong to the name when a file has them.
    void commandLineFileIsOpened_data()
    {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<QString>("name");
        QTest::newRow("quoted") << "\"page.htm\"" << "page.htm";
        QTest::newRow("name ending in a blank") << "page.htm " << "page.htm ";
        QTest::newRow("name beginning with a blank") << " page.htm" << " page.htm";
        QTest::newRow("blanks that no file has") << " page.htm  " << "page.htm";
    }
    void commandLineFileIsOpened()
    {
        QFETCH(QString, commandLine);
        QFETCH(QString, name);
        TempProgramFolder folder;
        for (const QString &file : {"page.htm", "page.htm ", " page.htm"})
            folder.writeAnsi(file, QStringLiteral("<p>"));
        auto frame = std::make_unique<frmMain>();
        frame->MDIForm_Load(commandLine);
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(documentTable().document_records.at(1).file_path, folder.filePath(name));
        QCOMPARE(programSettings().path_open, folder.path());
    }
};

QTEST_MAIN(TestFrameStartup)
#include "tst_framestartup.moc"
