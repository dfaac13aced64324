#pragma once

#include "core/ReadAhead.h"

#include <QString>
#include <QVector>

#include <optional>

// The settings file settings.ini: read once at start-up into
// ProgramSettings and the journals, rewritten whole once at exit.
//
// A relative path given to these routines is taken against the program folder.
namespace mdlLoad {

// Gives every setting of ProgramSettings its default, the screen-dependent ones
// worked out from the screen. The start data (start_count, viewform) are left
// as they are: they belong to user.txt (StartData.h).
void SetDefaultSettings();

// A key line of the settings file: the section it stands in, its key and its
// value, blanks trimmed.
struct SettingsLine
{
    QString section;
    QString key;
    QString value;
};
using SettingsLines = std::optional<QVector<SettingsLine>>;

// The key lines of the settings file at `path` (a full path) in file order;
// std::nullopt when the file cannot be read.
SettingsLines ReadSettingsLines(FilesRead &files, const QString &path);

// Sets every default, empties both journals and reads the file at `path` when
// it can be read. No message; a missing or unreadable file leaves the defaults.
// What a worker read ahead serves when the file still reads the same.
void LoadSettings(const QString &path, const ReadAhead<SettingsLines> &ahead = {});

// The conversions of the settings file and the start data. std::nullopt when the
// text does not convert (the caller then keeps the value it had).
// A whole number: optional "+" or "-" and decimal digits, within 32 bits.
std::optional<int> StrToWholeNumber(const QString &text);
// "True" or "False" in any letter case, or a decimal number (zero is false, any
// other number true; "." or "," may stand before a fraction).
std::optional<bool> StrToBoolean(const QString &text);

} // namespace mdlLoad

namespace mdlExit {

// Builds the whole text of the settings file from ProgramSettings and the
// journals and writes it over the file at `path` (FileSaveText, result not
// tested). The pixel settings are converted in place: after
// the call they hold pixels, and with form_maxsize true the four main-window
// values hold 0. It is meant to run once, at exit.
void WriteSettingsFile(const QString &path);

// "True" or "False".
QString BoolToStr(bool value);

} // namespace mdlExit
