// A second start handing its file to a running instance on a desktop with a
// window manager: the running instance's main window comes back from the
// task bar or from behind another window, in front of the windows that
// covered it, with the file open when the second start named one.

#include "core/CombosAndFilters.h"
#include "core/ProgramLoader.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/StartUp.h"
#include "documents/DocumentTable.h"
#include "mainwindow/frmMain.h"
#include "platform/InstanceLink.h"
#include "platform/MessageBox.h"

#include "OnScreen.h"
#include "SelfRun.h"
#include "TempProgramFolder.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWindow>

#include <memory>

namespace {

// The second start runs in a child process: this test program started with
// the argument below, the program folder and the command line.
const char kSecondStart[] = "--second-start";
constexpr int kBecameProgram = 10;
constexpr int kHandedOver = 20;

int runSecondStart(const QString &folder, const QString &commandLine)
{
    mdlLoad::SetProgramPaths(folder);
    const InstanceLink link(programPaths().folder_program, mdlProgram::kProgramTitle);
    return mdlProgram::StartAsProgram(link, commandLine) ? kBecameProgram : kHandedOver;
}

} // namespace

class TestStartUpDesktop : public QObject
{
    Q_OBJECT

private:
    // Starts the second start and lets this process answer until it ends.
    static int secondStart(const QString &commandLine)
    {
        return runSelfUntilItEnds({kSecondStart, programPaths().folder_program, commandLine});
    }

private slots:
    void runningInstanceComesBackInFront_data()
    {
        QTest::addColumn<bool>("minimised");
        QTest::addColumn<QString>("name"); // of the file handed over; "" for none
        QTest::newRow("minimised, with a file") << true << "page.htm";
        QTest::newRow("minimised, with a file whose name ends in a blank") << true << "page.htm ";
        QTest::newRow("minimised, without a file") << true << "";
        QTest::newRow("behind another window, without a file") << false << "";
    }
    void runningInstanceComesBackInFront()
    {
        QFETCH(bool, minimised);
        QFETCH(QString, name);
        const bool withFile = !name.isEmpty();
        TempProgramFolder folder;
        QVERIFY(folder.isValid());
        programSettings() = ProgramSettings{};
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
        // A file of the trimmed name stands beside one whose name has blanks.
        const QString file = folder.filePath(withFile ? name : QStringLiteral("page.htm"));
        for (const QString &path : {file, file.trimmed()}) {
            QFile page(path);
            QVERIFY(page.open(QIODevice::WriteOnly) && page.write("<p>page</p>") > 0);
        }

        auto frame = std::make_unique<frmMain>();
        mdlLoad::LoadProgram();
        frame->setGeometry(100, 100, 900, 650);
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        mdlLoad::LoadTabImages();
        ProgramLoaded() = true;
        InstanceLink link(programPaths().folder_program, mdlProgram::kProgramTitle);
        frame->connectInstanceLink(&link);
        QVERIFY(link.listen());

        // Another window over the frame, and the frame on the task bar.
        QWidget other;
        other.setWindowTitle(QStringLiteral("other"));
        other.setGeometry(200, 200, 400, 300);
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        if (minimised) {
            frame->showMinimized();
            QTRY_VERIFY_WITH_TIMEOUT(!frame->windowHandle()->isExposed(), 5000);
        }
        other.raise();
        other.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&other));

        QCOMPARE(secondStart(withFile ? file : QString()), kHandedOver);
        QTRY_VERIFY_WITH_TIMEOUT(frame->isActiveWindow(), 5000);
        QVERIFY(!frame->isMinimized());
        const int n = mdlFile::FindDocumentByPath(file);
        QCOMPARE(n > 0, withFile);
        QCOMPARE(frame->document_active, withFile ? n : 0);
        // Where the other window stood, the display shows the frame.
        const QRect covered(frame->mapFromGlobal(other.geometry().topLeft()), other.size());
        QTRY_VERIFY_WITH_TIMEOUT(ShareShownAsDrawn(frame.get(), covered & frame->rect()) > 0.95, 5000);

        ProgramLoaded() = false;
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
    }
};

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (argc >= 4 && qstrcmp(argv[1], kSecondStart) == 0)
        return runSecondStart(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    TestStartUpDesktop test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startup_desktop.moc"
