#include "core/StartData.h"

#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/SettingsFile.h"
#include "core/TextFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>

namespace {

// The text with spaces removed at both ends.
QString trimSpaces(const QString &text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text.at(begin) == QLatin1Char(' '))
        ++begin;
    while (end > begin && text.at(end - 1) == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

// A relative path is taken against the program folder.
QString resolvedPath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    QString base = programPaths().folder_program;
    if (base.isEmpty() && QCoreApplication::instance())
        base = QCoreApplication::applicationDirPath();
    if (base.isEmpty())
        return path;
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return base + path;
}

} // namespace

namespace mdlLoad {

void LoadUser(const QString &path)
{
    ProgramSettings &s = programSettings();
    s.start_count = 0;
    s.viewform = true;

    const QString file = resolvedPath(path);
    if (mdlLibrary::FileCanOpen(file)) {
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = mdlLibrary::FileOpenText(file).split(lineEnd);
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = trimSpaces(line.left(equals));
            const QString value = trimSpaces(line.mid(equals + 1));
            if (key == QLatin1String("start_count")) {
                if (const auto n = StrToWholeNumber(value))
                    s.start_count = *n;
            } else if (key == QLatin1String("viewform")) {
                if (const auto b = StrToBoolean(value))
                    s.viewform = *b;
            }
        }
    }

    if (s.start_count > 100000 || s.start_count < 0)
        s.start_count = 0;
    ++s.start_count;
}

} // namespace mdlLoad

namespace mdlExit {

void SaveStartFile(const QString &path)
{
    const ProgramSettings &s = programSettings();
    const QString text = QStringLiteral("start_count=") + QString::number(s.start_count)
                         + QStringLiteral("\r\n") + QStringLiteral("viewform=")
                         + BoolToStr(s.viewform);
    mdlLibrary::FileSaveText(resolvedPath(path), text);
}

} // namespace mdlExit
