/*
 * Keeps the start counter and the viewform flag in a small key=value text file. LoadUser sets the
 * defaults, lets the file override them and counts the present start in memory. SaveStartFile
 * writes both values back as they stand, so a start is recorded only when it runs after LoadUser.
 */
#include "core/StartData.h"

#include "core/DataFileLines.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/SettingsFile.h"
#include "core/TextFiles.h"

#include <QRegularExpression>

namespace mdlLoad {

void LoadUser(const QString &path)
{
    ProgramSettings &s = programSettings();
    s.start_count = 0;
    s.viewform = true;

    const QString file = mdlLibrary::ResolveProgramPath(path);
    if (mdlLibrary::FileCanOpen(file)) {
        static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
        const QStringList lines = mdlLibrary::FileOpenText(file).split(lineEnd);
        for (const QString &line : lines) {
            const qsizetype equals = line.indexOf(QLatin1Char('='));
            if (equals < 0)
                continue;
            const QString key = mdlLoad::TrimBlanks(line.left(equals));
            const QString value = mdlLoad::TrimBlanks(line.mid(equals + 1));
            if (key == QLatin1String("start_count")) {
                // A value that does not convert leaves what is set so far; of repeated keys the
                // last that converts wins.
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
    // Counted after the range test, so the result lies between 1 and 100001: a stored 100000
    // becomes 100001, and the start that reads this goes back to 1.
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
    mdlLibrary::FileSaveText(mdlLibrary::ResolveProgramPath(path), text);
}

} // namespace mdlExit
