#include "TempProgramFolder.h"

#include "core/ProgramPaths.h"
#include "platform/AnsiCodec.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace {

const char *const kSubFolders[] = {"services", "superstructures", "syntaxes", "templates",
                                   "scripts", "buttons", "icons", "images", "help", "tmp"};

// What a run of the program leaves in its folder: a test starts from the
// folder as the build lays it out, whoever ran the program there before.
bool isRunState(const QString &relative)
{
    return relative == QLatin1String("services/settings.ini")
           || relative == QLatin1String("services/user.txt")
           || relative.startsWith(QLatin1String("tmp/"));
}

void copyTree(const QString &from, const QString &to)
{
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    const QDir source(from);
    while (it.hasNext()) {
        const QString file = it.next();
        const QString relative = source.relativeFilePath(file);
        if (QFileInfo(file).isExecutable() && !relative.contains(QLatin1Char('/')))
            continue; // the executables beside the program folder
        if (isRunState(relative))
            continue;
        const QString target = to + QLatin1Char('/') + relative;
        QDir().mkpath(QFileInfo(target).absolutePath());
        QFile::copy(file, target);
    }
}

} // namespace

TempProgramFolder::TempProgramFolder(bool withContent)
{
    if (!m_dir.isValid())
        return;
    if (withContent)
        copyTree(QStringLiteral(QUILLET_BUILT_PROGRAM_DIR), m_dir.path());
    for (const char *sub : kSubFolders)
        QDir(m_dir.path()).mkpath(QLatin1String(sub));
    mdlLoad::SetProgramPaths(m_dir.path());
}

QString TempProgramFolder::path() const
{
    return m_dir.path() + QLatin1Char('/');
}

QString TempProgramFolder::filePath(const QString &relative) const
{
    return path() + relative;
}

void TempProgramFolder::writeAnsi(const QString &relative, const QString &text) const
{
    const QString target = filePath(relative);
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile file(target);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(AnsiCodec::encode(text));
}

QString TempProgramFolder::readAnsi(const QString &relative) const
{
    QFile file(filePath(relative));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return AnsiCodec::decode(file.readAll());
}
