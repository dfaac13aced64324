#include "platform/ShellIcons.h"

#include "IconsDrawnAlone.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProxyStyle>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The application's style, counting the standard icons it is asked for.
class CountingStyle : public QProxyStyle
{
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption *option, const QWidget *widget) const override
    {
        ++asked[icon];
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    mutable QHash<StandardPixmap, int> asked;
};

CountingStyle *countingStyle = nullptr;

} // namespace

class TestShellIcons : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        countingStyle = new CountingStyle;
        QApplication::setStyle(countingStyle);
    }

    // The style draws a standard icon in every size at once, which is costly:
    // each is asked for once, whatever sizes and forms are wanted of it, also
    // when it was drawn ahead.
    void standardIconsAreMadeOnce()
    {
        ShellIcons::prepare();
        QCOMPARE(countingStyle->asked.value(QStyle::SP_DriveHDIcon), 1);
        QCOMPARE(countingStyle->asked.value(QStyle::SP_ComputerIcon), 1);
        QCOMPARE(countingStyle->asked.value(QStyle::SP_DirIcon), 1);
        QTemporaryDir dir;
        for (const bool open : {false, true}) {
            for (const auto size : {ShellIcons::Size::Small, ShellIcons::Size::Large}) {
                QVERIFY(!ShellIcons::forPath(QStringLiteral("/"), size, open).isNull());
                QVERIFY(!ShellIcons::forPath(dir.path(), size, open).isNull());
                QVERIFY(!ShellIcons::place(ShellIcons::Place::Computer, size).isNull());
            }
        }
        QCOMPARE(countingStyle->asked.value(QStyle::SP_DriveHDIcon), 1);
        QCOMPARE(countingStyle->asked.value(QStyle::SP_ComputerIcon), 1);
        QCOMPARE(countingStyle->asked.value(QStyle::SP_DirIcon), 1);
    }

    void everyPathGetsAnIconOfItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("pixels");
        QTest::newRow("file small") << "a.htm" << int(ShellIcons::Size::Small) << 16;
        QTest::newRow("file large") << "a.htm" << int(ShellIcons::Size::Large) << 32;
        QTest::newRow("folder small") << "sub" << int(ShellIcons::Size::Small) << 16;
        QTest::newRow("missing file") << "missing.htm" << int(ShellIcons::Size::Small) << 16;
    }
    void everyPathGetsAnIconOfItsSize()
    {
        QFETCH(QString, name);
        QFETCH(int, size);
        QFETCH(int, pixels);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        QFile file(dir.filePath("a.htm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        const QPixmap icon = ShellIcons::forPath(dir.filePath(name), ShellIcons::Size(size));
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(pixels, pixels));
    }

    void foldersAndFilesLookDifferent()
    {
        QTemporaryDir dir;
        QFile file(dir.filePath("a.htm"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        const QImage fileIcon = ShellIcons::forPath(file.fileName(), ShellIcons::Size::Small).toImage();
        const QImage folderIcon = ShellIcons::forPath(dir.path(), ShellIcons::Size::Small).toImage();
        QVERIFY(fileIcon != folderIcon);
        QVERIFY(!ShellIcons::forPath(dir.path(), ShellIcons::Size::Small, true).isNull());
        QVERIFY(!ShellIcons::place(ShellIcons::Place::Computer, ShellIcons::Size::Large).isNull());
    }

    // Every entry shows the picture it gets drawn alone, whichever entry of
    // its kind was drawn first: links keep their arrow and no other entry
    // takes it. Each row draws kinds of its own.
    void picturesAreTheEntrysOwn_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::newRow("link to a file first") << "a-link.css" << "b.css";
        QTest::newRow("file first") << "a.js" << "b-link.js";
        QTest::newRow("link to a folder first") << "a-link" << "b";
    }
    void picturesAreTheEntrysOwn()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QTemporaryDir dir;
        writeFile(dir.filePath("b.css"), "b {}");
        QVERIFY(QFile::link("b.css", dir.filePath("a-link.css")));
        writeFile(dir.filePath("a.js"), "a();");
        QVERIFY(QFile::link("a.js", dir.filePath("b-link.js")));
        QVERIFY(QDir(dir.path()).mkdir("b"));
        QVERIFY(QFile::link("b", dir.filePath("a-link")));
        QVERIFY(drawnAlone(dir.filePath(first)) != drawnAlone(dir.filePath(second)));
        verifyIconsAsDrawnAlone({dir.filePath(first), dir.filePath(second)});
    }
};

QTEST_MAIN(TestShellIcons)
#include "tst_shellicons.moc"
