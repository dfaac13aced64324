#include "platform/FolderNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

// The names read from the directory calls must be those QDir lists with the
// same filters and in the same order: links count as what they point to,
// broken links, pipes and hidden files (for the files) are left out.
class TestFolderNames : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    void touch(const QString &name)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QDir root(m_dir.path());
        for (const char *folder : {"beta", "Alpha", ".hidden", "Ёлка", "ель", "_under", "10", "9"})
            QVERIFY(root.mkdir(QString::fromUtf8(folder)));
        for (const char *file : {"b.txt", "A.html", ".profile", "Жук.css", "z", "_x.js"})
            touch(QString::fromUtf8(file));
        QVERIFY(QFile::link(m_dir.filePath("beta"), m_dir.filePath("link to folder")));
        QVERIFY(QFile::link(m_dir.filePath("b.txt"), m_dir.filePath("link to file")));
        QVERIFY(QFile::link(m_dir.filePath("missing"), m_dir.filePath("broken link")));
        QCOMPARE(mkfifo(QFile::encodeName(m_dir.filePath("pipe")).constData(), 0600), 0);
    }

    void sameAsQDir_data()
    {
        QTest::addColumn<bool>("folders");
        QTest::newRow("subfolders") << true;
        QTest::newRow("visible files") << false;
    }
    void sameAsQDir()
    {
        QFETCH(bool, folders);
        const QDir dir(m_dir.path());
        const QStringList expected = folders
            ? dir.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)
            : dir.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
        QCOMPARE(folders ? FolderNames::subfolders(m_dir.path()) : FolderNames::visibleFiles(m_dir.path()),
                 expected);
    }

    void subfolderOfAFolder()
    {
        QVERIFY(FolderNames::hasSubfolder(m_dir.path()));
        QVERIFY(!FolderNames::hasSubfolder(m_dir.filePath("beta")));
        QVERIFY(FolderNames::subfolders(m_dir.filePath("missing")).isEmpty());
    }
};

QTEST_MAIN(TestFolderNames)
#include "tst_foldernames.moc"
