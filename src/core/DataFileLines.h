#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The line syntax shared by the data files of the program folder: one record a
// line, fields separated by "|", blanks trimmed, "%v" and "%p" escapes, section
// lines in square brackets.
namespace mdlLoad {

// The lines of a data file, as TextLines gives them. std::nullopt when the file
// cannot be read (FileCanOpen), so that a caller can tell a missing file from
// an empty one.
std::optional<QStringList> ReadDataFileLines(const QString &path);

// The two halves of ReadDataFileLines: the bytes of the file (std::nullopt when
// it cannot be read; an empty text when it opens but its reading fails), and
// the lines of such bytes.
std::optional<QByteArray> ReadDataFileBytes(const QString &path);
std::optional<QStringList> DataFileLines(const std::optional<QByteArray> &bytes);

// The lines of a text file of the program folder (data files, language files,
// the settings file), split at CR LF, LF or CR; a line end after the last line
// gives no further empty line. NUL characters are dropped; every other
// character, control characters included, stays.
QStringList TextLines(QStringView text);

// The text without blanks (the space character only) at either end; tabs stay.
QString TrimBlanks(const QString &text);
QStringView TrimBlanks(QStringView text);

// "%v" becomes "|", then "%p" becomes "%", both in either letter case.
QString UnescapeField(const QString &text);

// The line split at its first `separators` "|" into as many fields plus one;
// the last field is the rest of the line and may hold further "|". The fields
// are untrimmed. std::nullopt when the line has fewer "|" than asked, or when
// one of the fields before the last is empty (two "|" side by side, or a "|"
// at the start).
std::optional<QStringList> SplitRequiredFields(const QString &line, int separators);

// A section line is one whose first character is "[" and last is "]".
enum class SectionLineKind {
    NotSection, // any other line
    Empty,      // "[]": skipped, the current section stays
    Named,      // "[name]": the name becomes the current section
};
// The kind of the line; for a named section `name` receives the text between the
// brackets, as written.
SectionLineKind SectionLine(const QString &line, QString *name);

// The leading decimal number of a word (optional sign, digits, optional
// fraction) rounded to a whole number. A word without one, or a number beyond
// 32 bits, reads as 0.
int LeadingNumber(const QString &word);

// The blank-separated words of a text; runs of blanks give no empty words.
QStringList BlankSeparatedWords(const QString &text);

} // namespace mdlLoad
