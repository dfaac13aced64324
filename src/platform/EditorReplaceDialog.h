#pragma once

#include <QDialog>

class EditorControl;
struct EditorSearch;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The editor's modeless replace dialog ("Заменить"). It searches forwards,
// wrapping round the text.
class EditorReplaceDialog : public QDialog
{
    Q_OBJECT

public:
    explicit EditorReplaceDialog(EditorControl *editor);

    // Takes the text to find from the selection (one line of it) or else from
    // the last search, and shows the dialog.
    void start();

private:
    EditorSearch search() const;
    void findNext();
    void replaceNext();
    void replaceAll();
    void updateButtons();

    EditorControl *m_editor;
    QLineEdit *txtFind;
    QLineEdit *txtReplace;
    QCheckBox *chcCase;
    QCheckBox *chcWord;
    QLabel *lblResult;
    QPushButton *cmmFind;
    QPushButton *cmmReplace;
    QPushButton *cmmReplaceAll;
};
