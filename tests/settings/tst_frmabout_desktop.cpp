#include "settings/frmAbout.h"

#include "core/UnloadForm.h"

#include "OnScreen.h"

#include <QProgressBar>
#include <QTest>
#include <QThread>
#include <QWidget>

// The splash on a desktop, where a window manager exposes a new window only
// some time after it is shown and the loading handles no events meanwhile.
class TestFrmAboutDesktop : public QObject
{
    Q_OBJECT

private slots:
    // The main window comes, maximised, between 40 and 50 and the window
    // manager puts it on the screen while the start handles no events; the
    // splash stays above it, and 80 and 100 still reach the screen.
    void splashIsOnScreenAtEveryStep()
    {
        // The owner is the main window, not yet shown when the splash comes.
        QWidget owner;
        frmAbout *splash = frmAbout::ShowSplash(&owner);
        QVERIFY(splash->windowHandle()->isExposed());
        QVERIFY(ShareShownAsDrawn(splash) > 0.99);
        const QRect bar = splash->prgLoading->geometry();
        for (int value : {10, 40, 50, 80, 100}) {
            if (value == 50)
                owner.showMaximized();
            splash->setProgress(value);
            if (value == 50) {
                // Time for the window manager to map and stack the owner.
                QThread::msleep(1000);
            }
            QVERIFY2(ShareShownAsDrawn(splash, bar) > 0.99, qPrintable(QString::number(value)));
        }
        mdlLibrary::UnloadForm(splash);
    }
};

QTEST_MAIN(TestFrmAboutDesktop)
#include "tst_frmabout_desktop.moc"
