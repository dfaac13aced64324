/*
 * Keeps the single set of program paths and turns relative paths into full ones. SetProgramPaths
 * derives each folder and data-file path from one root by plain text joining and looks at no disk
 * entry, so a path laid out here may name nothing. ResolveProgramPath reads the same shared
 * object, which is why the paths should be laid out before relative names are resolved.
 */
#include "core/ProgramPaths.h"

#include <QCoreApplication>
#include <QDir>

ProgramPaths &programPaths()
{
    static ProgramPaths paths;
    return paths;
}

namespace mdlLoad {

void SetProgramPaths(const QString &programFolder)
{
    ProgramPaths &p = programPaths();
    // Starts from empty members, so a second call with another folder leaves nothing of the first
    // layout behind.
    p = ProgramPaths{};
    // A relative folder is taken against the current directory here, once, so a later change of
    // that directory cannot move the paths.
    QString root = QDir::cleanPath(QDir(programFolder).absolutePath());
    // cleanPath drops a trailing slash except on a root: "/opt/app/" becomes "/opt/app" and gets
    // its slash back, while "/" must not become "//".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    p.folder_program = root;
    p.folder_tmp = root + QStringLiteral("tmp/");
    p.folder_services = root + QStringLiteral("services/");
    p.folder_help = root + QStringLiteral("help/");
    p.folder_templates = root + QStringLiteral("templates/");
    p.folder_scripts = root + QStringLiteral("scripts/");
    p.folder_syntaxes = root + QStringLiteral("syntaxes/");
    p.folder_superstructures = root + QStringLiteral("superstructures/");
    p.folder_buttons = root + QStringLiteral("buttons/");
    p.folder_icons = root + QStringLiteral("icons/");
    p.folder_images = p.folder_services;

    const QString &services = p.folder_services;
    const QString &tmp = p.folder_tmp;
    const QString &superstructures = p.folder_superstructures;
    p.file_settings = services + QStringLiteral("settings.ini");
    p.file_user = services + QStringLiteral("user.txt");
    p.file_codes = services + QStringLiteral("codes.txt");
    p.file_advices = services + QStringLiteral("advices.txt");
    p.file_advices_page = services + QStringLiteral("advices.html");
    p.tmp_advices_page = tmp + QStringLiteral("advices.html");
    p.file_waitauthor = services + QStringLiteral("waitauthor.html");
    p.tmp_waitauthor = tmp + QStringLiteral("waitauthor.html");
    p.file_testers = services + QStringLiteral("testers.txt");
    p.file_testers_full = services + QStringLiteral("testers_full.html");
    p.file_testers_group = services + QStringLiteral("testers_group.html");
    p.file_testers_man = services + QStringLiteral("testers_man.html");
    p.tmp_testers_page = tmp + QStringLiteral("testers.html");
    p.file_treecolors = superstructures + QStringLiteral("treecolors.txt");
    p.file_treeautotext = superstructures + QStringLiteral("treeautotext.txt");
    p.file_treescripts = superstructures + QStringLiteral("treescripts.txt");
    p.file_filtersfiles = superstructures + QStringLiteral("filtersfiles.txt");
    p.file_syntaxes = superstructures + QStringLiteral("syntaxes.txt");
    p.file_tabsbuttons = superstructures + QStringLiteral("tabsbuttons.txt");
    p.file_buttons = superstructures + QStringLiteral("buttons.txt");
    p.file_viewhttp = superstructures + QStringLiteral("viewhttp.txt");
    p.file_help = superstructures + QStringLiteral("help.txt");
    p.file_newfiles = superstructures + QStringLiteral("newfiles.txt");
    p.file_templates = superstructures + QStringLiteral("templates.txt");
}

} // namespace mdlLoad

namespace mdlLibrary {

// An empty path stays empty rather than turning into the program folder itself. A path already
// resolved is absolute and passes through unchanged, so resolving twice does no harm.
QString ResolveProgramPath(const QString &path)
{
    if (path.isEmpty() || QDir::isAbsolutePath(path))
        return path;
    QString base = programPaths().folder_program;
    // Before SetProgramPaths has run, the executable's folder stands in; applicationDirPath needs
    // an application object, and without one the relative path is returned as it came.
    if (base.isEmpty() && QCoreApplication::instance())
        base = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    return base.isEmpty() ? path : base + path;
}

} // namespace mdlLibrary
