#pragma once

#include <QFileInfo>
#include <QMimeType>
#include <QString>

#include <optional>

// The desktop's type of a file.
namespace FileTypes {

// What QMimeDatabase gives for the entry by its content and name: a folder, a
// device, a pipe or a socket has a type of its own. A file whose name alone
// decides its type for the database (the name matches the patterns of one
// type only, as "*.css") is not touched; any other file is read.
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
