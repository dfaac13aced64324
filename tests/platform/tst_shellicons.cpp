#include "platform/ShellIcons.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestShellIcons : public QObject
{
    Q_OBJECT

private slots:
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
};

QTEST_MAIN(TestShellIcons)
#include "tst_shellicons.moc"
