#pragma once

#include <QString>
#include <QTemporaryDir>

// A temporary copy of the built program folder, with ProgramPaths pointed at it.
// Tests write only here, never into the built program folder.
class TempProgramFolder
{
public:
    // `withContent` false lays out only the empty sub-folders.
    explicit TempProgramFolder(bool withContent = true);

    bool isValid() const { return m_dir.isValid(); }
    // The program folder, ending in "/".
    QString path() const;
    // A path inside the program folder.
    QString filePath(const QString &relative) const;
    // Writes `text` as ANSI (Windows-1251) bytes to a file of the program folder.
    void writeAnsi(const QString &relative, const QString &text) const;
    QString readAnsi(const QString &relative) const;

private:
    QTemporaryDir m_dir;
};
