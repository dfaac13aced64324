/*
 * Checks how the start counter and the author page switch pass from one run to the next through
 * user.txt. mdlLoad::LoadUser reads them into the shared programSettings() and counts the new
 * start, so the count in memory is one above the file's; mdlExit::SaveStartFile writes the values
 * as they stand. The tests write a file, load it and compare the settings, or save and compare the
 * raw bytes. One temporary program folder serves all tests, so init deletes the file and resets
 * the settings before each row.
 */
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/StartData.h"

#include "TempProgramFolder.h"

#include <QFile>
#include <QTest>

// The start data user.txt (start_count, viewform).
class TestStartData : public QObject
{
    Q_OBJECT

private:
    TempProgramFolder m_folder{false};

    QString userPath() const { return programPaths().file_user; }
    void writeUser(const QString &text) const
    {
        m_folder.writeAnsi(QStringLiteral("services/user.txt"), text);
    }
    // Opened without text mode, so the CR LF pairs stay visible to the comparison. A file that
    // cannot be opened gives an empty array.
    QByteArray userBytes() const
    {
        QFile file(userPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    static ProgramSettings &s() { return programSettings(); }

private slots:
    void init()
    {
        programSettings() = ProgramSettings{};
        QFile::remove(userPath());
    }

    void firstStartCountsOne()
    {
        // Values left in memory must not survive a missing file: loading sets the count to 0 + 1
        // and the switch to true.
        s().start_count = 55;
        s().viewform = false;
        mdlLoad::LoadUser(userPath());
        QCOMPARE(s().start_count, 1);
        QCOMPARE(s().viewform, true);
        mdlExit::SaveStartFile(userPath());
        QCOMPARE(userBytes(), QByteArray("start_count=1\r\nviewform=True"));
    }

    void reading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("viewform");
        QTest::newRow("as written") << "start_count=19\r\nviewform=False" << 20 << false;
        // 100000 is the highest count accepted and becomes 100001; one more is refused and
        // counting starts again at 1.
        QTest::newRow("count 100000") << "start_count=100000\r\nviewform=True" << 100001 << true;
        QTest::newRow("count 100001") << "start_count=100001" << 1 << true;
        QTest::newRow("negative count") << "start_count=-4" << 1 << true;
        QTest::newRow("spaces round key, = and value") << "  start_count  =  7  " << 8 << true;
        // Keys must match in case, while the value false is also taken in lower case, as a row
        // below shows.
        QTest::newRow("key in other case") << "Start_Count=7\r\nVIEWFORM=False" << 1 << true;
        QTest::newRow("viewform 0") << "viewform=0" << 1 << false;
        QTest::newRow("viewform 5") << "viewform=5" << 1 << true;
        QTest::newRow("viewform false lower case") << "viewform=false" << 1 << false;
        QTest::newRow("viewform word") << "viewform=never" << 1 << true;
        QTest::newRow("count word") << "start_count=many" << 1 << true;
        QTest::newRow("count above 32 bits") << "start_count=99999999999" << 1 << true;
        QTest::newRow("later line overrides") << "start_count=3\r\nstart_count=9" << 10 << true;
        // The unreadable line is skipped and 3 stays, giving 3 + 1 = 4.
        QTest::newRow("bad later line keeps earlier")
            << "start_count=3\r\nstart_count=x" << 4 << true;
        QTest::newRow("line without =") << "start_count 7\r\nviewform False" << 1 << true;
        QTest::newRow("other keys ignored") << "count=7\r\nview=False" << 1 << true;
        QTest::newRow("LF line ends") << "viewform=False\nstart_count=41\n" << 42 << false;
        QTest::newRow("empty file") << "" << 1 << true;
        // Neither 4 nor 5 is picked out of the value; the whole of it is no number.
        QTest::newRow("value holds =") << "start_count=4=5" << 1 << true;
    }
    void reading()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(bool, viewform);
        writeUser(text);
        mdlLoad::LoadUser(userPath());
        QCOMPARE(s().start_count, count);
        QCOMPARE(s().viewform, viewform);
    }

    void writing()
    {
        s().start_count = 20;
        s().viewform = false;
        mdlExit::SaveStartFile(userPath());
        QCOMPARE(userBytes(), QByteArray("start_count=20\r\nviewform=False"));
        mdlLoad::LoadUser(userPath());
        // Saving leaves 20 as it is and the next load makes it 21, so a start is counted once, on
        // loading.
        QCOMPARE(s().start_count, 21);
        QCOMPARE(s().viewform, false);
    }

    void relativePathIsTakenAgainstTheProgramFolder()
    {
        writeUser(QStringLiteral("start_count=30"));
        mdlLoad::LoadUser(QStringLiteral("services/user.txt"));
        QCOMPARE(s().start_count, 31);
        mdlExit::SaveStartFile(QStringLiteral("services/user.txt"));
        QCOMPARE(userBytes(), QByteArray("start_count=31\r\nviewform=True"));
    }

    void failedWriteIsSilent()
    {
        writeUser(QStringLiteral("start_count=5"));
        s().start_count = 6;
        // The folder "missing" does not exist, so the write fails; the call returns normally and
        // the real user.txt keeps its old content.
        mdlExit::SaveStartFile(m_folder.filePath(QStringLiteral("missing/user.txt")));
        QCOMPARE(userBytes(), QByteArray("start_count=5"));
    }

    void loadingTouchesNoOtherSetting()
    {
        s().new_file = 9;
        s().form_left = 77;
        // new_file is a real setting, but this file may not set it.
        writeUser(QStringLiteral("new_file=3"));
        mdlLoad::LoadUser(userPath());
        QCOMPARE(s().new_file, 9);
        QCOMPARE(s().form_left, 77);
    }
};

QTEST_MAIN(TestStartData)
#include "tst_startdata.moc"
