#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// ansiconv, which writes the program folder's data files in Windows-1251 from
// their UTF-8 sources and fails the build on a character the code page lacks.
class TestAnsiConv : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString pathOf(const char *name) const { return m_dir.filePath(QLatin1String(name)); }
    void write(const QString &path, const QByteArray &bytes) const
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
    }
    // Runs the converter; answers its exit code and what it wrote to stderr.
    static int convert(const QString &source, const QString &target, QByteArray *errors)
    {
        QProcess process;
        process.start(QStringLiteral(QUILLET_ANSICONV), {source, target});
        if (!process.waitForFinished(30000))
            return -1;
        *errors = process.readAllStandardError();
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

private slots:
    void writesTheAnsiBytes_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::addColumn<QByteArray>("ansi");
        QTest::newRow("Russian, line ends kept")
            << QByteArray("Ёж\r\nтег|б\n") << QByteArray("\xA8\xE6\r\n\xF2\xE5\xE3|\xE1\n");
        QTest::newRow("signs of the upper half")
            << QByteArray("€ № « » — \xC2\xA0") << QByteArray("\x88 \xB9 \xAB \xBB \x97 \xA0");
        QTest::newRow("empty") << QByteArray() << QByteArray();
    }
    void writesTheAnsiBytes()
    {
        QFETCH(QByteArray, utf8);
        QFETCH(QByteArray, ansi);
        write(pathOf("good.txt"), utf8);
        QByteArray errors;
        QCOMPARE(convert(pathOf("good.txt"), pathOf("out/good.txt"), &errors), 0);
        QCOMPARE(bytesOf(pathOf("out/good.txt")), ansi);
    }

    void failsOnACharacterTheCodePageLacks_data()
    {
        QTest::addColumn<QByteArray>("utf8");
        QTest::newRow("Latin letter with diaeresis") << QByteArray("строка\nä\n");
        QTest::newRow("emoji") << QByteArray("строка\n\xF0\x9F\x98\x80\n");
        QTest::newRow("broken UTF-8") << QByteArray("строка\n\xFF\n");
    }
    void failsOnACharacterTheCodePageLacks()
    {
        QFETCH(QByteArray, utf8);
        write(pathOf("bad.txt"), utf8);
        write(pathOf("old.txt"), "old");
        QByteArray errors;
        QVERIFY(convert(pathOf("bad.txt"), pathOf("old.txt"), &errors) != 0);
        QVERIFY2(errors.contains("bad.txt:2:"), errors.constData());
        QCOMPARE(bytesOf(pathOf("old.txt")), QByteArray("old"));
    }

    void failsOnAMissingSource()
    {
        QByteArray errors;
        QVERIFY(convert(pathOf("missing.txt"), pathOf("never.txt"), &errors) != 0);
        QVERIFY(!QFile::exists(pathOf("never.txt")));
    }
};

QTEST_GUILESS_MAIN(TestAnsiConv)
#include "tst_ansiconv.moc"
