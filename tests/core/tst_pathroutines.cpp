#include "core/PathRoutines.h"

#include <QTest>

using namespace mdlLibrary;

class TestPathRoutines : public QObject
{
    Q_OBJECT

private slots:
    void fileNameParts_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("extension");
        // The path without its extension keeps its folder, unlike the name column.
        QTest::addColumn<QString>("noExtension");
        QTest::newRow("folder path") << "/dir/" << "" << "" << "/dir/";
        QTest::newRow("bare name") << "name" << "name" << "" << "name";
        QTest::newRow("backslash in a name") << "a/b\\c.txt" << "b\\c.txt" << "txt" << "a/b\\c";
        // Nothing follows the dot, so the extension is empty, but the dot itself is still cut from
        // the last column.
        QTest::newRow("trailing dot") << "file." << "file." << "" << "file";
        QTest::newRow("last dot wins") << "archive.tar.gz" << "archive.tar.gz" << "gz" << "archive.tar";
        // The whole name counts as extension, which leaves nothing before it.
        QTest::newRow("dot only") << ".txt" << ".txt" << "txt" << "";
        // Only a dot after the last slash counts; cutting at this one would give "/a".
        QTest::newRow("dot in a folder name") << "/a.b/file" << "file" << "" << "/a.b/file";
        // The last slash is the one before "a.b", so the dot lies within the name and the
        // extension runs on across the backslash.
        QTest::newRow("backslash after a dot") << "/x/a.b\\file" << "a.b\\file" << "b\\file" << "/x/a";
        QTest::newRow("windows path is one name") << "C:\\a\\f.txt" << "C:\\a\\f.txt" << "txt" << "C:\\a\\f";
        QTest::newRow("dots in folder and name") << "/a.b/c.d" << "c.d" << "d" << "/a.b/c";
        QTest::newRow("empty") << "" << "" << "" << "";
    }
    void fileNameParts()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, extension);
        QFETCH(QString, noExtension);
        QCOMPARE(GetFileName(path), name);
        QCOMPARE(GetFileExtension(path), extension);
        QCOMPARE(GetFileNameNoExt(path), noExtension);
    }

    void pathConvert_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("separatorMode");
        // As the rows show, 1 leaves the end alone, 2 removes a closing slash and 3 adds one where
        // it is lacking.
        QTest::addColumn<int>("trailingMode");
        QTest::addColumn<int>("prefixMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder gets its separator") << "/x/y" << 1 << 3 << 0 << "/x/y/";
        QTest::newRow("backslashes stay") << "\\x\\y" << 1 << 1 << 0 << "\\x\\y";
        QTest::newRow("file address stripped") << "file:///home/x" << 1 << 3 << 2 << "/home/x/";
        QTest::newRow("network prefix stripped") << "//srv/share" << 1 << 1 << 2 << "srv/share";
        QTest::newRow("http stripped") << "http://a/b" << 3 << 3 << 2 << "a/b/";
        QTest::newRow("ftp stripped, end removed") << "ftp://a/b/" << 1 << 2 << 2 << "a/b";
        QTest::newRow("prefix kept by mode 1") << "http://a/b" << 1 << 1 << 1 << "http://a/b";
        QTest::newRow("trailing separator removed") << "/x/y/" << 1 << 2 << 0 << "/x/y";
        // The closing backslash is part of the folder's name, so the path still lacks a separator
        // and gets one after it.
        QTest::newRow("folder name ending in a backslash gets its separator")
            << "/x/y\\" << 1 << 3 << 0 << "/x/y\\/";
        QTest::newRow("trailing backslash stays") << "/x/y\\" << 1 << 2 << 0 << "/x/y\\";
        QTest::newRow("file prefix added") << "/home/x/" << 1 << 1 << 3 << "file:///home/x/";
        // The old prefix goes before the new one is added, otherwise the result would carry both.
        QTest::newRow("prefix replaced") << "http://a/b" << 1 << 1 << 6 << "ftp://a/b";
        QTest::newRow("network prefix added") << "srv/a" << 1 << 1 << 4 << "//srv/a";
        // Mode 3 must not turn an empty path into "/", which would name the root.
        QTest::newRow("empty") << "" << 1 << 3 << 2 << "";
    }
    void pathConvert()
    {
        QFETCH(QString, path);
        QFETCH(int, separatorMode);
        QFETCH(int, trailingMode);
        QFETCH(int, prefixMode);
        QFETCH(QString, expected);
        QCOMPARE(PathConvert(path, separatorMode, trailingMode, prefixMode), expected);
    }

    void pathPart_data()
    {
        QTest::addColumn<QString>("path");
        // 1 asks for the folder part, 2 for the first part of the path.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("rootMode");
        // How many more separators to pass before the cut; with 0 the cut comes right after the
        // first one found.
        QTest::addColumn<int>("levels");
        QTest::addColumn<int>("direction");
        QTest::addColumn<int>("prefixMode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("folder of a file") << "/a/b/c.txt" << 1 << 1 << 0 << 0 << 0 << "/a/b/";
        // The closing slash of "/a/b/" is the first one found from the end, and one more level
        // leads to the slash after "a".
        QTest::newRow("parent of a folder") << "/a/b/" << 1 << 1 << 1 << 2 << 1 << "/a/";
        // There is no level above the root, so it is returned unchanged.
        QTest::newRow("parent of the root") << "/" << 1 << 1 << 1 << 2 << 1 << "/";
        QTest::newRow("no separator") << "f.txt" << 1 << 0 << 0 << 2 << 1 << "f.txt";
        // The only slash is the first character, and all after it is a single name.
        QTest::newRow("backslashes do not count") << "/a\\b\\c.txt" << 1 << 1 << 0 << 2 << 1 << "/";
        QTest::newRow("parent of a folder with a backslash") << "/a/dir\\with/" << 1 << 1 << 1 << 2 << 1 << "/a/";
        // Less than zero acts as zero and gives the folder of "c".
        QTest::newRow("negative levels") << "/a/b/c" << 1 << 1 << -3 << 2 << 1 << "/a/b/";
        // Direction 1 counts from the start: the leading slash is passed and the cut falls after
        // the second, giving "/a/".
        QTest::newRow("from the start") << "/a/b/c" << 1 << 1 << 1 << 1 << 1 << "/a/";
        QTest::newRow("network path kept") << "//srv/share/dir/f.txt" << 1 << 0 << 0 << 2 << 1
                                           << "//srv/share/dir/";
        QTest::newRow("network path stripped") << "//srv/share/dir/f.txt" << 1 << 0 << 0 << 2 << 0
                                               << "srv/share/dir/";
        // Without its prefix "srv" holds no separator, so the text comes back whole and is not cut
        // to "//".
        QTest::newRow("network prefix not counted") << "//srv" << 1 << 1 << 0 << 2 << 1 << "//srv";
        QTest::newRow("file address kept") << "file:///home/f.txt" << 1 << 1 << 0 << 2 << 1
                                           << "file:///home/";
        QTest::newRow("file address root") << "file:///f.txt" << 1 << 1 << 0 << 2 << 1 << "file:///";
        QTest::newRow("file address stripped") << "file:///home/f.txt" << 1 << 1 << 0 << 2 << 0
                                               << "/home/";
        QTest::newRow("http from the start") << "http://a/b" << 1 << 1 << 0 << 1 << 1 << "http://a/";
        QTest::newRow("prefix put back") << "http://a/b" << 1 << 1 << 0 << 2 << 5 << "http://a/";
        // The first part of an address is its host, without a slash.
        QTest::newRow("first part of an address") << "http://a/b/c.html" << 2 << 3 << 0 << 0 << 0 << "a";
        // A path that starts with a slash has the root as its first part.
        QTest::newRow("root of a path") << "/home/x/f" << 2 << 1 << 0 << 0 << 0 << "/";
        QTest::newRow("first part, no separator") << "name" << 2 << 2 << 0 << 0 << 0 << "name";
        QTest::newRow("empty") << "" << 1 << 1 << 0 << 2 << 1 << "";
    }
    void pathPart()
    {
        QFETCH(QString, path);
        QFETCH(int, kind);
        QFETCH(int, rootMode);
        QFETCH(int, levels);
        QFETCH(int, direction);
        QFETCH(int, prefixMode);
        QFETCH(QString, expected);
        QCOMPARE(PathPart(path, kind, rootMode, levels, direction, prefixMode), expected);
    }
};

// Pure text functions need no application object at all.
QTEST_APPLESS_MAIN(TestPathRoutines)
#include "tst_pathroutines.moc"
