#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QSet>
#include <QString>

#include <Qsci/qsciscintilla.h>

#include <array>
#include <functional>
#include <optional>
#include <utility>

class EditorFindDialog;
class EditorLexer;
class EditorReplaceDialog;
class QsciPrinter;

// A range of text: lines and columns count from 0, columns in characters.
struct EditorRange
{
    int startLine = 0;
    int startColumn = 0;
    int endLine = 0;
    int endColumn = 0;

    bool operator==(const EditorRange &) const = default;
};

// What the find and replace commands look for.
struct EditorSearch
{
    QString text;
    bool matchCase = false;
    bool wholeWord = false;
    bool backward = false;
};

// The code-editing control of the document windows and of the code-page dialog.
//
// The text is held in UTF-8 but holds only characters of the ANSI code page
// (AnsiCodec): any other character, typed, pasted, dropped or handed to an
// operation of this class, becomes "?" as it enters. Line ends are kept as
// they come; new lines get the line end of the EOL mode, which setText()
// takes from the text it is given.
//
// The lines and columns of this class's own operations count characters. The
// inherited QsciScintilla operations that take an "index" count UTF-8 bytes:
// use the ones here. Inherited and meant for callers as they are: lines(),
// hasSelectedText() (can cut, can copy), isUndoAvailable(), isRedoAvailable(),
// copy(), setEolMode(), eolMode(), setReadOnly(), and the widget's own.
//
// textChanged() is emitted once an operation that changed the text has
// returned. QScintilla's modification notifications (SCN_MODIFIED) are kept
// for this class's own use, and linesChanged() is not emitted.
class EditorControl : public QsciScintilla
{
    Q_OBJECT

public:
    // Colour items (Windows colour numbers 0x00BBGGRR) that are not token kinds.
    static constexpr int kColourWindow = 0;
    static constexpr int kColourLeftMargin = 1;
    static constexpr int kColourLineNumber = 26;
    static constexpr int kColourLineNumberBk = 27;
    static constexpr int kColourDividerLines = 29;
    // Font-style item of the line numbers; items 0 to 10 are the EditorToken kinds.
    static constexpr int kFontStyleLineNumber = 11;
    // Font-style bits.
    static constexpr int kFontBold = 1;
    static constexpr int kFontItalic = 2;
    static constexpr int kFontUnderline = 4;

    explicit EditorControl(QWidget *parent = nullptr);
    ~EditorControl() override;

    // Replaces the whole text; the bookmarks and the undo history start
    // afresh. The EOL mode becomes that of the text's first line break
    // (unchanged without one).
    void setText(const QString &text) override;
    // The same with 8-bit text: one byte of the ANSI code page per character.
    void setAnsiText(QByteArrayView bytes);
    // The whole text, and the selected text. Unlike QsciScintilla's, they
    // keep a NUL character and what follows it.
    QString text() const;
    QString selectedText() const;
    // Replaces the selection, or inserts at the caret when nothing is
    // selected; the caret goes after the new text.
    void replaceSelectedText(const QString &text) override;
    // The same as one undo step that carries `mark`, a number of the
    // caller's: undoing and redoing the step report it (markedStepUndone(),
    // markedStepRedone()), so that what the caller changed along with the
    // text goes back and forth with it.
    void replaceSelectedTextMarked(const QString &text, int mark);
    // QsciScintilla's other text operations, with the text restricted to the
    // code page and the change reported. removeSelectedText() deletes the
    // selection.
    void insert(const QString &text) override;
    void insertAt(const QString &text, int line, int index) override;
    void append(const QString &text) override;
    void replace(const QString &replaceStr) override;
    void removeSelectedText() override;
    void clear() override;
    void cut() override;
    void paste() override;
    void undo() override;
    void redo() override;
    // The number of characters of the whole text.
    qsizetype textLength() const;
    // The line break of the EOL mode: "\r\n", "\n" or "\r".
    QString lineBreak() const;

    // Selection: read normalised (start not after end); the caret goes to the
    // end of the range that is set.
    EditorRange selectionRange() const;
    void setSelectionRange(const EditorRange &range);
    // In characters; it counts them, so hasSelectedText() is the quicker test
    // for whether anything is selected.
    int selectionLength() const;

    // Lines: text and length without the line break; "" and 0 outside the text.
    QString lineText(int line) const;
    int lineTextLength(int line) const;
    // Moves the caret, without selection, into the text: the line is clamped
    // to the lines there are, the column to the line's length.
    void moveCaret(int line, int column);

