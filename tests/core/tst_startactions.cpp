#include "core/ProgramSettings.h"
#include "core/StartActions.h"
#include "filebrowse/QuFSOCombo.h"
#include "mainwindow/frmMain.h"
#include "settings/frmMoney.h"

#include "TempProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// The main window's placement and the start actions.
class TestStartActions : public QObject
{
    Q_OBJECT

private:
    static ProgramSettings &s() { return programSettings(); }

private slots:
    void init() { programSettings() = ProgramSettings{}; }

    void storedPlacement_data()
    {
        QTest::addColumn<int>("stateBefore");
        QTest::newRow("from normal") << 0;
        QTest::newRow("from maximised") << 2;
    }
    void storedPlacement()
    {
        QFETCH(int, stateBefore);
        frmMain frame;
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
        QVERIFY(frame.Left() != 1500);
        QVERIFY(frame.Width() != 12000);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        QCOMPARE(frame.WindowState(), 2);
    }

    // A readable file on the command line shows its folder in the file panel.
    void commandFileFolderGoesToTheFilePanel()
    {
        TempProgramFolder folder(false);
        QDir().mkpath(folder.filePath(QStringLiteral("web site")));
        folder.writeAnsi(QStringLiteral("web site/index.htm"), QStringLiteral("<html>"));
        frmMain frame;
        s().path_open = QStringLiteral("/old/");
        mdlLoad::StartProgram(QLatin1Char('"') + folder.filePath(QStringLiteral("web site/index.htm"))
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
        frame.cmbDrive->setPath(old);
        mdlLoad::StartProgram(folder.filePath(QStringLiteral("missing.htm")));
        QCOMPARE(s().path_open, old);
        QCOMPARE(frame.cmbDrive->Path(), old);
    }

    // The author page comes up by itself on every twentieth start while the
    // user allows it, a file named on the command line or not.
    void authorPageOnEveryTwentiethStart_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("allowed");
        QTest::addColumn<bool>("withFile");
        QTest::addColumn<bool>("shown");
        QTest::newRow("start 20") << 20 << true << false << true;
        QTest::newRow("start 40 with a file") << 40 << true << true << true;
        QTest::newRow("start 19") << 19 << true << false << false;
        QTest::newRow("start 21") << 21 << true << false << false;
        QTest::newRow("start 20, not allowed") << 20 << false << false << false;
    }
    void authorPageOnEveryTwentiethStart()
    {
        QFETCH(int, start);
        QFETCH(bool, allowed);
        QFETCH(bool, withFile);
        QFETCH(bool, shown);
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("page.htm"), QStringLiteral("<html>"));
        frmMain frame;
        s().file_creat = false;
        s().start_count = start;
        s().viewform = allowed;
        bool opened = false;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            if (auto *page = qobject_cast<frmMoney *>(QApplication::activeModalWidget())) {
                opened = true;
                page->cmmClose->click();
            }
        });
        closer.start(10);
        mdlLoad::StartProgram(withFile ? folder.filePath(QStringLiteral("page.htm")) : QString());
        closer.stop();
        QCOMPARE(opened, shown);
        QCOMPARE(s().viewform, allowed);
    }
};

QTEST_MAIN(TestStartActions)
#include "tst_startactions.moc"
