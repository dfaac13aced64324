/*
 * Makes a QScintilla widget the program's text editor, with text confined to the ANSI code page
 * and positions given in characters instead of UTF-8 bytes. Scintilla announces each change before
 * making it; that sets a pending flag and keeps a count of continuation bytes, and the operation,
 * or else the event loop, then calls reportTextChange() to emit one textChanged(). Incoming text
 * is restricted to the code page, which keeps surrogates out, and the offset arithmetic of the
 * search depends on that. Display setters store their value, and applyStyles() and the margin
 * methods carry the stored state over to Scintilla.
 */
#include "platform/EditorControl.h"

#include "platform/AnsiCodec.h"
#include "platform/EditorFindDialog.h"
#include "platform/EditorGotoLineDialog.h"
#include "platform/EditorLanguage.h"
#include "platform/EditorLexer.h"
#include "platform/EditorReplaceDialog.h"
#include "platform/EditorSearchDialog.h"
#include "platform/VirtualKeys.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFontInfo>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPrintDialog>
#include <QScrollBar>
#include <QToolTip>

#include <Qsci/qscicommand.h>
#include <Qsci/qscicommandset.h>
#include <Qsci/qsciprinter.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// Margins, left to right.
constexpr int kMarginLeft = 0;     // bookmarks, in the left-margin colour
constexpr int kMarginNumbers = 1;  // line numbers
constexpr int kMarginDivider = 2;  // one pixel in the divider-line colour
// Margins 3 and 4 have no use here; they are counted so that setUpMargins() gives them no width
// either.
constexpr int kMarginCount = 5;
constexpr int kLeftMarginWidth = 16;

// Marker numbers serve as bit positions in masks: marker 1 has the mask 1 << 1, which is 2.
constexpr int kBookmarkMarker = 1;
const QColor kBookmarkSymbolColour(0x30, 0x60, 0xC0);
const QColor kBookmarkLineColour(0xD0, 0xE0, 0xFF);

// The colour items of a token kind's text and background, by EditorToken.
struct TokenColourItems
{
    int fore;
    int back;
};
// Indexed by the value of EditorToken, so the rows must keep that enumeration's order. A text item
// is even and its background is the odd number after it; isBackgroundItem() relies on this.
constexpr std::array<TokenColourItems, kEditorTokenCount> kTokenColours = {{
    {4, 5},   // Text
    {6, 7},   // Number
    {8, 9},   // Keyword
    {10, 11}, // Operator
    {12, 13}, // ScopeKeyword
    {14, 15}, // Comment
    {16, 17}, // String
    {18, 19}, // TagText
    {20, 21}, // TagEntity
    {22, 23}, // TagElementName
    {24, 25}, // TagAttributeName
}};
constexpr int kTextToken = static_cast<int>(EditorToken::Text);

// Also the largest colour value that setColour() takes.
constexpr int kWhite = 0xFFFFFF;

bool isKnownColourItem(int item)
{
    // An item accepted here is used by setColour() as an index into m_colours, so that array must
    // be long enough for it. The range in the middle is continuous, from item 4 up to the line
    // numbers' background.
    return item == EditorControl::kColourWindow || item == EditorControl::kColourLeftMargin
        || (item >= kTokenColours.front().fore && item <= EditorControl::kColourLineNumberBk)
        || item == EditorControl::kColourDividerLines;
}

// Background items of the defaults: white; every other item black.
bool isBackgroundItem(int item)
{
    return item == EditorControl::kColourWindow || item == EditorControl::kColourLeftMargin
        || item == EditorControl::kColourLineNumberBk
        || (item >= kTokenColours.front().back && item <= kTokenColours.back().back && item % 2 == 1);
}

// Ctrl and Alt keys belong to the program's shortcuts and key handlers, except
// on the keys that move the caret or delete, which stay the editor's.
bool isProgramShortcut(int key)
{
    // Shift is not in the mask, so a key with Shift alone stays with the editor.
    constexpr int kModifiers = static_cast<int>(Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    if ((key & kModifiers) == 0)
        return false;
    // A key carries its modifiers in its high bits. They are stripped before the comparison, so
    // Ctrl+Shift+Left is recognised as Left.
    switch (key & ~static_cast<int>(Qt::KeyboardModifierMask)) {
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Insert:
        return false;
    default:
        return true;
    }
}

// The text with every character outside the code page, a surrogate pair
// counting as one character, replaced by "?".
QString restrictedToCodePage(const QString &text)
{
    if (AnsiCodec::canEncodeAll(text))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar ch = text.at(i);
        // Both halves are consumed here and give one "?". A lone surrogate takes the other branch
        // and becomes "?" as well, so no surrogate is left in the result.
        if (ch.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QLatin1Char('?');
            ++i;
        } else {
            out += AnsiCodec::canEncode(ch) ? ch : QLatin1Char('?');
        }
    }
    return out;
}

bool isWordCharacter(QChar ch)
{
    return ch.isLetterOrNumber() || ch == u'_';
}

bool isWholeWordAt(const QString &text, qsizetype at, qsizetype length)
{
    // The ends of the text count as word boundaries. Only the neighbours of the match are looked
    // at, not the match itself: "+" is a whole word in "a + b" but not in "a+b".
    return (at == 0 || !isWordCharacter(text.at(at - 1)))
        && (at + length == text.size() || !isWordCharacter(text.at(at + length)));
}

// The first match lying within [from, to) of the text (the last one when the
// search goes backwards), or -1.
qsizetype findMatch(const QString &text, const EditorSearch &search, qsizetype from, qsizetype to)
{
    const qsizetype length = search.text.size();
    const Qt::CaseSensitivity sensitivity = search.matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // A range shorter than the search text holds no match. The search text itself must not be
    // empty, which find(), replace() and replaceAll() check first: replaceAll() would otherwise
    // find the same empty match for ever.
    if (to - length < from)
        return -1;
    if (search.backward) {
        // lastIndexOf() takes the last place where a match may start, hence to - length. After a
        // match that is no whole word the search goes on one character to the left. At 0 it has to
        // end here, because lastIndexOf() counts a negative position from the end of the text.
        for (qsizetype at = text.lastIndexOf(search.text, to - length, sensitivity); at >= from;
             at = at > 0 ? text.lastIndexOf(search.text, at - 1, sensitivity) : -1) {
            if (!search.wholeWord || isWholeWordAt(text, at, length))
                return at;
        }
    } else {
        // The search moves on by one character after a rejected match, not by the match's length,
        // so an overlapping one is still found. Matches come in rising order, so the first that
        // reaches beyond the range ends the loop.
        for (qsizetype at = text.indexOf(search.text, from, sensitivity); at >= 0 && at + length <= to;
             at = text.indexOf(search.text, at + 1, sensitivity)) {
            if (!search.wholeWord || isWholeWordAt(text, at, length))
                return at;
        }
    }
    return -1;
}

