#include "core/UnloadForm.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTest>

namespace {

// A window whose close handler may refuse, or unload the window itself.
class frmProbe : public QWidget
{
public:
    bool refuse = false;
    bool unloadItself = false;
    int closeRequests = 0;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        ++closeRequests;
        if (unloadItself) {
            frmProbe *self = this;
            mdlLibrary::UnloadForm(self);
        }
        event->setAccepted(!refuse);
    }
};

void runDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestUnloadForm : public QObject
{
    Q_OBJECT

private slots:
    void unloadsAndClearsTheReference()
    {
        auto *window = new frmProbe;
        window->show();
        QPointer<frmProbe> watch = window;
        mdlLibrary::UnloadForm(window);
        QCOMPARE(window, nullptr);
        QCOMPARE(watch->closeRequests, 1);
        QVERIFY(!watch->isVisible());
        runDeferredDeletes();
        QVERIFY(watch.isNull());
    }

    void refusedCloseKeepsTheWindowUntilItCloses()
    {
        auto *window = new frmProbe;
        window->refuse = true;
        window->show();
        QPointer<frmProbe> watch = window;
        mdlLibrary::UnloadForm(window);
        QCOMPARE(window, nullptr);
        runDeferredDeletes();
        QVERIFY(!watch.isNull());
        QVERIFY(watch->isVisible());

        watch->refuse = false;
        watch->close();
        runDeferredDeletes();
        QVERIFY(watch.isNull());
    }

    void windowMayUnloadItselfFromItsCloseHandler()
    {
        auto *window = new frmProbe;
        window->unloadItself = true;
        window->show();
        QPointer<frmProbe> watch = window;
        window->close();
        QVERIFY(!watch.isNull());
        runDeferredDeletes();
        QVERIFY(watch.isNull());
    }

    void hiddenWindowAndNullReference()
    {
        auto *window = new frmProbe;
        QPointer<frmProbe> watch = window;
        mdlLibrary::UnloadForm(window);
        runDeferredDeletes();
        QVERIFY(watch.isNull());

        frmProbe *none = nullptr;
        mdlLibrary::UnloadForm(none);
        QCOMPARE(none, nullptr);
    }
};

QTEST_MAIN(TestUnloadForm)
#include "tst_unloadform.moc"
