#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

// Kinds of token the editor's lexer tells apart. The numbers are the editor's
// font-style item numbers, and the lexer's style numbers.
enum class EditorToken : int {
    Text = 0,
    Number = 1,
    Keyword = 2,
    Operator = 3,
    ScopeKeyword = 4,
    Comment = 5,
    String = 6,
    TagText = 7,
    TagEntity = 8,
    TagElementName = 9,
    TagAttributeName = 10,
};
constexpr int kEditorTokenCount = 11;

// A language definition: what the lexer needs to colour text of one language.
// Lists hold one entry each (keywords, operators, comment markers, ...).
struct EditorLanguage
{
    bool caseSensitive = false;
    QString escapeChar;
    QStringList keywords;
    QStringList blockCommentOpeners; // paired by position with the closers
    QStringList blockCommentClosers;
    QStringList operators;
    QStringList scopeOpeners;
    QStringList scopeClosers;
    QStringList lineCommentStarters;
    QStringList stringDelimiters;
    int style = 0; // 0 procedural text, 1 markup (tags, attributes, entities)
    QStringList tagAttributeNames;
    QStringList tagElementNames;
    QStringList tagEntities;
    QString terminator;
};

// The languages registered by name for all editors.
namespace EditorLanguages {

void Register(const QString &name, const EditorLanguage &language);
// The language registered under `name`, or nullptr.
const EditorLanguage *Find(const QString &name);
void Clear();

} // namespace EditorLanguages