// The continuation bytes of UTF-8 text (10xxxxxx): the bytes that do not
// start a character. Eight bytes at a time: a byte counts when its top bit is
// set and the bit below it, shifted up, is not.
qsizetype utf8ContinuationBytes(const char *text, qsizetype length)
{
    constexpr std::uint64_t kTopBits = 0x8080808080808080ULL;
    qsizetype count = 0;
    qsizetype i = 0;
    for (; i + 8 <= length; i += 8) {
        std::uint64_t word;
        // Copied instead of read through a cast pointer, as the text need not be aligned to eight
        // bytes.
        std::memcpy(&word, text + i, sizeof word);
        // The shift brings bit 6 of each byte under its own top bit, and the mask discards what
        // crosses into the neighbouring byte. Of the bytes D0 90, D0 has both bits set and does
        // not count, while 90 has only the top one and does.
        count += std::popcount(word & kTopBits & ~(word << 1));
    }
    // The last bytes, fewer than eight, one at a time by the same rule.
    for (; i < length; ++i)
        count += (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80;
    return count;
}

// The length in UTF-8 of text without surrogates, as the editor's text is.
long utf8Length(QStringView text)
{
    // A surrogate pair would come out as 6 bytes although it takes 4, and the byte positions that
    // find() and replaceAll() build from these lengths would be off.
    long length = 0;
    for (const QChar ch : text)
        length += ch.unicode() < 0x80 ? 1 : ch.unicode() < 0x800 ? 2 : 3;
    return length;
}

// The byte offset of the character `characters` into UTF-8 text, or `length`.
qsizetype utf8ByteOffset(const char *text, qsizetype length, qsizetype characters)
{
    qsizetype i = 0;
    // Each pass takes the first byte of a character and then its continuation bytes, so the offset
    // never stops inside a character. In D0 90 41, one character gives offset 2.
    while (i < length && characters > 0) {
        ++i;
        while (i < length && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
            ++i;
        --characters;
    }
    return i;
}

// QScintilla's accessibility interface works out the caret's offset from the
// start of the text on every caret move and change, which makes typing in a
// large text slow; Qt creates that interface for every shown widget. Without
// an assistive tool running, the editor gets a plain widget interface instead.
QAccessibleInterface *plainAccessibleEditor(const QString &, QObject *object)
{
    auto *editor = qobject_cast<EditorControl *>(object);
    // Asked when the interface is created. A null answer leaves the object to the factories
    // installed earlier, QScintilla's among them.
    if (!editor || QAccessible::isActive())
        return nullptr;
    return new QAccessibleWidget(editor, QAccessible::EditableText);
}

} // namespace

EditorControl::EditorControl(QWidget *parent)
    : QsciScintilla(parent)
{
    // Installed after QScintilla's own factory, so asked first.
    static const bool plainAccessibility = [] {
        // Being part of a static initialiser, this runs once for all editors.
        QAccessible::installFactory(plainAccessibleEditor);
        return true;
    }();
    Q_UNUSED(plainAccessibility);

    // Every byte offset in this class is an offset into UTF-8, so the mode is set before there is
    // any text.
    setUtf8(true);
    // QScintilla answers every insertion and deletion it is told of by working
    // out its offset from the start of the text, for accessibility: that makes
    // a keystroke in a large text slow. It is told of none; the editor notes
    // the changes as they begin and reports them once they are done.
    SendScintilla(SCI_SETMODEVENTMASK, SC_MOD_BEFOREINSERT | SC_MOD_BEFOREDELETE | SC_MOD_CONTAINER);
    connect(this, &QsciScintillaBase::SCN_MODIFIED, this,
            [this](int position, int type, const char *, int length, int, int, int, int, int token, int) {
                // For a container step the token is the mark that replaceSelectedTextMarked() left
                // in the undo history. The other types let through by the mask are changes about
                // to be made.
                if (type & SC_MOD_CONTAINER)
                    reportMarkedStep(type, token);
                else
                    noteTextChange(position, type, length);
            });
    connect(this, &QsciScintillaBase::SCN_CHARADDED, this, &EditorControl::handleCharAdded);
    // Scrolling and editing bring lines on screen that have no number text yet; this signal
    // follows both.
    connect(this, &QsciScintillaBase::SCN_UPDATEUI, this, &EditorControl::updateLineNumberTexts);
    // sliderMoved is emitted only while the user drags the slider, so scrolling by key or wheel
    // shows no tooltip.
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, &EditorControl::showLineToolTip);

    clearShortcutBindings();
    setUpMargins();

    // The colours and the lexer must be in place before setFontName() below, whose call of
    // applyStyles() reads the first and writes into the second.
    for (int item = 0; item < static_cast<int>(m_colours.size()); ++item)
        m_colours[item] = isBackgroundItem(item) ? kWhite : 0;
    m_lexer = new EditorLexer(this);
    setLexer(m_lexer);
    setFontName(QStringLiteral("Courier New"));
}

EditorControl::~EditorControl() = default;

// ---- Text ------------------------------------------------------------------

// The EOL mode of the text's first line break; unchanged without one.
template <typename View>
void EditorControl::takeEolModeOf(View text)
{
    const qsizetype lf = text.indexOf('\n');
    // A CR is looked for only in front of the first LF. In "a\r\nb" the CR is at 1 and the LF at
    // 2, next to each other: Windows. In "a\rb\n" they are at 1 and 3, so the first break is a
    // lone CR: Mac.
    const qsizetype cr = text.first(lf < 0 ? text.size() : lf).indexOf('\r');
    if (cr >= 0)
        setEolMode(cr + 1 == lf ? EolWindows : EolMac);
    else if (lf >= 0)
        setEolMode(EolUnix);
}

void EditorControl::setText(const QString &text)
{
    takeEolModeOf(QStringView(text));
    const QByteArray bytes = restrictedToCodePage(text).toUtf8();
    replaceWholeText(bytes.size(), [&] { appendUtf8(bytes.constData(), bytes.size()); });
}

void EditorControl::setAnsiText(QByteArrayView bytes)
{
    takeEolModeOf(bytes);
    // Converted and handed over a piece at a time, so that the text is never
    // held whole in UTF-8 outside the editor.
    constexpr qsizetype kPiece = 1 << 20;
    // Three bytes for each input byte is the room that toUtf8() asks for. A short text gets a
    // buffer of its own size, not one for a full piece.
    QByteArray utf8(3 * std::min(kPiece, bytes.size()), Qt::Uninitialized);
    // The length is worked out in a pass of its own, since the editor's buffer is allocated before
    // the first piece is converted.
    replaceWholeText(AnsiCodec::utf8Length(bytes.data(), bytes.size()), [&] {
        for (qsizetype done = 0; done < bytes.size(); done += kPiece) {
            // Each character is one byte in the code page, so a cut between pieces never splits
            // one.
            const qsizetype count = std::min(kPiece, bytes.size() - done);
            appendUtf8(utf8.constData(), AnsiCodec::toUtf8(bytes.data() + done, count, utf8.data()));
        }
    });
}

