/*
 * Drives an EditorControl through its methods, key and mouse events, clipboard and dialogs, and
 * compares the outcome with its own getters and with what Scintilla reports. Every test row gets a
 * fresh editor, while the last search and the language registry are reached through static calls
 * and have to be cleared between rows. Tests that type show the editor and wait for it to be
 * exposed first; many others work on a hidden one. Expected positions are zero-based lines and
 * columns in characters, whereas raw Scintilla positions count the bytes of UTF-8 text.
 */
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"
#include "platform/EditorLanguage.h"
#include "platform/EditorLexer.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDialog>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <Qsci/qscilexer.h>
#include <Qsci/qsciprinter.h>

#include <limits>
#include <memory>

// EditorRange is a column type in find_data, and test data is stored and fetched through Qt's
// metatype system.
Q_DECLARE_METATYPE(EditorRange)

using namespace Qt::StringLiterals;

// QCOMPARE finds this overload through the argument's type, so a failed comparison prints both
// ranges, for example (0, 8) - (1, 3). The string is allocated by QTest::toString and freed by the
// test framework, so a replacement must return memory allocated in the same way.
char *toString(const EditorRange &range)
{
    return QTest::toString(QStringLiteral("(%1, %2) - (%3, %4)")
                               .arg(range.startLine)
                               .arg(range.startColumn)
                               .arg(range.endLine)
                               .arg(range.endColumn));
}

namespace {

// Asks Scintilla directly, past EditorControl's own getters, so that a test sees the value in
// force and not merely the one the wrapper remembers. Both parameters default to 0 for messages
// that need none.
long sci(const EditorControl &editor, unsigned int message, unsigned long wParam = 0, long lParam = 0)
{
    return editor.SendScintilla(message, wParam, lParam);
}

// QScintilla passes a font's weight (negated, in Qt's terms) rather than a bold flag.
bool isBold(const EditorControl &editor, int style)
{
    // Any weight above normal counts as bold. Without qAbs a negated weight would lie below
    // QFont::Normal and bold text would be taken for plain.
    return qAbs(sci(editor, QsciScintillaBase::SCI_STYLEGETWEIGHT, style)) > QFont::Normal;
}

// Key presses as the window system sends them for typed text, the text as given.
void type(QWidget *widget, const QStringList &keyTexts)
{
    for (const QString &text : keyTexts) {
        // The key code is 0, so the text alone decides what is entered. That lets one press carry
        // a Cyrillic letter, a surrogate pair or several characters at once. No release is sent.
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, text);
        QApplication::sendEvent(widget, &press);
    }
}

} // namespace

class TestEditorControl : public QObject
{
    Q_OBJECT

private:
    // Made by init and destroyed by cleanup around each test row. The search dialogs are found
    // among its children, so they go with it. programShortcutsReachTheProgram also builds a second
    // editor inside a window of its own.
    std::unique_ptr<EditorControl> editor;

private slots:
    void init()
    {
        // Shared state that outlives an editor. findAgainWithoutSearchShowsTheDialog relies on the
        // empty search, and languages registered by one test must not be found by the next.
        EditorControl::lastSearch() = {};
        EditorLanguages::Clear();
        editor = std::make_unique<EditorControl>();
        editor->resize(400, 300);
    }
    void cleanup() { editor.reset(); }

