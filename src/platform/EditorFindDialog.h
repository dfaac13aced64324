#pragma once

#include "platform/EditorSearchDialog.h"

class QRadioButton;

// The editor's modeless find dialog ("Найти"), which searches either way.
class EditorFindDialog : public EditorSearchDialog
{
    Q_OBJECT

public:
    explicit EditorFindDialog(EditorControl *editor);

protected:
    bool searchesBackward() const override;
    void showDirection(bool backward) override;

private:
    QRadioButton *optUp;
    QRadioButton *optDown;
};
