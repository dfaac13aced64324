#include "filebrowse/QuLibFSO.h"
#include "platform/ShellIcons.h"
#include "platform/Shell.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

class TestQuLibFSOShell : public QObject
{
    Q_OBJECT

private:
    QuLibFSO fso;
    QList<Shell::Request> requests;

    // An executable file that begins with a "#!" line.
    static void writeScript(const QString &path)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.close();
        QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

private slots:
    void init()
    {
        requests.clear();
        Shell::installTestHook([this](const Shell::Request &request) {
            requests.append(request);
            return true;
        });
    }
    void cleanup() { Shell::removeTestHook(); }

    void temporaryNames_data()
    {
        QTest::addColumn<bool>("ext");
        QTest::addColumn<bool>("prefix");
        QTest::addColumn<QString>("pattern");
        QTest::newRow("bare") << false << false << "^[0-9A-F]{5}$";
        QTest::newRow("whole") << true << true << "^rad[0-9A-F]{5}\\.tmp$";
        QTest::newRow("extension") << true << false << "^[0-9A-F]{5}\\.tmp$";
        QTest::newRow("prefix") << false << true << "^rad[0-9A-F]{5}$";
    }
    void temporaryNames()
    {
        QFETCH(bool, ext);
        QFETCH(bool, prefix);
        QFETCH(QString, pattern);
        const QString name = fso.GetTemparyFileName(ext, prefix);
        QVERIFY2(QRegularExpression(pattern).match(name).hasMatch(), qPrintable(name));
    }

    void executeVerbs()
    {
        QTemporaryDir dir;
        const QString page = dir.path() + "/page.html";
        fso.ElementExecute(page);
        fso.ElementExecute(page, QString(), 0, 3);
        fso.ElementExecute(page, QString(), 0, 9, "print");
        QCOMPARE(requests.size(), 2);
        QCOMPARE(requests[0].kind, Shell::Request::Kind::Open);
        QCOMPARE(requests[0].url.toLocalFile(), page);
        QCOMPARE(requests[1].url.toLocalFile(), page);
    }

    // A program given with arguments starts with them, each kept whole; a
    // document is opened, whatever its executable bit.
    void executeWithArguments_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("started");
        QTest::newRow("program") << "tool" << true;
        QTest::newRow("executable page") << "page.html" << false;
    }
    void executeWithArguments()
    {
        QFETCH(QString, name);
        QFETCH(bool, started);
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + name;
        writeScript(path);
        fso.ElementExecute(path, "\"a b\" c;rm", 0, 2);
        QCOMPARE(requests.size(), 1);
        if (started) {
            QCOMPARE(requests[0].kind, Shell::Request::Kind::Start);
            QCOMPARE(requests[0].program, path);
            QCOMPARE(requests[0].arguments, (QStringList{"a b", "c;rm"}));
        } else {
            QCOMPARE(requests[0].kind, Shell::Request::Kind::Open);
            QCOMPARE(requests[0].url.toLocalFile(), path);
        }
    }

    // Each virtual folder has an icon of its own, not the plain file icon
    // that a path the desktop does not know would get.
    void virtualFoldersAndTheirIcons()
    {
        QVERIFY(fso.ElementVirtualPath(0).isEmpty());
        QVERIFY(fso.ElementVirtualPath(8).isEmpty());
        const QImage plainFile =
            ShellIcons::forPath(QStringLiteral("/nowhere/x.txt"), ShellIcons::Size::Small).toImage();
        for (int kind = 1; kind <= 7; ++kind) {
            QVERIFY(!fso.ElementVirtualPath(kind).isEmpty());
            const QPixmap icon = fso.GetElementIcon(fso.ElementVirtualPath(kind), QuLibFSO::IconSmall, 0);
            QVERIFY2(!icon.isNull(), qPrintable(QString::number(kind)));
            QCOMPARE(icon.deviceIndependentSize().toSize(), QSize(16, 16));
            QVERIFY2(icon.toImage() != plainFile, qPrintable(QString::number(kind)));
        }
    }

    void iconsOfPaths()
    {
        QTemporaryDir dir;
        const ElementInfoSizeIcons sizes = fso.ElementObjInfoSizeIcons(dir.path() + "/", 0);
        QCOMPARE(sizes.ElementInfoIconLarge.width(), 32);
        QCOMPARE(sizes.ElementInfoIconSmall.width(), 16);
        const ElementInfoTypeIcons kinds = fso.ElementObjInfoTypeIcons(dir.path() + "/", QuLibFSO::IconSmall);
        QVERIFY(!kinds.ElementInfoIconStandart.isNull());
        QVERIFY(!kinds.ElementInfoIconSelected.isNull());
        QVERIFY(!kinds.ElementInfoIconOpen.isNull());
        // The selected form is drawn as selected.
        QVERIFY(kinds.ElementInfoIconSelected.toImage() != kinds.ElementInfoIconStandart.toImage());
        QVERIFY(fso.GetElementIcon(dir.path() + "/missing.txt", QuLibFSO::IconLarge, 0).isNull());
        QVERIFY(fso.GetElementIcon("::{00000000-0000-0000-0000-000000000000}", QuLibFSO::IconSmall, 0).isNull());
    }

    // A folder's path with or without its closing "/" names the same entry,
    // which the tree and the list both show: a link to a folder with its
    // arrow, a real folder without.
    void folderIconsAlikeWithClosingSlash()
    {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("real"));
        QVERIFY(QFile::link("real", dir.filePath("link")));
        const auto icon = [&](const QString &path) {
            return fso.GetElementIcon(path, QuLibFSO::IconSmall, 0).toImage();
        };
        QCOMPARE(icon(dir.filePath("link/")), icon(dir.filePath("link")));
        QCOMPARE(icon(dir.filePath("real/")), icon(dir.filePath("real")));
        QVERIFY(icon(dir.filePath("link/")) != icon(dir.filePath("real/")));
    }

    void shortAndLongFormsAreThePath()
    {
        QTemporaryDir dir;
        QCOMPARE(fso.GetElementShortName(dir.path() + "/"), dir.path() + "/");
        QCOMPARE(fso.GetElementFullName(dir.path()), dir.path());
        QCOMPARE(fso.GetElementFullName("/"), QString("/"));
        QCOMPARE(fso.GetElementShortName(dir.path() + "/missing"), QString());
        QCOMPARE(fso.GetElementFullName(dir.path() + "/missing"), QString());
        QCOMPARE(fso.GetElementShortName(QString()), QString());
    }

    void specialFolders()
    {
        QCOMPARE(fso.ElementSpecFolder(40), QDir::homePath() + "/");
        QCOMPARE(fso.ElementSpecFolder(0),
                 QStandardPaths::writableLocation(QStandardPaths::DesktopLocation) + "/");
        QCOMPARE(fso.ElementSpecFolder(99), QString());
    }
};

QTEST_MAIN(TestQuLibFSOShell)
#include "tst_qulibfso_shell.moc"
