#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// The system's Open, Save and folder dialogs.
class SystemDialogs
{
public:
    // One entry of a dialog's file-type list: the text shown and its name
    // patterns separated by ";" ("*.htm;*.html"). Patterns match without
    // regard to letter case, and "*.*" matches every file.
    struct FileFilter
    {
        QString text;
        QString patterns;
    };

    // What a dialog was asked to show. `filterIndex` counts from 1.
    struct Request
    {
        enum class Kind { Open, Save, Folder };
        Kind kind = Kind::Open;
        QString title;
        QString folder;
        QString name;
        QList<FileFilter> filters;
        int filterIndex = 1;
    };
    // What the user chose; `paths` and `filterIndex` count only when accepted.
    struct Answer
    {
        bool accepted = false;
        QStringList paths;
        int filterIndex = 1;
    };

    // The Open dialog, several files at once: the chosen full paths, none when
    // cancelled. `filterIndex` (from 1) chooses the file type shown first and
    // takes the chosen one when the dialog is confirmed.
    static QStringList openFiles(QWidget *parent, const QString &title, const QString &folder,
                                 const QList<FileFilter> &filters, int &filterIndex);
    // The Save dialog, proposing `name` in `folder`. It does not ask about an
    // existing file: the caller asks about the path it will write. The chosen
    // full path, "" when cancelled.
    static QString saveFile(QWidget *parent, const QString &title, const QString &folder,
                            const QString &name, const QList<FileFilter> &filters, int &filterIndex);
    // The folder picker, starting at the home folder: the chosen folder
    // ending in "/", "" when cancelled.
    static QString chooseFolder(QWidget *parent, const QString &title);

    // Test hook: while installed, no dialog is shown; the hook answers.
    using TestHook = std::function<Answer(const Request &)>;
    static void installTestHook(TestHook hook);
    static void removeTestHook();
};
