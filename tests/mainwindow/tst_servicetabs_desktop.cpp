// The side panel's tabs in a real frame on a desktop: in a short frame they
// take fewer rows, so that the file pane keeps its folder tree and its file
// list; in a frame of the default size every caption reads in full.

#include "TempProgramFolder.h"

#include "controls/ControlGeometry.h"
#include "controls/TabStrip.h"
#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <memory>

namespace {

constexpr int kTimeout = 10000;

bool framed(const QWidget *window)
{
    return window->frameGeometry() != window->geometry();
}

// Whether the tab at `position` is as wide as a tab that shows its picture
// and its whole caption.
bool readsInFull(const TabStrip &strip, int position)
{
    const QTabBar *bar = strip.tabBar();
    QTabBar wholeCaption;
    wholeCaption.setExpanding(false);
    wholeCaption.setDocumentMode(bar->documentMode());
    wholeCaption.setIconSize(bar->iconSize());
    wholeCaption.addTab(bar->tabIcon(position - 1), strip.Caption(position));
    return strip.TabRect(position).width() >= wholeCaption.tabRect(0).width();
}

QString geometryOf(const QWidget *w)
{
    return QStringLiteral("%1: %2,%3 %4x%5 in %6x%7")
        .arg(w->objectName())
        .arg(w->x())
        .arg(w->y())
        .arg(w->width())
        .arg(w->height())
        .arg(w->parentWidget()->width())
        .arg(w->parentWidget()->height());
}

} // namespace

class TestServiceTabsDesktop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // The frame as the program starts it from the settings of the program
    // folder, once the window manager has framed it.
    static std::unique_ptr<frmMain> startedFrame()
    {
        auto frame = std::make_unique<frmMain>();
        frame->MDIForm_Load(QString());
        if (!QTest::qWaitFor([&] { return framed(frame.get()) && frame->isVisible(); }, kTimeout))
            return nullptr;
        QApplication::processEvents();
        return frame;
    }

    static void checkCaptionsReadInFull(const frmMain &frame)
    {
        const TabStrip &strip = *frame.sstServise;
        for (int i = 1; i <= strip.Count(); ++i)
            QVERIFY2(readsInFull(strip, i), qPrintable(strip.Caption(i)));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
    }
    void cleanup()
    {
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    // Made as small as it goes, the frame still gives the folder tree and
    // the file list the least height their splitter allows, the list wholly
    // inside the file pane, and the captions come back in full once the
    // frame is maximised again.
    void filePaneKeepsItsRoomInTheLeastFrame()
    {
        m_folder->writeAnsi(QStringLiteral("services/settings.ini"),
                            QStringLiteral("[position]\r\nform_maxsize=False\r\nform_left=100\r\n"
                                           "form_top=100\r\nform_width=800\r\nform_height=600\r\n"));
        auto frame = startedFrame();
        QVERIFY(frame);
        QVERIFY(frame->picServiseFile->isVisible());
        const QSize least = frame->minimumSize();
        frame->resize(least);
        QTRY_COMPARE_WITH_TIMEOUT(frame->size(), least, kTimeout);
        QApplication::processEvents();

        const QWidget *pane = frame->picServiseFile;
        const QWidget *list = frame->lstDirFiles;
        QVERIFY2(Ctl::Height(list) >= 700, qPrintable(geometryOf(list)));
        QVERIFY2(pane->rect().contains(list->geometry()), qPrintable(geometryOf(list)));
        QVERIFY2(Ctl::Height(frame->trvDir) >= 700, qPrintable(geometryOf(frame->trvDir)));

        frame->showMaximized();
        QTRY_VERIFY_WITH_TIMEOUT(frame->isMaximized() && frame->width() > 1000, kTimeout);
        QApplication::processEvents();
        checkCaptionsReadInFull(*frame);
    }

    // The default start, maximised: every caption reads in full.
    void captionsReadInFullAtTheDefaultSize()
    {
        auto frame = startedFrame();
        QVERIFY(frame);
        QTRY_VERIFY_WITH_TIMEOUT(frame->isMaximized(), kTimeout);
        QApplication::processEvents();
        checkCaptionsReadInFull(*frame);
    }
};

QTEST_MAIN(TestServiceTabsDesktop)
#include "tst_servicetabs_desktop.moc"