// Replaces the whole text with what `fill` appends, `utf8Length` bytes.
void EditorControl::replaceWholeText(qsizetype utf8Length, const std::function<void()> &fill)
{
    // Scintilla refuses changes to a read-only text, even from the program, so the state is lifted
    // here and restored at the end.
    const bool readOnly = isReadOnly();
    setReadOnly(false);
    // Not recorded for undo: the history starts afresh.
    SendScintilla(SCI_SETUNDOCOLLECTION, 0L);
    SendScintilla(SCI_CLEARALL);
    // The argument -1 means every marker number: bookmarks of the old text do not carry over to
    // the new one.
    SendScintilla(SCI_MARKERDELETEALL, -1L);
    // With room to type in, so that the buffer does not grow (copying the
    // whole text) on one of the first keystrokes.
    SendScintilla(SCI_ALLOCATE, static_cast<long>(utf8Length + utf8Length / 4 + 65536));
    fill();
    SendScintilla(SCI_SETUNDOCOLLECTION, 1L);
    // Steps recorded for the old text must go, as their positions mean nothing in the new one.
    // Scintilla also regards the text as unmodified from here on.
    SendScintilla(SCI_EMPTYUNDOBUFFER);
    setReadOnly(readOnly);
    // The clearing and all appended pieces are reported as a single change.
    reportTextChange();
}

// Given with its length, so that a NUL character is kept.
void EditorControl::appendUtf8(const char *bytes, qsizetype length)
{
    SendScintilla(SCI_APPENDTEXT, static_cast<uintptr_t>(length), bytes);
}

QString EditorControl::text() const
{
    return textRange(0, SendScintilla(SCI_GETLENGTH));
}

QString EditorControl::selectedText() const
{
    return textRange(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

void EditorControl::replaceSelectedText(const QString &text)
{
    const QByteArray bytes = restrictedToCodePage(text).toUtf8();
    // The selection is replaced as Scintilla's target, which takes the length in bytes, so a NUL
    // character in the text is kept.
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    SendScintilla(SCI_SETTARGETRANGE, start, SendScintilla(SCI_GETSELECTIONEND));
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    // Replacing the target does not place the caret, so it is put behind the new text with nothing
    // selected. Positions are bytes, hence the size of the UTF-8 form and not of the string.
    SendScintilla(SCI_GOTOPOS, start + static_cast<long>(bytes.size()));
    reportTextChange();
}

void EditorControl::replaceSelectedTextMarked(const QString &text, int mark)
{
    // The group ties the replacement and the mark together, so one undo takes back both.
    // textChanged() goes out from within replaceSelectedText(), while the group is still open and
    // the mark not yet recorded.
    beginUndoAction();
    replaceSelectedText(text);
    // The mark comes back as the token of a container step in reportMarkedStep(). The 0 keeps
    // Scintilla from merging this step with its neighbours.
    SendScintilla(SCI_ADDUNDOACTION, static_cast<long>(mark), 0L);
    endUndoAction();
}

void EditorControl::reportMarkedStep(int type, int mark)
{
    // Runs in the middle of Scintilla's undo or redo, so a receiver must not change the text.
    // Steps are undone in reverse: the mark, recorded last, is reported before the old text is
    // back. On redo the text comes first.
    if (type & SC_PERFORMED_UNDO)
        emit markedStepUndone(mark);
    else if (type & SC_PERFORMED_REDO)
        emit markedStepRedone(mark);
}

void EditorControl::insert(const QString &text)
{
    // This wrapper and those after it call QScintilla's method and then report, so textChanged()
    // has been emitted by the time they return. If nothing was changed the pending flag is not set
    // and no signal is sent.
    QsciScintilla::insert(restrictedToCodePage(text));
    reportTextChange();
}

void EditorControl::insertAt(const QString &text, int line, int index)
{
    QsciScintilla::insertAt(restrictedToCodePage(text), line, index);
    reportTextChange();
}

void EditorControl::append(const QString &text)
{
    QsciScintilla::append(restrictedToCodePage(text));
    reportTextChange();
}

void EditorControl::replace(const QString &replaceStr)
{
    QsciScintilla::replace(restrictedToCodePage(replaceStr));
    reportTextChange();
}

void EditorControl::removeSelectedText()
{
    QsciScintilla::removeSelectedText();
    reportTextChange();
}

void EditorControl::clear()
{
    QsciScintilla::clear();
    reportTextChange();
}

void EditorControl::cut()
{
    QsciScintilla::cut();
    reportTextChange();
}

void EditorControl::paste()
{
    // The text is restricted on its way in by fromMimeData(), which QScintilla calls for the
    // clipboard's content.
    QsciScintilla::paste();
    reportTextChange();
}

void EditorControl::undo()
{
    QsciScintilla::undo();
    reportTextChange();
}

void EditorControl::redo()
{
    QsciScintilla::redo();
    reportTextChange();
}

// Pasted and dropped text.
QByteArray EditorControl::fromMimeData(const QMimeData *source, bool &rectangular) const
{
    // The bytes are UTF-8, the editor's encoding. They are converted only to be checked, and
    // passed on as they are when the code page has every character.
    const QByteArray bytes = QsciScintilla::fromMimeData(source, rectangular);
    const QString text = QString::fromUtf8(bytes);
    return AnsiCodec::canEncodeAll(text) ? bytes : restrictedToCodePage(text).toUtf8();
}

qsizetype EditorControl::textLength() const
{
    // An insertion that is noted but not counted is already part of Scintilla's length, so it is
    // counted first. A Cyrillic letter and a digit are 3 bytes, one of them a continuation byte,
    // which gives a length of 2.
    countInsertion();
    return SendScintilla(SCI_GETLENGTH) - m_continuationBytes;
}

QString EditorControl::lineBreak() const
{
    switch (eolMode()) {
    case EolWindows:
        return QStringLiteral("\r\n");
    case EolMac:
        return QStringLiteral("\r");
    default:
        return QStringLiteral("\n");
    }
}

// A change is about to be made. It is reported when the operation that makes
// it returns (see reportTextChange()); a change made some other way, such as
// a message sent to Scintilla directly, is reported from the event loop.
//
// The characters of the text are its bytes less the UTF-8 continuation bytes,
// which are counted as they come and go: deleted text is counted before it
// goes, inserted text once it is in, which is sure by the next change.
void EditorControl::noteTextChange(int position, int type, int length)
{
    // The previous insertion is in the text by now and its positions still hold, as the new change
    // has not been made. Counted any later, the positions could cover other bytes.
    countInsertion();
    if (type & SC_MOD_BEFOREINSERT)
        m_insertion = {position, length};
    else
        m_continuationBytes -= continuationBytes(position, position + length);
    // One queued call serves any number of changes. If the operation reports before it runs, the
    // call finds nothing pending and does nothing. The signal cannot be emitted here, as the text
    // still has its old content.
    if (m_textChangePending)
        return;
    m_textChangePending = true;
    QMetaObject::invokeMethod(this, &EditorControl::reportTextChange, Qt::QueuedConnection);
}

void EditorControl::countInsertion() const
{
    if (m_insertion.second > 0)
        m_continuationBytes += continuationBytes(m_insertion.first, m_insertion.first + m_insertion.second);
    // Cleared so that no insertion is counted twice; a second call in a row changes nothing.
    m_insertion = {};
}

void EditorControl::reportTextChange()
{
    if (!m_textChangePending)
        return;
    // Cleared before the signal, so that a change made by a receiver is noted as a new one and
    // gets its own report.
    m_textChangePending = false;
    countInsertion();
    // The width of the number margin depends on the number of lines, so it is worked out again
    // only when that differs.
    if (lines() != m_lineCount) {
        m_lineCount = lines();
        updateMarginWidths();
    }
    emit textChanged();
}

bool EditorControl::event(QEvent *event)
{
    // Reporting after the whole event joins the changes it made: a key typed over a selection
    // deletes and inserts, yet gives one textChanged().
    const bool handled = QsciScintilla::event(event);
    reportTextChange();
    return handled;
}

bool EditorControl::viewportEvent(QEvent *event)
{
    // Mouse and drop events reach the viewport and not event(), so changes such as dropped text
    // are reported from here.
    const bool handled = QsciScintilla::viewportEvent(event);
    reportTextChange();
    return handled;
}

// ---- Positions in characters -----------------------------------------------

const char *EditorControl::rangePointer(long from, long to) const
{
    // Points into Scintilla's own buffer, without a terminating NUL. The next change to the text
    // makes it invalid, so callers use it at once.
    return reinterpret_cast<const char *>(SendScintilla(SCI_GETRANGEPOINTER, from, to - from));
}

QString EditorControl::textRange(long from, long to) const
{
    // An empty or reversed range gives an empty string, without asking for a pointer.
    return to > from ? QString::fromUtf8(rangePointer(from, to), to - from) : QString();
}

long EditorControl::continuationBytes(long from, long to) const
{
    return to > from ? static_cast<long>(utf8ContinuationBytes(rangePointer(from, to), to - from)) : 0;
}

int EditorControl::charactersBetween(long from, long to) const
{
    return to > from ? static_cast<int>(to - from - continuationBytes(from, to)) : 0;
}

long EditorControl::positionAt(int line, int column) const
{
    // Any line and column are accepted: the line is brought into the text, a column below 0 means
    // the line's start, and one past its end stops in front of the line break.
    line = qBound(0, line, lines() - 1);
    const long start = SendScintilla(SCI_POSITIONFROMLINE, line);
    const long end = SendScintilla(SCI_GETLINEENDPOSITION, line);
    if (column <= 0 || end == start)
        return start;
    return start + utf8ByteOffset(rangePointer(start, end), end - start, column);
}

int EditorControl::columnAt(long position) const
{
    // The reverse of positionAt(): the characters between the start of the line and the position.
    const long line = SendScintilla(SCI_LINEFROMPOSITION, position);
    return charactersBetween(SendScintilla(SCI_POSITIONFROMLINE, line), position);
}

EditorRange EditorControl::selectionRange() const
{
    // The start is the lower position whichever way the selection was made. setSelectionRange()
    // puts the anchor at the range's start and the caret at its end, so saving and restoring a
    // selection does not keep its direction.
    const long start = SendScintilla(SCI_GETSELECTIONSTART);
    const long end = SendScintilla(SCI_GETSELECTIONEND);
    return {static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, start)), columnAt(start),
            static_cast<int>(SendScintilla(SCI_LINEFROMPOSITION, end)), columnAt(end)};
}

