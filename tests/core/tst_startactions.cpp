/*
 * Checks how the stored placement reaches the main window and what a program start brings up after
 * it: a file, a new document or a chain of windows. Each test fills the shared programSettings(),
 * creates a frmMain and calls mdlLoad::ShowMainForm or mdlLoad::StartProgram, neither of which is
 * passed the frame. Tests that need the program tables call mdlLoad::LoadProgram once the frame
 * exists and set ProgramLoaded before the start actions. Settings, loaded flag and document table
 * outlive a test, so init and cleanup put them back around each data row.
 */
#include "core/DataTables.h"
#include "core/ProgramLoader.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/StartActions.h"
#include "documents/DocumentTable.h"
#include "filebrowse/QuFSOCombo.h"
#include "mainwindow/frmMain.h"
#include "platform/SystemDialogs.h"

#include "TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// Runs the start actions and answers every window they show: each modal
// window is named by its class and closed, the system Open dialog is named
// "open" and cancelled. Answers the names in the order shown.
QStringList startWindows(const QString &commandLine)
{
    // Both lambdas below write to this local by reference, so neither may run after the function
    // returns.
    QStringList shown;
    SystemDialogs::installTestHook([&shown](const SystemDialogs::Request &) {
        shown << QStringLiteral("open");
        return SystemDialogs::Answer{};
    });
    QTimer closer;
    // A modal window blocks StartProgram in its own event loop, and the timer fires inside that
    // loop. One tick names and closes one window, then StartProgram goes on to the next, which a
    // later tick finds.
    QObject::connect(&closer, &QTimer::timeout, [&shown]() {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            shown << QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    // The timer has to run before StartProgram is called, since nothing else here would close the
    // first window.
    closer.start(20);
    mdlLoad::StartProgram(commandLine);
    // The hook is installed globally and holds a reference to the local list, so it must go before
    // the return. The timer ends with its scope.
    SystemDialogs::removeTestHook();
    return shown;
}

} // namespace

// The main window's placement and the start actions.
class TestStartActions : public QObject
{
    Q_OBJECT

private:
    static ProgramSettings &s() { return programSettings(); }

private slots:
    void init() { programSettings() = ProgramSettings{}; }
    // Runs after a failed comparison too, which leaves the test function early, so the reset
    // cannot stand at the end of the tests. The frame, a local of the test, is already destroyed
    // by then.
    void cleanup()
    {
        ProgramLoaded() = false;
        mdlFile::ClearDocumentTable();
    }

    void storedPlacement_data()
    {
        QTest::addColumn<int>("stateBefore");
        // In WindowState 0 is normal and 2 is maximised.
        QTest::newRow("from normal") << 0;
        QTest::newRow("from maximised") << 2;
    }
    void storedPlacement()
    {
        QFETCH(int, stateBefore);
        frmMain frame;
        // Coming from state 2, ShowMainForm has to undo the maximising as well as set the place.
        frame.SetWindowState(stateBefore);
        s().form_maxsize = false;
        s().form_left = 1500;
        s().form_top = 750;
        s().form_width = 12000;
        s().form_height = 9000;
        mdlLoad::ShowMainForm();
        QCOMPARE(frame.WindowState(), 0);
        QCOMPARE(frame.Left(), 1500);
        QCOMPARE(frame.Top(), 750);
        QCOMPARE(frame.Width(), 12000);
        QCOMPARE(frame.Height(), 9000);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // Asked again once the window is on screen, because showing it must not bring the earlier
        // state back.
        QCOMPARE(frame.WindowState(), 0);
    }

    void maximisedIgnoresTheStoredPlace()
    {
        frmMain frame;
        s().form_maxsize = true;
        s().form_left = 1500;
        s().form_top = 750;
        s().form_width = 12000;
        s().form_height = 9000;
        mdlLoad::ShowMainForm();
        QCOMPARE(frame.WindowState(), 2);
        // The maximised place depends on the screen, so the test can only rule out the stored
        // numbers.
        QVERIFY(frame.Left() != 1500);
        QVERIFY(frame.Width() != 12000);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.WindowState(), 2);
    }

    // A readable file on the command line shows its folder in the file panel.
    void commandFileFolderGoesToTheFilePanel_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << QStringLiteral("index.htm");
        // The name holds one backslash, an ordinary character in a Unix file name. Cutting the
        // path there would give a folder ending in "back" instead of "web site/".
        QTest::newRow("backslash in the file's name") << QStringLiteral("back\\slash.htm");
    }
    void commandFileFolderGoesToTheFilePanel()
    {
        QFETCH(QString, name);
        TempProgramFolder folder(false);
        QDir().mkpath(folder.filePath(QStringLiteral("web site")));
        folder.writeAnsi(QStringLiteral("web site/") + name, QStringLiteral("<html>"));
        frmMain frame;
        s().path_open = QStringLiteral("/old/");
        mdlLoad::StartProgram(QLatin1Char('"') + folder.filePath(QStringLiteral("web site/") + name)
                              + QLatin1Char('"'));
        QCOMPARE(s().path_open, folder.filePath(QStringLiteral("web site/")));
        QCOMPARE(frame.cmbDrive->Path(), folder.filePath(QStringLiteral("web site/")));
    }

    void unreadableCommandFileLeavesTheFilePanel()
    {
        TempProgramFolder folder(false);
        frmMain frame;
        const QString old = folder.filePath(QStringLiteral("old/"));
        QVERIFY(QDir().mkpath(old));
        s().path_open = old;
        // Setting and combo start at the same existing folder, so a change to either of them
        // shows.
        frame.cmbDrive->setPath(old);
        mdlLoad::StartProgram(folder.filePath(QStringLiteral("missing.htm")));
        QCOMPARE(s().path_open, old);
        QCOMPARE(frame.cmbDrive->Path(), old);
    }

    // new_file counts the six kinds of the program folder, then its templates.
    void startDocument_data()
    {
        QTest::addColumn<bool>("file_creat");
        QTest::addColumn<int>("new_file");
        QTest::addColumn<QString>("name"); // pattern of the document's name; "" none
        QTest::newRow("second kind") << true << 2 << "^style\\d*\\.css$";
        // Kinds take the numbers 1 to 6 and templates follow from 7, so 11 is template 11 - 6 = 5.
        // The last template is 12, which makes 13 the first number without a document.
        QTest::newRow("fifth template") << true << 11 << "^index\\d*\\.php$";
        QTest::newRow("past the templates") << true << 13 << "";
        QTest::newRow("zero") << true << 0 << "";
        // Number 1 would be a valid kind, so only the switch can prevent the document.
        QTest::newRow("creation off") << false << 1 << "";
    }
    void startDocument()
    {
        QFETCH(bool, file_creat);
        QFETCH(int, new_file);
        QFETCH(QString, name);
        TempProgramFolder folder;
        frmMain frame;
        mdlLoad::LoadProgram();
        // Seven entries for six numbered kinds, and likewise for the templates: the rows' numbers
        // rest on these sizes.
        QCOMPARE(programTables().NewFileKinds.size(), 7);
        QCOMPARE(programTables().Templates.size(), 7);
        ProgramLoaded() = true;
        s().file_creat = file_creat;
        s().new_file = new_file;
        // The leading :: picks the helper above; without it the name would mean the test slot of
        // this class.
        QCOMPARE(::startWindows(QString()), QStringList());
        if (name.isEmpty()) {
            QCOMPARE(mdlFile::LastDocumentNumber(), 0);
            return;
        }
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        const QString documentName = documentTable().document_records.at(1).file_name;
        QVERIFY2(QRegularExpression(name).match(documentName).hasMatch(), qPrintable(documentName));
    }

    // The start windows follow one another; the author page comes last, on
    // every twentieth start while it is allowed. A command-line file replaces
    // the start document and the start windows, not the author page.
    void startWindows_data()
    {
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<int>("start_count");
        QTest::addColumn<bool>("viewform");
        QTest::addColumn<QStringList>("shown");
        const QStringList three = {"frmAdvice", "frmFileNew", "open"};
        QTest::newRow("first start") << false << 1 << true << three;
        QTest::newRow("twentieth start")
            << false << 20 << true << (three + QStringList{"frmMoney"});
        QTest::newRow("twenty-first start") << false << 21 << true << three;
        // 40 is a multiple of 20, so only viewform can keep frmMoney away here.
        QTest::newRow("author page refused") << false << 40 << false << three;
        QTest::newRow("file, fortieth start") << true << 40 << true << QStringList{"frmMoney"};
    }
    void startWindows()
    {
        QFETCH(bool, withFile);
        QFETCH(int, start_count);
        QFETCH(bool, viewform);
        QFETCH(QStringList, shown);
        TempProgramFolder folder;
        folder.writeAnsi(QStringLiteral("page.htm"), QStringLiteral("<p>"));
        frmMain frame;
        mdlLoad::LoadProgram();
        frame.show();
        ProgramLoaded() = true;
        s().dialog_advice = true;
        s().dialog_new = true;
        s().dialog_open = true;
        // With no start document, the count at the end depends on the command-line file alone: the
        // windows are closed unanswered and add nothing.
        s().file_creat = false;
        s().start_count = start_count;
        s().viewform = viewform;
        QCOMPARE(::startWindows(withFile ? QStringLiteral("page.htm") : QString()), shown);
        QCOMPARE(mdlFile::LastDocumentNumber(), withFile ? 1 : 0);
    }
};

QTEST_MAIN(TestStartActions)
#include "tst_startactions.moc"
