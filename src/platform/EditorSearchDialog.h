#pragma once

#include <QDialog>
#include <QList>

class EditorControl;
struct EditorSearch;
class QCheckBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;

// What the editor's modeless find and replace dialogs share: the field of the
// text to find with its "Что:" label, the case and whole-word boxes, the
// result line, the Find Next (default) and Cancel buttons, and the steps of
// showing the dialog and of finding the next match.
class EditorSearchDialog : public QDialog
{
    Q_OBJECT

public:
    // Takes the text to find from the selection (one line of it) or else from
    // the last search, and shows the dialog.
    void start();

    static QString notFoundMessage(const QString &text);

protected:
    EditorSearchDialog(EditorControl *editor, const QString &title);

    // Makes a search field wide enough for a phrase of some words, which the
    // field's own default width cuts short.
    static void widenField(QLineEdit *field);

    // Lays the dialog out: the fields on the left, and on the right Find
    // Next, then the dialog's own buttons, then Cancel.
    void layOut(QGridLayout *fields, const QList<QPushButton *> &moreButtons);

    // The direction of the search; forwards unless a dialog offers a choice.
    virtual bool searchesBackward() const { return false; }
    virtual void showDirection(bool backward) { Q_UNUSED(backward); }
    // Enables the buttons that need a text to find.
    virtual void enableButtons(bool haveText);

    EditorSearch search() const;
    void findNext();

    EditorControl *m_editor;
    QLineEdit *txtFind;
    QCheckBox *chcCase;
    QCheckBox *chcWord;
    QLabel *lblResult;
    QPushButton *cmmFind;
    QPushButton *cmmCancel;
    QLabel *findLabel;
};
