// Compares colouring a large HTML document with EditorLexer (our lexer fed by
// an HTML language definition) against QScintilla's built-in QsciLexerHTML,
// measured in the same run, in two scenarios:
// - apply and scroll: the lexer is applied to a 20 MB document, which is then
//   scrolled from top to bottom a page at a time, styling each page as
//   showing it would (QsciScintilla::setLexer styles the whole text at once);
// - edit and scroll: after an edit at the top, which leaves the whole text
//   to be styled again, the document is scrolled through once more, so each
//   page is styled on its own.
// Prints the best of several rounds of each and the ratios.
//
// Usage: bench_lexer [megabytes]

#include "platform/EditorLexer.h"

#include <Qsci/qscilexerhtml.h>
#include <Qsci/qsciscintilla.h>

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRounds = 3;
constexpr long kPageLines = 50;

// One part of the generated page: markup with attributes, entities and
// comments, Cyrillic text, and a script, a style and a PHP block.
QString pageSection(int n)
{
    const QString number = QString::number(n);
    return QStringLiteral(
               "<div class=\"section\" id=\"s%1\">\n"
               "  <!-- section %1: header and text -->\n"
               "  <h2 title='Раздел %1'>Заголовок раздела %1 &mdash; обзор</h2>\n"
               "  <p>Съешь же ещё этих мягких французских булок, да выпей чаю. "
               "Text with <b>bold</b>, <i>italic</i> &amp; <a href=\"page%1.html#top\" "
               "target=\"_blank\">a link</a>&nbsp;and &#169; 2024.</p>\n"
               "  <table border=\"1\" cellpadding=\"2\" width=\"100%\">\n"
               "    <tr><td align=left>Ячейка %1</td><td>&lt;code&gt;</td><td>%1.5</td></tr>\n"
               "  </table>\n"
               "  <img src=\"images/pic%1.png\" alt=\"Картинка\" width=\"120\" height=\"80\">\n"
               "  <style type=\"text/css\">\n"
               "    #s%1 p { font-size: 12px; color: #336699; margin: 0 0 4px 0; } /* note */\n"
               "  </style>\n"
               "  <script type=\"text/javascript\">\n"
               "    // counts the clicks of section %1\n"
               "    var clicks%1 = 0;\n"
               "    function onClick%1(event) {\n"
               "      if (event.button == 0 && clicks%1 < 10) { clicks%1 += 1; }\n"
               "      return \"Нажато: \" + clicks%1 + ' раз';\n"
               "    }\n"
               "    /* a block comment\n"
               "       over two lines */\n"
               "  </script>\n"
               "  <p class=\"php\"><?php echo \"Строка \" . $row['name']; // %1 ?></p>\n"
               "</div>\n")
        .arg(number);
}

QString generatePage(qsizetype bytes)
{
    QString page = QStringLiteral("<!DOCTYPE html>\n<html>\n<head>\n<meta charset=\"utf-8\">\n"
                                  "<title>Пример</title>\n</head>\n<body>\n");
    qsizetype size = page.toUtf8().size();
    for (int n = 1; size < bytes; ++n) {
        const QString section = pageSection(n);
        size += section.toUtf8().size();
        page += section;
    }
    return page + QStringLiteral("</body>\n</html>\n");
}

QStringList words(const char *text)
{
    return QString::fromLatin1(text).split(u' ', Qt::SkipEmptyParts);
}

