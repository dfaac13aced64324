#include "platform/EditorLexer.h"

#include <Qsci/qsciscintilla.h>

#include <QTest>

namespace {

struct Expected
{
    QString text;
    EditorToken token;
};
using Expectations = QList<Expected>;

EditorLanguage htmlLanguage()
{
    EditorLanguage l;
    l.style = 1;
    l.escapeChar = QStringLiteral("\\");
    l.keywords = {"var", "function", "return", "if", "else", "echo", "new"};
    l.blockCommentOpeners = {"<!--", "/*", "<%--"};
    l.blockCommentClosers = {"-->", "*/", "--%>"};
    l.lineCommentStarters = {"//"};
    l.operators = {"=", "+", "-", "*", "/", ";", "(", ")", ",", ".", "{", "}", ":"};
    l.stringDelimiters = {"\"", "'"};
    l.tagElementNames = {"html", "head", "body", "a", "p", "div", "script", "style", "img", "br", "title"};
    l.tagAttributeNames = {"href", "src", "class", "id", "alt", "type", "width"};
    l.tagEntities = {"&amp;", "&lt;", "&gt;", "&nbsp;", "&copy;"};
    return l;
}

EditorLanguage cssLanguage()
{
    EditorLanguage l;
    l.keywords = {"color", "font-size", "background-color", "margin"};
    l.blockCommentOpeners = {"/*"};
    l.blockCommentClosers = {"*/"};
    l.operators = {"{", "}", ":", ";", ","};
    l.stringDelimiters = {"\"", "'"};
    return l;
}

EditorLanguage javaScriptLanguage()
{
    EditorLanguage l;
    l.caseSensitive = true;
    l.escapeChar = QStringLiteral("\\");
    l.keywords = {"var", "function", "return", "if", "else", "new"};
    l.scopeOpeners = {"{"};
    l.scopeClosers = {"}"};
    l.lineCommentStarters = {"//"};
    l.blockCommentOpeners = {"/*"};
    l.blockCommentClosers = {"*/"};
    l.stringDelimiters = {"\"", "'"};
    l.operators = {"=", "==", "===", "+", "-", "*", "/", "(", ")", ","};
    l.terminator = QStringLiteral(";");
    return l;
}

// Case-insensitive, word scope keywords, a delimiter that escapes itself.
EditorLanguage pascalLanguage()
{
    EditorLanguage l;
    l.escapeChar = QStringLiteral("'");
    l.keywords = {"program", "var", "integer", "if", "then"};
    l.scopeOpeners = {"begin"};
    l.scopeClosers = {"end"};
    l.operators = {":=", ":", ";", "=", "+", "div"};
    l.blockCommentOpeners = {"{", "(*"};
    l.blockCommentClosers = {"}", "*)"};
    l.lineCommentStarters = {"//"};
    l.stringDelimiters = {"'"};
    return l;
}

EditorLanguage languageNamed(const QString &name)
{
    if (name == "html")
        return htmlLanguage();
    if (name == "css")
        return cssLanguage();
    if (name == "js")
        return javaScriptLanguage();
    return pascalLanguage();
}

// An editor in UTF-8 mode coloured by an EditorLexer.
class LexedEditor
{
public:
    explicit LexedEditor(const EditorLanguage &language)
    {
        m_editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
        m_lexer = new EditorLexer(&m_editor);
        m_lexer->setLanguage(language);
        m_editor.setLexer(m_lexer);
    }

    QsciScintilla &editor() { return m_editor; }
    EditorLexer &lexer() { return *m_lexer; }

    void setText(const QString &text)
    {
        m_editor.setText(text);
        styleFrom(0);
    }

    // Styles from `position` to the end, as Scintilla does after a change there.
    void styleFrom(long position) { send(QsciScintillaBase::SCI_COLOURISE, position, -1); }

    // Styles up to the end of `line` only, continuing where styling stopped.
    void styleThroughLine(int line)
    {
        const long endStyled = send(QsciScintillaBase::SCI_GETENDSTYLED);
        send(QsciScintillaBase::SCI_COLOURISE, endStyled,
             send(QsciScintillaBase::SCI_GETLINEENDPOSITION, line));
    }

    QByteArray styles()
    {
        const long length = send(QsciScintillaBase::SCI_GETLENGTH);
        QByteArray styles(length, '\0');
        for (qsizetype i = 0; i < length; ++i)
            styles[i] = static_cast<char>(send(QsciScintillaBase::SCI_GETSTYLEAT, static_cast<long>(i)));
        return styles;
    }