void EditorControl::setSelectionRange(const EditorRange &range)
{
    SendScintilla(SCI_SETSEL, positionAt(range.startLine, range.startColumn),
                  positionAt(range.endLine, range.endColumn));
}

int EditorControl::selectionLength() const
{
    // Line breaks count by their characters, so a selected CR LF adds two.
    return charactersBetween(SendScintilla(SCI_GETSELECTIONSTART), SendScintilla(SCI_GETSELECTIONEND));
}

QString EditorControl::lineText(int line) const
{
    if (line < 0 || line >= lines())
        return {};
    return textRange(SendScintilla(SCI_POSITIONFROMLINE, line), SendScintilla(SCI_GETLINEENDPOSITION, line));
}

int EditorControl::lineTextLength(int line) const
{
    if (line < 0 || line >= lines())
        return 0;
    // Counted in the editor's buffer, without building the string that lineText() returns.
    return charactersBetween(SendScintilla(SCI_POSITIONFROMLINE, line), SendScintilla(SCI_GETLINEENDPOSITION, line));
}

void EditorControl::moveCaret(int line, int column)
{
    // Also drops the selection and scrolls the caret into view. positionAt() brings values outside
    // the text back into it.
    SendScintilla(SCI_GOTOPOS, positionAt(line, column));
}

// ---- Undo and clipboard ------------------------------------------------------

bool EditorControl::canPaste() const
{
    return SendScintilla(SCI_CANPASTE) != 0;
}

void EditorControl::emptyUndoHistory()
{
    SendScintilla(SCI_EMPTYUNDOBUFFER);
}

// ---- Search ------------------------------------------------------------------

EditorSearch &EditorControl::lastSearch()
{
    // One search for all editors: text looked for in one window can be sought again in another
    // with findAgain().
    static EditorSearch search;
    return search;
}

// The search works on the text as characters: Scintilla's own search folds
// the letter case of Latin letters only.
bool EditorControl::find(const EditorSearch &search)
{
    // Kept even when the text is empty or nothing is found; an empty one makes findAgain() open
    // the dialog. findAgain() passes this same object, so it may be assigned to itself.
    lastSearch() = search;
    if (search.text.isEmpty())
        return false;
    const QString whole = text();
    const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
    // Scintilla's byte positions become character offsets, which are also offsets into the string,
    // since the editor's text has no surrogates.
    const qsizetype start = charactersBetween(0, selectionStart);
    const qsizetype end = start + charactersBetween(selectionStart, SendScintilla(SCI_GETSELECTIONEND));
    qsizetype at;
    // Each direction first searches from the selection to the end of the text on that side and
    // then wraps round to the rest, the selection included, so a sole match is found again. In "ab
    // ab" with the second "ab" selected, a forward search finds nothing from 5 on and then takes
    // the match at 0.
    if (search.backward) {
        at = findMatch(whole, search, 0, start);
        if (at < 0)
            at = findMatch(whole, search, start, whole.size());
    } else {
        at = findMatch(whole, search, end, whole.size());
        if (at < 0)
            at = findMatch(whole, search, 0, end);
    }
    if (at < 0)
        return false;
    // Back from characters to bytes: the match starts after as many bytes as the text in front of
    // it takes in UTF-8.
    const long matchStart = utf8Length(QStringView(whole).first(at));
    SendScintilla(SCI_SETSEL, matchStart, matchStart + utf8Length(QStringView(whole).sliced(at, search.text.size())));
    emit matchSelected();
    return true;
}

bool EditorControl::selectionIsMatch(const EditorSearch &search) const
{
    const long selectionStart = SendScintilla(SCI_GETSELECTIONSTART);
    const qsizetype start = charactersBetween(0, selectionStart);
    const qsizetype length = charactersBetween(selectionStart, SendScintilla(SCI_GETSELECTIONEND));
    // With equal lengths the only place for a match within the selection is its start. Going
    // through findMatch() applies the same rules on letter case and whole words as find().
    return length == search.text.size()
        && findMatch(text(), search, start, start + length) == start;
}

