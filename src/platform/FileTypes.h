#pragma once

#include <QFileInfo>
#include <QMimeType>
#include <QString>

#include <optional>

// The desktop's type of a file.
namespace FileTypes {

// What QMimeDatabase gives for the entry by its content and name: a folder, a
// device, a pipe or a socket has a type of its own. A file whose name only the
// one type with a pattern for its extension matches ("*.css") has that type
// whatever it holds, so the database does not read it; that answer is looked
// up once per extension and kept. Any other file is looked at afresh.
QMimeType ofEntry(const QFileInfo &entry);

// An entry with its type, looked up with ofEntry the first time it is asked
// for and kept: whatever shows the type of one entry (its picture, its
// description) looks at the entry's content once between them.
class TypedEntry
{
public:
    explicit TypedEntry(const QFileInfo &info) : m_info(info) {}

    const QFileInfo &info() const { return m_info; }
    const QMimeType &type() const;

private:
    QFileInfo m_info;
    mutable std::optional<QMimeType> m_type;
};

} // namespace FileTypes
