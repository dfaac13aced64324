#include "platform/SystemDialogs.h"

#include <QDir>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

#include <utility>

namespace {

SystemDialogs::TestHook &testHook()
{
    static SystemDialogs::TestHook hook;
    return hook;
}

// The patterns of a file type as the dialog takes them.
QString dialogPatterns(const SystemDialogs::FileFilter &filter)
{
    QStringList patterns;
    for (const QString &part : filter.patterns.split(QLatin1Char(';'))) {
        const QString pattern = part.trimmed();
        if (!pattern.isEmpty())
            patterns << (pattern == QLatin1String("*.*") ? QStringLiteral("*") : pattern);
    }
    if (patterns.isEmpty())
        patterns << QStringLiteral("*");
    return patterns.join(QLatin1Char(' '));
}

QString filterText(const SystemDialogs::FileFilter &filter)
{
    const QString text = filter.text.trimmed();
    return text.isEmpty() ? dialogPatterns(filter) : text;
}

// A file type as the dialog takes it: "text (pattern pattern)".
QString nameFilter(const SystemDialogs::FileFilter &filter)
{
    return filterText(filter) + QStringLiteral(" (") + dialogPatterns(filter) + QLatin1Char(')');
}

// The position from 1 of the type the dialog reports chosen, which may come
// with or without its patterns; 0 when none matches.
int chosenFilterIndex(const QList<SystemDialogs::FileFilter> &filters, const QString &chosen)
{
    for (qsizetype i = 0; i < filters.size(); ++i) {
        if (chosen == nameFilter(filters[i]) || chosen.trimmed() == filterText(filters[i]))
            return int(i) + 1;
    }
    return 0;
}

// Qt's file dialog names folders through its own translation and writes
// sizes and dates by the process's locale, whatever the program's default
// locale is ("22 bytes" in an otherwise Russian dialog). These two give them
// the program's default locale instead, as its other texts are.
class LocaleIconProvider : public QFileIconProvider
{
public:
    QString type(const QFileInfo &info) const override
    {
        if (info.isDir() && !info.isRoot()) {
            const QString folder =
                QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
            if (!folder.isEmpty())
                return folder;
        }
        return QFileIconProvider::type(info);
    }
};

// A file's size in the program's locale: whole bytes as the program writes
// them elsewhere ("22 байт"; the locale's own word for them takes no plural
// forms), larger sizes in its units of 1024 ("1,46 кБ").
QString sizeText(qint64 bytes)
{
    if (bytes < 1024)
        return QString::number(bytes) + QStringLiteral(" байт");
    return QLocale().formattedDataSize(bytes, 2, QLocale::DataSizeTraditionalFormat);
}

// The columns of the dialog's file system model.
enum FileColumn { kNameColumn, kSizeColumn, kTypeColumn, kDateColumn };

class LocaleSizesAndDates : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (files == nullptr || role != Qt::DisplayRole)
            return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        // A folder shows no size.
        if (index.column() == kSizeColumn && !files->isDir(source))
            return sizeText(files->size(source));
        if (index.column() == kDateColumn)
            return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        return QIdentityProxyModel::data(index, role);
    }
};

// Qt's dialog gives its columns the widths of English texts ("128.88 GB",
// "12/29/99 02:02PM"), or those the user left them at last time, which the
// program's texts pass ("1023 байт", "13.12.2016 21:02", "Документ HTML").
// The size, type and date columns take the width of the texts they show, in
// whatever folder, and the name column the width that is left.
void fitColumnsToTheirTexts(QFileDialog &dialog)
{
    auto *list = dialog.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (list == nullptr)
        return;
    QHeaderView *header = list->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(kNameColumn, QHeaderView::Stretch);
    for (const int column : {kSizeColumn, kTypeColumn, kDateColumn})
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
}

SystemDialogs::Answer showDialog(QWidget *parent, const SystemDialogs::Request &request)
{
    using Kind = SystemDialogs::Request::Kind;
    if (testHook())
        return testHook()(request);

    QFileDialog dialog(parent, request.title, request.folder);
    LocaleIconProvider names;
    dialog.setIconProvider(&names);
    dialog.setProxyModel(new LocaleSizesAndDates(&dialog));
    fitColumnsToTheirTexts(dialog);
    QStringList filters;
    for (const SystemDialogs::FileFilter &filter : request.filters)
        filters << nameFilter(filter);
    switch (request.kind) {
    case Kind::Open:
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFiles);
        break;
    case Kind::Save:
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // The caller may complete the name before it writes: it asks about
        // the path it will write, not the dialog about the name as typed.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        break;
    case Kind::Folder:
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
        break;
    }
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(request.filterIndex - 1, filters.front()));
    }
    if (!request.name.isEmpty())
        dialog.selectFile(request.name);

    SystemDialogs::Answer answer;
    answer.filterIndex = request.filterIndex;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return answer;
    answer.accepted = true;
    answer.paths = dialog.selectedFiles();
    if (!filters.isEmpty())
        answer.filterIndex = chosenFilterIndex(request.filters, dialog.selectedNameFilter());
    return answer;
}

// The filter index a confirmed dialog gives back; kept when out of range.
void takeFilterIndex(const SystemDialogs::Answer &answer, qsizetype filterCount, int &filterIndex)
{
    if (answer.filterIndex >= 1 && answer.filterIndex <= filterCount)
        filterIndex = answer.filterIndex;
}

} // namespace

QStringList SystemDialogs::openFiles(QWidget *parent, const QString &title, const QString &folder,
                                     const QList<FileFilter> &filters, int &filterIndex)
{
    const Answer answer = showDialog(parent, {Request::Kind::Open, title, folder, QString(), filters, filterIndex});
    if (!answer.accepted)
        return {};
    takeFilterIndex(answer, filters.size(), filterIndex);
    return answer.paths;
}

QString SystemDialogs::saveFile(QWidget *parent, const QString &title, const QString &folder,
                                const QString &name, const QList<FileFilter> &filters, int &filterIndex)
{
    const Answer answer = showDialog(parent, {Request::Kind::Save, title, folder, name, filters, filterIndex});
    if (!answer.accepted || answer.paths.isEmpty())
        return {};
    takeFilterIndex(answer, filters.size(), filterIndex);
    return answer.paths.front();
}

QString SystemDialogs::chooseFolder(QWidget *parent, const QString &title)
{
    const Answer answer = showDialog(parent, {Request::Kind::Folder, title, QDir::homePath(), QString(), {}, 1});
    if (!answer.accepted || answer.paths.isEmpty() || answer.paths.front().isEmpty())
        return {};
    const QString folder = answer.paths.front();
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

void SystemDialogs::installTestHook(TestHook hook)
{
    testHook() = std::move(hook);
}

void SystemDialogs::removeTestHook()
{
    testHook() = nullptr;
}
