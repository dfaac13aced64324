// frmContent: the keys of the window and of its editor, the tag pairs typed
// with shortcut keys, commenting out, the panel toolbar and the editor's
// change, key, mouse and context-menu events.

#include "documents/frmContent.h"

#include "core/ProgramSettings.h"
#include "core/TextTransform.h"
#include "documents/CommandState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/LanguageTables.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/VirtualKeys.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace {

using VK = VirtualKeys;

constexpr int kCtrl = VK::CtrlBit;
constexpr int kCtrlShift = VK::CtrlBit | VK::ShiftBit;

// The tag pairs that Ctrl and Ctrl+Shift keys wrap round the selection.
struct WrapKey
{
    int shift;
    int key;
    const char *before;
    const char *after;
};

const WrapKey kWrapKeys[] = {
    {kCtrl, VK::letter('B'), "<b>", "</b>"},
    {kCtrl, VK::OemComma, "<", ">"},
    {kCtrl, VK::OemPeriod, "</", ">"},
    {kCtrlShift, VK::letter('M'), "<!--", "-->"},
    {kCtrlShift, VK::letter('C'), "<center>", "</center>"},
    {kCtrlShift, VK::letter('A'), "<a href=\"\">", "</a>"},
    {kCtrlShift, VK::letter('D'), "<div>", "</div>"},
};

bool isCtrl(int shift)
{
    return shift == kCtrl || shift == kCtrlShift;
}

// The text with `prefix` put in front of every line; a line end is CR LF, LF
// or a lone CR.
QString withLinePrefix(const QString &text, const QString &prefix)
{
    QString result = prefix;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        result += c;
        const bool crBeforeLf = c == QLatin1Char('\r') && i + 1 < text.size()
                                && text.at(i + 1) == QLatin1Char('\n');
        if ((c == QLatin1Char('\n') || c == QLatin1Char('\r')) && !crBeforeLf)
            result += prefix;
    }
    return result;
}

} // namespace

// ---- The window's keys ----------------------------------------------------------------

void frmContent::Form_KeyDown(int &KeyCode, int &Shift)
{
    DocumentKeyDown(KeyCode, Shift);
    if (Shift == kCtrl && KeyCode == VK::Return) {
        KeyCode = 0;
        Shift = 0;
        PasteText2(QStringLiteral("<br>"), QString(), QString());
    } else if (Shift == kCtrl && KeyCode == VK::Space) {
        KeyCode = 0;
        Shift = 0;
        PasteText2(QStringLiteral("&nbsp;"), QString(), QString());
    }
    if (isCtrl(Shift) && KeyCode >= VK::digit(1) && KeyCode <= VK::digit(9))
        ActivateDocumentOfTab(KeyCode - VK::digit(0));
    mdlFile::UpdateClipboardCommands();
}

void frmContent::ActivateDocumentOfTab(int digit)
{
    const int n = mdlFile::FindDocumentByTabIndex(digit);
    if (!mdlFile::IsOpenDocument(n))
        return;
    if (frmContent *window = documentTable().documents.at(n))
        window->SetFocusForm();
}

// ---- The editor's keys ------------------------------------------------------------------

void frmContent::txtContent_KeyDown(int KeyCode, int Shift, bool &suppress)
{
    suppress = false;
    const bool extend = Shift == kCtrlShift;
    if (isCtrl(Shift)) {
        switch (KeyCode) {
        case VK::End:
            txtContent->moveToTextEnd(extend);
            break;
        case VK::Home:
            txtContent->moveToTextStart(extend);
            break;
        case VK::Left:
            txtContent->moveWordLeft(extend);
            break;
        case VK::Right:
            txtContent->moveWordRight(extend);
            break;
        default:
            break;
        }
    }
    if (Shift == kCtrl && KeyCode == VK::OemSlash)
        CommentSelection();
    frmMain *frame = mainWindow();
    if (Shift == VK::ShiftBit && KeyCode == VK::Insert) {
        if (frame != nullptr)
            frame->mnuEdit_Paste_Click();
        suppress = true;
    } else if (Shift == VK::ShiftBit && KeyCode == VK::Delete) {
        if (frame != nullptr)
            frame->mnuEdit_Cut_Click();
        suppress = true;
    } else if (Shift == kCtrl && KeyCode == VK::Insert) {
        if (frame != nullptr)
            frame->mnuEdit_Copy_Click();
        suppress = true;
    }
    if (Shift == kCtrlShift && KeyCode == VK::letter('P'))
        txtContent->goToNextBookmark();
    else if (Shift == kCtrlShift && KeyCode == VK::letter('K'))
        txtContent->goToPreviousBookmark();
    if (!suppress) {
        for (const WrapKey &wrap : kWrapKeys) {
            if (Shift == wrap.shift && KeyCode == wrap.key) {
                PasteText2(QString(), QString::fromLatin1(wrap.before),
                           QString::fromLatin1(wrap.after));
                break;
            }
        }
    }
    if (Shift == 0 && KeyCode == VK::function(2) && programSettings().save_f2) {
        suppress = true;
        if (frame != nullptr)
            frame->mnuFile_Save_Click();
    }
    // The editor's own Ctrl and Alt bindings never act: the program's commands
    // stand in their place. Ctrl+Backspace (delete the word) is the exception.
    if (Shift >= kCtrl && (KeyCode < VK::Shift || KeyCode > VK::Menu))
        suppress = true;
    if (Shift == kCtrl && KeyCode == VK::Back)
        suppress = false;
}

// ---- Commenting out --------------------------------------------------------------------

