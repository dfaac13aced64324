#include "documents/LanguageFiles.h"

#include "core/ColorValues.h"
#include "core/DataFileLines.h"
#include "core/ProgramSettings.h"
#include "documents/LanguageTables.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"

#include <QLocale>

#include <cmath>
#include <limits>
#include <optional>

namespace {

// ---- Lines and trimming -------------------------------------------------

bool IsBlank(QChar ch)
{
    return ch == u' ' || ch == u'\t';
}

QStringView TrimSpaces(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == u' ')
        ++begin;
    while (end > begin && text[end - 1] == u' ')
        --end;
    return text.mid(begin, end - begin);
}

// Spaces and tabs off both ends. A text of nothing but spaces and tabs loses
// only its spaces at the ends, so a lone tab stays.
QStringView TrimSpaceTab(QStringView text)
{
    text = TrimSpaces(text);
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return begin == end ? text : text.mid(begin, end - begin);
}

// ---- Value forms ----------------------------------------------------------

// The length of the number at the start of `text`: an optional sign, digits
// with an optional fraction after "." (or also "," when `commaPoint`), and an
// optional exponent. 0 when the text does not start with a number.
qsizetype NumberLength(QStringView text, bool commaPoint)
{
    const qsizetype size = text.size();
    qsizetype i = 0;
    if (i < size && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    qsizetype digits = 0;
    for (; i < size && text[i].isDigit(); ++i)
        ++digits;
    if (i < size && (text[i] == u'.' || (commaPoint && text[i] == u','))) {
        ++i;
        for (; i < size && text[i].isDigit(); ++i)
            ++digits;
    }
    if (digits == 0)
        return 0;
    if (i < size && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype e = i + 1;
        if (e < size && (text[e] == u'+' || text[e] == u'-'))
            ++e;
        if (e < size && text[e].isDigit()) {
            while (e < size && text[e].isDigit())
                ++e;
            i = e;
        }
    }
    return i;
}

std::optional<double> NumberValue(QStringView number)
{
    QString plain = number.toString();
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// The value when the whole text (spaces at the ends aside) is a number.
std::optional<double> WholeTextNumber(QStringView text)
{
    text = TrimSpaces(text);
    if (text.isEmpty() || NumberLength(text, true) != text.size())
        return std::nullopt;
    return NumberValue(text);
}

// A whole number: a number rounded half to even, within 32 bits.
std::optional<int> ToWholeNumber(QStringView text)
{
    const std::optional<double> number = WholeTextNumber(text);
    if (!number)
        return std::nullopt;
    const double rounded = std::nearbyint(*number);
    if (rounded < std::numeric_limits<int>::min() || rounded > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(rounded);
}

// "True" or "False" in any letter case, or a number (0 false, else true).
std::optional<bool> ToBoolean(QStringView text)
{
    const QStringView word = TrimSpaces(text);
    if (word.compare(u"true", Qt::CaseInsensitive) == 0)
        return true;
    if (word.compare(u"false", Qt::CaseInsensitive) == 0)
        return false;
    const std::optional<double> number = WholeTextNumber(word);
    if (!number)
        return std::nullopt;
    return *number != 0;
}

// The number at the start of the text, "." as decimal point ("12pt" is 12).
std::optional<double> ToLeadingReal(QStringView text)
{
    qsizetype begin = 0;
    while (begin < text.size() && IsBlank(text[begin]))
        ++begin;
    text = text.mid(begin);
    const qsizetype length = NumberLength(text, false);
    if (length == 0)
        return std::nullopt;
    return NumberValue(text.left(length));
}

// Words separated by spaces become one word per line.
QString ToWordLines(QStringView text)
{
    QString lines = text.toString();
    lines.replace(u' ', u'\n');
    return lines;
}

// ---- Storing a key's value into its field -----------------------------------

template <typename>
struct MemberTraits;
template <typename Record, typename Type>
struct MemberTraits<Type Record::*>
{
    using RecordType = Record;
};
template <auto Member>
using RecordOf = typename MemberTraits<decltype(Member)>::RecordType;

template <auto Member>
void StoreText(RecordOf<Member> &record, QStringView value)
{
    record.*Member = value.toString();
}

template <auto Member>
void StoreList(RecordOf<Member> &record, QStringView value)
{
    record.*Member = ToWordLines(value);
}

template <auto Member>
void StoreBoolean(RecordOf<Member> &record, QStringView value)
{
    if (const std::optional<bool> flag = ToBoolean(value))
        record.*Member = *flag;
}

template <auto Member>
void StoreWhole(RecordOf<Member> &record, QStringView value)
{
    if (const std::optional<int> number = ToWholeNumber(value))
        record.*Member = *number;
}

// A tab width of nothing or less is no width: such a value is refused.
template <auto Member>
void StorePositiveWhole(RecordOf<Member> &record, QStringView value)
{
    const std::optional<int> number = ToWholeNumber(value);
    if (number && *number > 0)
        record.*Member = *number;
}

// The numbers that the use of a real-number field can take.
struct RealRange
{
    double lowest;
    double highest;
};
constexpr RealRange kFontSizes{0, EditorControl::kLargestFontSize};
constexpr RealRange kFontCharsets{0, EditorControl::kLargestFontCharset};

// A real number is always set: a value that does not start with a number,
// or whose number lies outside what the field's use can take, gives 0. (The
// editor itself refuses a font size of 0.)
template <auto Member, RealRange Range>
void StoreReal(RecordOf<Member> &record, QStringView value)
{
    const double number = ToLeadingReal(value).value_or(0);
    record.*Member = number >= Range.lowest && number <= Range.highest ? number : 0;
}

// "#RRGGBB" (the "#" may be left out) as the colour number; a missing or
// non-hexadecimal digit counts as 0, so an empty value is black.
template <auto Member>
void StoreColor(RecordOf<Member> &record, QStringView value)
{
    record.*Member = mdlLibrary::ColorConvert(TrimSpaces(value).toString(), 2, 1).toInt();
}

template <typename Record>
struct KeyField
{
    QStringView key;
    void (*store)(Record &, QStringView);
};

using C = LanguageCommon;
const KeyField<C> kCommonKeys[] = {
    {u"SyntaxName", StoreText<&C::SyntaxName>},
    {u"ColorSyntax", StoreBoolean<&C::ColorSyntax>},
    {u"DisplayLeftPanel", StoreBoolean<&C::DisplayLeftPanel>},
    {u"DisplayLeftMargin", StoreBoolean<&C::DisplayLeftMargin>},
    {u"SelBounds", StoreBoolean<&C::SelBounds>},
    {u"SpaceTabView", StoreBoolean<&C::SpaceTabView>},
};

using D = LanguageDefinition;
const KeyField<D> kLanguageKeys[] = {
    {u"EscapeChar", StoreText<&D::EscapeChar>},
    {u"Keywords", StoreList<&D::Keywords>},
    {u"MultiLineComments1", StoreList<&D::MultiLineComments1>},
    {u"MultiLineComments2", StoreList<&D::MultiLineComments2>},
    {u"Operators", StoreList<&D::Operators>},
    {u"ScopeKeywords1", StoreList<&D::ScopeKeywords1>},
    {u"ScopeKeywords2", StoreList<&D::ScopeKeywords2>},
    {u"SingleLineComments", StoreList<&D::SingleLineComments>},
    {u"StringDelims", StoreList<&D::StringDelims>},
    {u"Style", StoreWhole<&D::Style>},
    {u"TagAttributeNames", StoreList<&D::TagAttributeNames>},
    {u"TagElementNames", StoreList<&D::TagElementNames>},
    {u"TagEntities", StoreList<&D::TagEntities>},
    {u"TerminatorChar", StoreText<&D::TerminatorChar>},
};

using L = LanguageLines;
const KeyField<L> kLinesKeys[] = {
    {u"LineNumbering", StoreBoolean<&L::LineNumbering>},
    {u"LineNumberStart", StoreWhole<&L::LineNumberStart>},
    {u"LineToolTips", StoreBoolean<&L::LineToolTips>},
};

using F = LanguageFont;
const KeyField<F> kFontKeys[] = {
    {u"FontName", StoreText<&F::FontName>},
    {u"FontSize", StoreReal<&F::FontSize, kFontSizes>},
    {u"FontCharset", StoreReal<&F::FontCharset, kFontCharsets>},
    {u"ExpandTabs", StoreBoolean<&F::ExpandTabs>},
    {u"TabSize", StorePositiveWhole<&F::TabSize>},
    {u"SpacePrevLine", StoreBoolean<&F::SpacePrevLine>},
    {u"CaseSensitive", StoreBoolean<&F::CaseSensitive>},
    {u"NormalizeCase", StoreBoolean<&F::NormalizeCase>},
};

using S = LanguageStyle;
const KeyField<S> kStyleKeys[] = {
    {u"Comment", StoreWhole<&S::Comment>},
    {u"Keyword", StoreWhole<&S::Keyword>},
    {u"LineNumber", StoreWhole<&S::LineNumber>},
    {u"Number", StoreWhole<&S::Number>},
    {u"Operator", StoreWhole<&S::Operator>},
    {u"ScopeKeyword", StoreWhole<&S::ScopeKeyword>},
    {u"String", StoreWhole<&S::String>},
    {u"TagAttributeName", StoreWhole<&S::TagAttributeName>},
    {u"TagElementName", StoreWhole<&S::TagElementName>},
    {u"TagEntity", StoreWhole<&S::TagEntity>},
    {u"TagText", StoreWhole<&S::TagText>},
    {u"Text", StoreWhole<&S::Text>},
};

using K = LanguageColors;
const KeyField<K> kColorsKeys[] = {
    {u"Comment", StoreColor<&K::Comment>},
    {u"CommentBk", StoreColor<&K::CommentBk>},
    {u"Keyword", StoreColor<&K::Keyword>},
    {u"KeywordBk", StoreColor<&K::KeywordBk>},
    {u"LeftMargin", StoreColor<&K::LeftMargin>},
    {u"LineNumber", StoreColor<&K::LineNumber>},
    {u"LineNumberBk", StoreColor<&K::LineNumberBk>},
    {u"Number", StoreColor<&K::Number>},
    {u"NumberBk", StoreColor<&K::NumberBk>},
    {u"Operator", StoreColor<&K::Operator>},
    {u"OperatorBk", StoreColor<&K::OperatorBk>},
    {u"ScopeKeyword", StoreColor<&K::ScopeKeyword>},
    {u"ScopeKeywordBk", StoreColor<&K::ScopeKeywordBk>},
    {u"String", StoreColor<&K::String>},
    {u"StringBk", StoreColor<&K::StringBk>},
    {u"TagAttributeName", StoreColor<&K::TagAttributeName>},
    {u"TagAttributeNameBk", StoreColor<&K::TagAttributeNameBk>},
    {u"TagElementName", StoreColor<&K::TagElementName>},
    {u"TagElementNameBk", StoreColor<&K::TagElementNameBk>},
    {u"TagEntity", StoreColor<&K::TagEntity>},
    {u"TagEntityBk", StoreColor<&K::TagEntityBk>},
    {u"TagText", StoreColor<&K::TagText>},
    {u"TagTextBk", StoreColor<&K::TagTextBk>},
    {u"Text", StoreColor<&K::Text>},
    {u"TextBk", StoreColor<&K::TextBk>},
    {u"VDividerLines", StoreColor<&K::VDividerLines>},
    {u"Window", StoreColor<&K::Window>},
};

template <typename Record, std::size_t Count>
void StoreKey(Record &record, const KeyField<Record> (&fields)[Count], QStringView key,
              QStringView value)
{
    for (const KeyField<Record> &field : fields) {
        if (field.key == key) {
            field.store(record, value);
            return;
        }
    }
}

// ---- The definition file ----------------------------------------------------

enum class Section { Other, Common, Language, Lines, Font, Style, Colors };

Section SectionByName(QStringView name)
{
    if (name == u"common")
        return Section::Common;
    if (name == u"language")
        return Section::Language;
    if (name == u"lines")
        return Section::Lines;
    if (name == u"font")
        return Section::Font;
    if (name == u"style")
        return Section::Style;
    if (name == u"colors")
        return Section::Colors;
    return Section::Other;
}

void StoreValue(LanguageTables &t, int n, Section section, QStringView key, QStringView value)
{
    switch (section) {
    case Section::Common:
        StoreKey(t.language_common[n], kCommonKeys, key, value);
        break;
    case Section::Language:
        StoreKey(t.language_definition[n], kLanguageKeys, key, value);
        break;
    case Section::Lines:
        StoreKey(t.language_lines[n], kLinesKeys, key, value);
        break;
    case Section::Font:
        StoreKey(t.language_font[n], kFontKeys, key, value);
        break;
    case Section::Style:
        StoreKey(t.language_style[n], kStyleKeys, key, value);
        break;
    case Section::Colors:
        StoreKey(t.language_colors[n], kColorsKeys, key, value);
        break;
    case Section::Other:
        break;
    }
}

bool IsCommentLine(QStringView line)
{
    qsizetype first = 0;
    while (first < line.size() && IsBlank(line[first]))
        ++first;
    return first < line.size() && line[first] == u';';
}

// The section named by a line "[name]" (spaces around it allowed), or nothing
// when the line is not a section line.
std::optional<Section> SectionLine(QStringView line)
{
    const QStringView trimmed = TrimSpaces(line);
    if (trimmed.size() < 2 || trimmed.front() != u'[' || trimmed.back() != u']')
        return std::nullopt;
    return SectionByName(trimmed.mid(1, trimmed.size() - 2));
}

// The value of a key line: trimmed, then one "@" off its start and one off its
// end, so that "@ text @" keeps its spaces.
QStringView KeyValue(QStringView text)
{
    QStringView value = TrimSpaceTab(text);
    if (value.startsWith(u'@'))
        value = value.mid(1);
    if (value.endsWith(u'@'))
        value.chop(1);
    return value;
}

// Reads the text of a definition file into record n of the tables. Record 0
// keeps the built-in defaults alone.
void ReadLanguageText(LanguageTables &t, const QString &text, int n)
{
    if (n < 1 || n >= t.language_common.size())
        return;
    Section section = Section::Other;
    for (const QString &read : mdlLoad::TextLines(text)) {
        const QStringView line(read);
        if (IsCommentLine(line))
            continue;
        if (const std::optional<Section> named = SectionLine(line)) {
            section = *named;
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 1 || section == Section::Other)
            continue;
        StoreValue(t, n, section, TrimSpaceTab(line.left(equals)), KeyValue(line.mid(equals + 1)));
    }
}

// ---- The list file --------------------------------------------------------

// Caption and file of a list line "caption | file"; a line without "|" is all
// file. "%v" in the caption stands for "|", then "%p" for "%".
void ReadListLine(QStringView line, LanguageCommon &entry)
{
    const qsizetype bar = line.indexOf(u'|');
    if (bar < 0) {
        entry.list_file = TrimSpaces(line).toString();
        return;
    }
    entry.list_name = TrimSpaces(line.left(bar)).toString();
    entry.list_name.replace(QStringLiteral("%v"), QStringLiteral("|"), Qt::CaseInsensitive);
    entry.list_name.replace(QStringLiteral("%p"), QStringLiteral("%"), Qt::CaseInsensitive);
    entry.list_file = TrimSpaces(line.mid(bar + 1)).toString();
}

void ResizeTables(LanguageTables &t, qsizetype size)
{
    t.language_definition.resize(size);
    t.language_lines.resize(size);
    t.language_font.resize(size);
    t.language_style.resize(size);
    t.language_colors.resize(size);
}

} // namespace

namespace mdlLanguage {

LanguageTables ReadLanguages(mdlLoad::FilesRead &files, const QString &list_path,
                             const QString &folder, bool useDefault)
{
    LanguageTables t;
    t.language_folder = folder;
    t.language_default_file = folder + QStringLiteral("default.ini");
    if (!useDefault || !files.read(t.language_default_file))
        t.language_default_file.clear();
    SetLanguageDefaults(t, 0);
    LoadLanguageList(t, files, list_path);
    return t;
}

QString LanguagesReadingKey(const QString &list_path, const QString &folder, bool useDefault)
{
    return list_path + QLatin1Char('\n') + folder + QLatin1Char('\n') + QLatin1Char(useDefault ? '1' : '0');
}

void InitLanguages(const QString &list_path, const QString &folder,
                   const mdlLoad::ReadAhead<LanguageTables> &ahead)
{
    const bool useDefault = programSettings().use_default_lng;
    languageTables() = ahead.take(LanguagesReadingKey(list_path, folder, useDefault),
                                  [&](mdlLoad::FilesRead &files) {
                                      return ReadLanguages(files, list_path, folder, useDefault);
                                  });
}

// Every entry gets a complete record, also one whose definition file cannot be
// read (an empty line, a line without a file name, a missing file): it keeps
// the built-in defaults with default.ini over them, and its menu item stays in
// its place.
void LoadLanguageList(LanguageTables &t, mdlLoad::FilesRead &files, const QString &list_path)
{
    const std::optional<QByteArray> list = files.read(list_path);
    if (!list)
        return;
    for (const QString &line : mdlLoad::TextLines(AnsiCodec::decode(*list))) {
        LanguageCommon entry;
        ReadListLine(line, entry);
        t.language_common.append(entry);
    }
    ResizeTables(t, t.language_common.size());
    for (int i = 1; i < t.language_common.size(); ++i) {
        t.language_count = i;
        SetLanguageDefaults(t, i);
        if (!t.language_default_file.isEmpty())
            LoadLanguageFile(t, files, t.language_default_file);
        LoadLanguageFile(t, files, t.language_folder + t.language_common[i].list_file);
    }
}

void LoadLanguageFile(LanguageTables &t, mdlLoad::FilesRead &files, const QString &path)
{
    if (const std::optional<QByteArray> bytes = files.read(path))
        ReadLanguageText(t, AnsiCodec::decode(*bytes), t.language_count);
}

} // namespace mdlLanguage
