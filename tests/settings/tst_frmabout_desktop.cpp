#include "settings/frmAbout.h"

#include "core/UnloadForm.h"

#include "OnScreen.h"

#include <QProgressBar>
#include <QTest>
#include <QWidget>

// The splash on a desktop, where a window manager exposes a new window only
// some time after it is shown and the loading handles no events meanwhile.
class TestFrmAboutDesktop : public QObject
{
    Q_OBJECT

private slots:
    void splashIsOnScreenAtEveryStep()
    {
        // The owner is the main window, not yet shown when the splash comes.
        QWidget owner;
        frmAbout *splash = frmAbout::ShowSplash(&owner);
        QVERIFY(splash->windowHandle()->isExposed());
        QVERIFY(ShareShownAsDrawn(splash) > 0.99);
        const QRect bar = splash->prgLoading->geometry();
        for (int value : {10, 40, 50, 80, 100}) {
            splash->setProgress(value);
            QVERIFY2(ShareShownAsDrawn(splash, bar) > 0.99, qPrintable(QString::number(value)));
        }
        mdlLibrary::UnloadForm(splash);
    }
};

QTEST_MAIN(TestFrmAboutDesktop)
#include "tst_frmabout_desktop.moc"
