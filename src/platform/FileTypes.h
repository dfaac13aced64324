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

// The kind of a file as its name gives it where the database knows one for
// the name (the weightiest of the types whose patterns it matches: "a.htm" is
// an HTML page whatever it holds), without opening the file; any other entry
// as ofEntry gives it.
QMimeType byName(const QFileInfo &entry);

// An entry with its type, looked up the first time it is asked for and kept:
// whatever shows the type of one entry (its picture, its description) looks
// at the entry's content once between them. The type is ofEntry's, or
// byName's where the entry is made so.
class TypedEntry
{
public:
    enum class TypeBy { ContentAndName, Name };

    explicit TypedEntry(const QFileInfo &info, TypeBy by = TypeBy::ContentAndName)
        : m_info(info), m_by(by)
    {
    }

    const QFileInfo &info() const { return m_info; }
    const QMimeType &type() const;
    bool typedByName() const { return m_by == TypeBy::Name; }

private:
    QFileInfo m_info;
    TypeBy m_by;
    mutable std::optional<QMimeType> m_type;
};

} // namespace FileTypes
