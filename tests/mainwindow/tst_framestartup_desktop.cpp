#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"

#include "OnScreen.h"
#include "TempProgramFolder.h"

#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// Notes what the display shows of the frame's service panel when the first
// document window of the start comes, that is once the start file is read.
class FirstDocumentWatcher : public QObject
{
public:
    explicit FirstDocumentWatcher(frmMain &frame) : m_frame(frame) { qApp->installEventFilter(this); }
    ~FirstDocumentWatcher() override { qApp->removeEventFilter(this); }

    bool seen = false;
    bool frameExposed = false;
    double panelShownAsDrawn = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<frmContent *>(watched) && !seen) {
            seen = true;
            frameExposed = m_frame.windowHandle()->isExposed();
            const QWidget *panel = m_frame.picServise;
            panelShownAsDrawn = ShareShownAsDrawn(&m_frame, QRect(panel->mapTo(&m_frame, QPoint()), panel->size()));
        }
        return false;
    }

private:
    frmMain &m_frame;
};

} // namespace

// The main window's start on a desktop, where the window manager exposes the
// frame only some time after it is shown.
class TestFrameStartupDesktop : public QObject
{
    Q_OBJECT

private slots:
    void frameIsOnScreenBeforeTheStartFileOpens()
    {
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlFile::ClearDocumentTable();
        ProgramLoaded() = false;
        TempProgramFolder folder;
        folder.writeAnsi(QStringLiteral("page.htm"), QStringLiteral("<p>"));
        auto frame = std::make_unique<frmMain>();
        FirstDocumentWatcher watcher(*frame);
        frame->MDIForm_Load(QStringLiteral("\"page.htm\""));

        QVERIFY(watcher.seen);
        QVERIFY(frame->picServise->isVisible());
        QVERIFY(watcher.frameExposed);
        QVERIFY2(watcher.panelShownAsDrawn > 0.99, qPrintable(QString::number(watcher.panelShownAsDrawn)));
        mdlFile::ClearDocumentTable();
    }
};

QTEST_MAIN(TestFrameStartupDesktop)
#include "tst_framestartup_desktop.moc"
