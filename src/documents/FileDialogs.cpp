#include "documents/FileDialogs.h"

#include "projects/ProjectServices.h"

#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/PathRoutines.h"
#include "core/ProgramSettings.h"
#include "core/SystemDialogsAndShell.h"
#include "core/TextFiles.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageTables.h"
#include "documents/RecentFiles.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"

#include <algorithm>

namespace mdlFile {

namespace {

QString OpenTitle(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Открытие файла");
    case 2: return QStringLiteral("Открытие проекта");
    case 3: return QStringLiteral("Выбор файла");
    default: return {};
    }
}

QString SaveTitle(int kind)
{
    switch (kind) {
    case 1: return QStringLiteral("Сохранение файла");
    case 2: return QStringLiteral("Сохранение копии файла");
    case 3: return QStringLiteral("Сохранение проекта");
    case 4: return QStringLiteral("Сохранение копии проекта");
    case 5: return QStringLiteral("Создание проекта");
    default: return {};
    }
}

// The folder of a path up to its last separator; "" for an empty path.
QString FolderOf(const QString &path)
{
    return mdlLibrary::PathPart(path, 1, 1, 0, 0, 0);
}

// The selected position of one of the file panel's lists; 0 (its heading)
// when there is no main window or nothing is selected.
int ListPosition(ComboBox *frmMain::*list)
{
    const frmMain *main = mainWindow();
    const ComboBox *combo = main != nullptr ? main->*list : nullptr;
    return combo != nullptr ? std::max(0, combo->ListIndex()) : 0;
}

// The file panel shows the file type chosen in a dialog.
void ShowFileType(int position)
{
    frmMain *main = mainWindow();
    if (main != nullptr && main->cmbFilter != nullptr)
        main->cmbFilter->setListIndex(position);
}

// The record of the active document, or nullptr when there is none.
const DocumentRecord *ActiveRecord()
{
    const frmMain *main = mainWindow();
    const int active = main != nullptr ? main->document_active : 0;
    if (active < 1 || active > LastDocumentNumber())
        return nullptr;
    return &documentTable().document_records[active];
}

// The pattern text of one file type: "*.word" per extension word, joined by
// ";"; the word "*" stands for every file.
QString TypePatterns(const FileFilterEntry &type)
{
    QStringList patterns;
    for (qsizetype i = 1; i < type.extensions.size(); ++i) {
        const QString &word = type.extensions[i];
        patterns.append(word == QLatin1String("*") ? QStringLiteral("*.*")
                                                   : QStringLiteral("*.") + word);
    }
    return patterns.join(u';');
}

// The extension that chooses the type shown first in the system Save dialog.
QString SaveTypeExtension(int kind, const QString &proposed_path)
{
    ProgramSettings &settings = programSettings();
    switch (kind) {
    case 1:
    case 2: {
        const DocumentRecord *record = ActiveRecord();
        return record != nullptr ? mdlLibrary::GetFileExtension(record->file_name) : QString();
    }
    case 3:
    case 4:
        settings.path_save = FolderOf(proposed_path);
        return mdlLibrary::GetFileExtension(mdlProject::GetSelectedElementPath());
    default:
        return mdlLibrary::GetFileExtension(settings.name_newproject);
    }
}

void ShowSystemOpenDialog(const QString &initial_folder, const QString &title)
{
    FileDialogResults &r = fileDialogResults();
    int filterIndex = ListPosition(&frmMain::cmbFilter);
    mdlLibrary::DialogOpenFiles(initial_folder, title, GetFilterPatterns(), filterIndex,
                                r.open_files);
    ShowFileType(filterIndex);
}

// The system Save dialog; on confirming, the path gets the chosen type's
// default extension when its name has none, as in the own Save dialog, and
// the save folder is the folder the user chose. An existing file at the
// completed path is replaced only when the user agrees; otherwise the dialog
// comes back on that path.
void ShowSystemSaveDialog(const QString &proposed_name, const QString &title, int type)
{
    FileDialogResults &r = fileDialogResults();
    QString folder = r.save_folder;
    QString name = proposed_name;
    while (mdlLibrary::DialogSaveFile(folder, name, title, GetFilterPatterns(), type, r.save_path)) {
        const QString path = mdlLoad::GetFilterExtension(type, r.save_path);
        if (ConfirmOverwrite(mainWindow(), path)) {
            r.save_ok = true;
            r.save_path = path;
            r.save_folder = FolderOf(path);
            return;
        }
        folder = FolderOf(path);
        name = mdlLibrary::GetFileName(path);
    }
}

// Remembers the folder of the last opened file as the Open dialog's folder.
void RememberOpenFolder(const QString &path)
{
    ProgramSettings &settings = programSettings();
    settings.path_open = FolderOf(path);
    if (settings.path_os_equal)
        settings.path_save = settings.path_open;
}

void RememberSaveFolder(const QString &path)
{
    ProgramSettings &settings = programSettings();
    settings.path_save = FolderOf(path);
    if (settings.path_os_equal)
        settings.path_open = settings.path_save;
}

} // namespace