// The HTML definition of the program folder's syntaxes/html.ini.
EditorLanguage htmlLanguage()
{
    EditorLanguage l;
    l.style = 1;
    l.escapeChar = QStringLiteral("\\");
    l.terminator = QStringLiteral(";");
    l.lineCommentStarters = words("//");
    l.blockCommentOpeners = words("<!-- /*");
    l.blockCommentClosers = words("--> */");
    l.stringDelimiters = words("\" '");
    l.scopeOpeners = words("{");
    l.scopeClosers = words("}");
    l.operators = words("= == === != !== < > <= >= + - * / % ** ++ -- += -= *= /= && || ?? ! ? : => . , "
                        "( ) [ ]");
    l.keywords = words("async await break case catch class const continue debugger default delete do "
                       "else export extends false finally for function if import in instanceof let new "
                       "null return static super switch this throw true try typeof undefined var void "
                       "while with yield document window console align-items animation background "
                       "background-color background-image background-position background-repeat "
                       "background-size border border-bottom border-collapse border-color border-left "
                       "border-radius border-right border-style border-top border-width bottom "
                       "box-shadow box-sizing clear color cursor display flex flex-direction flex-wrap "
                       "float font font-family font-size font-style font-weight gap grid "
                       "grid-template-columns height justify-content left letter-spacing line-height "
                       "list-style margin margin-bottom margin-left margin-right margin-top max-height "
                       "max-width min-height min-width opacity outline overflow padding padding-bottom "
                       "padding-left padding-right padding-top position right text-align text-decoration "
                       "text-indent text-transform top transform transition vertical-align visibility "
                       "white-space width word-wrap z-index");
    l.tagElementNames = words("a abbr acronym address applet area article aside audio b base basefont "
                              "bdi bdo big blockquote body br button canvas caption center cite code col "
                              "colgroup data datalist dd del details dfn dialog dir div dl dt em embed "
                              "fieldset figcaption figure font footer form frame frameset h1 h2 h3 h4 h5 "
                              "h6 head header hgroup hr html i iframe img input ins kbd label legend li "
                              "link main map mark marquee menu meta meter nav nobr noframes noscript "
                              "object ol optgroup option output p param picture pre progress q rp rt "
                              "ruby s samp script search section select slot small source span strike "
                              "strong style sub summary sup svg table tbody td template textarea tfoot "
                              "th thead time title tr track tt u ul var video wbr");
    l.tagAttributeNames = words("abbr accept accept-charset accesskey action align alink allow "
                                "allowfullscreen alt aria-controls aria-current aria-describedby "
                                "aria-disabled aria-expanded aria-haspopup aria-hidden aria-label "
                                "aria-labelledby aria-live aria-selected as async autocomplete autofocus "
                                "autoplay background bgcolor border cellpadding cellspacing charset "
                                "checked cite class clear color cols colspan content contenteditable "
                                "controls coords crossorigin data datetime decoding default defer dir "
                                "dirname disabled download draggable enctype face for form formaction "
                                "formenctype formmethod formnovalidate formtarget frameborder headers "
                                "height hidden high href hreflang hspace http-equiv id inert integrity "
                                "inputmode is ismap itemprop itemscope itemtype kind label lang language "
                                "link list loading loop low marginheight marginwidth max maxlength media "
                                "method min minlength multiple muted name nonce noresize noshade "
                                "novalidate nowrap onabort onblur onchange onclick oncontextmenu "
                                "ondblclick onerror onfocus oninput onkeydown onkeypress onkeyup onload "
                                "onmousedown onmousemove onmouseout onmouseover onmouseup onreset "
                                "onresize onscroll onselect onsubmit onunload open optimum part pattern "
                                "ping placeholder playsinline popover poster preload property readonly "
                                "referrerpolicy rel required reversed role rows rowspan sandbox scope "
                                "scrolling selected shape size sizes slot span spellcheck src srcdoc "
                                "srclang srcset start step style summary tabindex target text title "
                                "translate type usemap valign value version vlink vspace width wrap "
                                "xmlns");
    l.tagEntities = words("&amp; &lt; &gt; &quot; &apos; &nbsp; &shy; &copy; &reg; &trade; &laquo; "
                          "&raquo; &lsquo; &rsquo; &ldquo; &rdquo; &bdquo; &ndash; &mdash; &hellip; "
                          "&bull; &middot; &prime; &Prime; &deg; &plusmn; &times; &divide; &minus; "
                          "&frac12; &frac14; &frac34; &sup1; &sup2; &sup3; &micro; &para; &sect; &cent; "
                          "&pound; &euro; &yen; &curren; &larr; &rarr; &uarr; &darr; &harr; &thinsp; "
                          "&ensp; &emsp; &le; &ge; &ne; &asymp; &infin; &iexcl; &iquest; &dagger; "
                          "&Dagger; &permil; &numero;");
    return l;
}

