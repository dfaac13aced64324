/*
 * Hands records of the shared language tables to an editor and keeps the syntax menu in step.
 * SetLanguage settles on a record number, moves the menu check and calls ApplyLanguage, which
 * registers the word lists under the language's SyntaxName before the editor is switched to that
 * name, then sets display, fonts and colours. ApplyLanguageStyles does the last part and can also
 * run by itself. Menu items carry the same numbers as the records, and record 0 holds the defaults
 * used when a number or name has no record.
 */
#include "documents/LanguageApply.h"

#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/EditorLanguage.h"

#include <QAction>

namespace mdlLanguage {

namespace {

// The number itself when it is a record of the tables, otherwise 0.
int RecordOrDefaults(int n)
{
    // The count itself is a valid number because record 0 comes before the languages: with 3
    // languages, 0 to 3 pass, while -1 and 4 become 0.
    return n >= 0 && n <= LanguageCount() ? n : 0;
}

// A stored list (one entry per line) as the editor's list. Empty lines stay,
// so that openers and closers keep pairing by position.
QStringList ListEntries(const QString &list)
{
    // Splitting an empty string would give one empty entry, so an unset list is caught first and
    // becomes a list without entries.
    return list.isEmpty() ? QStringList() : list.split(u'\n');
}

// The document window that holds the editor, or nullptr.
frmContent *DocumentWindowOf(EditorControl *editor)
{
    // The editor may sit several widgets deep in its window, so the whole parent chain is climbed;
    // the caller must pass an editor that is not null.
    for (QObject *parent = editor->parent(); parent != nullptr; parent = parent->parent()) {
        if (auto *window = qobject_cast<frmContent *>(parent))
            return window;
    }
    return nullptr;
}

// Shows or hides the document window's panel toolbar as the language says;
// the main window's "Рабочая панель" check follows when the window is the
// active document. Nothing changes when the panel already agrees.
void ApplyPanelSetting(EditorControl *editor, bool display)
{
    frmContent *window = DocumentWindowOf(editor);
    if (window == nullptr || window->panel_visible == display)
        return;
    window->PanelVisible(display);
    frmMain *main = mainWindow();
    if (main != nullptr && main->mnuView_WorkPanel != nullptr
        && window->DocumentNumber() == main->document_active)
        main->mnuView_WorkPanel->setChecked(display);
}

// Indexes the tables directly, so n must already have gone through RecordOrDefaults.
void ApplyDisplaySettings(EditorControl *editor, int n)
{
    const LanguageTables &t = languageTables();
    const LanguageCommon &c = t.language_common[n];
    const LanguageLines &l = t.language_lines[n];
    const LanguageFont &f = t.language_font[n];
    editor->setLanguage(c.SyntaxName);
    editor->setLeftMarginVisible(c.DisplayLeftMargin);
    editor->setSelectionBounds(c.SelBounds);
    editor->setLineNumbersVisible(l.LineNumbering);
    editor->setFirstLineNumber(l.LineNumberStart);
    editor->setLineToolTips(l.LineToolTips);
    editor->setTabsExpanded(f.ExpandTabs);
    // The charset is kept as a real number and goes to the editor as the nearest whole one, so
    // 203.6 becomes 204.
    editor->setFontCharset(qRound(f.FontCharset));
    editor->setNormaliseCase(f.NormalizeCase);
    editor->setTabSize(f.TabSize);
    editor->setAutoIndentMode(f.SpacePrevLine ? 2 : 0);
}

void ApplyFontStyles(EditorControl *editor, const LanguageStyle &s)
{
    // Editor font-style item numbers, in the order they are set.
    const std::pair<int, int> styles[] = {
        {5, s.Comment},          {2, s.Keyword},        {11, s.LineNumber}, {1, s.Number},
        {3, s.Operator},         {4, s.ScopeKeyword},   {6, s.String},      {10, s.TagAttributeName},
        {9, s.TagElementName},   {8, s.TagEntity},      {7, s.TagText},     {0, s.Text},
    };
    for (const auto &[item, style] : styles)
        editor->setFontStyle(item, style);
}

// For the items that have a font style, the colour numbers follow from the style numbers: text is
// 2 * style + 4 and background one more. Comment is style 5, so its colours are 14 and 15.
// LeftMargin, VDividerLines and Window have no style and stand outside this rule.
void ApplyColours(EditorControl *editor, const LanguageColors &k)
{
    // Editor colour item numbers, in the order they are set.
    const std::pair<int, int> colours[] = {
        {14, k.Comment},          {15, k.CommentBk},          {8, k.Keyword},
        {9, k.KeywordBk},         {1, k.LeftMargin},          {26, k.LineNumber},
        {27, k.LineNumberBk},     {6, k.Number},              {7, k.NumberBk},
        {10, k.Operator},         {11, k.OperatorBk},         {12, k.ScopeKeyword},
        {13, k.ScopeKeywordBk},   {16, k.String},             {17, k.StringBk},
        {24, k.TagAttributeName}, {25, k.TagAttributeNameBk}, {22, k.TagElementName},
        {23, k.TagElementNameBk}, {20, k.TagEntity},          {21, k.TagEntityBk},
        {18, k.TagText},          {19, k.TagTextBk},          {4, k.Text},
        {5, k.TextBk},            {29, k.VDividerLines},      {0, k.Window},
    };
    for (const auto &[item, colour] : colours)
        editor->setColour(item, colour);
}

} // namespace

void SetLanguage(EditorControl *editor, int n, const QString &name, bool with_menu)
{
    // A name overrides the number passed in, even when it is unknown and the result is 0.
    if (!name.isEmpty())
        n = FindLanguage(name);
    if (with_menu)
        CheckLanguageMenu(n);
    ApplyLanguage(editor, n, with_menu);
}

int FindLanguage(const QString &name)
{
    const QVector<LanguageCommon> &common = languageTables().language_common;
    for (int i = 1; i < common.size(); ++i) {
        if (common[i].SyntaxName == name)
            return i;
    }
    return 0;
}

void CheckLanguageMenu(int n)
{
    frmMain *main = mainWindow();
    if (main == nullptr || main->mnuView_Syntax_Lang == nullptr)
        return;
    MenuArray &items = *main->mnuView_Syntax_Lang;
    // Leaving early relies on checks being set one at a time, as below; a second item checked
    // elsewhere would stay checked.
    if (items.exists(n) && items.checked(n))
        return;
    for (int i = 1; i <= items.UBound(); ++i) {
        if (items.exists(i))
            items.setChecked(i, false);
    }
    // Item 0 is the placeholder for an empty menu, so it gets no check even though it exists.
    if (n >= 1 && items.exists(n))
        items.setChecked(n, true);
}

void ApplyLanguage(EditorControl *editor, int n, bool with_panel)
{
    if (editor == nullptr)
        return;
    n = RecordOrDefaults(n);
    const LanguageTables &t = languageTables();
    if (with_panel)
        ApplyPanelSetting(editor, t.language_common[n].DisplayLeftPanel);
    // Registration comes before ApplyDisplaySettings, which selects the language by name and would
    // otherwise name a definition not yet built.
    BuildLanguageKeywords(n);
    // Lives to the end of the function and so spans both calls below. ApplyLanguageStyles opens
    // another on the same editor meanwhile, so these objects must be able to nest.
    const EditorControl::StyleChanges styleChanges(*editor);
    ApplyDisplaySettings(editor, n);
    ApplyLanguageStyles(editor, n);
}

void ApplyLanguageStyles(EditorControl *editor, int n)
{
    if (editor == nullptr)
        return;
    n = RecordOrDefaults(n);
    const LanguageTables &t = languageTables();
    const EditorControl::StyleChanges styleChanges(*editor);
    editor->setSyntaxColouring(t.language_common[n].ColorSyntax);
    editor->setFontName(t.language_font[n].FontName);
    editor->setFontSize(t.language_font[n].FontSize);
    ApplyFontStyles(editor, t.language_style[n]);
    ApplyColours(editor, t.language_colors[n]);
}

void BuildLanguageKeywords(int n)
{
    n = RecordOrDefaults(n);
    const LanguageTables &t = languageTables();
    const LanguageDefinition &d = t.language_definition[n];
    EditorLanguage language;
    // Case sensitivity comes from the font record, since the definition files keep that key in
    // their font section.
    language.caseSensitive = t.language_font[n].CaseSensitive;
    language.escapeChar = d.EscapeChar;
    language.keywords = ListEntries(d.Keywords);
    language.blockCommentOpeners = ListEntries(d.MultiLineComments1);
    language.blockCommentClosers = ListEntries(d.MultiLineComments2);
    language.operators = ListEntries(d.Operators);
    language.scopeOpeners = ListEntries(d.ScopeKeywords1);
    language.scopeClosers = ListEntries(d.ScopeKeywords2);
    language.lineCommentStarters = ListEntries(d.SingleLineComments);
    language.stringDelimiters = ListEntries(d.StringDelims);
    language.style = d.Style;
    language.tagAttributeNames = ListEntries(d.TagAttributeNames);
    language.tagElementNames = ListEntries(d.TagElementNames);
    language.tagEntities = ListEntries(d.TagEntities);
    language.terminator = d.TerminatorChar;
    EditorLanguages::Register(t.language_common[n].SyntaxName, language);
}

void BuildLanguageMenu()
{
    frmMain *main = mainWindow();
    if (main == nullptr || main->mnuView_Syntax == nullptr || main->mnuView_Syntax_Lang == nullptr)
        return;
    const int count = LanguageCount();
    if (count < 1) {
        main->mnuView_Syntax->setEnabled(false);
        return;
    }
    MenuArray &items = *main->mnuView_Syntax_Lang;
    items.UnloadAbove0();
    const QVector<LanguageCommon> &common = languageTables().language_common;
    // Item i must stand for record i, because CheckLanguageMenu uses the language number as the
    // item index.
    for (int i = 1; i <= count; ++i) {
        QAction *item = items.Load(i);
        items.setCaption(i, common[i].list_name);
        items.setChecked(i, false);
        item->setEnabled(true);
        item->setVisible(true);
    }
    QAction *empty = items.item(0);
    empty->setVisible(false);
    empty->setEnabled(false);
    items.setChecked(0, false);
}

} // namespace mdlLanguage
