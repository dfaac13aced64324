/*
 * Moves the program's settings and the two journals of recent entries between memory and an ini
 * text. The table kKeys drives both directions: loading looks up each line's section and key there
 * and converts the value by its kind, and writing walks the table section by section. Reading is
 * split in two: ReadSettingsLines only cuts the file into lines and may run ahead, while
 * LoadSettings resets the shared settings and journals and then applies those lines. Pixel
 * settings are twips in memory, so loading multiplies them and writing divides them in place.
 */
#include "core/SettingsFile.h"

#include "core/PathRoutines.h"
#include "core/DataFileLines.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "core/TextFiles.h"
#include "platform/AnsiCodec.h"
#include "platform/Twips.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <variant>

namespace {

// ---------------------------------------------------------------------------
// The keys of the six setting sections, in the order in which they are written.

enum class Kind {
    // The kind decides which alternative of Member is read: Boolean needs a bool member, Number
    // and the two pixel kinds an int, and Text, Path and NumericText a QString.
    Boolean,
    Number,
    Text,
    Path, // a text that names a folder or a file
    NumericText,
    PixelsX, // pixels in the file, twips in memory, horizontal axis
    PixelsY, // the same, vertical axis
};

using Member = std::variant<bool ProgramSettings::*, int ProgramSettings::*,
                            QString ProgramSettings::*>;

// One row of the table that ties a key in the file to a member of ProgramSettings. Kind and member
// must agree, because nothing checks them at compile time and std::get throws
// std::bad_variant_access on a mismatch.
struct KeyDef
{
    const char *section;
    const char *key;
    Kind kind;
    Member member;
    // When false, the key is still loaded but left out of the written text, so the next load of
    // that text finds its default.
    bool written = true;
};

// Makes the key's text from the member's name, so renaming a member also renames its key and
// existing files would no longer match it.
#define QU_KEY(section, key, kind) KeyDef{section, #key, Kind::kind, &ProgramSettings::key}

// The order counts twice: it is the order of keys within a section, and WriteSettingsFile relies
// on form_height coming after form_left, form_top and form_width.
const KeyDef kKeys[] = {
    // [start_program]
    QU_KEY("start_program", file_creat, Boolean),
    QU_KEY("start_program", dialog_new, Boolean),
    QU_KEY("start_program", dialog_open, Boolean),
    QU_KEY("start_program", dialog_advice, Boolean),
    QU_KEY("start_program", new_file, Number),
    QU_KEY("start_program", advice_now, Number),
    // [setting_common]
    QU_KEY("setting_common", dialogopen_standard, Boolean),
    QU_KEY("setting_common", dialogsave_standard, Boolean),
    QU_KEY("setting_common", path_open, Path),
    QU_KEY("setting_common", path_save, Path),
    QU_KEY("setting_common", path_os_equal, Boolean),
    QU_KEY("setting_common", typeview_open, Text),
    QU_KEY("setting_common", typeview_save, Text),
    QU_KEY("setting_common", max_magazine, Number),
    QU_KEY("setting_common", max_magazinepr, Number),
    QU_KEY("setting_common", magazine_clear_start, Boolean),
    KeyDef{"setting_common", "magazinepr_clear_start", Kind::Boolean,
           &ProgramSettings::magazinepr_clear_start, false}, // read, never written
    QU_KEY("setting_common", main_code1, Boolean),
    QU_KEY("setting_common", main_code2, Boolean),
    QU_KEY("setting_common", save_f2, Boolean),
    QU_KEY("setting_common", status_fullpath, Boolean),
    QU_KEY("setting_common", tabsfiles_top, Boolean),
    QU_KEY("setting_common", print_setup, Boolean),
    QU_KEY("setting_common", open_update, Boolean),
    QU_KEY("setting_common", save_update, Boolean),
    // [setting_edit]
    QU_KEY("setting_edit", view_space, Boolean),
    QU_KEY("setting_edit", view_space_reg, Boolean),
    QU_KEY("setting_edit", color_pink, Text),
    QU_KEY("setting_edit", save_code, Number),
    QU_KEY("setting_edit", save_view, Boolean),
    QU_KEY("setting_edit", save_browser, Boolean),
    QU_KEY("setting_edit", use_default_lng, Boolean),
    QU_KEY("setting_edit", view_tmpfile, Boolean),
    QU_KEY("setting_edit", browser_tmpfile, Boolean),
    QU_KEY("setting_edit", filename_max, NumericText),
    QU_KEY("setting_edit", filetab_picture, Boolean),
    QU_KEY("setting_edit", code_maxlen, Number),
    QU_KEY("setting_edit", server_view, Boolean),
    QU_KEY("setting_edit", server_browser, Boolean),
    QU_KEY("setting_edit", pastecolor_tag, Text),
    // [setting_project]
    QU_KEY("setting_project", typesave_close, Text),
    QU_KEY("setting_project", auto_addfile, Boolean),
    QU_KEY("setting_project", rec_structure, Number),
    QU_KEY("setting_project", name_newproject, Path),
    QU_KEY("setting_project", expandedload, Boolean),
    QU_KEY("setting_project", parserfolder, Boolean),
    QU_KEY("setting_project", parsersubfolder, Boolean),
    // [view_panel]
    QU_KEY("view_panel", standart, Boolean),
    QU_KEY("view_panel", servise, Boolean),
    QU_KEY("view_panel", tegs, Boolean),
    QU_KEY("view_panel", files, Boolean),
    QU_KEY("view_panel", status, Boolean),
    // [position]
    QU_KEY("position", new_dialog, Number),
    QU_KEY("position", open_dialog, Number),
    QU_KEY("position", save_dialog, Number),
    QU_KEY("position", panel_buttons, Number),
    QU_KEY("position", panel_servis, Number),
    QU_KEY("position", magazine_name, PixelsX),
    QU_KEY("position", magazine_path, PixelsX),
    QU_KEY("position", filter_main, NumericText),
    QU_KEY("position", code1_main, NumericText),
    QU_KEY("position", code2_main, NumericText),
    QU_KEY("position", edit_maxform, Boolean),
    QU_KEY("position", form_maxsize, Boolean),
    QU_KEY("position", form_left, PixelsX),
    QU_KEY("position", form_top, PixelsY),
    QU_KEY("position", form_width, PixelsX),
    QU_KEY("position", form_height, PixelsY),
    QU_KEY("position", servise_width, PixelsX),
    QU_KEY("position", servise_file, PixelsY),
    QU_KEY("position", servise_script, PixelsY),
    QU_KEY("position", filenew_left, PixelsX),
    QU_KEY("position", filenew_top, PixelsY),
    QU_KEY("position", filenew_width, PixelsX),
    QU_KEY("position", filenew_height, PixelsY),
    QU_KEY("position", fileopen_left, PixelsX),
    QU_KEY("position", fileopen_top, PixelsY),
    QU_KEY("position", fileopen_width, PixelsX),
    QU_KEY("position", fileopen_height, PixelsY),
    QU_KEY("position", filesave_left, PixelsX),
    QU_KEY("position", filesave_top, PixelsY),
    QU_KEY("position", filesave_width, PixelsX),
    QU_KEY("position", filesave_height, PixelsY),
    QU_KEY("position", advice_left, PixelsX),
    QU_KEY("position", advice_top, PixelsY),
    QU_KEY("position", advice_width, PixelsX),
    QU_KEY("position", advice_height, PixelsY),
    QU_KEY("position", code_left, PixelsX),
    QU_KEY("position", code_top, PixelsY),
    QU_KEY("position", code_width, PixelsX),
    QU_KEY("position", code_height, PixelsY),
    QU_KEY("position", tester_left, PixelsX),
    QU_KEY("position", tester_top, PixelsY),
    QU_KEY("position", tester_width, PixelsX),
    QU_KEY("position", tester_height, PixelsY),
};

#undef QU_KEY

// Adding or dropping a row must be matched here. The count includes the one key that is read but
// not written.
static_assert(std::size(kKeys) == 95, "settings.ini has 95 keys");

// Only sections named here are written; a row of kKeys with another section name would be loaded
// but never saved. The journal sections are not listed because they repeat one key and are built
// by journalPart.
const char *const kSettingSections[] = {"start_program", "setting_common", "setting_edit",
                                        "setting_project", "view_panel", "position"};

const QString kFileSection = QStringLiteral("open_file");
const QString kProjectSection = QStringLiteral("open_project");
const QString kCrLf = QStringLiteral("\r\n");

// Twips per logical pixel on each axis of the screen.
double twipsPerPixel(Kind /*axis*/)
{
    return Twips::kPerPixel;
}

bool isPixels(Kind kind)
{
    return kind == Kind::PixelsX || kind == Kind::PixelsY;
}

// Rounds to the nearest whole number, halves away from zero; nullopt outside 32 bits.
std::optional<int> roundToInt(double value)
{
    // NaN and infinity fail here, since the range comparison below would let NaN through to an
    // undefined conversion.
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = std::round(value);
    if (rounded < double(std::numeric_limits<int>::min())
        || rounded > double(std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(rounded);
}

// A journal entry from a full path: Name is the file name and Folder the path
// less that many characters at its end, so that Folder + Name is the path again.
RecentEntry entryFromPath(const QString &path)
{
    // For "C:\web\index.html", 17 characters with a 10-character name, Folder takes the first 7,
    // "C:\web\", with its separator. Cutting by length keeps the path's own separators untouched.
    RecentEntry entry;
    entry.Name = mdlLibrary::GetFileName(path);
    entry.Folder = path.left(path.size() - entry.Name.size());
    return entry;
}

// Converts `value` by the key's kind and stores it; a value that does not convert
// leaves the setting as it was.
void storeValue(ProgramSettings &s, const KeyDef &def, const QString &value)
{
    switch (def.kind) {
    // Since LoadSettings stores the defaults first, a value that does not convert leaves the
    // default, or what an earlier line with the same key set.
    case Kind::Boolean:
        if (const auto b = mdlLoad::StrToBoolean(value))
            s.*std::get<bool ProgramSettings::*>(def.member) = *b;
        break;
    case Kind::Number:
        if (const auto n = mdlLoad::StrToWholeNumber(value))
            s.*std::get<int ProgramSettings::*>(def.member) = *n;
        break;
    case Kind::Text:
    case Kind::Path:
        s.*std::get<QString ProgramSettings::*>(def.member) = value;
        break;
    // Stored in normal form, so "+030" is kept as "30"; other text is refused here, unlike in the
    // Text kind.
    case Kind::NumericText:
        if (const auto n = mdlLoad::StrToWholeNumber(value))
            s.*std::get<QString ProgramSettings::*>(def.member) = QString::number(*n);
        break;
    case Kind::PixelsX:
    case Kind::PixelsY:
        // The product is taken as a double so that it cannot overflow an int: 200000000 pixels
        // give 3000000000 twips, which roundToInt refuses, and the setting keeps its value.
        if (const auto n = mdlLoad::StrToWholeNumber(value)) {
            if (const auto twips = roundToInt(double(*n) * twipsPerPixel(def.kind)))
                s.*std::get<int ProgramSettings::*>(def.member) = *twips;
        }
        break;
    }
}

// A line break inside a value would end its line early and turn the rest
// into lines of their own: "…\n[position]\n" in a path would start a section.
bool holdsLineBreak(const QString &value)
{
    return value.contains(QLatin1Char('\r')) || value.contains(QLatin1Char('\n'));
}

// Whether the file gives the path back as it is: on one line, and with every
// character in the file's code page (a character it lacks would come back as
// "?", which makes another path, one that may even exist).
bool readsBackAsItIs(const QString &path)
{
    return !holdsLineBreak(path) && AnsiCodec::canEncodeAll(path);
}

bool isText(Kind kind)
{
    return kind == Kind::Text || kind == Kind::Path || kind == Kind::NumericText;
}

// Whether the writer can put the text of a setting into the file.
bool writable(const KeyDef &def, const QString &text)
{
    // Only paths must survive the code page exactly; other texts may lose a character but still
    // must stay on one line.
    return def.kind == Kind::Path ? readsBackAsItIs(text) : !holdsLineBreak(text);
}

// The value of a setting as the writer puts it into the file; a text that
// cannot be written is written as the setting's default.
QString valueText(const ProgramSettings &s, const KeyDef &def)
{
    // Checked before the switch, so that a text with a line break never reaches the file. The call
    // on the defaults goes one level deep, as the default texts are themselves writable.
    if (isText(def.kind)) {
        const auto member = std::get<QString ProgramSettings::*>(def.member);
        if (!writable(def, s.*member)) {
            static const ProgramSettings defaults;
            return valueText(defaults, def);
        }
    }
    switch (def.kind) {
    case Kind::Boolean:
        return mdlExit::BoolToStr(s.*std::get<bool ProgramSettings::*>(def.member));
    case Kind::Number:
    // The caller has already turned the pixel settings from twips into pixels, so the number is
    // written as it stands.
    case Kind::PixelsX:
    case Kind::PixelsY:
        return QString::number(s.*std::get<int ProgramSettings::*>(def.member));
    case Kind::Text:
    case Kind::Path:
    case Kind::NumericText: {
        const QString &text = s.*std::get<QString ProgramSettings::*>(def.member);
        // The colour alone is written in lower case; comparing members as variants first compares
        // the held type, then the member pointer.
        return def.member == Member(&ProgramSettings::color_pink) ? text.toLower() : text;
    }
    }
    return {};
}

const KeyDef *findKey(const QString &section, const QString &key)
{
    // Section and key must both match, with case, so a known key under the wrong section counts as
    // unknown and the caller skips it.
    for (const KeyDef &def : kKeys) {
        if (section == QLatin1String(def.section) && key == QLatin1String(def.key))
            return &def;
    }
    return nullptr;
}

// The journal part of the file: the section line, then the newest `keep` entries.
QString journalPart(const QString &section, const QString &key,
                    const QVector<RecentEntry> &journal, int keep)
{
    // The section line is written even when no entry follows.
    QStringList lines{QLatin1Char('[') + section + QLatin1Char(']')};
    const qsizetype last = RecentJournalCount(journal);
    // With 12 entries and a keep of 10, first is 3 and entries 3 to 12 are written, oldest first,
    // which is the order LoadSettings appends them in. With a keep of 0, first lies past last and
    // nothing follows the section line.
    const qsizetype first = last > keep ? last - keep + 1 : 1;
    for (qsizetype i = std::max<qsizetype>(first, 1); i <= last; ++i) {
        const QString path = journal.at(i).Folder + journal.at(i).Name;
        // An entry that would come back as another path is left out, and no older entry takes its
        // place.
        if (readsBackAsItIs(path))
            lines << key + QLatin1Char('=') + path;
    }
    return lines.join(kCrLf);
}

} // namespace

namespace mdlLoad {

// Accepts an optional sign and then only the digits 0 to 9, with no blanks around them; an empty
// text or a lone sign gives no number.
std::optional<int> StrToWholeNumber(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('+') || text.at(i) == QLatin1Char('-'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (ch.unicode() - '0');
        // Stops a long run of digits before it can overflow 64 bits. One more than the largest int
        // is let through, because "-2147483648" needs 2147483648 before its sign is applied;
        // without the minus, the range check after the loop refuses it.
        if (value > qint64(std::numeric_limits<int>::max()) + 1)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(value);
}

// Takes the words True and False in any case, or a decimal number with a point or a comma, where
// zero means false.
std::optional<bool> StrToBoolean(const QString &text)
{
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    static const QRegularExpression number(
        QStringLiteral("^[+-]?(?:[0-9]+(?:[.,][0-9]*)?|[.,][0-9]+)$"));
    if (!number.match(text).hasMatch())
        return std::nullopt;
    // One non-zero digit anywhere makes the number non-zero, so no conversion is needed: "0,5" and
    // "-3" are true, "0.00" is false.
    for (const QChar ch : text) {
        if (ch >= QLatin1Char('1') && ch <= QLatin1Char('9'))
            return true;
    }
    return false;
}

void SetDefaultSettings()
{
    ProgramSettings &s = programSettings();
    // These two come from the start data rather than the settings file, so they are carried over
    // the reset.
    const int startCount = s.start_count;
    const bool viewform = s.viewform;
    s = ProgramSettings{};
    s.start_count = startCount;
    s.viewform = viewform;

    const int screenWidth = Twips::screenWidth();
    const int screenHeight = Twips::screenHeight();
    s.form_width = screenWidth;
    s.form_height = screenHeight;

    s.filenew_width = 6750;
    s.filenew_height = 5000;
    // Centres the dialog: a screen of 28800 by 16200 twips gives a left of 11025 and a top of
    // 5600. On a screen smaller than the dialog the result is negative, which CheckSettings later
    // raises to 0.
    s.filenew_left = (screenWidth - s.filenew_width) / 2; // C++ division rounds toward zero
    s.filenew_top = (screenHeight - s.filenew_height) / 2;
    s.fileopen_left = s.filesave_left = s.advice_left = s.code_left = s.filenew_left;
    s.fileopen_top = s.filesave_top = s.advice_top = s.code_top = s.filenew_top;
    s.fileopen_width = s.filesave_width = s.advice_width = s.code_width = s.filenew_width;
    s.fileopen_height = s.filesave_height = s.advice_height = s.code_height = s.filenew_height;
    // Moving out by half of what the size grows by keeps this window centred: 10025 on the left
    // and 8750 wide leave 10025 on the right of a 28800 twip screen.
    s.tester_left = s.filenew_left - 1000;
    s.tester_top = s.filenew_top - 500;
    s.tester_width = s.filenew_width + 2000;
    s.tester_height = s.filenew_height + 1000;
}

// Works only on its arguments and touches neither settings nor journals, so a worker thread can
// run it while the program starts. A file that cannot be read gives nullopt, an empty one an empty
// list.
SettingsLines ReadSettingsLines(FilesRead &files, const QString &path)
{
    const std::optional<QByteArray> bytes = files.read(path);
    if (!bytes)
        return std::nullopt;
    QVector<SettingsLine> keyLines;
    QString section;
    for (const QString &line : mdlLoad::TextLines(AnsiCodec::decode(*bytes))) {
        const QString trimmed = mdlLoad::TrimBlanks(line);
        if (trimmed.size() >= 2 && trimmed.startsWith(QLatin1Char('['))
            && trimmed.endsWith(QLatin1Char(']'))) {
            // Blanks inside the brackets are kept, so "[ position ]" names a section that matches
            // no key. Lines before the first section line carry an empty section.
            section = trimmed.mid(1, trimmed.size() - 2);
            continue;
        }
        // Cutting at the first "=" leaves later ones in the value, as in a tag such as <font
        // color="|">.
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals < 1)
            continue; // no "=", or "=" as the first character
        keyLines.append(SettingsLine{section, mdlLoad::TrimBlanks(line.left(equals)),
                                     mdlLoad::TrimBlanks(line.mid(equals + 1))});
    }
    return keyLines;
}

void LoadSettings(const QString &path, const ReadAhead<SettingsLines> &ahead)
{
    // Defaults and empty journals come first, so a missing file, a missing key or a bad value
    // still leaves every setting filled.
    SetDefaultSettings();
    RecentJournals &journals = recentJournals();
    ClearRecentJournal(journals.RecentFiles);
    ClearRecentJournal(journals.RecentProjects);

    // The resolved path is the key of the reading ahead; a reading made under another spelling of
    // the path would not be taken, and the file would be read here instead.
    const SettingsLines keyLines = ahead.take(mdlLibrary::ResolveProgramPath(path), ReadSettingsLines);
    if (!keyLines)
        return;
    ProgramSettings &s = programSettings();
    // Lines are applied in file order, so of two lines with the same key the later one wins, while
    // repeated journal lines each add an entry. The journals' maxima are not applied here.
    for (const SettingsLine &line : *keyLines) {
        if (line.section == kFileSection) {
            if (line.key == QLatin1String("file"))
                journals.RecentFiles.append(entryFromPath(line.value));
        } else if (line.section == kProjectSection) {
            // Taken apart the same way as a recent file, so that every entry's
            // Folder + Name gives back exactly the path of the line.
            if (line.key == QLatin1String("project"))
                journals.RecentProjects.append(entryFromPath(line.value));
        } else if (const KeyDef *def = findKey(line.section, line.key)) {
            // Values are stored without range checks; CheckSettings must run afterwards to bring
            // them into range.
            storeValue(s, *def, line.value);
        }
    }
}

} // namespace mdlLoad

namespace mdlExit {

QString BoolToStr(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Builds the whole text from memory, so unknown keys and remarks in an earlier file are not
// carried over. It also changes the shared settings: afterwards their sizes are pixels, so a
// second call without a LoadSettings between would divide them again.
void WriteSettingsFile(const QString &path)
{
    ProgramSettings &s = programSettings();
    const RecentJournals &journals = recentJournals();

    QStringList parts;
    parts << journalPart(kFileSection, QStringLiteral("file"), journals.RecentFiles,
                         s.max_magazine);
    parts << journalPart(kProjectSection, QStringLiteral("project"), journals.RecentProjects,
                         s.max_magazinepr);

    // The pixel settings go from twips to pixels, in place and in table order;
    // the quotient is cut toward zero.
    for (const KeyDef &def : kKeys) {
        if (isPixels(def.kind)) {
            int &value = s.*std::get<int ProgramSettings::*>(def.member);
            // A dialog height of 5000 twips becomes 333 pixels and loads again as 4995 twips, a
            // value that then no longer shrinks.
            value = Twips::toPixels(value);
        }
        // A maximised window is saved with zeros for its place and size; on the next start
        // CheckSettings turns the zero width and height into the screen's.
        if (def.member == Member(&ProgramSettings::form_height) && s.form_maxsize)
            s.form_left = s.form_top = s.form_width = s.form_height = 0;
    }

    for (const char *section : kSettingSections) {
        QStringList lines{QLatin1Char('[') + QLatin1String(section) + QLatin1Char(']')};
        for (const KeyDef &def : kKeys) {
            if (def.written && qstrcmp(def.section, section) == 0)
                lines << QLatin1String(def.key) + QLatin1Char('=') + valueText(s, def);
        }
        parts << lines.join(kCrLf);
    }

    // Resolved just as in LoadSettings, so the same path argument names the same file in both. The
    // joint of two line breaks puts one blank line between sections.
    mdlLibrary::FileSaveText(mdlLibrary::ResolveProgramPath(path), parts.join(kCrLf + kCrLf));
}

} // namespace mdlExit
