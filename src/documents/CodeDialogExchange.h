#pragma once

#include <QString>

// The exchange through which the main window hands the code-page dialog
// (frmCode) a document's text and takes the converted text back.
//
// Before showing the dialog the caller sets code_text to the whole text,
// code_now to the code page it is held in (an index into CodePages) and
// code_ok to False. When the dialog was confirmed, code_ok is True, code_now
// the chosen code page and code_text the text converted to it.
struct CodeExchange
{
    QString code_text;
    int code_now = 0;
    bool code_ok = false;
};

// The one exchange. Tests reset it by assigning CodeExchange{}.
CodeExchange &codeExchange();
