#include "IconsDrawnAlone.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// On a desktop with an icon theme a file's picture follows its type, which
// its content tells where its name does not.
class TestShellIconsDesktop : public QObject
{
    Q_OBJECT

private slots:
    void picturesFollowTheTypeByContent()
    {
        QTemporaryDir dir;
        const QString notes = dir.filePath("notes");
        const QString script = dir.filePath("run");
        writeFile(notes, "hello\n");
        writeFile(script, "#!/bin/sh\necho hi\n");
        if (drawnAlone(notes) == drawnAlone(script))
            QSKIP("the desktop's icon theme draws text and scripts alike");
        verifyIconsAsDrawnAlone({notes, script});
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
