#include "documents/FilePopupCaptions.h"

#include "mainwindow/frmMain.h"

#include <QAction>

namespace {

// PathType values of the clicked item.
constexpr int kDriveRoot = 2;
constexpr int kFolder = 3;
constexpr int kFile = 4;

// The text in double quotes for a menu caption; an "&" in a path is doubled so
// that it shows as itself instead of marking a shortcut letter.
QString Quoted(const QString &text)
{
    QString shown = text;
    shown.replace(QLatin1Char('&'), QLatin1String("&&"));
    return QLatin1Char('"') + shown + QLatin1Char('"');
}

struct PopupSubmenus
{
    bool file_sel = false;
    bool dir_sel = false;
    bool dir = false;
};

PopupSubmenus SubmenusFor(bool in_list, int kind)
{
    if (!in_list)
        return {false, false, kind == kDriveRoot || kind == kFolder};
    switch (kind) {
    case kFile:
        return {true, false, true};
    case kFolder:
        return {false, true, true};
    case kDriveRoot:
        return {false, true, false};
    default:
        return {false, false, true};
    }
}

} // namespace

namespace mdlFile {

void SetFilePopupCaptions(const QString &folder, const QString &item, bool in_list, int kind)
{
    frmMain *frame = mainWindow();
    if (!frame)
        return;
    frame->mnuPopupFiles_FileSel->setText(QStringLiteral("Выбранный файл ") + Quoted(item));
    frame->mnuPopupFiles_DirSel->setText(QStringLiteral("Выбранный каталог ") + Quoted(item));
    frame->mnuPopupFiles_Dir->setText(QStringLiteral("Текущий каталог ") + Quoted(folder));
    frame->mnuPopupFiles_RefreshList->setVisible(in_list);
    frame->mnuPopupFiles_RefreshDir->setVisible(!in_list);

    const PopupSubmenus shown = SubmenusFor(in_list, kind);
    frame->mnuPopupFiles_FileSel->setVisible(shown.file_sel);
    frame->mnuPopupFiles_DirSel->setVisible(shown.dir_sel);
    frame->mnuPopupFiles_Dir->setVisible(shown.dir);
    frame->mnuPopupFiles_Line1->setVisible(shown.file_sel || shown.dir_sel || shown.dir);

    frame->PopupMenu(frame->mnuPopupFiles);
}

} // namespace mdlFile