FileDialogResults &fileDialogResults()
{
    static FileDialogResults results;
    return results;
}

bool ShowOpenDialog(int kind, const QString &initial_folder)
{
    FileDialogResults &r = fileDialogResults();
    r.dialog_ok = false;
    r.open_code_file = ListPosition(&frmMain::cmbCode);
    r.open_code_view = ListPosition(&frmMain::cmbCode2);
    r.open_with_code = kind == 1;
    r.open_files = QStringList{QString()};
    r.open_names = QStringList{QString()};

    if (programSettings().dialogopen_standard)
        ShowSystemOpenDialog(initial_folder, OpenTitle(kind));
    else
        frmFileOpen::ShowModal(mainWindow(), OpenTitle(kind), r.open_with_code);

    if (r.open_files.size() > 1) {
        r.dialog_ok = true;
        RememberOpenFolder(r.open_files.last());
    }
    for (qsizetype i = 1; i < r.open_files.size(); ++i)
        r.open_names.append(mdlLibrary::GetFileName(r.open_files[i]));
    return r.dialog_ok;
}

bool ShowSaveDialog(int kind, const QString &proposed_path, const QString &proposed_name)
{
    if (kind < 1 || kind > 5)
        return false;
    FileDialogResults &r = fileDialogResults();
    r.save_ok = false;
    r.save_path = proposed_path;
    r.save_name = proposed_name;
    r.save_folder = FolderOf(proposed_path);
    const int type = GetFileTypeIndexByExt(SaveTypeExtension(kind, proposed_path));

    if (programSettings().dialogsave_standard)
        ShowSystemSaveDialog(proposed_name, SaveTitle(kind), type);
    else
        frmFileSave::ShowSave(kind, SaveTitle(kind), proposed_path, proposed_name);

    if (!r.save_path.isEmpty())
        RememberSaveFolder(r.save_path);
    if (!r.save_ok) {
        r.save_path.clear();
        r.save_folder.clear();
        r.save_name.clear();
        r.save_code_file = 0;
        return false;
    }
    r.save_name = mdlLibrary::GetFileName(r.save_path);
    AddRecentFile(r.save_path);
    return true;
}

bool ConfirmOverwrite(QWidget *parent, const QString &path)
{
    if (!mdlLibrary::FileExistsFSO(path))
        return true;
    MessageBox::Request request;
    request.title = QStringLiteral("Предупреждение");
    request.text = QStringLiteral("Файл ") + path + QStringLiteral(" уже существует.\r\n")
                   + QStringLiteral("Перезаписать файл?");
    request.buttons = MessageBox::Buttons::YesNo;
    request.icon = MessageBox::Icon::Question;
    request.defaultButton = MessageBox::Answer::No;
    return MessageBox::show(parent, request) == MessageBox::Answer::Yes;
}

QString GetFilterPatterns()
{
    QString filter;
    const QVector<FileFilterEntry> &types = programTables().FileFilters;
    for (qsizetype t = 1; t < types.size(); ++t)
        filter += types[t].name + QChar(u'\0') + TypePatterns(types[t]) + QChar(u'\0');
    return filter;
}

int GetFileTypeOfLanguage(int n)
{
    const QVector<LanguageCommon> &languages = languageTables().language_common;
    if (n < 0 || n >= languages.size())
        return 0;
    const QString &name = languages[n].SyntaxName;
    const QVector<FileFilterEntry> &types = programTables().FileFilters;
    int found = 0;
    for (qsizetype t = 1; t < types.size(); ++t) {
        if (types[t].syntax == name)
            found = static_cast<int>(t);
    }
    return std::max(0, found - 1);
}

void GetTypePatterns(QStringList &patterns, const ComboBox *list_control, int offset)
{
    if (list_control == nullptr) {
        patterns = QStringList{QStringLiteral("*")};
        return;
    }
    const int t = list_control->ListIndex() + offset - 2;
    const QVector<FileFilterEntry> &types = programTables().FileFilters;
    if (t < 1 || t >= types.size() || types[t].extensions.size() <= 1)
        return;
    patterns = types[t].extensions.mid(1);
}

} // namespace mdlFile
