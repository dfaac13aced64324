#pragma once

#include "platform/EditorLanguage.h"

#include <Qsci/qscilexercustom.h>

#include <QHash>
#include <QVector>

#include <memory>

// Colours the editor's text by a language definition. The style numbers are
// the EditorToken values; colours and fonts are set per style through the
// ordinary QsciLexer setters.
//
// Styling is incremental: only the lines Scintilla asks for are scanned. The
// scanner's state at the end of every line is kept as the line's Scintilla
// line state, so styling can restart at any line start.
//
// A markup language (style 1) is scanned as tags, attributes, entities and
// text; the contents of <script> and <style> elements and server blocks
// (<? ... ?>, <% ... %>) are scanned as code with the same definition's
// keywords, operators, strings and comments.
class EditorLexer : public QsciLexerCustom
{
    Q_OBJECT

public:
    explicit EditorLexer(QObject *parent = nullptr);
    ~EditorLexer() override;

    // Takes a copy of the definition and restyles the attached editor.
    void setLanguage(const EditorLanguage &language);
    // The definition in use. This accessor is non-const on purpose: QsciLexer
    // already has `const char *language() const` (the language's display
    // name), and a const overload with another return type cannot sit beside
    // it. On a const EditorLexer the call therefore yields the name.
    const EditorLanguage &language();
    const char *language() const override;

    QString description(int style) const override;
    bool caseSensitive() const override;
    using QsciLexer::defaultColor;
    QColor defaultColor(int style) const override;

    void setEditor(QsciScintilla *editor) override;
    void styleText(int start, int end) override;

private:
    class Grammar;     // the definition compiled into lookup tables
    class LineScanner; // styles one line and carries the state across lines

    void restyleEditor();
    quint64 stateAtLineStart(int line) const;
    int internState(quint64 packed);

    EditorLanguage m_language;
    std::unique_ptr<Grammar> m_grammar;
    // Scanner states seen at line ends; a line's Scintilla line state is an
    // index into this list (index 0 is the initial state).
    QVector<quint64> m_states;
    QHash<quint64, int> m_stateIndex;
};