    // Overwrites the styles from `position` on with a style no token has.
    void spoilStylesFrom(long position)
    {
        const long length = send(QsciScintillaBase::SCI_GETLENGTH);
        send(QsciScintillaBase::SCI_STARTSTYLING, position, 0x1f);
        send(QsciScintillaBase::SCI_SETSTYLING, length - position, 20);
    }

    long send(unsigned int message, long wParam = 0, long lParam = 0)
    {
        return m_editor.SendScintilla(message, static_cast<unsigned long>(wParam), lParam);
    }

private:
    QsciScintilla m_editor;
    EditorLexer *m_lexer = nullptr;
};

// Checks that each expected piece, found in order in the text, has its token
// style on every byte.
void verifyTokens(LexedEditor &lexed, const QString &text, const Expectations &expectations)
{
    const QByteArray bytes = text.toUtf8();
    const QByteArray styles = lexed.styles();
    qsizetype from = 0;
    for (const Expected &expected : expectations) {
        const QByteArray piece = expected.text.toUtf8();
        const qsizetype at = bytes.indexOf(piece, from);
        QVERIFY2(at >= 0, qPrintable("not found: " + expected.text));
        for (qsizetype i = at; i < at + piece.size(); ++i) {
            const int actual = styles[i];
            if (actual != static_cast<int>(expected.token)) {
                QFAIL(qPrintable(QStringLiteral("'%1': byte %2 has style %3, expected %4")
                                     .arg(expected.text)
                                     .arg(i - at)
                                     .arg(actual)
                                     .arg(static_cast<int>(expected.token))));
            }
        }
        from = at + piece.size();
    }
}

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

} // namespace

Q_DECLARE_METATYPE(Expectations)

class TestEditorLexer : public QObject
{
    Q_OBJECT

private slots:
    void tokens_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("text");
        QTest::addColumn<Expectations>("expected");

