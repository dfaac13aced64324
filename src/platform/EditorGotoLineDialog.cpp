/*
 * Asks for a line number in a spin box limited to the given range; lineNumber() gives the number
 * it holds.
 */
#include "platform/EditorGotoLineDialog.h"

#include "platform/WindowTitle.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

EditorGotoLineDialog::EditorGotoLineDialog(QWidget *parent, int first, int last, int current)
    : QDialog(parent)
    , spnLine(new QSpinBox(this))
{
    setWindowTitle(QStringLiteral("Перейти к строке"));
    spnLine->setObjectName(QStringLiteral("spnLine"));
    // An inverted range shrinks to one line: first 1 and last 0 give 1 to 1.
    spnLine->setRange(first, qMax(first, last));
    spnLine->setValue(current);
    spnLine->selectAll();

    auto *label = new QLabel(QStringLiteral("&Номер строки (%1 – %2):").arg(first).arg(qMax(first, last)), this);
    label->setBuddy(spnLine);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(spnLine);
    layout->addWidget(buttons);
    WindowTitle::FitTitle(this);
}

int EditorGotoLineDialog::lineNumber() const
{
    return spnLine->value();
}
