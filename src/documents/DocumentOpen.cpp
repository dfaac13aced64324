#include "documents/DocumentOpen.h"

#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/PathRoutines.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/SystemDialogsAndShell.h"
#include "core/TextFiles.h"
#include "core/UnloadForm.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageTables.h"
#include "documents/PreviewFiles.h"
#include "documents/RecentFiles.h"
#include "documents/Recoding.h"
#include "documents/frmContent.h"
#include "filebrowse/frmFileNew.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include <QMdiArea>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

void ShowReadError(const QString &text)
{
    MessageBox::show(mainWindow(), {text, QStringLiteral("Ошибка чтения"), MessageBox::Buttons::Ok,
                                    MessageBox::Icon::Critical, MessageBox::Answer::Ok});
}

// A code-page number of the table, or 1 for one that is none.
int CorrectCodePage(int code)
{
    return code >= 1 && code < programTables().CodePages.size() ? code : 1;
}

// The whitespace display of a document in language `syntax`: the setting
// view_space, or, unless view_space_reg keeps it, the language's own flag.
bool ViewSpaceOf(int syntax)
{
    const ProgramSettings &settings = programSettings();
    if (settings.view_space_reg)
        return settings.view_space;
    const QVector<LanguageCommon> &common = languageTables().language_common;
    return syntax >= 0 && syntax < common.size() ? common.at(syntax).SpaceTabView
                                                  : settings.view_space;
}

// Appends a document with `record` and shows its window as the active
// document, with its window-list item and tab. Answers its number. The
// editor is styled for language `syntax` before it is shown, so that it loads
// its fonts once; FinishDocument applies the rest of the language.
int ShowNewWindow(const DocumentRecord &record, int syntax)
{
    const int n = mdlFile::AppendDocument();
    documentTable().document_records[n] = record;
    // Made inside the document area, the window has the frame's picture from
    // the start: as a window of its own it would first get the toolkit's.
    frmMain *frame = mainWindow();
    auto *window = new frmContent(frame && frame->mdiArea ? frame->mdiArea->viewport() : nullptr);
    mdlLanguage::ApplyLanguageStyles(window->txtContent, syntax);
    documentTable().documents[n] = window;
    window->SetTag(QString::number(n));
    window->Load();
    mdlFile::AddWindowMenuItem();
    window->show();
    window->SetFocusForm();
    window->SetCaption(record.file_name);
    return n;
}

// After the text is in the editor of document n: applies language `syntax`
// and its whitespace display, and writes the preview copy `preview` (the
// editor's text as bytes) under `preview_name`.
void FinishDocument(int n, int syntax, int state, const QByteArray &preview,
                    const QString &preview_name)
{
    frmContent *window = documentTable().documents[n];
    mdlLanguage::SetLanguage(window->txtContent, syntax, QString(), true);
    // Putting the text in counts as a change to the editor; the document is
    // unchanged all the same.
    DocumentRecord &record = documentTable().document_records[n];
    record.state = state;
    record.syntax = syntax;
    mdlFile::SetDocumentTabImage(n);
    record.view_space = ViewSpaceOf(syntax);
    window->ViewSpaceChange(record.view_space);
    const QString path = mdlFile::PreviewFilePath(n, preview_name);
    mdlLibrary::FileWriteScratch(path, preview);
    window->filetmp_path = path;
}

// The two passes over FileFilters: the index of the type of the extension.
int FileTypeIndex(const QString &extension)
{
    const QVector<FileFilterEntry> &types = programTables().FileFilters;
    for (int t = 1; t < types.size(); ++t) {
        const QStringList &words = types.at(t).extensions;
        for (qsizetype w = 1; w < words.size(); ++w) {
            if (words.at(w).compare(extension, Qt::CaseInsensitive) == 0)
                return t;
        }
    }
    for (int t = 1; t < types.size(); ++t) {
        const QStringList &words = types.at(t).extensions;
        if (words.size() == 2 && words.at(1) == QLatin1String("*"))
            return t;
    }
    return 0;
}

} // namespace

