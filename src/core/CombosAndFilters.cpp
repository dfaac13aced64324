/*
 * Brings the loaded tables to the windows: names for the combos, patterns and extensions for file
 * names, and also the tab pictures and the text of the open error. The table loops start at 1
 * because entry 0 holds no record. GetFilterPattern counts from 0 like the combo items, while
 * GetFilterExtension takes the table's own entry number, so the two arguments differ by one for
 * the same file type.
 */
#include "core/CombosAndFilters.h"

#include "core/DataTables.h"
#include "core/PathRoutines.h"
#include "core/ProgramPaths.h"
#include "core/TextFiles.h"
#include "documents/DocumentTabImages.h"
#include "controls/ComboBox.h"
#include "mainwindow/frmMain.h"

namespace {

const QString kEveryFile = QStringLiteral("*.*");

// Adds the picture file of the services folder at the end of the list and
// answers its index, 0 when it is missing or does not load as a picture.
int addTabImage(ImageList &list, const QString &name)
{
    const QString file = programPaths().folder_images + name;
    if (!mdlLibrary::FileExistsFSO(file))
        return 0;
    const int before = list.count();
    list.add(file);
    // The list's growth by exactly one tells that the picture was added; the new count is then its
    // 1-based index.
    return list.count() == before + 1 ? list.count() : 0;
}

} // namespace

namespace mdlLoad {

void LoadTabImages()
{
    DocumentTabImages &images = documentTabImages();
    // Resetting first means that a call without a main window leaves no indexes from an earlier
    // load.
    images = DocumentTabImages{};
    frmMain *frame = mainWindow();
    if (!frame)
        return;
    images.tabimage_new = addTabImage(frame->imgFiles, QStringLiteral("new.gif"));
    images.tabimage_newchange = addTabImage(frame->imgFiles, QStringLiteral("newchange.gif"));
    images.tabimage_open = addTabImage(frame->imgFiles, QStringLiteral("open.gif"));
    images.tabimage_openchange = addTabImage(frame->imgFiles, QStringLiteral("openchange.gif"));
}

void FillComboCodes(ComboBox &combo, const QString &prefix)
{
    combo.Clear();
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    for (qsizetype i = 1; i < pages.size(); ++i)
        combo.AddItem(prefix + pages.at(i).name);
}

void FillComboFilters(ComboBox &combo, const QString &prefix)
{
    combo.Clear();
    const QVector<FileFilterEntry> &filters = programTables().FileFilters;
    for (qsizetype i = 1; i < filters.size(); ++i)
        combo.AddItem(prefix + filters.at(i).name);
}

QString GetFilterPattern(int n)
{
    const QVector<FileFilterEntry> &filters = programTables().FileFilters;
    // Widening before the addition keeps the largest int from overflowing; n = -1 gives entry 0
    // and is refused below.
    const qsizetype entry = qsizetype(n) + 1;
    if (entry < 1 || entry >= filters.size())
        return kEveryFile;
    QString list;
    const QStringList &extensions = filters.at(entry).extensions;
    for (qsizetype j = 1; j < extensions.size(); ++j)
        list += QStringLiteral("*.") + extensions.at(j) + QLatin1Char(';');
    // The shortest useful list is one single-letter extension, "*.c;", with 4 characters; an empty
    // extension alone gives "*.;" and falls back to every file.
    if (list.size() < 4)
        return kEveryFile;
    // Drops the semicolon left after the last pattern.
    list.chop(1);
    return list;
}

QString GetFilterExtension(int entry, const QString &path)
{
    const QVector<FileFilterEntry> &filters = programTables().FileFilters;
    // Any dot in the file name counts as an extension, so "notes." stays as it is.
    if (mdlLibrary::GetFileName(path).contains(QLatin1Char('.')) || entry < 1
        || entry >= filters.size())
        return path;
    const QString &extension = filters.at(entry).default_ext;
    return extension.isEmpty() ? path : path + QLatin1Char('.') + extension;
}

QString ShowOpenError(const QString &path)
{
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("Не удается открыть файл:") + crlf + path + crlf
           + QStringLiteral("Возможно файл не существует") + crlf
           + QStringLiteral("или не является текстовым.");
}

} // namespace mdlLoad