    bool canPaste() const;
    void emptyUndoHistory();

    // Search and go to line.
    static EditorSearch &lastSearch();
    // Selects the next match after the selection (or before it, backwards),
    // wrapping round the text; remembers the search as the last one.
    bool find(const EditorSearch &search);
    // Replaces the selection when it is a match, then finds the next match.
    bool replace(const EditorSearch &search, const QString &replacement);
    // Replaces every match in one undoable step; returns their number.
    int replaceAll(const EditorSearch &search, const QString &replacement);
    void showFindDialog();
    // Repeats the last search; without one, shows the find dialog.
    void findAgain();
    void showReplaceDialog();
    // Moves to the start of a line; -1 asks for the line in a dialog.
    void goToLine(int line);

    // Caret movement, optionally extending the selection.
    void moveToTextStart(bool extend);
    void moveToTextEnd(bool extend);
    void moveWordLeft(bool extend);
    void moveWordRight(bool extend);

    // Bookmarks. The list holds the marked lines in order; in a list that is
    // set, -1 and lines outside the text stand for no line.
    bool isBookmarked(int line) const;
    void setBookmark(int line, bool marked);
    QList<int> bookmarks() const;
    void setBookmarks(const QList<int> &lines);
    // The next (previous) marked line after (before) the caret's, wrapping round.
    void goToNextBookmark();
    void goToPreviousBookmark();

    // Display settings.
    void setWhitespaceVisible(bool visible);
    bool lineNumbersVisible() const { return m_lineNumbers; }
    void setLineNumbersVisible(bool visible);
    // The number shown for the first line (1 by default).
    void setFirstLineNumber(int number);
    // A tool tip with the line number while the scroll bar is dragged.
    void setLineToolTips(bool on);
    void setLeftMarginVisible(bool visible);
    // Bounded: the caret stays within the text; unbounded: it may stand past
    // the end of a line, and typing there fills the gap with spaces.
    void setSelectionBounds(bool bounded);
    void setTabsExpanded(bool expanded);
    // Tab width in characters; values below 1 or above kLargestTabSize are
    // ignored. A wider tab makes one Tab key insert that many spaces, and
    // widths near the whole-number limit overflow the indentation arithmetic.
    static constexpr int kLargestTabSize = 256;
    void setTabSize(int size);
    // Corrects the letter case of a keyword of a case-insensitive language
    // when the word is typed.
    void setNormaliseCase(bool on);
    // 0 no automatic indent; any other mode: a new line takes the previous line's indent.
    void setAutoIndentMode(int mode);
    void setSyntaxColouring(bool on);
    // Font; an empty name, a size outside 0 (excluded) to kLargestFontSize
    // and a character set outside 0 to kLargestFontCharset are ignored. The
    // character set is kept for the language settings: the editor shows
    // Unicode, so it does not change the display.
    // A line of the largest size is taller than any screen; far larger sizes
    // overflow the whole-number sizes of the drawing code. A character set
    // is one byte.
    static constexpr double kLargestFontSize = 1638;
    static constexpr int kLargestFontCharset = 255;
    void setFontName(const QString &name);
    double fontSize() const { return m_fontSize; }
    void setFontSize(double points);
    int fontCharset() const { return m_fontCharset; }
    void setFontCharset(int charset);
    // Colour items (see above and the token kinds' items 4 to 25) and
    // font-style items (EditorToken kinds and kFontStyleLineNumber). Unknown
    // items and colour numbers outside 0 to 0xFFFFFF are ignored.
    void setColour(int item, int colour);
    void setFontStyle(int item, int style);
    // The language registered under the name (EditorLanguages); an unknown
    // name colours nothing.
    void setLanguage(const QString &name);

    // While one lives, the colour, font and colouring setters above only note
    // their values; the styles are applied once, when the last one ends. A
    // language that sets dozens of items thus styles the editor once.
    class StyleChanges
    {
    public:
        explicit StyleChanges(EditorControl &editor);
        ~StyleChanges();
        StyleChanges(const StyleChanges &) = delete;
        StyleChanges &operator=(const StyleChanges &) = delete;

    private:
        EditorControl &m_editor;
    };

