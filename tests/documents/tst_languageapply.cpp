// Applying syntax languages to an editor: choosing the language by name and
// by the syntax menu, the settings and definition that reach the editor, and
// the colouring the shipped languages give.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageApply.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/EditorLanguage.h"
#include "platform/EditorLexer.h"
#include "platform/MessageBox.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

namespace {

// One piece of sample text and the token kind it must be coloured as. VerifyTokens looks the
// pieces up from left to right, so a list of them must follow the order of the text; whatever lies
// between two pieces goes unchecked.
struct Expected
{
    QString text;
    EditorToken token;
};
using Expectations = QList<Expected>;

// Short names that keep the tables below readable. The enumerators also serve as style numbers:
// VerifyTokens compares them with the style bytes in the editor, and the lexer is asked for
// colours and fonts by the same values.
constexpr EditorToken Text = EditorToken::Text;
constexpr EditorToken Number = EditorToken::Number;
constexpr EditorToken Keyword = EditorToken::Keyword;
constexpr EditorToken Operator = EditorToken::Operator;
constexpr EditorToken Scope = EditorToken::ScopeKeyword;
constexpr EditorToken Comment = EditorToken::Comment;
constexpr EditorToken String = EditorToken::String;
constexpr EditorToken TagText = EditorToken::TagText;
constexpr EditorToken Entity = EditorToken::TagEntity;
constexpr EditorToken Element = EditorToken::TagElementName;
constexpr EditorToken Attribute = EditorToken::TagAttributeName;

// A language whose every setting differs from the built-in defaults, with a
// colour of its own for every colour key.
const char *const kOwnLanguage =
    "[common]\n"
    "SyntaxName = Own\n"
    "ColorSyntax = True\n"
    "DisplayLeftPanel = True\n"
    "DisplayLeftMargin = True\n"
    "SelBounds = False\n"
    "[language]\n"
    "Style = 1\n"
    "EscapeChar = ^\n"
    "TerminatorChar = ;\n"
    "Keywords = alpha beta  gamma\n"
    "MultiLineComments1 = (* {\n"
    "MultiLineComments2 = *) }\n"
    "SingleLineComments = --\n"
    "StringDelims = \"\n"
    "Operators = + -\n"
    "ScopeKeywords1 = begin\n"
    "ScopeKeywords2 = end\n"
    "TagElementNames = box\n"
    "TagAttributeNames = size\n"
    "TagEntities = &dot;\n"
    "[lines]\n"
    "LineNumbering = True\n"
    "LineNumberStart = 5\n"
    "[font]\n"
    "FontName = Courier New\n"
    "FontSize = 13\n"
    "FontCharset = 0\n"
    "ExpandTabs = True\n"
    "TabSize = 7\n"
    "SpacePrevLine = True\n"
    "CaseSensitive = True\n"
    "[style]\n"
    "Comment = 2\n"
    "Keyword = 1\n"
    "LineNumber = 4\n"
    "Number = 3\n"
    "Operator = 0\n"
    "ScopeKeyword = 1\n"
    "String = 2\n"
    "TagAttributeName = 4\n"
    "TagElementName = 1\n"
    "TagEntity = 2\n"
    "TagText = 0\n"
    "Text = 0\n"
    "[colors]\n"
    "Comment = #010000\n"
    "CommentBk = #010001\n"
    "Keyword = #020000\n"
    "KeywordBk = #020001\n"
    "LeftMargin = #030000\n"
    "LineNumber = #040000\n"
    "LineNumberBk = #040001\n"
    "Number = #050000\n"
    "NumberBk = #050001\n"
    "Operator = #060000\n"
    "OperatorBk = #060001\n"
    "ScopeKeyword = #070000\n"
    "ScopeKeywordBk = #070001\n"
    "String = #080000\n"
    "StringBk = #080001\n"
    "TagAttributeName = #090000\n"
    "TagAttributeNameBk = #090001\n"
    "TagElementName = #0A0000\n"
    "TagElementNameBk = #0A0001\n"
    "TagEntity = #0B0000\n"
    "TagEntityBk = #0B0001\n"
    "TagText = #0C0000\n"
    "TagTextBk = #0C0001\n"
    "Text = #0D0000\n"
    "TextBk = #0D0001\n"
    "VDividerLines = #0E0000\n"
    "Window = #0F0000\n";

// Text colour, background and font style of each token kind in kOwnLanguage.
struct TokenLook
{
    EditorToken token;
    QColor fore;
    QColor back;
    // A set of bits, tested with the kFontBold, kFontItalic and kFontUnderline masks of
    // EditorControl; it repeats the number given in the [style] section.
    int style;
};
// Must be kept in step with kOwnLanguage. For example "Number = #050000", "NumberBk = #050001" and
// "Number = 3" under [style] make the row with red 5, background red 5 and blue 1, and style 3.
// The line number has no row, as it is not a token; settingsReachTheEditor checks it apart.
const TokenLook kOwnLooks[] = {
    {Text, QColor(0x0D, 0, 0), QColor(0x0D, 0, 1), 0},
    {Number, QColor(0x05, 0, 0), QColor(0x05, 0, 1), 3},
    {Keyword, QColor(0x02, 0, 0), QColor(0x02, 0, 1), 1},
    {Operator, QColor(0x06, 0, 0), QColor(0x06, 0, 1), 0},
    {Scope, QColor(0x07, 0, 0), QColor(0x07, 0, 1), 1},
    {Comment, QColor(0x01, 0, 0), QColor(0x01, 0, 1), 2},
    {String, QColor(0x08, 0, 0), QColor(0x08, 0, 1), 2},
    {TagText, QColor(0x0C, 0, 0), QColor(0x0C, 0, 1), 0},
    {Entity, QColor(0x0B, 0, 0), QColor(0x0B, 0, 1), 2},
    {Element, QColor(0x0A, 0, 0), QColor(0x0A, 0, 1), 1},
    {Attribute, QColor(0x09, 0, 0), QColor(0x09, 0, 1), 4},
};

// The typed parameters settle which overload of SendScintilla is meant, which a bare 0 at the call
// would leave open.
long Send(EditorControl &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(message, wParam, lParam);
}

// The editor must already have an EditorLexer, since the cast's result is used without a test. The
// tests therefore apply a language before they call this.
EditorLexer &LexerOf(EditorControl &editor)
{
    return *qobject_cast<EditorLexer *>(editor.lexer());
}

// Checks that each expected piece, found in order in the text, has its
// token's style on every byte.
void VerifyTokens(EditorControl &editor, const QString &text, const Expectations &expectations)
{
    // Scintilla otherwise styles text when it needs to draw it, and this editor may never be
    // shown. The range 0 to -1 means the whole document.
    Send(editor, QsciScintillaBase::SCI_COLOURISE, 0, -1);
    // Scintilla counts positions in bytes, so the search runs on UTF-8 bytes and not on QString
    // characters, where one letter outside ASCII would shift every later position.
    const QByteArray bytes = text.toUtf8();
    qsizetype from = 0;
    for (const Expected &expected : expectations) {
        const QByteArray piece = expected.text.toUtf8();
        // Searching from the end of the last piece lets a repeated sign be told apart by order. In
        // the HTML sample "class" ends before byte 8, so the next "=" is the one at 8, and the one
        // after "width" at 21 is not mistaken for it.
        const qsizetype at = bytes.indexOf(piece, from);
        // A failed check leaves this function alone, not the calling test, though the test still
        // counts as failed.
        QVERIFY2(at >= 0, qPrintable("not found: " + expected.text));
        // Every byte is compared, so a token that is coloured only in part fails too, and the
        // message gives the offset within the piece.
        for (qsizetype i = at; i < at + piece.size(); ++i) {
            const long style = Send(editor, QsciScintillaBase::SCI_GETSTYLEAT, static_cast<unsigned long>(i));
            QVERIFY2(style == static_cast<long>(expected.token),
                     qPrintable(QStringLiteral("'%1': byte %2 has style %3, expected %4")
                                    .arg(expected.text)
                                    .arg(i - at)
                                    .arg(style)
                                    .arg(static_cast<int>(expected.token))));
        }
        // The pieces cannot overlap: the next one is sought after the last byte of this one.
        from = at + piece.size();
    }
}

} // namespace

