#include "platform/Shell.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

#include <algorithm>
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

// A type that the desktop starts: a native executable or a script, which the
// MIME database both derive from application/x-executable. Position-independent
// executables are typed by their content as shared libraries.
bool isExecutableType(const QMimeType &type)
{
    return type.inherits(QStringLiteral("application/x-executable"))
           || type.inherits(QStringLiteral("application/x-sharedlib"));
}

// A type that a file name can give a program without making it a document:
// an executable that is no text (an AppImage). Script sources (.sh, .py, .js)
// are text and are opened.
bool isProgramNameType(const QMimeType &type)
{
    return type.inherits(QStringLiteral("application/x-executable"))
           && !type.inherits(QStringLiteral("text/plain"));
}

} // namespace

bool Shell::isProgram(const QString &path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isExecutable())
        return false;
    const QMimeDatabase types;
    const QList<QMimeType> byName = types.mimeTypesForFileName(info.fileName());
    if (!std::all_of(byName.cbegin(), byName.cend(), isProgramNameType))
        return false;
    return isExecutableType(types.mimeTypeForFile(info, QMimeDatabase::MatchContent));
}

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
