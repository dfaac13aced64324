// frmContent: the editing operations and the status-bar panels that describe
// the text.

#include "documents/frmContent.h"

#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "core/TextTransform.h"
#include "documents/DocumentTable.h"
#include "controls/StatusBar.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"

#include <QAction>

namespace {

void setPanelText(int panel, const QString &text)
{
    if (frmMain *frame = mainWindow())
        frame->sttMain->SetPanelText(panel, text);
}

QString codePageShortName(int index)
{
    const QVector<CodePageEntry> &pages = programTables().CodePages;
    return index >= 1 && index < pages.size() ? pages.at(index).short_name : QString();
}

// Replaces the selection (or inserts at the caret) with the caret after the
// new text and nothing selected.
void insertAtSelection(EditorControl &editor, const QString &text)
{
    editor.replaceSelectedText(text);
    const EditorRange range = editor.selectionRange();
    editor.setSelectionRange({range.endLine, range.endColumn, range.endLine, range.endColumn});
}

// Where the caret stands after `text` has been put in at (line, column): a
// line end is CR LF, LF or a lone CR.
EditorRange rangeOf(const QString &text, int line, int column)
{
    EditorRange range{line, column, line, column};
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            ++range.endLine;
            lineStart = i + 1;
        }
    }
    const int tail = static_cast<int>(text.size() - lineStart);
    range.endColumn = range.endLine == line ? column + tail : tail;
    return range;
}

} // namespace

// Replaces the selection by `text` and selects what was put in, so that a
// command applied to a selection can be applied again.
void frmContent::replaceSelectionKeepingIt(const QString &text)
{
    const EditorRange before = txtContent->selectionRange();
    txtContent->replaceSelectedText(text);
    txtContent->setSelectionRange(rangeOf(text, before.startLine, before.startColumn));
}

void frmContent::ViewSpaceChange(bool type_space)
{
    if (DocumentRecord *r = record())
        r->view_space = type_space;
    tlbPanel->SetPressed(tlbPanel->IndexOf(QStringLiteral("space")), type_space);
    if (frmMain *frame = mainWindow())
        frame->mnuView_ViewSpace->setChecked(type_space);
    programSettings().view_space = type_space;
    txtContent->setWhitespaceVisible(type_space);
}

// ---- Search and printing ----------------------------------------------------------

void frmContent::FindText()
{
    txtContent->showFindDialog();
    Change_Position();
    Size_Exchange();
}

void frmContent::FindNextText()
{
    txtContent->findAgain();
    Change_Position();
    Size_Exchange();
}

void frmContent::GotoLine()
{
    txtContent->goToLine(-1);
    Change_Position();
    Size_Exchange();
}

void frmContent::ReplaceText()
{
    txtContent->showReplaceDialog();
    Change_Position();
    Size_Exchange();
}

void frmContent::PrintText()
{
    txtContent->print(programSettings().print_setup, qRound(txtContent->fontSize()));
}

// ---- Selection and text replacement --------------------------------------------------

// Undoing the conversion brings back the code page with the text, so that
// what is saved is always in the code page the document names.
void frmContent::PasteReCode(const QString &new_text, int code_view)
{
    DocumentRecord *r = record();
    if (r == nullptr)
        return;
    const int mark = static_cast<int>(m_recodings.size());
    m_recodings.append({r->code_view, code_view});
    SelectAllText();
    txtContent->replaceSelectedTextMarked(new_text, mark);
    SetViewCodePage(code_view);
}

void frmContent::SetViewCodePage(int code_view)
{
    DocumentRecord *r = record();
    if (r == nullptr)
        return;
    r->code_view = code_view;
    ShowCodePages();
}

void frmContent::ShowCodePages()
{
    if (const DocumentRecord *r = record())
        setPanelText(4, codePageShortName(r->code_file) + QStringLiteral(" / ")
                            + codePageShortName(r->code_view) + QLatin1Char(' '));
}

void frmContent::SelectAllText()
{
    const int last = txtContent->lines() - 1;
    txtContent->setSelectionRange({0, 0, last, txtContent->lineTextLength(last)});
}