// Lets the test table carry the list as a column under this name. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Expectations)

class TestLanguageApply : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    // The window whose syntax menu, active document and panel check the language functions change.
    std::unique_ptr<frmMain> m_main;
    // A free-standing editor that belongs to no document, for the tests that need neither an
    // opened file nor a panel.
    std::unique_ptr<EditorControl> m_editor;

    EditorControl &editor() { return *m_editor; }

    // The program folder as built: the shipped list and language files.
    void loadShippedLanguages()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        // The paths are read after the folder has been made, so that they lead into it.
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        // The tests look for PHP as number 4, so fewer languages would make their results
        // meaningless.
        QVERIFY(mdlLanguage::LanguageCount() >= 4);
    }

    // A program folder whose list is `list` (lines "caption | file") and
    // whose syntaxes folder holds the given files, without default.ini.
    void loadLanguages(const QString &list, const QList<std::pair<QString, QString>> &files)
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // The order of the lines gives the languages their numbers: the first line becomes 1, the
        // second 2.
        m_folder->writeAnsi(QStringLiteral("superstructures/syntaxes.txt"), list);
        for (const auto &[name, text] : files)
            m_folder->writeAnsi(QStringLiteral("syntaxes/") + name, text);
        // Comes last, because the list and the language files must be on disk when they are read.
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
    }

    // Item i stands for language i; item 0 is the placeholder shown when the list is empty.
    MenuArray &languageItems() { return *m_main->mnuView_Syntax_Lang; }

    // The shipped program folder with its file types, and a shown main
    // window with the syntax menu built, as after start-up.
    void startWithShippedLanguages()
    {
        loadShippedLanguages();
        // The file types tie extensions to languages. Without them an opened file could not be
        // given its language by name.
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlFile::ClearDocumentTable();
        // Every message box is answered with Ok, so no test stops to wait for a user.
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
        // The items must exist before a file is opened, because opening one checks the item of its
        // language.
        mdlLanguage::BuildLanguageMenu();
        m_main->resize(900, 700);
        m_main->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_main.get()));
        // Set last, once tables, menu and window are ready; cleanup takes it back first.
        ProgramLoaded() = true;
    }

    // Opens a new file `name` of the program folder as a document; its number.
    int openFile(const QString &name, const QByteArray &text = "<p>x</p>\r\n")
    {
        const QString path = m_folder->filePath(QStringLiteral("files/") + name);
        // Opening a file for writing does not create its folder.
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A short write counts as failure as well. 0 can serve as the failure value because
        // callers treat document numbers as starting from 1.
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 0;
        // Closing flushes the text to disk before the program reads the file.
        file.close();
        if (!mdlFile::OpenFileWindow(path, name, 0, 0))
            return 0;
        return mdlFile::LastDocumentNumber();
    }

    // Looks the number up without a check, so n must come from a successful openFile.
    static frmContent &window(int n) { return *documentTable().documents[n]; }

    // The numbers of the checked items of the syntax menu.
    QList<int> checkedItems()
    {
        QList<int> checked;
        // Starts at 0 so that a check on the placeholder would be noticed as well. exists() guards
        // the numbers that have no item.
        for (int i = 0; i <= languageItems().UBound(); ++i) {
            if (languageItems().exists(i) && languageItems().checked(i))
                checked.append(i);
        }
        return checked;
    }

    // Loads items 1 to the number of languages into the syntax menu, as the
    // start-up does.
    void loadMenuItems()
    {
        // The items are made directly, so the check mark can be tested without BuildLanguageMenu.
        for (int i = 1; i <= mdlLanguage::LanguageCount(); ++i)
            languageItems().Load(i);
    }

