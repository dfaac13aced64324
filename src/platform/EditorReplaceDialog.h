#pragma once

#include "platform/EditorSearchDialog.h"

// The editor's modeless replace dialog ("Заменить"). It searches forwards,
// wrapping round the text.
class EditorReplaceDialog : public EditorSearchDialog
{
    Q_OBJECT

public:
    explicit EditorReplaceDialog(EditorControl *editor);

protected:
    void enableButtons(bool haveText) override;

private:
    void replaceNext();
    void replaceAll();

    QLineEdit *txtReplace;
    QPushButton *cmmReplace;
    QPushButton *cmmReplaceAll;
};