bool EditorControl::replace(const EditorSearch &search, const QString &replacement)
{
    // A selection that is no match is left alone and the search just goes on, so the first call
    // may only select and the second replace. The result tells whether another match was found,
    // not whether text was replaced.
    if (!search.text.isEmpty() && selectionIsMatch(search)) {
        const long start = SendScintilla(SCI_GETSELECTIONSTART);
        const QByteArray bytes = restrictedToCodePage(replacement).toUtf8();
        SendScintilla(SCI_SETTARGETRANGE, start, SendScintilla(SCI_GETSELECTIONEND));
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
        // The caret is placed so that the search goes on away from the new text: behind it when
        // searching forwards, in front of it backwards. Replacing "a" with "aa" therefore does not
        // match its own result before the search wraps round.
        SendScintilla(SCI_GOTOPOS, search.backward ? start : start + static_cast<long>(bytes.size()));
        reportTextChange();
    }
    return find(search);
}

int EditorControl::replaceAll(const EditorSearch &search, const QString &replacement)
{
    lastSearch() = search;
    if (search.text.isEmpty())
        return 0;
    // Matches are collected from this copy before anything is replaced, so replacements are never
    // searched themselves. The selection plays no part.
    const QString whole = text();
    const qsizetype length = search.text.size();
    QList<std::pair<long, long>> matches; // byte ranges
    long position = 0;
    qsizetype passed = 0;
    // Continuing behind the match keeps matches from overlapping: "aa" is found once in "aaa".
    for (qsizetype at = findMatch(whole, search, 0, whole.size()); at >= 0;
         at = findMatch(whole, search, at + length, whole.size())) {
        // Only the stretch since the previous match is measured, so the text is gone through once
        // and not from its start for each match.
        position += utf8Length(QStringView(whole).sliced(passed, at - passed));
        const long matchLength = utf8Length(QStringView(whole).sliced(at, length));
        matches.append({position, position + matchLength});
        position += matchLength;
        passed = at + length;
    }
    // From the last match to the first, so that the earlier ones stay where they are.
    const QByteArray bytes = restrictedToCodePage(replacement).toUtf8();
    // The replacements form one undo step, and the report after the loop makes them one change.
    SendScintilla(SCI_BEGINUNDOACTION);
    for (auto match = matches.crbegin(); match != matches.crend(); ++match) {
        SendScintilla(SCI_SETTARGETRANGE, match->first, match->second);
        SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(bytes.size()), bytes.constData());
    }
    SendScintilla(SCI_ENDUNDOACTION);
    reportTextChange();
    return static_cast<int>(matches.size());
}

void EditorControl::reportNotFound(const EditorSearch &search)
{
    // Scintilla takes the position as the second argument and leaves the first unused. It answers
    // in viewport coordinates, which are mapped to the screen for the tooltip.
    const QPoint caret(static_cast<int>(SendScintilla(SCI_POINTXFROMPOSITION, 0, SendScintilla(SCI_GETCURRENTPOS))),
                       static_cast<int>(SendScintilla(SCI_POINTYFROMPOSITION, 0, SendScintilla(SCI_GETCURRENTPOS))));
    QToolTip::showText(viewport()->mapToGlobal(caret), EditorSearchDialog::notFoundMessage(search.text), this);
}

void EditorControl::showFindDialog()
{
    // Only one of the two search dialogs is shown at a time. Each is made on first use and then
    // kept for the next.
    if (m_replaceDialog)
        m_replaceDialog->hide();
    if (!m_findDialog)
        m_findDialog = new EditorFindDialog(this);
    m_findDialog->start();
}

void EditorControl::findAgain()
{
    // Without an earlier search there is nothing to repeat, so the user is asked for a text. The
    // not-found tooltip appears only here; find() itself just answers false.
    if (lastSearch().text.isEmpty())
        showFindDialog();
    else if (!find(lastSearch()))
        reportNotFound(lastSearch());
}

void EditorControl::showReplaceDialog()
{
    if (m_findDialog)
        m_findDialog->hide();
    if (!m_replaceDialog)
        m_replaceDialog = new EditorReplaceDialog(this);
    m_replaceDialog->start();
}

void EditorControl::goToLine(int line)
{
    if (line < 0) {
        const long caretLine = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS));
        // The first number comes from a language file and may be near the
        // end of the range: the numbers shown stop there.
        const auto shown = [this](qint64 line) {
            return static_cast<int>(qMin<qint64>(m_firstLineNumber + line, INT_MAX));
        };
        EditorGotoLineDialog dialog(this, m_firstLineNumber, shown(lines() - 1), shown(caretLine));
        if (dialog.exec() != QDialog::Accepted)
            return;
        // Subtracted in 64 bits, as a negative first number could take the difference through
        // int's limit.
        line = static_cast<int>(qint64(dialog.lineNumber()) - m_firstLineNumber);
    }
    moveCaret(line, 0);
}

// ---- Caret movement -----------------------------------------------------------

void EditorControl::moveToTextStart(bool extend)
{
    // When extending, the anchor stays and the selection follows the caret; otherwise the
    // selection is dropped. The next three methods work the same way.
    SendScintilla(extend ? SCI_DOCUMENTSTARTEXTEND : SCI_DOCUMENTSTART);
}

void EditorControl::moveToTextEnd(bool extend)
{
    SendScintilla(extend ? SCI_DOCUMENTENDEXTEND : SCI_DOCUMENTEND);
}

void EditorControl::moveWordLeft(bool extend)
{
    SendScintilla(extend ? SCI_WORDLEFTEXTEND : SCI_WORDLEFT);
}

void EditorControl::moveWordRight(bool extend)
{
    SendScintilla(extend ? SCI_WORDRIGHTEXTEND : SCI_WORDRIGHT);
}

// ---- Bookmarks ------------------------------------------------------------------

bool EditorControl::isBookmarked(int line) const
{
    if (line < 0 || line >= lines())
        return false;
    // Scintilla answers a mask with one bit for each marker number on the line.
    return (SendScintilla(SCI_MARKERGET, line) & (1 << kBookmarkMarker)) != 0;
}

void EditorControl::setBookmark(int line, bool marked)
{
    // Scintilla keeps a second copy of a marker added twice, and one deletion would then leave the
    // line marked. The comparison with the present state prevents that.
    if (line < 0 || line >= lines() || isBookmarked(line) == marked)
        return;
    if (marked)
        SendScintilla(SCI_MARKERADD, line, kBookmarkMarker);
    else
        SendScintilla(SCI_MARKERDELETE, line, kBookmarkMarker);
}

QList<int> EditorControl::bookmarks() const
{
    QList<int> marked;
    // Each call answers the first marked line from the given one on, or -1 when there is none, so
    // the list comes out in rising order without duplicates.
    for (long line = SendScintilla(SCI_MARKERNEXT, 0, 1 << kBookmarkMarker); line >= 0;
         line = SendScintilla(SCI_MARKERNEXT, line + 1, 1 << kBookmarkMarker))
        marked.append(static_cast<int>(line));
    return marked;
}

void EditorControl::setBookmarks(const QList<int> &lines)
{
    SendScintilla(SCI_MARKERDELETEALL, kBookmarkMarker);
    // setBookmark() passes over line numbers outside the text and repeated ones.
    for (int line : lines)
        setBookmark(line, true);
}