private slots:
    void init()
    {
        // Settings, language tables and registered definitions are global, so each test starts by
        // resetting them, before the window and the editor are made.
        programSettings() = ProgramSettings{};
        languageTables() = LanguageTables{};
        EditorLanguages::Clear();
        m_main = std::make_unique<frmMain>();
        m_editor = std::make_unique<EditorControl>();
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        // The editor and the window go before the tables, the folder and the registered
        // definitions are cleared, so nothing on the screen outlives the data behind it.
        m_editor.reset();
        m_main.reset();
        // Objects given to deleteLater() are destroyed only when their event is delivered, and no
        // event loop runs here. Sending those events now destroys them before the document table
        // is emptied.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        programTables() = ProgramTables{};
        // The folder goes after the windows, whose documents were opened from files inside it.
        m_folder.reset();
        EditorLanguages::Clear();
    }

    void findLanguageByName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("number");
        // The numbers 1 and 4 follow from the order of the shipped syntax list and change with it.
        QTest::newRow("first") << "HTML" << 1;
        QTest::newRow("later") << "PHP" << 4;
        QTest::newRow("letter case counts") << "html" << 0;
        // 0 is both the answer for an unknown name and the number of the record with the defaults,
        // so callers can pass the result on without testing it.
        QTest::newRow("record 0 is not searched") << "nothing" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void findLanguageByName()
    {
        QFETCH(QString, name);
        QFETCH(int, number);
        loadShippedLanguages();
        QCOMPARE(mdlLanguage::FindLanguage(name), number);
    }

    // An opened file gets the language its file type names: in its record,
    // in its editor and as the syntax menu's check.
    void languageChosenByExtension_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::newRow("html") << "page.html" << "HTML";
        // Extensions match in either letter case, unlike the language names that FindLanguage
        // compares.
        QTest::newRow("letter case of the extension") << "STYLE.CSS" << "CSS";
        QTest::newRow("php") << "index.php" << "PHP";
        // An extension that no other type claims falls to the catch-all type, which names the
        // language Text.
        QTest::newRow("catch-all type") << "notes.xyz" << "Text";
    }

    void languageChosenByExtension()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        startWithShippedLanguages();
        const int n = openFile(name);
        QVERIFY(n > 0);
        const int expected = mdlLanguage::FindLanguage(language);
        // FindLanguage gives 0 for an unknown name. Without this check, a missing language could
        // agree with a document that got none.
        QVERIFY(expected > 0);
        QCOMPARE(documentTable().document_records[n].syntax, expected);
        QCOMPARE(checkedItems(), QList<int>({expected}));
        EditorControl &text = *window(n).txtContent;
        // The editor must use the definition registered under that name, not merely one with the
        // right number.
        QCOMPARE(LexerOf(text).language().keywords,
                 EditorLanguages::Find(language)->keywords);
        QVERIFY(text.lineNumbersVisible()); // default.ini, read into every shipped language
    }

    // The syntax menu's choice, as the main window hands it on: the item's
    // language with the menu, applied to the active document's editor.
    void languageChosenByTheMenu()
    {
        startWithShippedLanguages();
        const int n = openFile(QStringLiteral("page.html"));
        QVERIFY(n > 0);
        const int css = mdlLanguage::FindLanguage(QStringLiteral("CSS"));
        // With an empty name the number decides. The last argument makes the menu and the panel
        // follow.
        mdlLanguage::SetLanguage(window(n).txtContent, css, QString(), true);
        QCOMPARE(checkedItems(), QList<int>({css}));
        // Style 0 tells CSS from the HTML the page was opened with, whose style is 1 as
        // nameDecidesOverNumber shows.
        QCOMPARE(LexerOf(*window(n).txtContent).language().style, 0);
        QVERIFY(LexerOf(*window(n).txtContent).language().keywords.contains(QStringLiteral("background-color")));
    }

    // With the panel, the document window shows or hides its panel toolbar
    // as the language says, and the main window's check follows for the
    // active document only, and only when the panel changes.
    void panelFollowsTheLanguage()
    {
        startWithShippedLanguages();
        const int first = openFile(QStringLiteral("a.html"));
        const int second = openFile(QStringLiteral("b.html"));
        QVERIFY(first > 0 && second > 0);
        // The file opened last is the active document; the steps below rest on that.
        QCOMPARE(m_main->document_active, second);
        QVERIFY(window(second).panel_visible);

        // The check is set by hand, so that its removal can come only from the call that follows.
        m_main->mnuView_WorkPanel->setChecked(true);
        // Record 0 has no left panel, so applying it hides the toolbar.
        mdlLanguage::SetLanguage(window(second).txtContent, 0, QString(), true);
        QVERIFY(!window(second).panel_visible);
        // Asks whether the toolbar would show if its window did, so the answer does not depend on
        // the window's own visibility.
        QVERIFY(!window(second).tlbPanel->isVisibleTo(&window(second)));
        QVERIFY(!m_main->mnuView_WorkPanel->isChecked());

        mdlLanguage::ApplyLanguage(window(first).txtContent, 0, true); // not the active one
        QVERIFY(!window(first).panel_visible);
        QVERIFY(!m_main->mnuView_WorkPanel->isChecked());
        // The first window gets its panel back while the check stays off, which shows that a
        // window in the background does not touch it.
        mdlLanguage::ApplyLanguage(window(first).txtContent, 1, true);
        QVERIFY(window(first).panel_visible);
        QVERIFY(!m_main->mnuView_WorkPanel->isChecked());

        mdlLanguage::ApplyLanguage(window(second).txtContent, 1, true);
        QVERIFY(window(second).panel_visible);
        QVERIFY(m_main->mnuView_WorkPanel->isChecked());
        // Turned off by hand while the panel is showing. Applying the same language again changes
        // no panel, so the check must stay off.
        m_main->mnuView_WorkPanel->setChecked(false);
        mdlLanguage::ApplyLanguage(window(second).txtContent, 1, true); // already shown
        QVERIFY(!m_main->mnuView_WorkPanel->isChecked());

        // Without the panel argument even a language that has no panel leaves the toolbar as it
        // is.
        mdlLanguage::ApplyLanguage(window(second).txtContent, 0, false); // without the panel
        QVERIFY(window(second).panel_visible);
    }

    void nameDecidesOverNumber()
    {
        loadShippedLanguages();
        const int css = mdlLanguage::FindLanguage(QStringLiteral("CSS"));
        // Number and name contradict each other on purpose: style 1 and the "div" element belong
        // to HTML, so the name has won.
        mdlLanguage::SetLanguage(m_editor.get(), css, QStringLiteral("HTML"), false);
        QCOMPARE(LexerOf(editor()).language().style, 1);
        QVERIFY(LexerOf(editor()).language().tagElementNames.contains(QStringLiteral("div")));
    }

    // Every field of the record reaches the editor, and its lists reach the
    // registered definition one entry per line.
    void settingsReachTheEditor()
    {
        loadLanguages(QStringLiteral("Own | own.ini\r\n"), {{QStringLiteral("own.ini"), kOwnLanguage}});
        QCOMPARE(mdlLanguage::LanguageCount(), 1);
        mdlLanguage::ApplyLanguage(m_editor.get(), 1, false);

        const EditorLanguage *registered = EditorLanguages::Find(QStringLiteral("Own"));
        QVERIFY(registered != nullptr);
        // The list is split at every single space, so the two spaces between "beta" and "gamma"
        // leave an empty entry.
        QCOMPARE(registered->keywords, QStringList({"alpha", "beta", "", "gamma"}));
        // Openers and closers are paired by position, "(*" with "*)" and "{" with "}", so both
        // lists must keep their order and length.
        QCOMPARE(registered->blockCommentOpeners, QStringList({"(*", "{"}));
        QCOMPARE(registered->blockCommentClosers, QStringList({"*)", "}"}));
        QCOMPARE(registered->lineCommentStarters, QStringList({"--"}));
        QCOMPARE(registered->stringDelimiters, QStringList({"\""}));
        QCOMPARE(registered->operators, QStringList({"+", "-"}));
        QCOMPARE(registered->scopeOpeners, QStringList({"begin"}));
        QCOMPARE(registered->scopeClosers, QStringList({"end"}));
        QCOMPARE(registered->tagElementNames, QStringList({"box"}));
        QCOMPARE(registered->tagAttributeNames, QStringList({"size"}));
        QCOMPARE(registered->tagEntities, QStringList({"&dot;"}));
        QCOMPARE(registered->escapeChar, QStringLiteral("^"));
        QCOMPARE(registered->terminator, QStringLiteral(";"));
        QCOMPARE(registered->style, 1);
        QCOMPARE(registered->caseSensitive, true);
        QCOMPARE(LexerOf(editor()).language().keywords, registered->keywords);

        QVERIFY(editor().lineNumbersVisible());
        QCOMPARE(editor().fontSize(), 13.0);
        QCOMPARE(editor().fontCharset(), 0);
        QCOMPARE(editor().tabWidth(), 7);
        // ExpandTabs = True turns into indenting with spaces, hence the negation.
        QVERIFY(!editor().indentationsUseTabs());
        QVERIFY(editor().autoIndent());
        // This option lets the caret move into the space beyond the end of a line.
        QCOMPARE(Send(editor(), QsciScintillaBase::SCI_GETVIRTUALSPACEOPTIONS),
                 long(QsciScintillaBase::SCVS_USERACCESSIBLE));
        // Every token kind has colours of its own, so two keys swapped on the way to the lexer
        // would be caught here.
        for (const TokenLook &look : kOwnLooks) {
            const int token = static_cast<int>(look.token);
            QCOMPARE(LexerOf(editor()).color(token), look.fore);
            QCOMPARE(LexerOf(editor()).paper(token), look.back);
            const QFont font = LexerOf(editor()).font(token);
            // Each font bit is compared alone, so a style such as 3 may set several at once.
            QCOMPARE(font.bold(), (look.style & EditorControl::kFontBold) != 0);
            QCOMPARE(font.italic(), (look.style & EditorControl::kFontItalic) != 0);
            QCOMPARE(font.underline(), (look.style & EditorControl::kFontUnderline) != 0);
        }
        const auto styleColour = [this](unsigned int message, int style) {
            return Send(editor(), message, static_cast<unsigned long>(style));
        };
        // Scintilla colours are 0x00BBGGRR, as the language's colour numbers.
        QCOMPARE(styleColour(QsciScintillaBase::SCI_STYLEGETFORE, QsciScintillaBase::STYLE_LINENUMBER), 0x04L);
        // Red comes lowest: "#040001" has red 4 and blue 1, which gives 0x010004. The text colour
        // "#040000" above gives plain 0x04.
        QCOMPARE(styleColour(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_LINENUMBER), 0x010004L);
        QVERIFY(styleColour(QsciScintillaBase::SCI_STYLEGETUNDERLINE, QsciScintillaBase::STYLE_LINENUMBER) != 0);
        // The Window colour becomes the background of the default style: "#0F0000" has red alone,
        // so the number is 0x0F.
        QCOMPARE(styleColour(QsciScintillaBase::SCI_STYLEGETBACK, QsciScintillaBase::STYLE_DEFAULT), 0x0FL);
    }

    // Record 0 (the name of no language) undoes what a language set: no
    // colouring, Courier New 10, no line numbers, no automatic indent.
    void unknownNameAppliesTheDefaults()
    {
        loadLanguages(QStringLiteral("Own | own.ini\r\n"), {{QStringLiteral("own.ini"), kOwnLanguage}});
        // Own is applied first because its settings differ from the defaults; a fresh editor might
        // pass the checks below without anything having been undone.
        mdlLanguage::ApplyLanguage(m_editor.get(), 1, false);
        // The number 1 is valid, yet the unknown name takes precedence and leads to record 0, not
        // back to Own.
        mdlLanguage::SetLanguage(m_editor.get(), 1, QStringLiteral("Nobody"), false);

        // Record 0 is registered like a language, under the name "nothing".
        QVERIFY(EditorLanguages::Find(QStringLiteral("nothing")) != nullptr);
        QVERIFY(LexerOf(editor()).language().keywords.isEmpty());
        QVERIFY(!editor().lineNumbersVisible());
        QCOMPARE(editor().fontSize(), 10.0);
        QCOMPARE(editor().fontCharset(), 204);
        QCOMPARE(editor().tabWidth(), 4);
        QVERIFY(editor().indentationsUseTabs());
        QVERIFY(!editor().autoIndent());
        QCOMPARE(Send(editor(), QsciScintillaBase::SCI_GETVIRTUALSPACEOPTIONS),
                 long(QsciScintillaBase::SCVS_NONE));
        // Black on white for every kind, so no colour of Own is left behind.
        for (const TokenLook &look : kOwnLooks) {
            QCOMPARE(LexerOf(editor()).color(static_cast<int>(look.token)), QColor(Qt::black));
            QCOMPARE(LexerOf(editor()).paper(static_cast<int>(look.token)), QColor(Qt::white));
        }
    }

    // Font numbers that the editor cannot take are no numbers: the size
    // stays as it was, the character set becomes 0.
    void fontNumbersOutOfReach()
    {
        loadLanguages(QStringLiteral("Own | own.ini\r\nHuge | huge.ini\r\n"),
                      {{QStringLiteral("own.ini"), kOwnLanguage},
                       {QStringLiteral("huge.ini"), "[common]\r\nSyntaxName = Huge\r\n"
                                                    "[font]\r\nFontSize = 3e7\r\nFontCharset = 3e9\r\n"}});
        // Own comes first to give the editor a size of 13, which the refused size of Huge must
        // leave standing. 3e7 would fit into an int but is no usable size; 3e9 is beyond the
        // 32-bit limit of 2147483647.
        mdlLanguage::ApplyLanguage(m_editor.get(), 1, false);
        mdlLanguage::ApplyLanguage(m_editor.get(), 2, false);
        QCOMPARE(editor().fontSize(), 13.0);
        QCOMPARE(editor().fontCharset(), 0);
    }

    // A number outside the tables is no language: record 0, not a crash.
    void numberOutsideTheTablesAppliesTheDefaults()
    {
        loadShippedLanguages();
        // HTML fills the list of element names, so finding it empty afterwards proves that the
        // defaults were applied.
        mdlLanguage::SetLanguage(m_editor.get(), 1, QString(), false);
        // The first number past the end, the nearest wrong value; -1 below tries the other side.
        mdlLanguage::ApplyLanguage(m_editor.get(), mdlLanguage::LanguageCount() + 1, false);
        QVERIFY(LexerOf(editor()).language().tagElementNames.isEmpty());
        mdlLanguage::ApplyLanguage(m_editor.get(), -1, false);
        QCOMPARE(editor().fontSize(), 10.0);
        mdlLanguage::SetLanguage(nullptr, 1, QString(), true); // no editor: nothing happens
    }

    // Two languages under one name: the name finds the first, and the
    // definition registered last is the one in use.
    void sameNameTwice()
    {
        loadLanguages(QStringLiteral("One | one.ini\r\nTwo | two.ini\r\n"),
                      {{QStringLiteral("one.ini"), "[common]\r\nSyntaxName = Same\r\n[language]\r\nKeywords = one\r\n"},
                       {QStringLiteral("two.ini"), "[common]\r\nSyntaxName = Same\r\n[language]\r\nKeywords = two\r\n"}});
        QCOMPARE(mdlLanguage::FindLanguage(QStringLiteral("Same")), 1);
        // Applying number 2 registers its definition under "Same", replacing any earlier one of
        // that name.
        mdlLanguage::SetLanguage(m_editor.get(), 2, QString(), false);
        QCOMPARE(LexerOf(editor()).language().keywords, QStringList({"two"}));
        QCOMPARE(EditorLanguages::Find(QStringLiteral("Same"))->keywords, QStringList({"two"}));
        // The name leads to number 1, and applying that registers its definition anew, so the
        // keywords change from "two" to "one".
        mdlLanguage::SetLanguage(m_editor.get(), 0, QStringLiteral("Same"), false);
        QCOMPARE(LexerOf(editor()).language().keywords, QStringList({"one"}));
    }

    void menuFilledFromTheList()
    {
        loadShippedLanguages();
        mdlLanguage::BuildLanguageMenu();
        const int count = mdlLanguage::LanguageCount();
        // Items run from 1 to the count, with the placeholder as item 0, so the highest index
        // equals the number of languages.
        QCOMPARE(languageItems().UBound(), count);
        for (int i = 1; i <= count; ++i) {
            // The menu shows list_name, which is not the name FindLanguage compares: in
            // sameNameTwice the list says One and Two, while both languages are called Same.
            QCOMPARE(languageItems().item(i)->text(), languageTables().language_common[i].list_name);
            QVERIFY(languageItems().item(i)->isEnabled());
            QVERIFY(languageItems().item(i)->isVisible());
        }
        QCOMPARE(languageItems().item(1)->text(), QStringLiteral("HTML"));
        QVERIFY(!languageItems().item(0)->isVisible());
        QVERIFY(!languageItems().item(0)->isEnabled());
        // Building the menu checks nothing; the check comes when a language is applied.
        QVERIFY(checkedItems().isEmpty());
        QVERIFY(m_main->mnuView_Syntax->isEnabled());
    }

    void emptyListDisablesTheMenu()
    {
        loadLanguages(QString(), {});
        QCOMPARE(mdlLanguage::LanguageCount(), 0);
        mdlLanguage::BuildLanguageMenu();
        QVERIFY(!m_main->mnuView_Syntax->isEnabled());
        // No item is added to the placeholder, which is now the one entry shown, with the text
        // "(empty)" in Russian.
        QCOMPARE(languageItems().UBound(), 0);
        QVERIFY(languageItems().item(0)->isVisible());
        QCOMPARE(languageItems().item(0)->text(), QStringLiteral("(пусто)"));
    }

    // With the menu, the check follows the language applied; without it the
    // menu is left alone.
    void menuCheckFollowsTheLanguage()
    {
        loadShippedLanguages();
        loadMenuItems();
        mdlLanguage::SetLanguage(m_editor.get(), 3, QString(), true);
        QCOMPARE(checkedItems(), QList<int>({3}));
        // Choosing the same language twice must keep its check and not toggle it off.
        mdlLanguage::SetLanguage(m_editor.get(), 3, QString(), true); // chosen again
        QCOMPARE(checkedItems(), QList<int>({3}));
        mdlLanguage::SetLanguage(m_editor.get(), 0, QStringLiteral("HTML"), true);
        QCOMPARE(checkedItems(), QList<int>({1}));
        // The editor changes to language 2 but the check stays at 1, because the menu was not
        // asked for.
        mdlLanguage::SetLanguage(m_editor.get(), 2, QString(), false);
        QCOMPARE(checkedItems(), QList<int>({1}));
        // An unknown name ends at record 0, which has no item to check, so the old check is
        // removed and none replaces it.
        mdlLanguage::SetLanguage(m_editor.get(), 2, QStringLiteral("Nobody"), true);
        QVERIFY(checkedItems().isEmpty());
        // The first call sets a check, so that the call with 0 has something to clear.
        mdlLanguage::CheckLanguageMenu(2);
        mdlLanguage::CheckLanguageMenu(0);
        QVERIFY(checkedItems().isEmpty());
    }

    // The colouring the shipped languages give a small sample.
    void shippedLanguagesColourTheirTokens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expectations>("expected");

        // The angle brackets count as part of the element, an unquoted value such as 80 is a
        // number, and plain text between the tags is TagText, not Text.
        QTest::newRow("HTML markup")
            << "HTML" << "<p class=\"note\" width=80>Hi &amp; bye<!-- c --></p>"
            << Expectations{{"<p", Element},       {"class", Attribute}, {"=", Operator},
                            {"\"note\"", String},  {"width", Attribute}, {"80", Number},
                            {">", Element},        {"Hi ", TagText},     {"&amp;", Entity},
                            {" bye", TagText},     {"<!-- c -->", Comment}, {"</p>", Element}};
        // Inside the style element the rules of CSS take over: braces are scope words and property
        // names are keywords, until the closing tag is markup again.
        QTest::newRow("HTML style")
            << "HTML" << "<style>\np { color: #fff; margin: 0; } /* c */\n</style>"
            << Expectations{{"<style>", Element}, {"{", Scope}, {"color", Keyword}, {":", Operator},
                            {";", Operator},      {"margin", Keyword}, {"}", Scope}, {"/* c */", Comment},
                            {"</style>", Element}};
        // The script element switches to JavaScript in the same way, with "//" comments and
        // strings in single quotes.
        QTest::newRow("HTML script")
            << "HTML" << "<script>\nvar n = 42; // js\nif (n) { s = 'x'; }\n</script>"
            << Expectations{{"<script>", Element}, {"var", Keyword}, {"=", Operator}, {"42", Number},
                            {";", Operator},       {"// js", Comment}, {"if", Keyword}, {"{", Scope},
                            {"'x'", String},       {"}", Scope},       {"</script>", Element}};
        // "red" stays plain text while the property name is a keyword. "!important" and "@media"
        // are single keywords, including their leading sign.
        QTest::newRow("CSS")
            << "CSS" << "body { background-color: red !important; } /* c */\n@media print { }"
            << Expectations{{"body", Text},    {"{", Scope},      {"background-color", Keyword},
                            {":", Operator},   {"red", Text},     {"!important", Keyword},
                            {";", Operator},   {"}", Scope},      {"/* c */", Comment},
                            {"@media", Keyword}};
        // "Var" is plain text because JavaScript keywords count letter case, and "1.5" is one
        // number, with the point inside it.
        QTest::newRow("JavaScript")
            << "JavaScript" << "function f(a) { return \"s\" + 1.5; } // c\n/* b */ Var"
            << Expectations{{"function", Keyword}, {"(", Operator}, {"{", Scope}, {"return", Keyword},
                            {"\"s\"", String},     {"+", Operator}, {"1.5", Number}, {";", Operator},
                            {"}", Scope},          {"// c", Comment}, {"/* b */", Comment}, {"Var", Text}};
        // "ECHO" is a keyword despite its capitals, unlike "Var" in JavaScript. Before "<?php" the
        // text is coloured as HTML markup.
        QTest::newRow("PHP")
            << "PHP" << "<b>x</b><?php\nECHO 'a' . $b; // c\n?>"
            << Expectations{{"<b>", Element}, {"x", TagText}, {"</b>", Element}, {"ECHO", Keyword},
                            {"'a'", String},  {".", Operator}, {";", Operator}, {"// c", Comment}};
    }

    void shippedLanguagesColourTheirTokens()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(Expectations, expected);
        loadShippedLanguages();
        // An unknown name would quietly apply the defaults; this check gives the true reason
        // instead of a row of wrong styles.
        QVERIFY(mdlLanguage::FindLanguage(language) > 0);
        editor().setText(text);
        // The name alone selects the language, as the number 0 is overruled by it. VerifyTokens
        // then has the whole text coloured afresh, so setting the text first does no harm.
        mdlLanguage::SetLanguage(m_editor.get(), 0, language, false);
        VerifyTokens(editor(), text, expected);
    }
};

// Supplies main() with the application object that the windows and editors of these tests need.
QTEST_MAIN(TestLanguageApply)
#include "tst_languageapply.moc"
