// The report of Save As and Save Copy on a desktop with a window manager: the
// Save dialog is a real modal window, so the frame loses the activation while
// it is open and gets it back from the window manager after it has closed.

#include "TempProgramFolder.h"

#include "core/CombosAndFilters.h"
#include "core/ProgramLoader.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

bool Matches(const QString &pattern, const QString &text)
{
    return QRegularExpression(pattern).match(text).hasMatch();
}

// Waits until `widget`'s window is the active one, then lets the events that
// follow an activation arrive.
bool WaitUntilActive(QWidget *widget)
{
    const bool active = QTest::qWaitFor([widget] { return widget->isActiveWindow(); }, 5000);
    QTest::qWait(300);
    return active;
}

} // namespace

class TestSaveReportDesktop : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    QString m_target;
    bool m_closeByEnter = false;

    frmMain &f() { return *m_frame; }

    // The Save dialog as the user meets it: a modal window over the frame,
    // closed after a moment by its button or by Enter, answering the target
    // path.
    SystemDialogs::Answer ShowModalAndAnswer()
    {
        QDialog dialog(m_frame.get());
        dialog.resize(300, 200);
        QTimer::singleShot(500, &dialog, [this, &dialog] {
            if (m_closeByEnter)
                QTest::keyPress(&dialog, Qt::Key_Return);
            dialog.accept();
        });
        dialog.exec();
        SystemDialogs::Answer answer;
        answer.accepted = true;
        answer.paths = {m_target};
        return answer;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
        SystemDialogs::installTestHook([this](const SystemDialogs::Request &) { return ShowModalAndAnswer(); });
        m_frame = std::make_unique<frmMain>();
        mdlLoad::LoadProgram();
        m_frame->resize(1000, 720);
        m_frame->show();
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        mdlLoad::LoadTabImages();
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        m_folder.reset();
    }

    // The report stays after the activation that follows the dialog; the next
    // activation (back from another window) shows the document's name and size
    // again.
    void reportSurvivesTheReturnFromTheDialog_data()
    {
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("byEnter");
        QTest::newRow("Save As") << false << false;
        QTest::newRow("Save Copy") << true << false;
        QTest::newRow("Save As closed by Enter") << false << true;
    }
    void reportSurvivesTheReturnFromTheDialog()
    {
        QFETCH(bool, copy);
        QFETCH(bool, byEnter);
        m_closeByEnter = byEnter;
        const QString docs = m_folder->filePath(QStringLiteral("docs/"));
        QVERIFY(QDir().mkpath(docs));
        const QString source = docs + QStringLiteral("page.htm");
        QFile file(source);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("<p>page</p>") > 0);
        file.close();
        QVERIFY(mdlFile::OpenFileWindow(source, QStringLiteral("page.htm"), 1, 1));
        QVERIFY(WaitUntilActive(m_frame.get()));
        m_target = docs + QStringLiteral("saved.htm");

        if (copy)
            f().mnuFile_SaveCopy_Click();
        else
            f().mnuFile_SaveAs_Click();
        QVERIFY(QFile::exists(m_target));
        QVERIFY(WaitUntilActive(m_frame.get()));
        // The release of the Enter pressed in the dialog reaches the window
        // that has the focus now.
        if (byEnter) {
            QVERIFY(QApplication::focusWidget());
            QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Return);
        }

        const QString report = QStringLiteral("^\\d{1,2}:\\d{1,2}:\\d{1,2} - Файл ")
                               + QRegularExpression::escape(m_target) + QStringLiteral(" сохранен$");
        QVERIFY2(Matches(report, f().sttMain->PanelText(2)), qPrintable(f().sttMain->PanelText(2)));
        const QString shownName = copy ? source + QLatin1Char(' ') : QStringLiteral("saved.htm");
        QCOMPARE(f().sttMain->PanelText(1), shownName);

        QWidget other;
        other.resize(200, 100);
        other.show();
        other.activateWindow();
        QVERIFY(WaitUntilActive(&other));
        f().activateWindow();
        QVERIFY(WaitUntilActive(m_frame.get()));
        QCOMPARE(f().sttMain->PanelText(2), QStringLiteral("0,01 Kb "));
        QCOMPARE(f().sttMain->PanelText(1), (copy ? source : m_target) + QLatin1Char(' '));
    }
};

QTEST_MAIN(TestSaveReportDesktop)
#include "tst_savereport_desktop.moc"
