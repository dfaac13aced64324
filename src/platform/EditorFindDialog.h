#pragma once

#include <QDialog>

class EditorControl;
struct EditorSearch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The editor's modeless find dialog ("Найти").
class EditorFindDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditorFindDialog(EditorControl *editor);

    // Takes the text to find from the selection (one line of it) or else from
    // the last search, and shows the dialog.
    void start();

    static QString notFoundMessage(const QString &text);
    // Makes a search field wide enough for a phrase of some words, which the
    // field's own default width cuts short.
    static void widenField(QLineEdit *field);

private:
    EditorSearch search() const;
    void findNext();

    EditorControl *m_editor;
    QLineEdit *txtFind;
    QCheckBox *chcCase;
    QCheckBox *chcWord;
    QRadioButton *optUp;
    QRadioButton *optDown;
    QLabel *lblResult;
    QPushButton *cmmFind;
};
