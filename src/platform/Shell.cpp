#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

#include <utility>

namespace {

Shell::TestHook &testHook()
{
    static Shell::TestHook hook;
    return hook;
}

// A one-letter scheme is a drive letter, not an address.
QUrl urlOf(const QString &target)
{
    const QUrl address(target, QUrl::TolerantMode);
    if (address.isValid() && address.scheme().size() >= 2)
        return address;
    return QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
}

} // namespace

bool Shell::open(const QString &target)
{
    if (target.trimmed().isEmpty())
        return false;
    Request request;
    request.kind = Request::Kind::Open;
    request.url = urlOf(target);
    if (testHook())
        return testHook()(request);
    return QDesktopServices::openUrl(request.url);
}

bool Shell::start(const QString &program, const QStringList &arguments)
{
    if (program.trimmed().isEmpty())
        return false;
    Request request;
    request.kind = Request::Kind::Start;
    request.program = program;
    request.arguments = arguments;
    if (testHook())
        return testHook()(request);
    return QProcess::startDetached(program, arguments);
}

void Shell::installTestHook(TestHook hook)
{
    testHook() = std::move(hook);
}

void Shell::removeTestHook()
{
    testHook() = nullptr;
}
