/*
 * Keeps the names of a folder's files that match a semicolon-separated list of wildcard patterns.
 * Changing the folder or the pattern rebuilds the list at once. Reading by index uses the last
 * rebuild, so later changes on disk show only after another Refresh.
 */
#include "controls/FileListBox.h"

#include "platform/FolderNames.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

FileListBox::FileListBox(QWidget *parent)
    : QWidget(parent)
{
    hide();
}

void FileListBox::setPath(const QString &folder)
{
    m_path = folder;
    Refresh();
}

void FileListBox::setPattern(const QString &pattern)
{
    m_pattern = pattern;
    Refresh();
}

QString FileListBox::List(int index) const
{
    return m_names.value(index);
}

void FileListBox::Refresh()
{
    // Cleared before the checks, so an empty or missing folder leaves no old names behind.
    m_names.clear();
    if (m_path.isEmpty())
        return;
    QDir dir(m_path);
    if (!dir.exists())
        return;
    QList<QRegularExpression> patterns;
    bool all = false;
    for (const QString &part : m_pattern.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString p = part.trimmed();
        // As a wildcard "*.*" would demand a dot and miss a name such as README, so it skips
        // matching altogether.
        if (p == QLatin1String("*.*") || p == QLatin1String("*")) {
            all = true;
            break;
        }
        patterns.append(QRegularExpression(QRegularExpression::wildcardToRegularExpression(p),
                                           QRegularExpression::CaseInsensitiveOption));
    }
    const QStringList entries = FolderNames::visibleFiles(m_path);
    for (const QString &name : entries) {
        bool match = all;
        for (const QRegularExpression &re : patterns) {
            if (re.match(name).hasMatch()) {
                match = true;
                break;
            }
        }
        if (match)
            m_names.append(name);
    }
}