QString frmContent::FirstLine(const QString &text)
{
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    return feed >= 1 ? text.left(feed) : text;
}

void frmContent::CommentSelection()
{
    const DocumentRecord *r = record();
    const QVector<LanguageDefinition> &definitions = languageTables().language_definition;
    if (r == nullptr || r->syntax < 0 || r->syntax >= definitions.size())
        return;
    const LanguageDefinition &definition = definitions.at(r->syntax);
    const QString open = FirstLine(definition.MultiLineComments1);
    const QString close = FirstLine(definition.MultiLineComments2);
    const QString line = FirstLine(definition.SingleLineComments);
    const bool block = !open.isEmpty() && !close.isEmpty();
    const QString selected = txtContent->selectedText();
    const bool severalLines =
        selected.contains(QLatin1Char('\n')) || selected.contains(QLatin1Char('\r'));
    // Several lines take the block markers first, a single line the line marker.
    if (severalLines && block) {
        txtContent->replaceSelectedText(open + selected + close);
    } else if (!line.isEmpty()) {
        SelectLineText();
        txtContent->replaceSelectedText(withLinePrefix(txtContent->selectedText(), line));
    } else if (block) {
        txtContent->replaceSelectedText(open + selected + close);
    }
}

// ---- The panel toolbar ---------------------------------------------------------------------

void frmContent::sendEditorKey(int qtKey)
{
    QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(txtContent, &press);
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QCoreApplication::sendEvent(txtContent, &release);
}

void frmContent::tlbPanel_ButtonClick(const QString &Key)
{
    if (Key == QLatin1String("viewmode")) {
        const int position = tlbPanel->IndexOf(Key);
        tlbPanel->SetPressed(position, !tlbPanel->Pressed(position));
        ChangeView();
        return;
    }
    if (Key == QLatin1String("browser")) {
        ViewBrowser();
        return;
    }
    if (Key == QLatin1String("visible")) {
        if (frmMain *frame = mainWindow())
            frame->mnuView_WorkPanel_Click();
        return;
    }
    if (browse_mode)
        return;
    txtContent->setFocus();
    const DocumentRecord *r = record();
    if (Key == QLatin1String("number")) {
        txtContent->setLineNumbersVisible(!txtContent->lineNumbersVisible());
    } else if (Key == QLatin1String("space")) {
        ViewSpaceChange(r != nullptr ? !r->view_space : true);
    } else if (Key == QLatin1String("left")) {
        const QVector<LanguageFont> &fonts = languageTables().language_font;
        const int tabSize = r != nullptr && r->syntax >= 0 && r->syntax < fonts.size()
                                ? fonts.at(r->syntax).TabSize
                                : 0;
        SelectLineText();
        replaceSelectionKeepingIt(mdlLibrary::TextIndentBlock(txtContent->selectedText(), tabSize));
    } else if (Key == QLatin1String("right")) {
        SelectLineText();
        replaceSelectionKeepingIt(mdlLibrary::TextTabLines(txtContent->selectedText(), false));
    } else if (Key == QLatin1String("first")) {
        PositionCursor(0, 0);
    } else if (Key == QLatin1String("up")) {
        sendEditorKey(Qt::Key_PageUp);
    } else if (Key == QLatin1String("down")) {
        sendEditorKey(Qt::Key_PageDown);
    } else if (Key == QLatin1String("last")) {
        PositionCursor(txtContent->lines(), 0);
    } else if (Key == QLatin1String("create")) {
        const int line = PositionLine();
        if (!txtContent->isBookmarked(line))
            txtContent->setBookmark(line, true);
    } else if (Key == QLatin1String("delete")) {
        const int line = PositionLine();
        if (txtContent->isBookmarked(line)) {
            QList<int> marks = txtContent->bookmarks();
            for (int &mark : marks) {
                if (mark == line)
                    mark = -1;
            }
            txtContent->setBookmarks(marks);
        }
    } else if (Key == QLatin1String("previous")) {
        txtContent->goToPreviousBookmark();
    } else if (Key == QLatin1String("next")) {
        txtContent->goToNextBookmark();
    }
    Change_Position();
}

// ---- Editor events -----------------------------------------------------------------------

void frmContent::txtContent_Change()
{
    DocumentRecord *r = record();
    if (r == nullptr || r->closed)
        return;
    if (r->state == 0 || r->state == 2) {
        ++r->state;
        mdlFile::SetDocumentTabImage(DocumentNumber());
    }
    Size_Exchange();
    mdlFile::UpdateClipboardCommands();
}

void frmContent::txtContent_KeyUp(int KeyCode, int Shift, bool ownPress)
{
    Q_UNUSED(KeyCode);
    Q_UNUSED(Shift);
    // The release of keys that ran a command (Ctrl+S, F2, the Enter of the
    // Save dialog) leaves the command's report in panel 2.
    if (ownPress)
        Size_Exchange();
    Change_Position();
    mdlFile::UpdateClipboardCommands();
}

void frmContent::txtContent_MouseDown()
{
    Change_Position();
    mdlFile::UpdateClipboardCommands();
}

void frmContent::txtContent_MouseUp()
{
    Change_Position();
    mdlFile::UpdateClipboardCommands();
}

// A search of the modeless find or replace dialog moved the selection.
void frmContent::txtContent_MatchSelected()
{
    Change_Position();
    mdlFile::UpdateClipboardCommands();
}

void frmContent::txtContent_ContextMenu(const QPoint &globalPos)
{
    Q_UNUSED(globalPos);
    if (frmMain *frame = mainWindow())
        frame->PopupMenu(frame->mnuPopupText);
}
