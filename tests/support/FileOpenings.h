#pragma once

#include <QString>
#include <QStringList>

// The openings of the files in one folder, as the kernel reports them
// (inotify), from the watcher's making on. The kernel notes an opening as it
// happens, so what a routine opened is known as soon as it returns.
class FileOpenings
{
public:
    explicit FileOpenings(const QString &folder);
    ~FileOpenings();
    FileOpenings(const FileOpenings &) = delete;
    FileOpenings &operator=(const FileOpenings &) = delete;

    // Whether the folder is watched.
    bool isValid() const { return m_watch >= 0; }
    // The names of the files of the folder opened since the last call (or
    // since the making), once per opening, in order; the folder's own
    // openings are left out.
    QStringList takeNames();

private:
    int m_fd = -1;
    int m_watch = -1;
};