    // Lines and columns count characters, whatever the line end, and a range
    // set backwards reads back normalised.
    void rangesCountCharacters_data()
    {
        QTest::addColumn<QString>("lineBreak");
        QTest::newRow("CR LF") << QStringLiteral("\r\n");
        QTest::newRow("LF") << QStringLiteral("\n");
        QTest::newRow("CR") << QStringLiteral("\r");
    }
    void rangesCountCharacters()
    {
        QFETCH(QString, lineBreak);
        // The lines hold 11, 10 and 1 characters. Cyrillic letters take two bytes each in UTF-8,
        // so a column counted in bytes would show up at once in the checks below.
        editor->setText(QStringList{u"Привет, мир"_s, u"ещё строка"_s, u"x"_s}.join(lineBreak));
        QCOMPARE(editor->lines(), 3);
        QCOMPARE(editor->lineText(0), u"Привет, мир"_s);
        QCOMPARE(editor->lineTextLength(1), 10);
        // Line numbers outside the text, 3 and -1 here, give an empty string and a length of 0
        // instead of failing.
        QCOMPARE(editor->lineText(3), QString());
        QCOMPARE(editor->lineTextLength(-1), 0);

        editor->setSelectionRange({1, 3, 0, 8});
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 8, 1, 3}));
        QCOMPARE(editor->selectedText(), u"мир"_s + lineBreak + u"ещё"_s);
        QCOMPARE(editor->selectionLength(), 6 + lineBreak.size());

        editor->moveCaret(1, 100); // column clamped to the line
        QCOMPARE(editor->selectionRange(), (EditorRange{1, 10, 1, 10}));
        editor->moveCaret(50, 0); // line clamped to the last
        QCOMPARE(editor->selectionRange(), (EditorRange{2, 0, 2, 0}));
    }

    void replaceSelectionOrInsertAtCaret()
    {
        editor->setText(u"один два три"_s);
        editor->setSelectionRange({0, 5, 0, 8});
        // The replacement has 10 characters and starts at column 5, so the caret ends at 15 with
        // nothing left selected.
        editor->replaceSelectedText(u"<b>два</b>"_s);
        QCOMPARE(editor->text(), u"один <b>два</b> три"_s);
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 15, 0, 15}));

        // With no selection the text goes in at the caret: one character at column 4 moves the
        // caret to 5.
        editor->moveCaret(0, 4);
        editor->replaceSelectedText(u"!"_s);
        QCOMPARE(editor->text(), u"один! <b>два</b> три"_s);
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 5, 0, 5}));
        editor->undo();
        editor->undo(); // each replacement is one step
        QCOMPARE(editor->text(), u"один два три"_s);
    }

    // A character the ANSI code page lacks becomes "?" however it enters; the
    // character count follows.
    void charactersOutsideCodePage_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // Each way into the text gets the same three inputs. The third consists of characters that
        // the code page has, and proves that the filter leaves those alone.
        for (const QString &way : {u"set"_s, u"replace"_s, u"paste"_s}) {
            QTest::addRow("%s: Chinese", qPrintable(way)) << way << u"a中b"_s << u"a?b"_s;
            QTest::addRow("%s: accented", qPrintable(way)) << way << u"café"_s << u"caf?"_s;
            QTest::addRow("%s: Cyrillic, euro, numero", qPrintable(way)) << way << u"Ёж €5 №1"_s << u"Ёж €5 №1"_s;
        }
        // An emoji is a surrogate pair, two UTF-16 code units for one character. Replacing unit by
        // unit would give two question marks here instead of one.
        QTest::newRow("set: emoji is one character") << u"set"_s << u"a😀b"_s << u"a?b"_s;
        QTest::newRow("paste: emoji is one character") << u"paste"_s << u"a😀b"_s << u"a?b"_s;
    }
    void charactersOutsideCodePage()
    {
        QFETCH(QString, way);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        if (way == u"set")
            editor->setText(input);
        else if (way == u"replace")
            editor->replaceSelectedText(input);
        else {
            // Pasting goes through the application's clipboard, so this overwrites whatever it
            // held.
            QApplication::clipboard()->setText(input);
            QVERIFY(editor->canPaste());
            editor->paste();
        }
        QCOMPARE(editor->text(), expected);
        // The count must follow what was stored and not what was offered: the emoji input has 4
        // UTF-16 units, but the text has 3 characters.
        QCOMPARE(editor->textLength(), expected.size());
    }

    void typedCharactersOutsideCodePage()
    {
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        type(editor.get(), {u"ж"_s, u"中"_s, u"é"_s, u"😀"_s});
        type(editor.get(), {u"ab中"_s}); // one key, several characters (a compose sequence)
        // An input method commits its text without a key press, so this is a separate way in that
        // needs the same filtering.
        QInputMethodEvent commit;
        commit.setCommitString(u"ёé"_s);
        QApplication::sendEvent(editor.get(), &commit);
        // The four presses give ж and three question marks, the single press with three characters
        // gives ab?, and the committed text gives ё?. That makes nine characters, with the emoji
        // counted once.
        QCOMPARE(editor->text(), u"ж???ab?ё?"_s);
        QCOMPARE(editor->textLength(), 9);
    }

    // The text keeps its line ends; a new line typed or pasted takes the
    // document's line end.
    void lineEndsKept_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lineBreak");
        // Line ends are mixed on purpose here: the first break decides what lineBreak() returns,
        // while the later LF and CR must stay in the text as they are.
        QTest::newRow("CR LF") << u"a\r\nb\nc\rd"_s << u"\r\n"_s;
        QTest::newRow("LF") << u"a\nb\r\nc"_s << u"\n"_s;
        QTest::newRow("CR") << u"a\rb"_s << u"\r"_s;
    }
    void lineEndsKept()
    {
        QFETCH(QString, text);
        QFETCH(QString, lineBreak);
        editor->setText(text);
        QCOMPARE(editor->text(), text);
        QCOMPARE(editor->lineBreak(), lineBreak);

        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        // The caret has to be at the end, since the expected result is the old text with the new
        // lines behind it.
        editor->moveToTextEnd(false);
        QTest::keyClick(editor.get(), Qt::Key_Return);
        // The clipboard holds CR LF in every row, so the LF and CR rows show that a pasted break
        // is converted. Return adds one break and the paste adds x, a second break and y.
        QApplication::clipboard()->setText(u"x\r\ny"_s);
        editor->paste();
        QCOMPARE(editor->text(), text + lineBreak + u"x"_s + lineBreak + u"y"_s);
        QCOMPARE(editor->textLength(), editor->text().size());
    }

    // 8-bit text is put in as the characters its bytes stand for, a long one
    // too, with the line end of its first line break and no undo history.
    void ansiTextAsTheBytesStand_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("lineBreak");
        // The CR LF in front decides the expected line end, before the lone LF and before the CR
        // and LF among the 256 values. With its five leading bytes the text is 261 bytes long, and
        // a NUL in the middle must not cut it short.
        QByteArray every("a\r\nb\n");
        for (int b = 0; b < 256; ++b)
            every.append(static_cast<char>(b));
        QTest::newRow("every byte, NUL too") << every << u"\r\n"_s;
        // Grows by nine bytes a time until it reaches 3,145,735, so it ends at 3,145,743 bytes, 15
        // more than 3 MiB. It includes the byte 0x98, which has no character in the code page, and
        // bytes above 0x7F that change their length in UTF-8.
        QByteArray longer;
        while (longer.size() < 3 * 1024 * 1024 + 7)
            longer.append("\xa8\xe6\x98 \xb9<p>\n");
        QTest::newRow("longer than a piece") << longer << u"\n"_s;
    }
    void ansiTextAsTheBytesStand()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, lineBreak);
        // Gives setAnsiText something to replace. The old text must be gone, and the last check
        // shows that undo cannot bring it back.
        editor->setText(u"old"_s);
        editor->setAnsiText(bytes);
        QCOMPARE(editor->text(), AnsiCodec::decode(bytes));
        // One ANSI byte is one character, so the count equals the number of bytes although many of
        // them take more than one byte inside the editor.
        QCOMPARE(editor->textLength(), bytes.size());
        QCOMPARE(editor->lineBreak(), lineBreak);
        QVERIFY(!editor->isUndoAvailable());
    }

    void textWithoutLineBreakKeepsTheEolMode()
    {
        // With no break in the text there is nothing to take the line end from, so the mode set
        // beforehand must outlast setText.
        editor->setEolMode(QsciScintilla::EolWindows);
        editor->setText(u"одна строка"_s);
        QCOMPARE(editor->lineBreak(), u"\r\n"_s);
    }

    void undoHistory()
    {
        editor->setText(u"начало"_s);
        QVERIFY(!editor->isUndoAvailable()); // setting the text starts a new history
        editor->replaceSelectedText(u"x"_s);
        QVERIFY(editor->isUndoAvailable());
        // Drops the steps but not their effect: the inserted x stays in the text. It stands in
        // front because setText leaves the caret at the start.
        editor->emptyUndoHistory();
        QVERIFY(!editor->isUndoAvailable());
        QCOMPARE(editor->text(), u"xначало"_s);
    }

    void characterCountFollowsUndoAndRedo()
    {
        editor->setText(u"абв\r\nгд"_s);
        // Selects from column 1 of the first line to column 1 of the second: two letters, CR, LF
        // and one letter. Removing these 5 of 7 characters leaves 2, so the count has to include
        // both characters of the line break.
        editor->setSelectionRange({0, 1, 1, 1});
        editor->removeSelectedText();
        QCOMPARE(editor->text(), u"ад"_s);
        QCOMPARE(editor->textLength(), 2);
        editor->undo();
        QCOMPARE(editor->textLength(), 7);
        editor->redo();
        QCOMPARE(editor->textLength(), 2);
        editor->setText(QString());
        QCOMPARE(editor->textLength(), 0);
    }

    // textChanged() comes once an operation has changed the text, with the
    // character count already up to date; a change made behind the editor's
    // back is reported from the event loop.
    void textChangedAfterEachChange()
    {
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QList<qsizetype> lengths;
        // Reads the length inside the handler, so a count brought up to date after the signal
        // would be recorded as a stale number.
        connect(editor.get(), &QsciScintilla::textChanged, this, [&] { lengths.append(editor->textLength()); });
        editor->setText(u"ёж"_s);
        editor->replaceSelectedText(u"ё"_s);
        QTest::keyClick(editor.get(), Qt::Key_Backspace);
        editor->undo();
        QCOMPARE(editor->replaceAll({u"ё"_s}, u"ee"_s), 2);
        editor->moveCaret(0, 1); // no change
        // The lengths in order: 2 for the new text, 3 with ё put in front, 2 after Backspace, 3
        // after undo, and 5 once both ё have become ee. The two replacements of replaceAll give
        // one signal, and moving the caret gives none.
        QCOMPARE(lengths, (QList<qsizetype>{2, 3, 2, 3, 5}));

        // Inserts at position 0 by a raw message, past EditorControl's own methods. The letter is
        // passed as two UTF-8 bytes but must raise the count by one, from 5 to 6.
        editor->SendScintilla(QsciScintillaBase::SCI_INSERTTEXT, 0UL, "щ");
        QCOMPARE(lengths.size(), 5);
        // The signal is still outstanding right after the insertion, as the check above shows.
        // QTRY_COMPARE runs the event loop until it arrives.
        QTRY_COMPARE(lengths.size(), 6);
        QCOMPARE(lengths.last(), 6);
    }

    void nulCharactersAreKept()
    {
        // Five characters: a, NUL, б, LF and в. Any step that passes the text on as a
        // NUL-terminated string would cut it off after the a.
        const QString withNul = QStringLiteral("a") + QChar(0) + QStringLiteral("б\nв");
        editor->setText(withNul);
        QCOMPARE(editor->text(), withNul);
        QCOMPARE(editor->textLength(), 5);
        editor->setSelectionRange({0, 0, 0, 3});
        QCOMPARE(editor->selectedText(), withNul.left(3));
        // The replacement contains a NUL too. Two characters take the place of three, so only the
        // б disappears.
        editor->replaceSelectedText(withNul.left(2));
        QCOMPARE(editor->text(), withNul.left(2) + u"\nв"_s);
    }

    void bookmarks()
    {
        editor->setText(u"0\n1\n2\n3\n4"_s);
        editor->setBookmark(3, true);
        editor->setBookmark(1, true);
        editor->setBookmark(1, true);
        editor->setBookmark(9, true); // outside the text: nothing
        QCOMPARE(editor->bookmarks(), (QList<int>{1, 3}));
        QVERIFY(editor->isBookmarked(3));
        QVERIFY(!editor->isBookmarked(2));

        // Removing one mark the way the window does: read, blank it with -1, write back.
        QList<int> marks = editor->bookmarks();
        marks.replace(marks.indexOf(3), -1);
        editor->setBookmarks(marks << 4 << 77);
        QCOMPARE(editor->bookmarks(), (QList<int>{1, 4}));

        editor->moveCaret(2, 0);
        editor->goToNextBookmark();
        QCOMPARE(editor->selectionRange().startLine, 4);
        editor->goToNextBookmark(); // wraps round
        QCOMPARE(editor->selectionRange().startLine, 1);
        editor->goToPreviousBookmark(); // wraps round backwards
        QCOMPARE(editor->selectionRange().startLine, 4);

        editor->setBookmarks({});
        QVERIFY(editor->bookmarks().isEmpty());
        editor->goToNextBookmark(); // none: the caret stays
        QCOMPARE(editor->selectionRange().startLine, 4);
    }

    void keyDownCanSuppressTheKey()
    {
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QList<QPair<int, int>> downs;
        // The last argument is a reference through which the handler answers while the editor
        // waits. The connection therefore has to be direct, as it is within one thread; a queued
        // one would answer too late.
        connect(editor.get(), &EditorControl::keyDown, this, [&](int key, int shift, bool &suppress) {
            if (key < 16 || key > 18) // not Shift, Ctrl, Alt themselves
                downs.append({key, shift});
            // Assigned on each press, so the answer for Q does not carry over to W.
            suppress = key == 'Q';
        });
        QSignalSpy ups(editor.get(), &EditorControl::keyUp);

        QTest::keyClick(editor.get(), Qt::Key_Q, Qt::ShiftModifier);
        QTest::keyClick(editor.get(), Qt::Key_W);
        QCOMPARE(editor->text(), u"w"_s);
        // A suppressed key is still reported: Q arrives with shift state 1 although it leaves no
        // text behind. QTest sends the Shift press as a key of its own, and the filter in the
        // handler keeps it out of this list.
        QCOMPARE(downs, (QList<QPair<int, int>>{{'Q', 1}, {'W', 0}}));
        // The arguments are the key, the shift state and whether the press was the editor's own.
        QCOMPARE(ups.last(), (QList<QVariant>{int('W'), 0, true}));
    }

    // The release of a key pressed elsewhere (the Enter that closed a dialog
    // arrives here as a release alone), or of one whose press ran a command,
    // is no editing key of the editor.
    void keyUpTellsWhetherThePressWasTheEditors()
    {
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QSignalSpy ups(editor.get(), &EditorControl::keyUp);
        // Takes the oldest recorded release off the spy and reads its third argument. Each release
        // is thus checked once, and ups must be empty at the end. Calling it before a release was
        // recorded would read from an empty list.
        auto ownPress = [&ups] { return ups.takeFirst().at(2).toBool(); };
        QTest::keyRelease(editor.get(), Qt::Key_Return);
        QCOMPARE(ownPress(), false);
        QTest::keyPress(editor.get(), Qt::Key_Return);
        QTest::keyRelease(editor.get(), Qt::Key_Return);
        QCOMPARE(ownPress(), true);
        // A second release with no press in between: the first release has ended the editor's
        // claim to the key.
        QTest::keyRelease(editor.get(), Qt::Key_Return);
        QCOMPARE(ownPress(), false);

        QTest::keyPress(editor.get(), Qt::Key_Control);
        QTest::keyPress(editor.get(), Qt::Key_F2);
        // Ctrl and F2 are both down at this moment, as when a shortcut has just run a command. The
        // call has to cover each key held and not just the last one pressed, so both releases must
        // report false.
        editor->disownKeysDown();
        QTest::keyRelease(editor.get(), Qt::Key_F2);
        QCOMPARE(ownPress(), false);
        QTest::keyRelease(editor.get(), Qt::Key_Control);
        QCOMPARE(ownPress(), false);
        QVERIFY(ups.isEmpty());
    }

    // Ctrl and Alt keys are left to the program: its shortcuts fire while the
    // editor has the focus, and the editor's own bindings for them are gone;
    // movement and deletion keys with Ctrl stay the editor's.
    void programShortcutsReachTheProgram()
    {
        QWidget window;
        // The window owns this editor and deletes it, so it must not be deleted here as well.
        auto *ed = new EditorControl(&window);
        ed->resize(300, 200);
        int undoFired = 0;
        auto *undo = new QAction(&window);
        undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
        window.addAction(undo);
        connect(undo, &QAction::triggered, &window, [&] { ++undoFired; });
        window.show();
        // The shortcut needs its window to be active and the keys need the editor to have the
        // focus. Without this wait the key clicks could come before the window is ready for them.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ed->setFocus();

        ed->setText(u"одно другое"_s);
        ed->moveToTextEnd(false);
        QTest::keyClick(ed, Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(undoFired, 1);
        QTest::keyClick(ed, Qt::Key_A, Qt::ControlModifier); // no select-all of the editor's own
        QVERIFY(!ed->hasSelectedText());
        QTest::keyClick(ed, Qt::Key_Backspace, Qt::ControlModifier);
        // Ctrl+Backspace takes the last word and leaves the space before it. The caret stays at
        // the end, so Ctrl+Shift+Home then selects everything that is left.
        QCOMPARE(ed->text(), u"одно "_s);
        QTest::keyClick(ed, Qt::Key_Home, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(ed->selectedText(), u"одно "_s);
    }

    void mouseAndContextMenuEvents()
    {
        editor->setText(u"первая\nвторая"_s);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QSignalSpy downs(editor.get(), &EditorControl::mouseDown);
        QSignalSpy ups(editor.get(), &EditorControl::mouseUp);
        QSignalSpy menus(editor.get(), &EditorControl::contextMenuRequested);
        // Position 20 counts bytes: the first line takes 12 for its six Cyrillic letters and 1 for
        // LF, so the second starts at 13 and 20 lies inside it. The 2 pixels added each way move
        // the point off the edge of the character cell.
        const QPoint secondLine(static_cast<int>(sci(*editor, QsciScintillaBase::SCI_POINTXFROMPOSITION, 0, 20)) + 2,
                                static_cast<int>(sci(*editor, QsciScintillaBase::SCI_POINTYFROMPOSITION, 0, 20)) + 2);
        // Mouse events go to the viewport, the inner widget of the scroll area that displays the
        // text. Coordinates relative to the text belong there and not to the editor's outer frame.
        QTest::mouseClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, secondLine);
        QCOMPARE(downs.size(), 1);
        QCOMPARE(ups.size(), 1);
        QCOMPARE(editor->selectionRange().startLine, 1);

        // The event has a local point and a global one, deliberately different. The signal must
        // carry the global one, which is what a popup menu needs.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(5, 5), QPoint(105, 205));
        QApplication::sendEvent(editor->viewport(), &menu);
        QCOMPARE(menus.size(), 1);
        QCOMPARE(menus.first().first().toPoint(), QPoint(105, 205));
    }

    // Colour items and font-style items reach the lexer's styles of their token
    // kind and the editor's own styles; colour numbers are 0x00BBGGRR, as in Scintilla.
    void coloursReachStyles_data()
    {
        // Items for token kinds come in pairs: in these rows item 4 + 2n is the foreground of
        // style n and the next odd number its background. Item 23 is 4 + 2 * 9 + 1, so it sets the
        // background of style 9. Items 0, 26 and 27 go to Scintilla's own default and line number
        // styles instead.
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("style");
        QTest::addColumn<bool>("background");
        QTest::newRow("Text") << 4 << 0 << false;
        QTest::newRow("TextBk") << 5 << 0 << true;
        QTest::newRow("Number") << 6 << 1 << false;
        QTest::newRow("KeywordBk") << 9 << 2 << true;
        QTest::newRow("Operator") << 10 << 3 << false;
        QTest::newRow("ScopeKeyword") << 12 << 4 << false;
        QTest::newRow("Comment") << 14 << 5 << false;
        QTest::newRow("StringBk") << 17 << 6 << true;
        QTest::newRow("TagText") << 18 << 7 << false;
        QTest::newRow("TagEntity") << 20 << 8 << false;
        QTest::newRow("TagElementNameBk") << 23 << 9 << true;
        QTest::newRow("TagAttributeName") << 24 << 10 << false;
        QTest::newRow("Window") << 0 << int(QsciScintillaBase::STYLE_DEFAULT) << true;
        QTest::newRow("LineNumber") << 26 << int(QsciScintillaBase::STYLE_LINENUMBER) << false;
        QTest::newRow("LineNumberBk") << 27 << int(QsciScintillaBase::STYLE_LINENUMBER) << true;
    }
    void coloursReachStyles()
    {
        QFETCH(int, item);
        QFETCH(int, style);
        QFETCH(bool, background);
        const int colour = 0x123456; // red 0x56, green 0x34, blue 0x12
        // With colouring off, every token kind shows the text's colours, and an item such as 6
        // would not reach its style.
        editor->setSyntaxColouring(true);
        editor->setColour(item, colour);
        const auto message = background ? QsciScintillaBase::SCI_STYLEGETBACK : QsciScintillaBase::SCI_STYLEGETFORE;
        QCOMPARE(sci(*editor, message, style), colour);
        // Token styles also exist in the lexer, as QColor, and must agree with Scintilla's. The
        // bytes change places on the way: 0x123456 is red 0x56, green 0x34 and blue 0x12.
        if (style < kEditorTokenCount) {
            const QsciLexer *lexer = editor->lexer();
            QCOMPARE(background ? lexer->paper(style) : lexer->color(style), QColor(0x56, 0x34, 0x12));
        }
    }

    void marginColours()
    {
        editor->setColour(EditorControl::kColourLeftMargin, 0x00FF00);
        editor->setColour(EditorControl::kColourDividerLines, 0x0000FF);
        // Margin 0 is the left margin and margin 2 carries the divider colour; margin 1 between
        // them holds the line numbers.
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_GETMARGINBACKN, 0), 0x00FF00);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_GETMARGINBACKN, 2), 0x0000FF);
    }

    void badColourInputIsIgnored()
    {
        editor->setSyntaxColouring(true);
        // Item 8 is the foreground of style 2 and gets a valid red first. The calls after it use
        // -1, then 0x1000000, one above the largest colour 0xFFFFFF, and then the items 2 and 31.
        // The red must still be there at the end.
        editor->setColour(8, 0x0000FF);
        editor->setColour(8, -1);
        editor->setColour(8, 0x1000000);
        editor->setColour(2, 0x00FF00); // an item that is never used
        editor->setColour(31, 0x00FF00);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), 0x0000FF);
    }

    // Changes made while StyleChanges live reach the styles together when the
    // outermost ends, with the values set last.
    void styleChangesAppliedOnceAtTheEnd()
    {
        editor->setColour(8, 0x0000FF);
        const int foreBefore = sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2);
        // Without this difference the check inside the scope could not tell a colour held back
        // from one already applied.
        QVERIFY(foreBefore != 0x123456);
        {
            // StyleChanges works by lifetime, so it needs a named object: an unnamed temporary
            // would end with its own statement and hold nothing back.
            const EditorControl::StyleChanges outer(*editor);
            editor->setSyntaxColouring(true);
            {
                // Ends before the outer one, and its end must not apply anything yet: the checks
                // that follow it still see the old colour and no bold.
                const EditorControl::StyleChanges inner(*editor);
                editor->setColour(8, 0x00FF00);
                editor->setFontStyle(2, EditorControl::kFontBold);
            }
            // Replaces the colour set in the inner scope. The styles must show this last value
            // once the outer scope ends.
            editor->setColour(8, 0x123456);
            QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), foreBefore);
            QVERIFY(!isBold(*editor, 2));
        }
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), 0x123456);
        QVERIFY(isBold(*editor, 2));
    }

    // Setting again what the styles already show restyles nothing, so that
    // the editor does not load its fonts anew; a change still reaches them.
    void sameStylesAreNotAppliedAgain()
    {
        editor->setColour(8, 0x0000FF);
        editor->setFontSize(12);
        // The spies are made after the first colour and size are set, so those changes are not
        // counted.
        QSignalSpy fonts(editor->lexer(), &QsciLexer::fontChanged);
        QSignalSpy colours(editor->lexer(), &QsciLexer::colorChanged);
        {
            // The colour goes to another value and back before the scope ends, so the final
            // settings equal the ones from before it and nothing needs restyling.
            const EditorControl::StyleChanges changes(*editor);
            editor->setColour(8, 0x00FF00);
            editor->setColour(8, 0x0000FF);
            editor->setFontSize(12);
        }
        // No earlier line of this test sets a font name, so the count of 0 rests on this being the
        // font a new editor starts with. Changing that default means changing the name here.
        editor->setFontName(QStringLiteral("Courier New"));
        QCOMPARE(fonts.count(), 0);
        QCOMPARE(colours.count(), 0);

        // The counterpart to the zero counts: a real change must reach both the spy and Scintilla,
        // or the checks above would also pass with an editor that applies nothing.
        editor->setFontSize(13);
        QVERIFY(fonts.count() > 0);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETSIZE, QsciScintillaBase::STYLE_DEFAULT), 13L);
        editor->setSyntaxColouring(true);
        editor->setColour(8, 0x00FF00);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), 0x00FF00L);
    }

    // Without syntax colouring every token kind takes the text's colours and style.
    void colouringOff()
    {
        editor->setColour(4, 0x111111);
        editor->setColour(8, 0x0000FF);
        editor->setFontStyle(2, EditorControl::kFontBold);
        // A new editor has colouring off, so style 2 shows the text's 0x111111 and no bold
        // although values of its own are stored for it. Switching colouring on brings these out,
        // and switching it off hides them again.
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), 0x111111);
        QVERIFY(!isBold(*editor, 2));
        editor->setSyntaxColouring(true);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), 0x0000FF);
        QVERIFY(isBold(*editor, 2));
        editor->setSyntaxColouring(false);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETFORE, 2), 0x111111);
    }

    void fontStylesReachStyles_data()
    {
        QTest::addColumn<int>("item");
        QTest::addColumn<int>("style");
        // The value is a sum of bits: 1 bold, 2 italic, 4 underlined, so 3 means bold italic. Font
        // items are not paired like colour items: style 2 has font item 2 but colour items 8 and
        // 9. In these rows the token items equal their style number, and item 11 is the line
        // numbers.
        QTest::addColumn<int>("value");
        QTest::newRow("Comment bold") << 5 << 5 << 1;
        QTest::newRow("String italic") << 6 << 6 << 2;
        QTest::newRow("Keyword bold italic") << 2 << 2 << 3;
        QTest::newRow("TagEntity underlined") << 8 << 8 << 4;
        QTest::newRow("Text normal") << 0 << 0 << 0;
        QTest::newRow("LineNumber bold") << 11 << int(QsciScintillaBase::STYLE_LINENUMBER) << 1;
    }
    void fontStylesReachStyles()
    {
        QFETCH(int, item);
        QFETCH(int, style);
        QFETCH(int, value);
        editor->setSyntaxColouring(true);
        editor->setFontSize(14);
        // Set after the size on purpose or not, the style must leave the size alone: the check
        // below still expects 14.
        editor->setFontStyle(item, value);
        QCOMPARE(isBold(*editor, style), (value & 1) != 0);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETITALIC, style) != 0, (value & 2) != 0);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETUNDERLINE, style) != 0, (value & 4) != 0);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETSIZE, style), 14);
        if (style < kEditorTokenCount)
            QCOMPARE(editor->lexer()->font(style).bold(), (value & 1) != 0);
    }

    void fontSettings()
    {
        editor->setFontSize(12.5);
        editor->setFontSize(0); // ignored
        editor->setFontName(QString()); // ignored
        editor->setFontCharset(204);
        QCOMPARE(editor->fontSize(), 12.5);
        QCOMPARE(editor->fontCharset(), 204);
        // Scintilla gives fractional sizes in hundredths of a point, so 12.5 points read as 1250.
        // Both a token style and the default style must have the size.
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, 0), 1250);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT), 1250);
    }

    // A size or character set that the editor cannot take leaves the one it has.
    void fontNumbersOutOfReach_data()
    {
        QTest::addColumn<double>("size");
        QTest::addColumn<int>("charset");
        // Each row pairs a refused size with a refused character set. 256 and -1 lie just outside
        // the range of one byte, and the others lie far outside it.
        QTest::newRow("3e7 points") << 3e7 << 256;
        QTest::newRow("1e308 points") << 1e308 << -1;
        QTest::newRow("just past the largest") << 1638.01 << std::numeric_limits<int>::max();
        QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << std::numeric_limits<int>::min();
        // NaN compares false with every number, so a test that rejects sizes below or above a
        // limit would let it through. The size has to be proved good, not merely not proved bad.
        QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 1000;
        QTest::newRow("negative") << -2.0 << -204;
    }
    void fontNumbersOutOfReach()
    {
        QFETCH(double, size);
        QFETCH(int, charset);
        editor->setFontSize(12.5);
        editor->setFontCharset(204);
        editor->setFontSize(size);
        editor->setFontCharset(charset);
        QCOMPARE(editor->fontSize(), 12.5);
        QCOMPARE(editor->fontCharset(), 204);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT), 1250);
        // The limit itself is accepted: 163800 hundredths are 1638 points, and the row with
        // 1638.01 lies just above it.
        editor->setFontSize(EditorControl::kLargestFontSize);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_STYLEGETSIZEFRACTIONAL, QsciScintillaBase::STYLE_DEFAULT), 163800);
    }

    // A width the editor refuses keeps the one before; a Tab then inserts
    // that many spaces.
    void tabSizesOutOfReach_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("largest") << EditorControl::kLargestTabSize << EditorControl::kLargestTabSize;
        // The sizes refused here must leave the 8 that the test sets first, so 8 is the expected
        // width in these rows.
        QTest::newRow("one above the largest") << EditorControl::kLargestTabSize + 1 << 8;
        QTest::newRow("a million") << 1000000 << 8;
        QTest::newRow("negative") << -3 << 8;
    }
    void tabSizesOutOfReach()
    {
        QFETCH(int, size);
        QFETCH(int, width);
        // With tabs expanded the width can be read from the text as a number of spaces.
        editor->setTabsExpanded(true);
        editor->setTabSize(8);
        editor->setTabSize(size);
        QCOMPARE(editor->tabWidth(), width);
        // A Tab reaches to the next tab stop, so it gives the full width only from column 0. The
        // empty text puts the caret there.
        editor->setText(QString());
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        QTest::keyClick(editor.get(), Qt::Key_Tab);
        QCOMPARE(editor->text(), QString(width, u' '));
    }

    void displaySettings()
    {
        editor->setText(u"a\tb"_s);
        editor->setWhitespaceVisible(true);
        QCOMPARE(editor->whitespaceVisibility(), QsciScintilla::WsVisible);
        editor->setTabSize(8);
        editor->setTabSize(0); // ignored
        QCOMPARE(editor->tabWidth(), 8);
        editor->setTabsExpanded(true);
        QVERIFY(!editor->indentationsUseTabs());
        // Mode 2 switches automatic indenting on and mode 0 switches it off.
        editor->setAutoIndentMode(2);
        QVERIFY(editor->autoIndent());
        editor->setAutoIndentMode(0);
        QVERIFY(!editor->autoIndent());
        editor->setSelectionBounds(false);
        // A selection not bound to the text means that the caret may go into the virtual space
        // beyond a line's end, which is what this Scintilla option allows.
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_GETVIRTUALSPACEOPTIONS), long(QsciScintillaBase::SCVS_USERACCESSIBLE));

        // Margin 1 holds the line numbers and margin 0 is the left margin. A hidden margin has
        // width 0, so this check gives the later ones a starting point.
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_GETMARGINWIDTHN, 1), 0);
        editor->setLineNumbersVisible(true);
        QVERIFY(editor->lineNumbersVisible());
        QVERIFY(sci(*editor, QsciScintillaBase::SCI_GETMARGINWIDTHN, 1) > 0);
        editor->setLeftMarginVisible(true);
        QVERIFY(sci(*editor, QsciScintillaBase::SCI_GETMARGINWIDTHN, 0) > 0);
    }

    // Another first line number is shown for the lines on screen.
    void firstLineNumber()
    {
        editor->setText(u"a\nb\nc"_s);
        editor->setLineNumbersVisible(true);
        // Numbering from 0 makes the third line, index 2, show 2 where Scintilla's own counting
        // would show 3.
        editor->setFirstLineNumber(0);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        // The numbers are supplied as margin text for lines on screen, so the test waits until it
        // appears. With a null buffer the message returns just the length, 1 for a single digit.
        QTRY_COMPARE(sci(*editor, QsciScintillaBase::SCI_MARGINGETTEXT, 2), 1L);
        QByteArray shown(2, '\0');
        // The cast picks the SendScintilla overload that takes a buffer to write to. The buffer
        // has one byte more than the length found above.
        editor->SendScintilla(QsciScintillaBase::SCI_MARGINGETTEXT, 2UL, static_cast<void *>(shown.data()));
        QCOMPARE(shown.left(1), QByteArray("2"));
        // Counting from 1 is what Scintilla does by itself, so the margin must return to its
        // built-in number type.
        editor->setFirstLineNumber(1);
        QCOMPARE(sci(*editor, QsciScintillaBase::SCI_GETMARGINTYPEN, 1), long(QsciScintillaBase::SC_MARGIN_NUMBER));
    }

    void languageByName()
    {
        EditorLanguage html;
        html.style = 1;
        html.tagElementNames = {u"b"_s};
        EditorLanguages::Register(u"html"_s, html);
        // The pointer is kept across both setLanguage calls, so the same lexer object has to take
        // on each new language; a replacement lexer would leave the checks reading the old one.
        auto *lexer = qobject_cast<EditorLexer *>(editor->lexer());
        QVERIFY(lexer);
        editor->setLanguage(u"html"_s);
        QCOMPARE(lexer->language().style, 1);
        // A name that is not registered must give an empty language, with style 0 and no tag
        // names, and not leave the previous one in force.
        editor->setLanguage(u"unknown"_s);
        QCOMPARE(lexer->language().style, 0);
        QVERIFY(lexer->language().tagElementNames.isEmpty());
    }

    void normaliseCaseOfKeywords()
    {
        EditorLanguage pascal;
        pascal.keywords = {u"Begin"_s, u"КОНЕЦ"_s};
        EditorLanguages::Register(u"pascal"_s, pascal);
        // The same keywords are registered under a second name, now case-sensitive, so the flag is
        // the one difference between the two languages.
        pascal.caseSensitive = true;
        EditorLanguages::Register(u"strict"_s, pascal);
        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        editor->setLanguage(u"pascal"_s);
        editor->setNormaliseCase(true);
        // A word takes the keyword's spelling once a character that ends it has been typed, here a
        // space and below a semicolon. The longer word merely starts with a keyword and stays as
        // typed.
        QTest::keyClicks(editor.get(), u"begin beginning "_s);
        type(editor.get(), {u"к"_s, u"о"_s, u"н"_s, u"е"_s, u"ц"_s, u";"_s});
        QCOMPARE(editor->text(), u"Begin beginning КОНЕЦ;"_s);

        editor->setText(QString());
        editor->setLanguage(u"strict"_s); // case-sensitive keywords are left alone
        QTest::keyClicks(editor.get(), u"begin "_s);
        QCOMPARE(editor->text(), u"begin "_s);
    }

    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("matchCase");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("backward");
        QTest::addColumn<EditorRange>("caretBefore");
        QTest::addColumn<EditorRange>("found");
        const EditorRange start{0, 0, 0, 0};
        QTest::newRow("Cyrillic, any case") << u"МИР"_s << false << false << false << start << EditorRange{0, 8, 0, 11};
        QTest::newRow("matching case") << u"Мир"_s << true << false << false << start << EditorRange{1, 0, 1, 3};
        QTest::newRow("whole word") << u"мир"_s << false << true << false << EditorRange{1, 1, 1, 1}
                                    << EditorRange{0, 8, 0, 11};
        QTest::newRow("wraps round") << u"привет"_s << false << false << false << EditorRange{1, 0, 1, 0}
                                     << EditorRange{0, 0, 0, 6};
        QTest::newRow("backwards, before the caret") << u"мир"_s << false << false << true << EditorRange{1, 2, 1, 2}
                                                     << EditorRange{0, 8, 0, 11};
        QTest::newRow("backwards wraps round") << u"мирный"_s << false << false << true << start
                                               << EditorRange{1, 5, 1, 11};
    }
    void find()
    {
        QFETCH(QString, text);
        QFETCH(bool, matchCase);
        QFETCH(bool, wholeWord);
        QFETCH(bool, backward);
        QFETCH(EditorRange, caretBefore);
        QFETCH(EditorRange, found);
        editor->setText(u"привет, мир!\r\nМир, мирный"_s);
        editor->setSelectionRange(caretBefore);
        QVERIFY(editor->find({text, matchCase, wholeWord, backward}));
        QCOMPARE(editor->selectionRange(), found);
        QCOMPARE(EditorControl::lastSearch().text, text);
    }

    void findNothing()
    {
        editor->setText(u"привет"_s);
        editor->setSelectionRange({0, 1, 0, 2});
        QVERIFY(!editor->find({u"мир"_s}));
        // An empty search text counts as not found. Neither failure may move the selection.
        QVERIFY(!editor->find({}));
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 1, 0, 2}));
    }

    void replace()
    {
        editor->setText(u"кот и кот"_s);
        // replace() changes the selection only if it is a match, then selects the next match and
        // returns whether there was one. The first call below therefore changes nothing, the
        // second replaces and moves on to columns 6 to 9, and the third returns false although it
        // has replaced a word.
        const EditorSearch search{u"кот"_s};
        QVERIFY(editor->replace(search, u"пёс"_s)); // nothing selected: only finds
        QCOMPARE(editor->text(), u"кот и кот"_s);
        QCOMPARE(editor->selectedText(), u"кот"_s);
        QVERIFY(editor->replace(search, u"пёс"_s));
        QCOMPARE(editor->text(), u"пёс и кот"_s);
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 6, 0, 9}));
        QVERIFY(!editor->replace(search, u"пёс"_s)); // replaced the last one
        QCOMPARE(editor->text(), u"пёс и пёс"_s);
    }

    void replaceAllIsOneUndoStep()
    {
        editor->setText(u"a-b-c"_s);
        // The replacement holds a character the code page lacks, so each of the two places gets a
        // dash and a question mark.
        QCOMPARE(editor->replaceAll({u"-"_s}, u"—中"_s), 2);
        QCOMPARE(editor->text(), u"a—?b—?c"_s);
        // A search without a match must add no undo step. Otherwise the single undo below would
        // not take back both earlier replacements.
        QCOMPARE(editor->replaceAll({u"x"_s}, u"y"_s), 0);
        editor->undo();
        QCOMPARE(editor->text(), u"a-b-c"_s);
        QCOMPARE(editor->textLength(), 5);
    }

    void findDialog()
    {
        editor->setText(u"раз два раз"_s);
        editor->setSelectionRange({0, 0, 0, 3});
        editor->showFindDialog();
        // The dialog is not modal, so showFindDialog returns while it is open and the test can
        // press its buttons directly.
        auto *dialog = editor->findChild<QDialog *>();
        QVERIFY(dialog && dialog->isVisible() && !dialog->isModal());
        QCOMPARE(dialog->windowTitle(), u"Найти"_s);
        QCOMPARE(dialog->findChild<QLineEdit *>(u"txtFind"_s)->text(), u"раз"_s);
        // The selected word, columns 0 to 3, is itself a match, so the search must go on to the
        // next one at 8 to 11.
        dialog->findChild<QPushButton *>(u"cmmFind"_s)->click();
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 8, 0, 11}));
        dialog->findChild<QLineEdit *>(u"txtFind"_s)->setText(u"три"_s);
        dialog->findChild<QPushButton *>(u"cmmFind"_s)->click();
        QCOMPARE(dialog->findChild<QLabel *>(u"lblResult"_s)->text(), u"Не удаётся найти «три»."_s);

        // Find next repeats the last search.
        EditorControl::lastSearch() = {u"два"_s};
        // Takes the search from lastSearch and not from the dialog, whose field still holds the
        // word that was not found. The selection stands at 8 to 11, behind the word now sought, so
        // this search also wraps round.
        editor->findAgain();
        QCOMPARE(editor->selectedText(), u"два"_s);
    }

    void findAgainWithoutSearchShowsTheDialog()
    {
        // Works because init has cleared the last search: with nothing to repeat, the editor has
        // to ask.
        editor->findAgain();
        auto *dialog = editor->findChild<QDialog *>();
        QVERIFY(dialog && dialog->isVisible());
    }

    void replaceDialog()
    {
        editor->setText(u"раз два раз"_s);
        editor->showReplaceDialog();
        auto *dialog = editor->findChild<QDialog *>();
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->windowTitle(), u"Заменить"_s);
        dialog->findChild<QLineEdit *>(u"txtFind"_s)->setText(u"раз"_s);
        dialog->findChild<QLineEdit *>(u"txtReplace"_s)->setText(u"три"_s);
        // click() runs the button's handler before it returns, so the text and the result label
        // can be checked at once.
        dialog->findChild<QPushButton *>(u"cmmReplaceAll"_s)->click();
        QCOMPARE(editor->text(), u"три два три"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"lblResult"_s)->text(), u"Заменено: 2."_s);
    }

    // The search fields of both dialogs show a phrase of some words whole.
    void searchFieldsHoldAPhrase_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("find") << false;
        QTest::newRow("replace") << true;
    }
    void searchFieldsHoldAPhrase()
    {
        QFETCH(bool, replace);
        replace ? editor->showReplaceDialog() : editor->showFindDialog();
        auto *dialog = editor->findChild<QDialog *>();
        // The fields get their final widths when the dialog is laid out and shown, so measuring
        // has to wait for that.
        QVERIFY(dialog && QTest::qWaitForWindowExposed(dialog));
        const QList<QLineEdit *> fields = dialog->findChildren<QLineEdit *>();
        QCOMPARE(fields.size(), replace ? 2 : 1);
        const QString phrase = u"Заголовок страницы сайта"_s;
        for (const QLineEdit *field : fields) {
            // The room for text is the field's width less the frame on both sides and 4 more
            // pixels. It is compared with the phrase in the field's own font, so the check holds
            // for any font the desktop uses.
            const int frame = field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, field);
            QVERIFY2(field->width() - 2 * frame - 4 >= field->fontMetrics().horizontalAdvance(phrase),
                     qPrintable(field->objectName()));
        }
    }

    // Tab goes through the controls of each dialog in the order they stand,
    // and Enter finds the next match.
    void searchDialogsTabOrder_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::addColumn<QStringList>("order");
        // Controls are listed by object name; the two without one, a direction button and the
        // cancel button, appear by their caption.
        QTest::newRow("find") << false
                              << QStringList{u"txtFind"_s, u"chcCase"_s, u"chcWord"_s, u"optUp"_s, u"Вниз"_s,
                                             u"cmmFind"_s, u"Отмена"_s};
        QTest::newRow("replace") << true
                                 << QStringList{u"txtFind"_s, u"txtReplace"_s, u"chcCase"_s, u"chcWord"_s,
                                                u"cmmFind"_s, u"cmmReplace"_s, u"cmmReplaceAll"_s, u"Отмена"_s};
    }
    void searchDialogsTabOrder()
    {
        QFETCH(bool, replace);
        QFETCH(QStringList, order);
        replace ? editor->showReplaceDialog() : editor->showFindDialog();
        auto *dialog = editor->findChild<QDialog *>();
        QVERIFY(dialog);
        QStringList chain;
        auto *start = dialog->findChild<QWidget *>(u"txtFind"_s);
        QWidget *widget = start;
        // The focus chain is a ring, so the walk ends when it is back at the first field or
        // reaches the dialog itself. Widgets that Tab does not stop at, such as labels, are passed
        // over.
        do {
            if (widget->focusPolicy() & Qt::TabFocus) {
                const auto *button = qobject_cast<const QAbstractButton *>(widget);
                chain << (widget->objectName().isEmpty() && button ? button->text() : widget->objectName());
            }
            widget = widget->nextInFocusChain();
        } while (widget != start && widget != dialog);
        QCOMPARE(chain, order);
        // Enter presses a dialog's default button, so this is what makes Enter find the next
        // match.
        QVERIFY(dialog->findChild<QPushButton *>(u"cmmFind"_s)->isDefault());
    }

    // The dialog shows line numbers from the language's first number; a
    // broken language file may give one at either end of the range.
    void goToLine_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("shownCaret");
        QTest::addColumn<int>("shownLast");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("line");
        // Line indexes 0 to 3 are shown as 1 to 4: the caret on index 2 shows 3, the last line
        // shows 4, and choosing 4 leads to index 3.
        QTest::newRow("from 1") << 1 << 3 << 4 << 4 << 3;
        // Adding the index 2 to INT_MAX would overflow, so the caret's and the last line's numbers
        // both stop at INT_MAX. Choosing that number leads to index 0.
        QTest::newRow("from the top of the range") << INT_MAX << INT_MAX << INT_MAX << INT_MAX << 0;
        // At this end the sums fit: index 2 shows INT_MIN + 2, and choosing INT_MIN + 1 leads to
        // index 1.
        QTest::newRow("from the bottom of the range")
            << INT_MIN << INT_MIN + 2 << INT_MIN + 3 << INT_MIN + 1 << 1;
    }
    void goToLine()
    {
        QFETCH(int, first);
        QFETCH(int, shownCaret);
        QFETCH(int, shownLast);
        QFETCH(int, chosen);
        QFETCH(int, line);
        editor->setText(u"a\nb\nc\nd"_s);
        editor->setFirstLineNumber(first);
        // The argument is a zero-based index whatever the first line number is, and the caret goes
        // to column 0.
        editor->goToLine(2);
        QCOMPARE(editor->selectionRange(), (EditorRange{2, 0, 2, 0}));

        editor->show();
        QVERIFY(QTest::qWaitForWindowExposed(editor.get()));
        bool asked = false;
        // Must be set up before goToLine(-1), which blocks in a modal dialog. The timer fires in
        // the dialog's own event loop, checks the numbers shown and accepts. If no dialog is open,
        // asked stays false and the test fails.
        QTimer::singleShot(0, this, [&] {
            auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            asked = dialog->windowTitle() == u"Перейти к строке";
            auto *spin = dialog->findChild<QSpinBox *>(u"spnLine"_s);
            asked = asked && spin->value() == shownCaret && spin->maximum() == shownLast;
            spin->setValue(chosen);
            dialog->accept();
        });
        // A negative line makes the editor ask for one in the dialog, whereas goToLine(2) above
        // went there directly.
        editor->goToLine(-1);
        editor->setFirstLineNumber(1);
        QVERIFY(asked);
        QCOMPARE(editor->selectionRange(), (EditorRange{line, 0, line, 0}));
    }

    void caretCommands()
    {
        editor->setText(u"один два\nтри"_s);
        editor->moveCaret(0, 5);
        // The argument says whether to extend the selection: true selects from column 5 to the end
        // of the word, while the calls with false leave just a caret.
        editor->moveWordRight(true);
        QCOMPARE(editor->selectedText(), u"два"_s);
        editor->moveToTextEnd(false);
        QCOMPARE(editor->selectionRange(), (EditorRange{1, 3, 1, 3}));
        editor->moveWordLeft(false);
        QCOMPARE(editor->selectionRange(), (EditorRange{1, 0, 1, 0}));
        editor->moveToTextStart(true);
        QCOMPARE(editor->selectionRange(), (EditorRange{0, 0, 1, 0}));
    }

    void printsTheText()
    {
        QTemporaryDir dir;
        editor->setText(u"Печать\nвторая строка"_s);
        QsciPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(u"out.pdf"_s));
        QVERIFY(editor->print(printer, 14));
        // QScintilla adds the magnification to the font size in points, so 4 brings a size of 10
        // up to the 14 asked for.
        QCOMPARE(printer.magnification(), 4);
        QVERIFY(QFileInfo(dir.filePath(u"out.pdf"_s)).size() > 0);
    }
};

QTEST_MAIN(TestEditorControl)
#include "tst_editorcontrol.moc"