namespace mdlFile {

void CreateDocumentWindow(const QString &base_name, const QString &extension,
                          const QString &language, const QString &text, bool closeNewDialog,
                          bool numbered)
{
    if (closeNewDialog)
        mdlLibrary::UnloadForm(fileNewDialog());
    DocumentRecord record;
    record.file_name = base_name;
    if (numbered) {
        // The number the document is about to get.
        record.file_name += QString::number(LastDocumentNumber() + 1) + QLatin1Char('.') + extension;
    }
    record.code_file = 1;
    record.code_view = 1;
    record.view_space = programSettings().view_space;
    record.state = 0;
    const int syntax = mdlLanguage::FindLanguage(language);
    const int n = ShowNewWindow(record, syntax);
    documentTable().documents[n]->txtContent->setText(text);
    FinishDocument(n, syntax, 0, QByteArray(), base_name);
}

void NewDocument(const QString &base_name, const QString &extension, const QString &language,
                 bool closeNewDialog)
{
    CreateDocumentWindow(base_name, extension, language, QString(), closeNewDialog, true);
}

void NewDocumentFromTemplate(const QString &base_name, const QString &extension,
                             const QString &language, const QString &template_file,
                             bool closeNewDialog)
{
    QString text;
    if (!mdlLibrary::FileReadText(programPaths().folder_templates + template_file, text)) {
        ShowReadError(QStringLiteral("К сожалению, требуемый шаблон не найден.") + kCrLf
                      + QStringLiteral("Проверьте настройки шаблонов."));
        return;
    }
    CreateDocumentWindow(base_name, extension, language, text, closeNewDialog, true);
}

bool OpenFileWindow(const QString &path, const QString &name, int code_file, int code_view)
{
    AddRecentFile(path);
    code_file = CorrectCodePage(code_file);
    code_view = CorrectCodePage(code_view);
    // The file's bytes stay bytes up to the editor: converted in place, put
    // in as UTF-8 a piece at a time, and written as they are for the preview.
    QByteArray bytes;
    if (!mdlLibrary::FileReadBytes(path, bytes)) {
        ShowReadError(mdlLoad::ShowOpenError(name));
        return false;
    }
    if (code_file != 1 || code_view != 1)
        RecodeBytes(bytes, code_file, code_view);

    DocumentRecord record;
    record.file_name = name;
    record.file_path = path;
    record.code_file = code_file;
    record.code_view = code_view;
    record.view_space = programSettings().view_space;
    record.state = 2;
    const int syntax =
        mdlLanguage::FindLanguage(GetFileTypeByExt(mdlLibrary::GetFileExtension(name)));
    const int n = ShowNewWindow(record, syntax);
    documentTable().documents[n]->txtContent->setAnsiText(bytes);
    // The bytes are the editor's text, so the preview copy needs no reading back.
    FinishDocument(n, syntax, 2, bytes, name);
    return true;
}

bool OpenFileByPath(const QString &path, int code_file, int code_view)
{
    const QString name = mdlLibrary::GetFileName(path);
    if (const int n = FindDocumentByPath(path); n >= 1) {
        AddRecentFile(path);
        if (frmContent *window = documentTable().documents.value(n))
            window->SetFocusForm();
        return false;
    }
    if (!mdlLibrary::FileCanOpen(path)) {
        ShowReadError(mdlLoad::ShowOpenError(name));
        return false;
    }
    return OpenFileWindow(path, name, code_file, code_view);
}

void OpenFileList(const QString &folder, const QStringList &extensions, int code_file,
                  int code_view)
{
    frmMain *frame = mainWindow();
    if (!frame)
        return;
    const QString directory = mdlLibrary::PathConvert(folder, 1, 3, 0);
    QStringList names;
    QStringList patterns = extensions;
    mdlLibrary::FileListByPattern(directory, names, patterns, *frame->lstVBFile);
    QStringList opened{QString()};
    for (qsizetype i = 1; i < names.size(); ++i) {
        const QString path = directory + names.at(i);
        if (OpenFileByPath(path, code_file, code_view))
            opened.append(path);
    }
    ShowOpenedFilesReport(opened, false);
}

void ShowOpenedFilesReport(const QStringList &paths, bool created)
{
    QString message = created ? QStringLiteral("Были созданы следующие документы:")
                              : QStringLiteral("Были открыты следующие файлы:");
    int count = 0;
    for (const QString &path : paths) {
        if (path.isEmpty())
            continue;
        ++count;
        message += kCrLf + path;
    }
    if (count > 1) {
        MessageBox::show(mainWindow(),
                         {message, QStringLiteral("Открытие файлов"), MessageBox::Buttons::Ok,
                          MessageBox::Icon::Information, MessageBox::Answer::Ok});
    }
    const frmMain *frame = mainWindow();
    if (!frame || !IsOpenDocument(frame->document_active))
        return;
    if (frmContent *window = documentTable().documents.value(frame->document_active))
        window->SetFocusForm();
}

int GetFileTypeIndexByExt(const QString &extension)
{
    return FileTypeIndex(extension);
}

QString GetFileTypeByExt(const QString &extension)
{
    const int t = FileTypeIndex(extension);
    return t > 0 ? programTables().FileFilters.at(t).syntax : QString();
}

} // namespace mdlFile
