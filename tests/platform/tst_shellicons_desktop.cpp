#include "platform/ShellIcons.h"

#include <QApplication>
#include <QFile>
#include <QFileIconProvider>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The picture the desktop draws for the path alone, with nothing kept.
QImage drawnAlone(const QString &path)
{
    return QFileIconProvider().icon(QFileInfo(path)).pixmap(16, 16).toImage();
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

// On a desktop with an icon theme a file's picture follows its type, which
// its content tells where its name does not.
class TestShellIconsDesktop : public QObject
{
    Q_OBJECT

private slots:
    void picturesFollowTheTypeByContent()
    {
        QTemporaryDir dir;
        write(dir.filePath("notes"), "hello\n");
        write(dir.filePath("run"), "#!/bin/sh\necho hi\n");
        if (drawnAlone(dir.filePath("notes")) == drawnAlone(dir.filePath("run")))
            QSKIP("the desktop's icon theme draws text and scripts alike");
        for (const QString name : {"notes", "run"}) {
            const QString path = dir.filePath(name);
            QCOMPARE(ShellIcons::forPath(path, ShellIcons::Size::Small).toImage(), drawnAlone(path));
        }
    }
};

int main(int argc, char **argv)
{
    // A desktop whose icon theme has pictures for file types.
    qputenv("XDG_CURRENT_DESKTOP", "GNOME");
    QApplication app(argc, argv);
    TestShellIconsDesktop test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shellicons_desktop.moc"
