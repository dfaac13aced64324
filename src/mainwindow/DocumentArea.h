#pragma once

#include <QMdiArea>

// The main window's document area. It shows scroll bars while a document
// window reaches past its edges, so every part of a window can be reached.
// It leaves Ctrl+Tab and Ctrl+Shift+Tab to the document windows, which step
// through the documents in the order of their numbers; a plain QMdiArea takes
// the keys first and switches in the order in which the windows were last
// used.
class DocumentArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit DocumentArea(QWidget *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
