#pragma once

#include <QString>
#include <QVector>

// The syntax languages read from syntaxes.txt and the definition files of the
// syntaxes folder. Six parallel tables, one record per language and section of
// its definition file. The language number is the index: record 0 holds the
// built-in defaults and stands for no language, languages stand at 1 to N in
// the order of the list file. The member initialisers below are the built-in
// defaults.
//
// List fields hold their words one per line: the words of the file, separated
// by line feeds ("\n"); two spaces in a row in the file give an empty line.
// Colours are colour numbers red + 256 * green + 65536 * blue.

inline constexpr int kLanguageBlack = 0;
inline constexpr int kLanguageWhite = 0xFFFFFF;

// The list line and the [common] section.
struct LanguageCommon
{
    QString list_name; // caption of the language's item in the syntax menu
    QString list_file; // definition file, relative to the syntaxes folder
    QString SyntaxName = QStringLiteral("nothing");
    bool ColorSyntax = false;
    bool DisplayLeftPanel = false;
    bool DisplayLeftMargin = false;
    bool SelBounds = true;
    bool SpaceTabView = false;
};

// The [language] section: what the editor needs to recognise the tokens.
struct LanguageDefinition
{
    QString EscapeChar;
    QString Keywords;           // list
    QString MultiLineComments1; // list: block-comment openers
    QString MultiLineComments2; // list: block-comment closers, by position
    QString Operators;          // list
    QString ScopeKeywords1;     // list: scope openers
    QString ScopeKeywords2;     // list: scope closers, by position
    QString SingleLineComments; // list
    QString StringDelims;       // list
    int Style = 0;              // 0 procedural text, 1 markup
    QString TagAttributeNames;  // list
    QString TagElementNames;    // list
    QString TagEntities;        // list
    QString TerminatorChar;
};

// The [lines] section.
struct LanguageLines
{
    bool LineNumbering = false;
    int LineNumberStart = 1;
    bool LineToolTips = false;
};

// The [font] section.
struct LanguageFont
{
    QString FontName = QStringLiteral("Courier New");
    double FontSize = 10;
    double FontCharset = 204;
    bool ExpandTabs = false;
    int TabSize = 4;
    bool SpacePrevLine = false;
    bool CaseSensitive = false;
    bool NormalizeCase = false;
};

// The [style] section: the editor's font style of each kind of text.
struct LanguageStyle
{
    int Comment = 0;
    int Keyword = 0;
    int LineNumber = 0;
    int Number = 0;
    int Operator = 0;
    int ScopeKeyword = 0;
    int String = 0;
    int TagAttributeName = 0;
    int TagElementName = 0;
    int TagEntity = 0;
    int TagText = 0;
    int Text = 0;
};

// The [colors] section: a key without "Bk" is the text colour of its kind of
// text, the key with "Bk" its background.
struct LanguageColors
{
    int Comment = kLanguageBlack;
    int CommentBk = kLanguageWhite;
    int Keyword = kLanguageBlack;
    int KeywordBk = kLanguageWhite;
    int LeftMargin = kLanguageWhite;
    int LineNumber = kLanguageBlack;
    int LineNumberBk = kLanguageWhite;
    int Number = kLanguageBlack;
    int NumberBk = kLanguageWhite;
    int Operator = kLanguageBlack;
    int OperatorBk = kLanguageWhite;
    int ScopeKeyword = kLanguageBlack;
    int ScopeKeywordBk = kLanguageWhite;
    int String = kLanguageBlack;
    int StringBk = kLanguageWhite;
    int TagAttributeName = kLanguageBlack;
    int TagAttributeNameBk = kLanguageWhite;
    int TagElementName = kLanguageBlack;
    int TagElementNameBk = kLanguageWhite;
    int TagEntity = kLanguageBlack;
    int TagEntityBk = kLanguageWhite;
    int TagText = kLanguageBlack;
    int TagTextBk = kLanguageWhite;
    int Text = kLanguageBlack;
    int TextBk = kLanguageWhite;
    int VDividerLines = kLanguageBlack;
    int Window = kLanguageWhite;
};

// The tables, all with the same bounds 0 to N, and the loader's state.
struct LanguageTables
{
    QVector<LanguageCommon> language_common{LanguageCommon{}};
    QVector<LanguageDefinition> language_definition{LanguageDefinition{}};
    QVector<LanguageLines> language_lines{LanguageLines{}};
    QVector<LanguageFont> language_font{LanguageFont{}};
    QVector<LanguageStyle> language_style{LanguageStyle{}};
    QVector<LanguageColors> language_colors{LanguageColors{}};

    QString language_folder;       // the syntaxes folder, ending in "/"
    QString language_default_file; // default.ini, or "" when it is not used
    int language_count = 0;        // while loading: the record being built
};

// The one instance of the language tables. Tests reset it by assigning
// LanguageTables{}.
LanguageTables &languageTables();

namespace mdlLanguage {

// The number of languages N: the upper bound of the tables.
int LanguageCount();

// Resets record n of all six tables, except list_name and list_file, to the
// built-in defaults. An n outside the tables changes nothing.
void SetLanguageDefaults(int n);
// The same in the tables `t`.
void SetLanguageDefaults(LanguageTables &t, int n);

} // namespace mdlLanguage