void EditorControl::goToNextBookmark()
{
    const long caretLine = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS));
    // Starts below the caret's line and wraps round to the top. If the only bookmark is on the
    // caret's line, the second search finds it and the caret goes to that line's start.
    long line = SendScintilla(SCI_MARKERNEXT, caretLine + 1, 1 << kBookmarkMarker);
    if (line < 0)
        line = SendScintilla(SCI_MARKERNEXT, 0, 1 << kBookmarkMarker);
    if (line >= 0)
        moveCaret(static_cast<int>(line), 0);
}

void EditorControl::goToPreviousBookmark()
{
    const long caretLine = SendScintilla(SCI_LINEFROMPOSITION, SendScintilla(SCI_GETCURRENTPOS));
    long line = caretLine > 0 ? SendScintilla(SCI_MARKERPREVIOUS, caretLine - 1, 1 << kBookmarkMarker) : -1;
    if (line < 0)
        line = SendScintilla(SCI_MARKERPREVIOUS, lines() - 1, 1 << kBookmarkMarker);
    if (line >= 0)
        moveCaret(static_cast<int>(line), 0);
}

// With the left margin shown a bookmark is a symbol there, otherwise the
// line's background.
void EditorControl::updateBookmarkSymbol()
{
    // Depends on m_leftMargin, so setLeftMarginVisible() has to call this after each change of it.
    SendScintilla(SCI_MARKERDEFINE, kBookmarkMarker, m_leftMargin ? SC_MARK_BOOKMARK : SC_MARK_BACKGROUND);
    const QColor &colour = m_leftMargin ? kBookmarkSymbolColour : kBookmarkLineColour;
    SendScintilla(SCI_MARKERSETFORE, kBookmarkMarker, colour);
    SendScintilla(SCI_MARKERSETBACK, kBookmarkMarker, colour);
}

// ---- Keys, mouse and menu ----------------------------------------------------------

void EditorControl::clearShortcutBindings()
{
    for (QsciCommand *command : standardCommands()->commands()) {
        // Key 0 leaves the command without that key. A command can have two keys and each is
        // judged by itself, so it may lose one and keep the other.
        if (isProgramShortcut(command->key()))
            command->setKey(0);
        if (isProgramShortcut(command->alternateKey()))
            command->setAlternateKey(0);
    }
}

void EditorControl::keyPressEvent(QKeyEvent *event)
{
    // Noted before the signal, so that a receiver of keyDown can call disownKeysDown() and have
    // the release reported as not the editor's own.
    m_keysDown.insert(event->key());
    bool suppress = false;
    emit keyDown(VirtualKeys::keyCode(*event), VirtualKeys::shiftState(event->modifiers()), suppress);
    // Receivers get the flag by reference; setting it keeps the key from the editor.
    if (suppress) {
        event->accept();
        return;
    }
    const QString text = restrictedToCodePage(event->text());
    // The usual case, which includes keys without text such as the arrows.
    if (text.size() <= 1 && text == event->text()) {
        QsciScintilla::keyPressEvent(event);
        return;
    }
    // Scintilla takes one character per key event (more make it throw): the
    // text goes in character by character.
    for (const QChar ch : text) {
        // The copy differs from the original event in its text only, so key and modifiers still
        // count for Scintilla.
        QKeyEvent typed(event->type(), event->key(), event->modifiers(), event->nativeScanCode(),
                        event->nativeVirtualKey(), event->nativeModifiers(), QString(ch), event->isAutoRepeat());
        QsciScintilla::keyPressEvent(&typed);
    }
    event->accept();
}

