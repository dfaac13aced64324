#include "filebrowse/QuLibFSO.h"
#include "filebrowse/QuLibFSOInternal.h"

#include "platform/Shell.h"
#include "platform/ShellIcons.h"
#include "platform/SpecialFolders.h"

#include <QProcess>
#include <QRandomGenerator>

using namespace qulibfso;

namespace {

const QString computerKey = QStringLiteral("::{20D04FE0-3AEA-1069-A2D8-08002B30309D}");

QString verbOf(int udtType, const QString &strType)
{
    switch (udtType) {
    case 0:
    case 2: return QStringLiteral("open");
    case 3: return QStringLiteral("edit");
    default: return strType;
    }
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
    static const QString controlPanel =
        computerKey + QStringLiteral("/::{21EC2020-3AEA-1069-A2DD-08002B30309D}");
    switch (udtElementType) {
    case 1: return computerKey;
    case 2: return QStringLiteral("::{450D8FBA-AD25-11D0-98A8-0800361B1103}");
    case 3: return QStringLiteral("::{208D2C60-3AEA-1069-A2D7-08002B30309D}");
    case 4: return QStringLiteral("::{645FF040-5081-101B-9F08-00AA002F954E}");
    case 5: return controlPanel;
    case 6: return controlPanel + QStringLiteral("/::{2227A280-3AEA-1069-A2DE-08002B30309D}");
    case 7: return QStringLiteral("::{871C5380-42A0-1069-A2EA-08002B30309D}");
    default: return QString();
    }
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

// The desktop draws a selected icon itself, so the selected form is the plain one.
QPixmap QuLibFSO::GetElementIcon(const QString &strElementPath, int udtTypeBaseIcon, int udtTypePlusIcon) const
{
    const auto size = udtTypeBaseIcon == IconLarge ? ShellIcons::Size::Large : ShellIcons::Size::Small;
    if (strElementPath == computerKey)
        return ShellIcons::computer(size);
    return ShellIcons::forPath(absolute(strElementPath), size, udtTypePlusIcon == IconOpen);
}

QString QuLibFSO::GetElementShortName(const QString &strFullPath) const
{
    return !strFullPath.isEmpty() && QFileInfo::exists(absolute(strFullPath)) ? strFullPath : QString();
}

QString QuLibFSO::GetElementFullName(const QString &strShortPath) const
{
    return GetElementShortName(strShortPath);
}
