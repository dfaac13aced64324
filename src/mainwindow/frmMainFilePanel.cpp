// frmMain: the file panel. The combo, the folder tree, the file list and
// path_open stay on one folder: each control's folder-change events push the
// path into the others, whose Path setters ignore the path they already show.

#include "mainwindow/frmMain.h"

#include "core/CombosAndFilters.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "documents/DocumentOpen.h"
#include "documents/FileDialogs.h"
#include "documents/FilePopupCaptions.h"
#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "projects/ProjectServices.h"

#include <cmath>

namespace {

// The folder part of a path, up to and including its last separator.
QString folderOf(const QString &path)
{
    return mdlLibrary::PathPart(path, 1, 1, 0, 0, 0);
}

// The leading number of a setting's text, as Val reads it (sign, digits and
// a decimal part); 0 without one. A number too long for any type reads as
// infinite rather than wrapping round to a small one.
double leadingNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    qsizetype end = 0;
    if (end < trimmed.size() && (trimmed[end] == QLatin1Char('-') || trimmed[end] == QLatin1Char('+')))
        ++end;
    while (end < trimmed.size() && trimmed[end].isDigit())
        ++end;
    if (end < trimmed.size() && trimmed[end] == QLatin1Char('.')) {
        ++end;
        while (end < trimmed.size() && trimmed[end].isDigit())
            ++end;
    }
    bool ok = false;
    const double value = trimmed.left(end).toDouble(&ok);
    return ok ? value : 0.0;
}

// The heading (position 0) selects the remembered entry again; an entry is
// remembered as its number minus 1. A remembered value that is negative or
// past the end of the list leaves the combo where it is. Answers whether an
// entry was chosen.
bool rememberChoice(ComboBox &combo, QString &setting)
{
    if (combo.ListIndex() == 0) {
        const double remembered = leadingNumber(setting);
        if (remembered >= 0 && remembered + 1 < double(combo.ListCount()))
            combo.setListIndex(int(std::nearbyint(remembered + 1)));
        return false;
    }
    if (combo.ListIndex() < 0)
        return false;
    setting = QString::number(combo.ListIndex() - 1);
    return true;
}

} // namespace

// ---- Keeping the panel on one folder ------------------------------------------------

void frmMain::cmbDrive_ItemClick(const QString &path, int)
{
    cmbDrive->setPath(path);
    trvDir->setPath(path);
    lstDirFiles->setPath(path);
}

void frmMain::cmbDrive_ItemGoto(const QString &path, int)
{
    trvDir->setPath(path);
    lstDirFiles->setPath(path);
}

void frmMain::trvDir_ItemClick(const QString &path, int)
{
    trvDir->setPath(path);
    lstDirFiles->setPath(path);
    cmbDrive->setPath(path);
    programSettings().path_open = path;
}

void frmMain::trvDir_ItemGoto(const QString &path, int type)
{
    trvDir_ItemClick(path, type);
}

void frmMain::lstDirFiles_ItemGoto(const QString &path, int)
{
    lstDirFiles->setPath(path);
    trvDir->setPath(path);
    cmbDrive->setPath(path);
    programSettings().path_open = folderOf(path);
    lstDirFiles->setTypeView(2);
}

void frmMain::lstDirFiles_ItemDblClick(const QString &path, int type)
{
    if (type == 4) {
        mdlFile::OpenFileByPath(path, cmbCode->ListIndex(), cmbCode2->ListIndex());
        return;
    }
    lstDirFiles->setPath(path);
    trvDir->setPath(path);
    cmbDrive->setPath(path);
    programSettings().path_open = folderOf(path);
}

void frmMain::tlbPathUp_ButtonClick(const QString &Key)
{
    if (Key != QLatin1String("updir"))
        return;
    const QString current = cmbDrive->Path();
    // A folder goes to its parent; a drive root to the computer level.
    const bool folder = QuFSOFolders::GetPathType(current) == 3;
    cmbDrive->setPath(folder ? mdlLibrary::PathPart(current, 1, 1, 1, 2, 1) : QString());
    trvDir->setPath(cmbDrive->Path());
    lstDirFiles->setPath(cmbDrive->Path());
}

// ---- Code pages and file type ---------------------------------------------------------

void frmMain::cmbCode_Click()
{
    rememberChoice(*cmbCode, programSettings().code1_main);
}