    // Prints the whole text at the font size given, on the default printer
    // or on the one chosen in the print dialog. False when cancelled or failed.
    bool print(bool withDialog, int fontSize);
    bool print(QsciPrinter &printer, int fontSize);

    // The keys held down now have run a command (Ctrl of Ctrl+S, F2): their
    // releases come as those of keys pressed elsewhere, so the command's
    // report is not overwritten by them.
    void disownKeysDown();

signals:
    // Before the editor handles a key; a handler sets `suppress` to keep the
    // editor from seeing it. Key codes and shift bits as VirtualKeys gives them.
    void keyDown(int keyCode, int shift, bool &suppress);
    // A key was released in the editor. `ownPress` is false for a key pressed
    // in another window (the Enter that closed a dialog) or one whose press
    // ran a command (disownKeysDown): such a release is no editing key, and
    // the report the command left must stay.
    void keyUp(int keyCode, int shift, bool ownPress);
    // After the editor has handled the mouse button (the caret has moved).
    void mouseDown();
    void mouseUp();
    // The editor shows no menu of its own.
    void contextMenuRequested(const QPoint &globalPos);
    // find() has selected a match: the caret moved without a key or a mouse
    // button, as from the modeless find and replace dialogs.
    void matchSelected();
    // A step of replaceSelectedTextMarked() was undone or redone; the text
    // may not have changed back yet.
    void markedStepUndone(int mark);
    void markedStepRedone(int mark);

protected:
    bool event(QEvent *event) override;
    bool viewportEvent(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    QByteArray fromMimeData(const QMimeData *source, bool &rectangular) const override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    template <typename View>
    void takeEolModeOf(View text);
    void replaceWholeText(qsizetype utf8Length, const std::function<void()> &fill);
    void appendUtf8(const char *bytes, qsizetype length);

    void clearShortcutBindings();
    void setUpMargins();
    void noteTextChange(int position, int type, int length);
    void reportMarkedStep(int type, int mark);
    void countInsertion() const;
    void reportTextChange();
    void handleCharAdded(int character);
    void updateLineNumberMargin();
    void updateLineNumberTexts();
    QByteArray marginText(long line) const;
    void updateMarginWidths();
    void showLineToolTip(int firstVisibleLine);
    void updateBookmarkSymbol();

    QString textRange(long from, long to) const;
    long continuationBytes(long from, long to) const;
    long positionAt(int line, int column) const;
    int columnAt(long position) const;
    int charactersBetween(long from, long to) const;
    const char *rangePointer(long from, long to) const;

    bool selectionIsMatch(const EditorSearch &search) const;
    void reportNotFound(const EditorSearch &search);

    void applyStyles();
    void applyTokenStyle(int token);
    void applyScintillaStyle(int style, int fore, int back, int fontStyle);
    QFont styledFont(int fontStyle) const;
    QColor colourOf(int item) const;

    EditorLexer *m_lexer = nullptr;
    QPointer<EditorFindDialog> m_findDialog;
    QPointer<EditorReplaceDialog> m_replaceDialog;
    bool m_textChangePending = false;
    QSet<int> m_keysDown; // pressed here as editing keys and not yet released (Qt key codes)
    int m_lineCount = 1;
    // UTF-8 continuation bytes of the text, and the insertion not yet counted
    // (position and length in bytes); brought up to date on reading.
    mutable long m_continuationBytes = 0;
    mutable std::pair<long, long> m_insertion;

    bool m_lineNumbers = false;
    int m_firstLineNumber = 1;
    bool m_marginTexts = false; // line numbers may stand as margin texts
    bool m_lineToolTips = false;
    bool m_leftMargin = false;
    bool m_normaliseCase = false;
    QHash<QString, QString> m_keywordCase; // lower case -> keyword as defined

    bool m_colouring = false;
    int m_styleChangesOpen = 0; // StyleChanges alive
    bool m_stylesPending = false; // styles changed while StyleChanges lived
    QString m_fontFamily; // the installed family that shows the font name set
    double m_fontSize = 10;
    int m_fontCharset = 204;
    std::array<int, 30> m_colours{};
    std::array<int, 12> m_fontStyles{};

    // What the styles were last worked out from.
    struct StyleSource
    {
        bool colouring;
        QString fontFamily;
        double fontSize;
        std::array<int, 30> colours;
        std::array<int, 12> fontStyles;
        bool operator==(const StyleSource &) const = default;
    };
    std::optional<StyleSource> m_appliedStyles;
};