        QTest::newRow("html tag with attributes")
            << "html" << R"(<a HREF="x.html" class='c' width=100 data-x="1">Link</a>)"
            << Expectations{{"<a", Element},     {"HREF", Attribute}, {"=", Operator},      {"\"x.html\"", String},
                            {"class", Attribute}, {"'c'", String},    {"width", Attribute}, {"100", Number},
                            {"data-x", Text},     {"\"1\"", String},  {">", Element},       {"Link", TagText},
                            {"</a>", Element}};
        QTest::newRow("html entities")
            << "html" << "a &amp; b &#169; &#xA9; &bogus; & c &nbsp"
            << Expectations{{"a ", TagText}, {"&amp;", Entity}, {" b ", TagText}, {"&#169;", Entity},
                            {"&#xA9;", Entity}, {"&bogus;", TagText}, {"& c &nbsp", TagText}};
        QTest::newRow("html comment and declaration")
            << "html" << "<!DOCTYPE html>\n<!-- a <b> \"c\" -->\n<p>x</p>"
            << Expectations{{"<!DOCTYPE", Element}, {"html", Text}, {">", Element},
                            {"<!-- a <b> \"c\" -->", Comment}, {"<p>", Element}, {"x", TagText}};
        QTest::newRow("html unknown element and unclosed tag")
            << "html" << "<foo id=1>t</foo>\n<p class=\"a\"\n<div>y"
            << Expectations{{"<", Element}, {"foo", Text}, {"id", Attribute}, {"1", Number}, {"t", TagText},
                            {"</", Element}, {"foo", Text}, {"<div>", Element}, {"y", TagText}};
        QTest::newRow("html attribute value over lines")
            << "html" << "<img alt=\"one\ntwo\" src=x.png>z"
            << Expectations{{"\"one\ntwo\"", String}, {"src", Attribute}, {"x.png", String}, {">", Element},
                            {"z", TagText}};
        QTest::newRow("html script")
            << "html"
            << "<script type=\"text/javascript\">\nvar s = \"</p>\"; // note\nif (a < 3) { f('x'); }\n</script>\n<p>var</p>"
            << Expectations{{"<script", Element}, {"type", Attribute}, {">", Element}, {"var", Keyword},
                            {"\"</p>\"", String}, {";", Operator}, {"// note", Comment}, {"if", Keyword},
                            {"<", Text}, {"3", Number}, {"'x'", String}, {"</script>", Element},
                            {"<p>", Element}, {"var", TagText}};
        QTest::newRow("html script ends inside a comment or string")
            << "html" << "<script>/* open </script><p>t</p><script>var s = 'open</SCRIPT>x"
            << Expectations{{"/* open ", Comment}, {"</script>", Element}, {"t", TagText},
                            {"'open", String}, {"</SCRIPT>", Element}, {"x", TagText}};
        QTest::newRow("html style")
            << "html" << "<style>\np { margin: 0; } /* c */\n</style>x"
            << Expectations{{"p", Text}, {"{", Operator}, {"margin", Text}, {":", Operator}, {"0", Number},
                            {"/* c */", Comment}, {"</style>", Element}, {"x", TagText}};
        QTest::newRow("php in html")
            << "html" << "<p class=\"<?php echo \"a\"; ?>\">t</p><?php /* ?> */ // c ?>u<? if ?>"
            << Expectations{{"<p", Element}, {"class", Attribute}, {"\"", String}, {"<?php", Element},
                            {"echo", Keyword}, {"\"a\"", String}, {";", Operator}, {"?>", Element},
                            {"\"", String}, {">", Element}, {"t", TagText}, {"</p>", Element},
                            {"<?php", Element}, {"/* ?> */", Comment}, {"// c ", Comment}, {"?>", Element},
                            {"u", TagText}, {"<?", Element}, {"if", Keyword}, {"?>", Element}};
        QTest::newRow("listed comment before server block")
            << "html" << "<%-- <% if %> --%><% if %>"
            << Expectations{{"<%-- <% if %> --%>", Comment}, {"<%", Element}, {"if", Keyword}, {"%>", Element}};
        QTest::newRow("php in script and comment")
            << "html" << "<script>var a = '<?= $x ?>';</script><!-- <?php echo ?> -->z"
            << Expectations{{"var", Keyword}, {"'", String}, {"<?=", Element}, {"$x", Text}, {"?>", Element},
                            {"'", String}, {"</script>", Element}, {"<!-- ", Comment}, {"<?php", Element},
                            {"echo", Keyword}, {"?>", Element}, {" -->", Comment}, {"z", TagText}};
        QTest::newRow("css")
            << "css" << "body { font-size: 12px; color: #fff; background-color: red }\n/* a\n b */ h1 { FONT-SIZE: 1.5em }"
            << Expectations{{"body", Text}, {"{", Operator}, {"font-size", Keyword}, {":", Operator},
                            {"12px", Number}, {";", Operator}, {"color", Keyword}, {"#fff", Text},
                            {"background-color", Keyword}, {"red", Text}, {"}", Operator},
                            {"/* a\n b */", Comment}, {"h1", Text}, {"FONT-SIZE", Keyword}, {"1.5em", Number}};
        QTest::newRow("javascript")
            << "js" << "function f(a) { return a === \"q\\\"x\" ? 0x1F : 3.5e-2; } // end\nVar x1 = 'u';"
            << Expectations{{"function", Keyword}, {"f", Text}, {"(", Operator}, {"{", Scope},
                            {"return", Keyword}, {"===", Operator}, {"\"q\\\"x\"", String}, {"?", Text},
                            {"0x1F", Number}, {"3.5e-2", Number}, {";", Operator}, {"}", Scope},
                            {"// end", Comment}, {"Var", Text}, {"x1", Text}, {"'u'", String}};
        QTest::newRow("javascript string ends with its line")
            << "js" << "a = \"open\nvar b = 'c\\\nd' + 1"
            << Expectations{{"\"open", String}, {"var", Keyword}, {"'c\\\nd'", String}, {"+", Operator},
                            {"1", Number}};
        QTest::newRow("pascal")
            << "pascal" << "PROGRAM p; BEGIN x := 'it''s' + 7 div 2; { a\n b } (* c *) End. // z\nbeginning"
            << Expectations{{"PROGRAM", Keyword}, {";", Operator}, {"BEGIN", Scope}, {":=", Operator},
                            {"'it''s'", String}, {"7", Number}, {"div", Operator}, {"{ a\n b }", Comment},
                            {"(* c *)", Comment}, {"End", Scope}, {".", Text}, {"// z", Comment},
                            {"beginning", Text}};
    }

    void tokens()
    {
        QFETCH(QString, language);
        QFETCH(QString, text);
        QFETCH(Expectations, expected);
        LexedEditor lexed(languageNamed(language));
        lexed.setText(text);
        verifyTokens(lexed, text, expected);
    }

    // Styling that restarts at a line start, or goes line by line, gives what
    // styling the whole text at once gives, with every kind of line end.
    void restartGivesSameStyles_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lineEnd");
        const QStringList lineEnds = {"\n", "\r\n", "\r"};
        const QStringList names = {"LF", "CRLF", "CR"};
        for (int i = 0; i < lineEnds.size(); ++i) {
            QTest::addRow("html %s", qPrintable(names[i])) << "html" << lineEnds[i];
            QTest::addRow("js %s", qPrintable(names[i])) << "js" << lineEnds[i];
        }
    }

    void restartGivesSameStyles()
    {
        QFETCH(QString, language);
        QFETCH(QString, lineEnd);
        const QStringList lines =
            language == "html"
                ? QStringList{"<p class=\"a", "b\">x &amp; y</p><!-- c", "d --><script>", "/* e", "f */ var s = 'q';",
                              "</script><img", "src=\"z\"><?php echo \"a\\", "b\"; /* c", "?> */ ?>t"}
                : QStringList{"var a = 1; /* one", "two", "three */ if (a) {", "  s = \"x\\", "y\";", "} // e"};
        const QString text = lines.join(lineEnd);
        LexedEditor lexed(languageNamed(language));
        lexed.setText(text);
        const QByteArray whole = lexed.styles();
        QVERIFY(whole.contains(char(EditorToken::Comment)));

        for (int line = 1; line < lines.size(); ++line) {
            const long start = lexed.send(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
            lexed.spoilStylesFrom(start);
            lexed.styleFrom(start);
            QCOMPARE(lexed.styles(), whole);
        }

        lexed.spoilStylesFrom(0);
        lexed.send(QsciScintillaBase::SCI_COLOURISE, 0, 0);
        for (int line = 0; line < lines.size(); ++line)
            lexed.styleThroughLine(line);
        QCOMPARE(lexed.styles(), whole);
    }

    // An edit near the top restyles the lines after it that depend on it.
    void editChangesFollowingLines()
    {
        LexedEditor lexed(javaScriptLanguage());
        lexed.setText("var a;\nvar b;\nvar c; */ var d;");
        const long thirdLine = lexed.send(QsciScintillaBase::SCI_POSITIONFROMLINE, 2);
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, thirdLine), long(EditorToken::Keyword));

        lexed.editor().insertAt("/* ", 0, 0);
        lexed.styleFrom(lexed.send(QsciScintillaBase::SCI_GETENDSTYLED));
        const long movedThirdLine = lexed.send(QsciScintillaBase::SCI_POSITIONFROMLINE, 2);
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, movedThirdLine), long(EditorToken::Comment));
        const long lastVar = lexed.editor().text().toUtf8().lastIndexOf("var");
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, lastVar), long(EditorToken::Keyword));

        lexed.send(QsciScintillaBase::SCI_DELETERANGE, 0, 3);
        lexed.styleFrom(lexed.send(QsciScintillaBase::SCI_GETENDSTYLED));
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, thirdLine), long(EditorToken::Keyword));
    }

    void newLanguageRestylesEditor()
    {
        LexedEditor lexed(javaScriptLanguage());
        lexed.setText("return color;");
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, 0), long(EditorToken::Keyword));

        lexed.lexer().setLanguage(cssLanguage());
        QCOMPARE(lexed.lexer().language().keywords, cssLanguage().keywords);
        lexed.styleFrom(lexed.send(QsciScintillaBase::SCI_GETENDSTYLED));
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, 0), long(EditorToken::Text));
        QCOMPARE(lexed.send(QsciScintillaBase::SCI_GETSTYLEAT, 7), long(EditorToken::Keyword));
    }

    // Keywords in a case-insensitive language match in any letter case, also
    // beyond ASCII; text beyond ASCII is otherwise plain text.
    void cyrillicWords()
    {
        EditorLanguage language;
        language.keywords = {QStringLiteral("Если"), QStringLiteral("Тогда")};
        LexedEditor lexed(language);
        const QString text = QStringLiteral("если А тогДа ёлка");
        lexed.setText(text);
        verifyTokens(lexed, text,
                     {{QStringLiteral("если"), Keyword},
                      {QStringLiteral(" А "), Text},
                      {QStringLiteral("тогДа"), Keyword},
                      {QStringLiteral(" ёлка"), Text}});
    }

    void descriptionsNameEveryStyle()
    {
        EditorLexer lexer;
        for (int style = 0; style < kEditorTokenCount; ++style)
            QVERIFY(!lexer.description(style).isEmpty());
        QVERIFY(lexer.description(kEditorTokenCount).isEmpty());
    }
};

QTEST_MAIN(TestEditorLexer)
#include "tst_editorlexer.moc"