void frmMain::cmbCode2_Click()
{
    rememberChoice(*cmbCode2, programSettings().code2_main);
}

void frmMain::cmbFilter_Click()
{
    const int index = cmbFilter->ListIndex();
    if (index > 0)
        lstDirFiles->setPattern(mdlLoad::GetFilterPattern(index - 1));
    rememberChoice(*cmbFilter, programSettings().filter_main);
}

// ---- The popup menu ----------------------------------------------------------------

void frmMain::trvDir_ItemRightClick(const QString &path, int type)
{
    mdlFile::SetFilePopupCaptions(path, QString(), false, type);
}

void frmMain::lstDirFiles_ItemRightClick(const QString &path, int type)
{
    mdlFile::SetFilePopupCaptions(lstDirFiles->Path(), path, true, type);
}

namespace {

QString selectedItemPath(const QuFSOList &list)
{
    return list.Path() + list.Selected();
}

QStringList filterExtensions(const ComboBox *filter)
{
    QStringList extensions;
    mdlFile::GetTypePatterns(extensions, filter, 2);
    return extensions;
}

} // namespace

void frmMain::mnuPopupFiles_FileSel_Open_Click()
{
    mdlFile::OpenFileByPath(selectedItemPath(*lstDirFiles), cmbCode->ListIndex(), cmbCode2->ListIndex());
    if (programSettings().auto_addfile)
        mnuPopupFiles_FileSel_Add_Click();
}

void frmMain::mnuPopupFiles_FileSel_Add_Click()
{
    mdlProject::RecAddPath(selectedItemPath(*lstDirFiles));
}

void frmMain::mnuPopupFiles_FileSel_OpenAdd_Click()
{
    mnuPopupFiles_FileSel_Open_Click();
    if (!programSettings().auto_addfile)
        mnuPopupFiles_FileSel_Add_Click();
}

void frmMain::mnuPopupFiles_DirSel_OpenFiles_Click()
{
    const QStringList extensions = filterExtensions(cmbFilter);
    mdlFile::OpenFileList(mdlLibrary::PathConvert(selectedItemPath(*lstDirFiles), 1, 3, 0), extensions,
                          cmbCode->ListIndex(), cmbCode2->ListIndex());
    if (programSettings().auto_addfile)
        mnuPopupFiles_DirSel_AddFiles_Click();
}

void frmMain::mnuPopupFiles_DirSel_AddDir_Click()
{
    mdlProject::RecAddPath(mdlLibrary::PathConvert(selectedItemPath(*lstDirFiles), 1, 3, 0));
}

void frmMain::mnuPopupFiles_DirSel_AddFiles_Click()
{
    mdlProject::RecAddFiles(mdlLibrary::PathConvert(selectedItemPath(*lstDirFiles), 1, 3, 0),
                            filterExtensions(cmbFilter));
}

void frmMain::mnuPopupFiles_DirSel_OpenAddFiles_Click()
{
    mnuPopupFiles_DirSel_OpenFiles_Click();
    if (!programSettings().auto_addfile)
        mnuPopupFiles_DirSel_AddFiles_Click();
}

void frmMain::mnuPopupFiles_Dir_OpenFiles_Click()
{
    const QStringList extensions = filterExtensions(cmbFilter);
    mdlFile::OpenFileList(lstDirFiles->Path(), extensions, cmbCode->ListIndex(), cmbCode2->ListIndex());
    if (programSettings().auto_addfile)
        mnuPopupFiles_Dir_AddFiles_Click();
}

void frmMain::mnuPopupFiles_Dir_AddDir_Click()
{
    mdlProject::RecAddPath(mdlLibrary::PathConvert(lstDirFiles->Path(), 1, 3, 0));
}

void frmMain::mnuPopupFiles_Dir_AddFiles_Click()
{
    mdlProject::RecAddFiles(mdlLibrary::PathConvert(lstDirFiles->Path(), 1, 3, 0),
                            filterExtensions(cmbFilter));
}

void frmMain::mnuPopupFiles_Dir_OpenAddFiles_Click()
{
    mnuPopupFiles_Dir_OpenFiles_Click();
    if (!programSettings().auto_addfile)
        mnuPopupFiles_Dir_AddFiles_Click();
}

void frmMain::mnuPopupFiles_RefreshDir_Click()
{
    trvDir->Refresh();
}

void frmMain::mnuPopupFiles_RefreshList_Click()
{
    lstDirFiles->Refresh();
}