// Scrolls from the top to the bottom a page at a time, styling each page as
// showing it would: from the start of the line where styling stopped to the
// end of the page.
void scrollThrough(QsciScintilla &editor)
{
    const long lines = editor.SendScintilla(QsciScintillaBase::SCI_GETLINECOUNT);
    for (long first = 0; first < lines; first += kPageLines) {
        editor.SendScintilla(QsciScintillaBase::SCI_SETFIRSTVISIBLELINE, first);
        const long last = std::min(first + kPageLines, lines - 1);
        const long endStyled = editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED);
        const long pageEnd = editor.SendScintilla(QsciScintillaBase::SCI_GETLINEENDPOSITION, last);
        if (pageEnd <= endStyled)
            continue;
        const long from = editor.SendScintilla(
            QsciScintillaBase::SCI_POSITIONFROMLINE,
            editor.SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, endStyled));
        editor.SendScintilla(QsciScintillaBase::SCI_COLOURISE, from, pageEnd);
    }
}

struct Timings
{
    double applyAndScroll = 1e300; // milliseconds
    double editAndScroll = 1e300;

    void keepBest(const Timings &other)
    {
        applyAndScroll = std::min(applyAndScroll, other.applyAndScroll);
        editAndScroll = std::min(editAndScroll, other.editAndScroll);
    }
};

double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

void checkStyledToEnd(const QsciScintilla &editor)
{
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < editor.length())
        std::fprintf(stderr, "warning: the document was not styled to its end\n");
}

// Both scenarios on a fresh editor holding `page`; loading the text and
// making the edit are not timed.
Timings timeRun(const QString &page, const std::function<void(QsciScintilla &)> &applyLexer)
{
    QsciScintilla editor;
    editor.SendScintilla(QsciScintillaBase::SCI_SETCODEPAGE, QsciScintillaBase::SC_CP_UTF8);
    editor.setText(page);
    Timings timings;
    QElapsedTimer timer;
    timer.start();
    applyLexer(editor);
    scrollThrough(editor);
    timings.applyAndScroll = millisecondsSince(timer);
    checkStyledToEnd(editor);

    editor.insertAt(QStringLiteral(" "), 0, 0);
    editor.SendScintilla(QsciScintillaBase::SCI_DELETERANGE, 0UL, 1L);
    timer.restart();
    scrollThrough(editor);
    timings.editAndScroll = millisecondsSince(timer);
    checkStyledToEnd(editor);
    return timings;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const qsizetype megabytes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20;

    const QString page = generatePage(megabytes * 1024 * 1024);
    const EditorLanguage html = htmlLanguage();
    const auto ours = [&html](QsciScintilla &editor) {
        auto *lexer = new EditorLexer(&editor);
        lexer->setLanguage(html);
        editor.setLexer(lexer);
    };
    const auto builtIn = [](QsciScintilla &editor) { editor.setLexer(new QsciLexerHTML(&editor)); };

    Timings bestOurs;
    Timings bestBuiltIn;
    for (int round = 0; round < kRounds; ++round) {
        bestBuiltIn.keepBest(timeRun(page, builtIn));
        bestOurs.keepBest(timeRun(page, ours));
    }
    std::printf("document: %lld MB of HTML, %d rounds, best of each, milliseconds\n",
                static_cast<long long>(megabytes), kRounds);
    std::printf("%-18s %16s %12s %7s\n", "scenario", "QsciLexerHTML", "EditorLexer", "ratio");
    const auto row = [](const char *name, double floor, double ours) {
        std::printf("%-18s %16.1f %12.1f %7.2f\n", name, floor, ours, ours / floor);
    };
    row("apply and scroll", bestBuiltIn.applyAndScroll, bestOurs.applyAndScroll);
    row("edit and scroll", bestBuiltIn.editAndScroll, bestOurs.editAndScroll);
    std::printf("required: ratio at most 3\n");
    return 0;
}
