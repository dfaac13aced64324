#include "SelfRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTest>

int runSelfUntilItEnds(const QStringList &arguments)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(), arguments);
    if (!child.waitForStarted(30000))
        return -1;
    if (!QTest::qWaitFor([&] { return child.state() == QProcess::NotRunning; }, 120000))
        return -1;
    return child.exitStatus() == QProcess::NormalExit ? child.exitCode() : -1;
}