void frmContent::SelectLineText()
{
    const EditorRange selection = txtContent->selectionRange();
    int endLine = selection.endLine;
    if (selection.endLine > selection.startLine && selection.endColumn == 0)
        --endLine;
    txtContent->setSelectionRange(
        {selection.startLine, 0, endLine, txtContent->lineTextLength(endLine)});
}

void frmContent::SpaceDelText(int type_del)
{
    if (txtContent->selectionLength() == 0)
        return;
    replaceSelectionKeepingIt(mdlLibrary::SpaceDel(txtContent->selectedText(), type_del));
}

// Inserted text takes the document's line end, whatever its source (a data
// file, another file, a script) wrote.
void frmContent::PasteText(const QString &phrase_text)
{
    if (phrase_text.isEmpty())
        return;
    insertAtSelection(*txtContent, mdlLibrary::ChangeLineBreaks(phrase_text, txtContent->lineBreak()));
}

// The selection keeps its own line ends; only what is put around it takes
// the document's.
void frmContent::PasteText2(const QString &center, const QString &before, const QString &after)
{
    if (!center.isEmpty()) {
        PasteText(center);
    } else if (!before.isEmpty() || !after.isEmpty()) {
        const QString lineBreak = txtContent->lineBreak();
        insertAtSelection(*txtContent, mdlLibrary::ChangeLineBreaks(before, lineBreak)
                                           + txtContent->selectedText()
                                           + mdlLibrary::ChangeLineBreaks(after, lineBreak));
    }
}

void frmContent::RegistrText(int type_registr)
{
    if (type_registr == 0 || txtContent->selectionLength() == 0)
        return;
    replaceSelectionKeepingIt(mdlLibrary::Translit(txtContent->selectedText(), type_registr));
}

// ---- Undo and clipboard ------------------------------------------------------------

void frmContent::Undo()
{
    if (txtContent->isUndoAvailable())
        txtContent->undo();
}

void frmContent::Redo()
{
    if (txtContent->isRedoAvailable())
        txtContent->redo();
}

void frmContent::ClipboardCopy()
{
    if (txtContent->hasSelectedText())
        txtContent->copy();
}

void frmContent::ClipboardCut()
{
    if (txtContent->hasSelectedText())
        txtContent->cut();
}

void frmContent::ClipboardDel()
{
    const EditorRange selection = txtContent->selectionRange();
    txtContent->removeSelectedText();
    txtContent->setSelectionRange(
        {selection.startLine, selection.startColumn, selection.startLine, selection.startColumn});
}

void frmContent::ClipboardPaste()
{
    if (txtContent->canPaste())
        txtContent->paste();
}

// ---- Caret position and status-bar panels ---------------------------------------------

void frmContent::PositionCursor(int new_line, int new_col)
{
    int line = new_line == -1 ? PositionLine() : new_line;
    const int column = new_col == -1 ? PositionCol() : new_col;
    if (line >= txtContent->lines())
        line = txtContent->lines() - 1;
    txtContent->moveCaret(line, column);
}

int frmContent::PositionLine()
{
    return txtContent->selectionRange().startLine;
}

int frmContent::PositionCol()
{
    return txtContent->selectionRange().startColumn;
}

void frmContent::Size_Exchange()
{
    // Hundredths of a kilobyte, halves rounded to the even hundredth.
    const qint64 scaled = static_cast<qint64>(txtContent->textLength()) * 100;
    qint64 hundredths = scaled / 1024;
    const qint64 rest = scaled % 1024;
    if (rest > 512 || (rest == 512 && hundredths % 2 != 0))
        ++hundredths;
    const QString text = QString::number(hundredths / 100) + QLatin1Char(',')
                         + QStringLiteral("%1").arg(hundredths % 100, 2, 10, QLatin1Char('0'));
    setPanelText(2, text + QStringLiteral(" Kb "));
}

void frmContent::Change_Position()
{
    const EditorRange selection = txtContent->selectionRange();
    setPanelText(3, QLatin1Char(' ') + QString::number(selection.startLine + 1)
                        + QStringLiteral(" : ") + QString::number(selection.startColumn + 1)
                        + QLatin1Char(' '));
}
