#pragma once

#include <QDialog>

class QSpinBox;

// The editor's go-to-line dialog ("Перейти к строке"), modal. Line numbers
// are those shown in the margin, from `first` to `last`.
class EditorGotoLineDialog : public QDialog
{
    Q_OBJECT

public:
    EditorGotoLineDialog(QWidget *parent, int first, int last, int current);

    int lineNumber() const;

private:
    QSpinBox *spnLine;
};