void EditorControl::inputMethodEvent(QInputMethodEvent *event)
{
    // The text being composed is checked as well as the finished one, since both are put on
    // display.
    if (AnsiCodec::canEncodeAll(event->commitString()) && AnsiCodec::canEncodeAll(event->preeditString())) {
        QsciScintilla::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent typed(restrictedToCodePage(event->preeditString()), event->attributes());
    typed.setCommitString(restrictedToCodePage(event->commitString()), event->replacementStart(),
                          event->replacementLength());
    QsciScintilla::inputMethodEvent(&typed);
    // Only the copy went through QScintilla, so its verdict is handed to the event that Qt looks
    // at.
    event->setAccepted(typed.isAccepted());
}

void EditorControl::keyReleaseEvent(QKeyEvent *event)
{
    QsciScintilla::keyReleaseEvent(event);
    // True only if this editor got the press and has not given it up since. A key pressed in
    // another window and released here gives false.
    const bool ownPress = m_keysDown.remove(event->key());
    emit keyUp(VirtualKeys::keyCode(*event), VirtualKeys::shiftState(event->modifiers()), ownPress);
}

void EditorControl::disownKeysDown()
{
    // The release of a key that is held now will be reported with ownPress false.
    m_keysDown.clear();
}

// A key held while the focus leaves is released elsewhere.
void EditorControl::focusOutEvent(QFocusEvent *event)
{
    m_keysDown.clear();
    QsciScintilla::focusOutEvent(event);
}

void EditorControl::mousePressEvent(QMouseEvent *event)
{
    // QScintilla goes first, so that receivers find the caret and the selection as the click has
    // left them.
    QsciScintilla::mousePressEvent(event);
    emit mouseDown();
}

void EditorControl::mouseReleaseEvent(QMouseEvent *event)
{
    QsciScintilla::mouseReleaseEvent(event);
    emit mouseUp();
}

void EditorControl::contextMenuEvent(QContextMenuEvent *event)
{
    // QScintilla's own handler is not called, so its standard menu does not appear; the receiver
    // of the signal shows the menu.
    event->accept();
    emit contextMenuRequested(event->globalPos());
}

// ---- Display settings -----------------------------------------------------------------

void EditorControl::setUpMargins()
{
    // Replaces Scintilla's default widths and masks, so that a margin shows only what is set up
    // below and takes no room until updateMarginWidths() gives it some.
    for (int margin = 0; margin < kMarginCount; ++margin) {
        SendScintilla(SCI_SETMARGINWIDTHN, margin, 0L);
        SendScintilla(SCI_SETMARGINMASKN, margin, 0L);
        SendScintilla(SCI_SETMARGINSENSITIVEN, margin, 0L);
    }
    SendScintilla(SCI_SETMARGINTYPEN, kMarginLeft, SC_MARGIN_COLOUR);
    // Only bookmarks are drawn in this margin, so markers of other numbers do not show there.
    SendScintilla(SCI_SETMARGINMASKN, kMarginLeft, 1L << kBookmarkMarker);
    SendScintilla(SCI_SETMARGINTYPEN, kMarginNumbers, SC_MARGIN_NUMBER);
    SendScintilla(SCI_SETMARGINTYPEN, kMarginDivider, SC_MARGIN_COLOUR);
    updateBookmarkSymbol();
}

void EditorControl::setWhitespaceVisible(bool visible)
{
    setWhitespaceVisibility(visible ? WsVisible : WsInvisible);
}

void EditorControl::setLineNumbersVisible(bool visible)
{
    m_lineNumbers = visible;
    updateLineNumberMargin();
}

void EditorControl::setFirstLineNumber(int number)
{
    m_firstLineNumber = number;
    updateLineNumberMargin();
}

// Scintilla numbers lines from 1 by itself; another first number needs the
// numbers as margin texts, which are kept for the lines on screen only.
void EditorControl::updateLineNumberMargin()
{
    // Clearing visits every line of the text, so only when there are texts.
    if (m_marginTexts) {
        SendScintilla(SCI_MARGINTEXTCLEARALL);
        m_marginTexts = false;
    }
    // Scintilla's own numbers are aligned to the right, and this type does the same for texts.
    SendScintilla(SCI_SETMARGINTYPEN, kMarginNumbers, m_firstLineNumber == 1 ? SC_MARGIN_NUMBER : SC_MARGIN_RTEXT);
    updateMarginWidths();
    updateLineNumberTexts();
}

void EditorControl::updateLineNumberTexts()
{
    if (!m_lineNumbers || m_firstLineNumber == 1)
        return;
    // The first visible line is counted in display lines, which differ from the text's lines when
    // lines are wrapped.
    const long first = SendScintilla(SCI_DOCLINEFROMVISIBLE, SendScintilla(SCI_GETFIRSTVISIBLELINE));
    // One line more than fit, so that a partly visible one at the bottom has its number too.
    const long last = qMin<long>(first + SendScintilla(SCI_LINESONSCREEN) + 1, lines() - 1);
    for (long line = first; line <= last; ++line) {
        const QByteArray number = QByteArray::number(static_cast<qint64>(line) + m_firstLineNumber);
        // Set only what differs, so that setting causes no endless updates.
        if (marginText(line) == number)
            continue;
        SendScintilla(SCI_MARGINSETTEXT, static_cast<uintptr_t>(line), number.constData());
        // Tells updateLineNumberMargin() that there are texts to clear.
        m_marginTexts = true;
        SendScintilla(SCI_MARGINSETSTYLE, line, static_cast<long>(STYLE_LINENUMBER));
    }
}

QByteArray EditorControl::marginText(long line) const
{
    // The first call, without a buffer, answers the length; the second fills the buffer. The extra
    // byte leaves room for a terminating NUL, and the resize cuts it off.
    QByteArray text(SendScintilla(SCI_MARGINGETTEXT, line) + 1, '\0');
    text.resize(SendScintilla(SCI_MARGINGETTEXT, static_cast<unsigned long>(line), static_cast<void *>(text.data())));
    return text;
}

void EditorControl::updateMarginWidths()
{
    int numbersWidth = 0;
    if (m_lineNumbers) {
        // The longest number is at one end of the range, so only the first and the last are
        // compared. With a first number of -5 and 3 lines they are -5 and -3: the larger value has
        // one digit, the minus sign adds another, and the width of "99" is measured.
        const qint64 widest = qMax<qint64>(qAbs(static_cast<qint64>(m_firstLineNumber) + lines() - 1),
                                           qAbs(static_cast<qint64>(m_firstLineNumber)));
        const QByteArray digits(QByteArray::number(widest).size() + (m_firstLineNumber < 0 ? 1 : 0), '9');
        numbersWidth = static_cast<int>(SendScintilla(SCI_TEXTWIDTH, STYLE_LINENUMBER, digits.constData())) + 8;
    }
    SendScintilla(SCI_SETMARGINWIDTHN, kMarginLeft, m_leftMargin ? kLeftMarginWidth : 0);
    SendScintilla(SCI_SETMARGINWIDTHN, kMarginNumbers, numbersWidth);
    // The divider sets the margins off from the text, so it goes when neither of them is shown.
    SendScintilla(SCI_SETMARGINWIDTHN, kMarginDivider, (m_leftMargin || m_lineNumbers) ? 1 : 0);
}

void EditorControl::setLineToolTips(bool on)
{
    m_lineToolTips = on;
}

void EditorControl::showLineToolTip(int firstVisibleLine)
{
    if (!m_lineToolTips)
        return;
    // The slider's value counts display lines as well; the number shown is the one the margin
    // would have for that line.
    const long line = SendScintilla(SCI_DOCLINEFROMVISIBLE, firstVisibleLine);
    QToolTip::showText(QCursor::pos(), QStringLiteral("Строка %1").arg(line + m_firstLineNumber), verticalScrollBar());
}

void EditorControl::setLeftMarginVisible(bool visible)
{
    m_leftMargin = visible;
    updateBookmarkSymbol();
    updateMarginWidths();
}

void EditorControl::setSelectionBounds(bool bounded)
{
    // With virtual space the user can move the caret and the selection beyond the end of a line;
    // bounded, they stop there.
    SendScintilla(SCI_SETVIRTUALSPACEOPTIONS, bounded ? SCVS_NONE : SCVS_USERACCESSIBLE);
}

void EditorControl::setTabsExpanded(bool expanded)
{
    setIndentationsUseTabs(!expanded);
}

void EditorControl::setTabSize(int size)
{
    // A value out of range is ignored and the present setting stays, as in the setters for font
    // size, charset, colour and font style below.
    if (size >= 1 && size <= kLargestTabSize)
        setTabWidth(size);
}

void EditorControl::setNormaliseCase(bool on)
{
    m_normaliseCase = on;
}

// After a character that ends a word, the word just typed takes the letter
// case of the keyword it matches.
void EditorControl::handleCharAdded(int character)
{
    // The keyword list is left empty for languages that distinguish letter case, so their words
    // are never touched.
    if (!m_normaliseCase || m_keywordCase.isEmpty())
        return;
    if (character == '_' || QChar::isLetterOrNumber(static_cast<char32_t>(character)))
        return;
    // The caret stands behind the character just added, so the word ends one character before it.
    // That character may take several bytes, so the position is asked for and not reckoned as one
    // less.
    const long wordEnd = SendScintilla(SCI_POSITIONBEFORE, SendScintilla(SCI_GETCURRENTPOS));
    // The 1 restricts the search to word characters. After a second separator in a row the start
    // is no longer before the end, and there is nothing to correct.
    const long wordStart = SendScintilla(SCI_WORDSTARTPOSITION, wordEnd, 1L);
    if (wordStart >= wordEnd)
        return;
    const QByteArray typed(rangePointer(wordStart, wordEnd), wordEnd - wordStart);
    const auto keyword = m_keywordCase.constFind(QString::fromUtf8(typed).toLower());
    if (keyword == m_keywordCase.constEnd())
        return;
    const QByteArray corrected = keyword->toUtf8();
    // With the same number of bytes nothing behind the word shifts, so the caret needs no
    // adjusting. A keyword whose letters take a different number of bytes in the other case is
    // left as typed.
    if (corrected == typed || corrected.size() != typed.size())
        return;
    SendScintilla(SCI_SETTARGETRANGE, wordStart, wordEnd);
    SendScintilla(SCI_REPLACETARGET, static_cast<uintptr_t>(corrected.size()), corrected.constData());
}

void EditorControl::setAutoIndentMode(int mode)
{
    setAutoIndent(mode != 0);
}

void EditorControl::setSyntaxColouring(bool on)
{
    m_colouring = on;
    applyStyles();
}

void EditorControl::setFontName(const QString &name)
{
    if (name.trimmed().isEmpty())
        return;
    // The family really used, so that a missing font falls back to a fixed-pitch one.
    QFont font(name);
    font.setStyleHint(QFont::TypeWriter);
    m_fontFamily = QFontInfo(font).family();
    applyStyles();
}

void EditorControl::setFontSize(double points)
{
    // Written as a negated condition so that NaN is refused too: both comparisons are false for
    // it.
    if (!(points > 0 && points <= kLargestFontSize))
        return;
    m_fontSize = points;
    applyStyles();
}

void EditorControl::setFontCharset(int charset)
{
    if (charset < 0 || charset > kLargestFontCharset)
        return;
    m_fontCharset = charset;
}

void EditorControl::setColour(int item, int colour)
{
    if (!isKnownColourItem(item) || colour < 0 || colour > kWhite)
        return;
    m_colours[item] = colour;
    applyStyles();
}

void EditorControl::setFontStyle(int item, int style)
{
    // These items are token kinds, plus one for the line numbers. They are not the colour items,
    // which number text and background separately.
    if (item < 0 || item >= static_cast<int>(m_fontStyles.size()))
        return;
    m_fontStyles[item] = style;
    applyStyles();
}

void EditorControl::setLanguage(const QString &name)
{
    const EditorLanguage *found = EditorLanguages::Find(name);
    // An unknown name gets a default language, and the lexer is still set, so nothing of the
    // previous language stays in force.
    const EditorLanguage language = found ? *found : EditorLanguage{};
    m_keywordCase.clear();
    if (!language.caseSensitive) {
        for (const QString &keyword : language.keywords) {
            // Maps the lower-case form to the spelling in the language's list: with "Begin" in the
            // list, a typed "BEGIN" becomes "Begin".
            if (!keyword.isEmpty())
                m_keywordCase.insert(keyword.toLower(), restrictedToCodePage(keyword));
        }
    }
    m_lexer->setLanguage(language);
}

QColor EditorControl::colourOf(int item) const
{
    const int colour = m_colours[item];
    // Red is in the lowest byte and blue in the highest: 0xFF0000 is blue.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

QFont EditorControl::styledFont(int fontStyle) const
{
    QFont font(m_fontFamily);
    font.setPointSizeF(m_fontSize);
    font.setBold((fontStyle & kFontBold) != 0);
    font.setItalic((fontStyle & kFontItalic) != 0);
    font.setUnderline((fontStyle & kFontUnderline) != 0);
    return font;
}

void EditorControl::applyScintillaStyle(int style, int fore, int back, int fontStyle)
{
    // For the styles that are set in Scintilla directly, the default and the line numbers; token
    // styles go through the lexer in applyTokenStyle().
    const QFont font = styledFont(fontStyle);
    SendScintilla(SCI_STYLESETFONT, static_cast<uintptr_t>(style), font.family().toUtf8().constData());
    // Scintilla takes the size in hundredths of a point, so 10.5 points are sent as 1050.
    SendScintilla(SCI_STYLESETSIZEFRACTIONAL, style, qRound(font.pointSizeF() * static_cast<int>(SC_FONT_SIZE_MULTIPLIER)));
    SendScintilla(SCI_STYLESETBOLD, style, static_cast<long>(font.bold()));
    SendScintilla(SCI_STYLESETITALIC, style, static_cast<long>(font.italic()));
    SendScintilla(SCI_STYLESETUNDERLINE, style, static_cast<long>(font.underline()));
    SendScintilla(SCI_STYLESETFORE, style, colourOf(fore));
    SendScintilla(SCI_STYLESETBACK, style, colourOf(back));
}

// Without syntax colouring every token kind looks like plain text.
void EditorControl::applyTokenStyle(int token)
{
    // Only the source of the look changes. The style written is still that of the token, so every
    // token kind is overwritten when colouring is switched off.
    const int kind = m_colouring ? token : kTextToken;
    m_lexer->setColor(colourOf(kTokenColours[kind].fore), token);
    m_lexer->setPaper(colourOf(kTokenColours[kind].back), token);
    m_lexer->setFont(styledFont(m_fontStyles[kind]), token);
}

EditorControl::StyleChanges::StyleChanges(EditorControl &editor)
    : m_editor(editor)
{
    // While such an object exists, applyStyles() only notes that it was called, so several
    // settings can be changed at the cost of one update. Objects may be nested, as they are
    // counted, and the editor must outlive them.
    ++m_editor.m_styleChangesOpen;
}

EditorControl::StyleChanges::~StyleChanges()
{
    // Only the last object to go applies the styles, and only if someone asked for it. The count
    // is already 0 here; otherwise applyStyles() would put the work off again.
    if (--m_editor.m_styleChangesOpen == 0 && m_editor.m_stylesPending) {
        m_editor.m_stylesPending = false;
        m_editor.applyStyles();
    }
}

void EditorControl::applyStyles()
{
    if (m_styleChangesOpen > 0) {
        m_stylesPending = true;
        return;
    }
    // The same styles once more would only make the editor load its fonts
    // anew, as when a window is styled for its language before it is shown
    // and the language is then applied.
    StyleSource source{m_colouring, m_fontFamily, m_fontSize, m_colours, m_fontStyles};
    // Each setting that the styles depend on has to be part of StyleSource, or a change to it
    // alone would be passed over here.
    if (source != m_appliedStyles) {
        for (int token = 0; token < kEditorTokenCount; ++token)
            applyTokenStyle(token);
        // The default style also paints the area without text, so its background is the window's
        // colour and not that of plain text.
        applyScintillaStyle(STYLE_DEFAULT, kTokenColours[kTextToken].fore, kColourWindow, m_fontStyles[kTextToken]);
        applyScintillaStyle(STYLE_LINENUMBER, kColourLineNumber, kColourLineNumberBk,
                            m_fontStyles[kFontStyleLineNumber]);
        SendScintilla(SCI_SETMARGINBACKN, kMarginLeft, colourOf(kColourLeftMargin));
        SendScintilla(SCI_SETMARGINBACKN, kMarginDivider, colourOf(kColourDividerLines));
        setCaretForegroundColor(colourOf(kTokenColours[kTextToken].fore));
        m_appliedStyles = std::move(source);
    }
    // Comes after the styles, as the number margin is measured in the line-number style's font.
    updateMarginWidths();
}

// ---- Printing ------------------------------------------------------------------------

bool EditorControl::print(bool withDialog, int fontSize)
{
    QsciPrinter printer;
    if (withDialog) {
        QPrintDialog dialog(&printer, this);
        // A cancelled dialog gives the same answer as a failed print: false.
        if (dialog.exec() != QDialog::Accepted)
            return false;
    }
    return print(printer, fontSize);
}

bool EditorControl::print(QsciPrinter &printer, int fontSize)
{
    // The magnification is a difference in points from the size on screen. To print at 12 with an
    // editor size of 9.6 it is 12 - 10 = 2; a size of 0 or less prints at the editor's own size.
    printer.setMagnification(fontSize > 0 ? fontSize - qRound(m_fontSize) : 0);
    // Without line numbers given, the whole text is printed.
    return printer.printRange(this) != 0;
}
