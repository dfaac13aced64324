#include "documents/HelpLinks.h"

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/SimpleTables.h"
#include "core/SystemDialogsAndShell.h"
#include "mainwindow/frmMain.h"

#include <QAction>
#include <QDir>

namespace {

// Entries from this one on come from help.txt and fill the submenu.
constexpr int kFirstFileLink = 5;

const QString kCompiledHelp = QStringLiteral("quillet.chm");
const QString kHelpStartPage = QStringLiteral("index.html");

bool IsAddress(const QString &target)
{
    for (const char *scheme : {"http:", "https:", "ftp:", "mailto:"}) {
        if (target.startsWith(QLatin1String(scheme)))
            return true;
    }
    return false;
}

// What the shell is given for entry n; "" when the table has no such link
// (entry 0 is none). An empty target names the folder itself.
QString HelpLinkTarget(int n)
{
    const ProgramPaths &paths = programPaths();
    const QVector<HelpLink> &links = programTables().HelpLinks;
    if (n < 1 || n >= links.size())
        return {};
    const QString &target = links[n].target;
    if (target == kCompiledHelp)
        return paths.folder_help + kHelpStartPage;
    if (IsAddress(target) || QDir::isAbsolutePath(target))
        return target;
    return (n == 1 ? paths.folder_program : paths.folder_help) + target;
}

} // namespace

namespace mdlFile {

void OpenHelpLink(int n)
{
    const QString target = HelpLinkTarget(n);
    if (!target.isEmpty())
        mdlLibrary::ShellOpen(target, QString(), true);
}

void RefreshHelpLinks()
{
    mdlLoad::LoadHelp(programPaths().file_help);
}

void FillHelpLinkMenu()
{
    frmMain *frame = mainWindow();
    if (!frame)
        return;
    MenuArray &items = *frame->mnuHelp_File;
    items.item(0)->setVisible(true);
    items.UnloadAbove0();
    const QVector<HelpLink> &links = programTables().HelpLinks;
    for (int i = kFirstFileLink; i < links.size(); ++i)
        items.Load(i - 4, links[i].caption);
    const bool hasFileLinks = links.size() > kFirstFileLink;
    items.item(0)->setVisible(!hasFileLinks);
    frame->mnuHelp_Files->setEnabled(hasFileLinks);
}

} // namespace mdlFile
