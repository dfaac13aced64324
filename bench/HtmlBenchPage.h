#pragma once

// The generated HTML page and the top-to-bottom scroll that the colouring
// benchmarks share.

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <QString>

#include <algorithm>
#include <cstdio>

namespace benchpage {

constexpr long kPageLines = 50;

// One part of the generated page: markup with attributes, entities and
// comments, Cyrillic text, and a script, a style and a PHP block.
inline QString pageSection(int n)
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

inline QString generatePage(qsizetype bytes)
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

// Scrolls from the top to the bottom a page at a time, styling each page as
// showing it would: from the start of the line where styling stopped to the
// end of the page.
inline void scrollThrough(QsciScintilla &editor)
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

inline double millisecondsSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

inline void checkStyledToEnd(const QsciScintilla &editor)
{
    if (editor.SendScintilla(QsciScintillaBase::SCI_GETENDSTYLED) < editor.length())
        std::fprintf(stderr, "warning: the document was not styled to its end\n");
}

} // namespace benchpage
