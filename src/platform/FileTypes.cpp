#include "platform/FileTypes.h"

#include <QMimeDatabase>

namespace {

// Stands in for a file's content when the database is asked by the file's
// name: it notes whether the database looks at it, which it does only where
// the name alone does not decide the type, and gives it nothing.
class ContentProbe : public QIODevice
{
public:
    bool lookedAt() const { return m_lookedAt; }

    bool open(OpenMode) override
    {
        m_lookedAt = true;
        return false;
    }

protected:
    qint64 readData(char *, qint64) override
    {
        m_lookedAt = true;
        return -1;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    bool m_lookedAt = false;
};

// The type the database gives a file of this name whatever it holds; an
// invalid type where the content may decide it.
QMimeType decidedByName(const QString &name)
{
    ContentProbe content;
    const QMimeType type = QMimeDatabase().mimeTypeForFileNameAndData(name, &content);
    return content.lookedAt() ? QMimeType() : type;
}

} // namespace

namespace FileTypes {

QMimeType ofEntry(const QFileInfo &entry)
{
    if (entry.isDir()) {
        static const QMimeType folder = QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory"));
        return folder;
    }
    if (entry.isFile()) {
        const QMimeType decided = decidedByName(entry.fileName());
        if (decided.isValid())
            return decided;
    }
    return QMimeDatabase().mimeTypeForFile(entry);
}

QMimeType byName(const QFileInfo &entry)
{
    if (entry.isFile()) {
        const QMimeType named =
            QMimeDatabase().mimeTypeForFile(entry.fileName(), QMimeDatabase::MatchExtension);
        if (!named.isDefault())
            return named;
    }
    return ofEntry(entry);
}

const QMimeType &TypedEntry::type() const
{
    if (!m_type)
        m_type = m_by == TypeBy::Name ? byName(m_info) : ofEntry(m_info);
    return *m_type;
}

} // namespace FileTypes
