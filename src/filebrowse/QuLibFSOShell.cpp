#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "platform/FileTypes.h"
#include "platform/Shell.h"
#include "platform/ShellIcons.h"
#include "platform/SpecialFolders.h"

#include <QList>
#include <QProcess>
#include <QRandomGenerator>

#include <algorithm>

using namespace qulibfso;

namespace {

const QString computerKey = QStringLiteral("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");
const QString controlPanelKey =
    computerKey + QStringLiteral("/::{21EC2020-3AEA-1069-A2DD-08002B30309D}");

// The virtual folders by their key, in the order of ElementVirtualPath's kinds.
struct VirtualFolder
{
    QString key;
    ShellIcons::Place place;
};

const QList<VirtualFolder> &virtualFolders()
{
    static const QList<VirtualFolder> folders = {
        {computerKey, ShellIcons::Place::Computer},
        {QStringLiteral("::{450D8FBA-AD25-11D0-98A8-0800361B1103}"), ShellIcons::Place::Documents},
        {QStringLiteral("::{208D2C60-3AEA-1069-A2D7-08002B30309D}"), ShellIcons::Place::Network},
        {QStringLiteral("::{645FF040-5081-101B-9F08-00AA002F954E}"), ShellIcons::Place::RecycleBin},
        {controlPanelKey, ShellIcons::Place::ControlPanel},
        {controlPanelKey + QStringLiteral("/::{2227A280-3AEA-1069-A2DE-08002B30309D}"),
         ShellIcons::Place::Printers},
        {QStringLiteral("::{871C5380-42A0-1069-A2EA-08002B30309D}"), ShellIcons::Place::Internet},
    };
    return folders;
}

QString verbOf(int udtType, const QString &strType)
{
    switch (udtType) {
    case 0:
    case 2: return QStringLiteral("open");
    case 3: return QStringLiteral("edit");
    default: return strType;
    }
}

ShellIcons::Size iconSize(int udtTypeBaseIcon)
{
    return udtTypeBaseIcon == QuLibFSO::IconLarge ? ShellIcons::Size::Large : ShellIcons::Size::Small;
}

QPixmap inForm(const QPixmap &icon, int udtTypePlusIcon)
{
    return udtTypePlusIcon == QuLibFSO::IconSelected ? ShellIcons::selected(icon) : icon;
}

} // namespace

QString QuLibFSO::GetTemparyFileName(bool boolExtExist, bool boolRadExist) const
{
    QString name = QStringLiteral("%1").arg(QRandomGenerator::global()->bounded(0x100000), 5, 16,
                                           QLatin1Char('0')).toUpper();
    if (boolRadExist)
        name.prepend(QStringLiteral("rad"));
    if (boolExtExist)
        name.append(QStringLiteral(".tmp"));
    return name;
}

// The desktop knows "open" and, for documents, has no separate editor, so
// "edit" opens as well. A program given with arguments is started with them,
// each argument kept whole; no command line is ever run.
void QuLibFSO::ElementExecute(const QString &strPath, const QString &strAttribute, int lngHwnd,
                              int udtType, const QString &strType) const
{
    Q_UNUSED(lngHwnd);
    const QString verb = verbOf(udtType, strType);
    if (verb != QLatin1String("open") && verb != QLatin1String("edit"))
        return;
    const QString path = absolute(strPath);
    if (!strAttribute.isEmpty() && Shell::isProgram(path))
        Shell::start(path, QProcess::splitCommand(strAttribute));
    else
        Shell::open(path);
}

QString QuLibFSO::ElementVirtualPath(int udtElementType) const
{
    const QList<VirtualFolder> &folders = virtualFolders();
    if (udtElementType < 1 || udtElementType > folders.size())
        return QString();
    return folders.at(udtElementType - 1).key;
}

QString QuLibFSO::ElementSpecFolder(int udtType) const
{
    return SpecialFolders::path(udtType);
}

ElementInfoSizeIcons QuLibFSO::ElementObjInfoSizeIcons(const QString &strElementPath, int udtTypePlusIcon) const
{
    ElementInfoSizeIcons icons;
    icons.ElementInfoIconLarge = GetElementIcon(strElementPath, IconLarge, udtTypePlusIcon);
    icons.ElementInfoIconSmall = GetElementIcon(strElementPath, IconSmall, udtTypePlusIcon);
    return icons;
}

ElementInfoTypeIcons QuLibFSO::ElementObjInfoTypeIcons(const QString &strElementPath, int udtTypeBaseIcon) const
{
    ElementInfoTypeIcons icons;
    icons.ElementInfoIconStandart = GetElementIcon(strElementPath, udtTypeBaseIcon, IconPlain);
    icons.ElementInfoIconSelected = GetElementIcon(strElementPath, udtTypeBaseIcon, IconSelected);
    icons.ElementInfoIconOpen = GetElementIcon(strElementPath, udtTypeBaseIcon, IconOpen);
    return icons;
}

// A virtual folder's key gets the icon of its place; any other path that of
// the entry it names, a folder's closing "/" aside (so that a link to a
// folder shows as one). A path that is neither such a key nor on the disk
// gets an empty picture.
QPixmap QuLibFSO::GetElementIcon(const QString &strElementPath, int udtTypeBaseIcon, int udtTypePlusIcon) const
{
    const QList<VirtualFolder> &folders = virtualFolders();
    const auto folder = std::find_if(folders.begin(), folders.end(), [&](const VirtualFolder &f) {
        return f.key == strElementPath;
    });
    if (folder == folders.end()) {
        if (strElementPath.isEmpty())
            return QPixmap();
        return GetElementIcon(FileTypes::TypedEntry(GetElementInfo(strElementPath)), udtTypeBaseIcon,
                              udtTypePlusIcon);
    }
    return inForm(ShellIcons::place(folder->place, iconSize(udtTypeBaseIcon)), udtTypePlusIcon);
}

QPixmap QuLibFSO::GetElementIcon(const FileTypes::TypedEntry &element, int udtTypeBaseIcon,
                                 int udtTypePlusIcon) const
{
    // The kind first: that one look at the entry tells whether it exists too.
    if (!element.info().isDir() && !element.info().exists())
        return QPixmap();
    return inForm(ShellIcons::forEntry(element, iconSize(udtTypeBaseIcon), udtTypePlusIcon == IconOpen),
                  udtTypePlusIcon);
}

QString QuLibFSO::GetElementShortName(const QString &strFullPath) const
{
    return !strFullPath.isEmpty() && QFileInfo::exists(absolute(strFullPath)) ? strFullPath : QString();
}

QString QuLibFSO::GetElementFullName(const QString &strShortPath) const
{
    return GetElementShortName(strShortPath);
}
