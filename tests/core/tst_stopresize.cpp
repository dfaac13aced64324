/*
 * Checks that the size limits set on a window hold when it is resized, that a zero argument leaves
 * that limit as it was, and that switching off brings back the sizes from before the first
 * hooking. Each test makes its own widgets.
 */
#include "core/StopResize.h"

#include <QTest>
#include <QWidget>

// Least and greatest window sizes held per window.
class TestStopResize : public QObject
{
    Q_OBJECT

private slots:
    void windowStopsAtItsLeastSize()
    {
        QWidget window;
        window.resize(800, 600);
        // The limits come in the order least width, least height, greatest width, greatest height.
        mdlStopResize::StopResize(&window, 550, 450, 0, 0);
        window.resize(100, 100);
        QCOMPARE(window.size(), QSize(550, 450));
        // No greatest size: enlarging is unlimited.
        window.resize(3000, 2000);
        QCOMPARE(window.size(), QSize(3000, 2000));
    }

    void zeroLimitLeavesTheWindowsOwn()
    {
        QWidget window;
        window.setMinimumHeight(80);
        window.setMaximumWidth(900);
        // Fractions go to the nearest whole number: 300.4 gives 300 and 700.6 gives 701. The zeros
        // keep the height 80 and the width 900.
        mdlStopResize::StopResize(&window, 300.4f, 0, 0, 700.6f);
        QCOMPARE(window.minimumSize(), QSize(300, 80));
        QCOMPARE(window.maximumSize(), QSize(900, 701));
        window.resize(10, 10000);
        QCOMPARE(window.size(), QSize(300, 701));
    }

    void eachWindowKeepsItsOwnLimitsAndGetsThemBack()
    {
        QWidget main;
        QWidget dialog;
        dialog.setMinimumSize(20, 30);
        mdlStopResize::StopResize(&main, 550, 450, 0, 0);
        mdlStopResize::StopResize(&dialog, 550, 350, 0, 0);
        // The zero keeps 350 from the first hooking, and 20x30 must stay remembered as the size to
        // restore.
        mdlStopResize::StopResize(&dialog, 600, 0, 0, 0); // hooked again
        QCOMPARE(main.minimumSize(), QSize(550, 450));
        QCOMPARE(dialog.minimumSize(), QSize(600, 350));

        mdlStopResize::StopResizeOff(&dialog);
        QCOMPARE(dialog.minimumSize(), QSize(20, 30));
        QCOMPARE(main.minimumSize(), QSize(550, 450));
        mdlStopResize::StopResizeOff(&main);
        QCOMPARE(main.minimumSize(), QSize(0, 0));
        // Unhooking twice changes nothing.
        main.setMinimumSize(5, 5);
        mdlStopResize::StopResizeOff(&main);
        QCOMPARE(main.minimumSize(), QSize(5, 5));
    }
};

QTEST_MAIN(TestStopResize)
#include "tst_stopresize.moc"
