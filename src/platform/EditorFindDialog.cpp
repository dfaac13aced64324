/*
 * Builds the find form of the editor's search dialog: it adds a pair of Up and Down buttons to the
 * inherited search fields and arranges them in one grid. The two overrides read and set the search
 * direction through those buttons.
 */
#include "platform/EditorFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

EditorFindDialog::EditorFindDialog(EditorControl *editor)
    : EditorSearchDialog(editor, QStringLiteral("Найти"))
    , optUp(new QRadioButton(QStringLiteral("Вверх"), this))
    , optDown(new QRadioButton(QStringLiteral("Вниз"), this))
{
    optUp->setObjectName(QStringLiteral("optUp"));
    // The direction follows the check boxes.
    setTabOrder(chcWord, optUp);
    setTabOrder(optUp, optDown);

    auto *direction = new QGroupBox(QStringLiteral("Направление"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(optUp);
    directionLayout->addWidget(optDown);

    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(txtFind, 0, 1, 1, 2);
    fields->addWidget(chcCase, 1, 0, 1, 2);
    fields->addWidget(chcWord, 2, 0, 1, 2);
    // Fills rows 1 and 2 of column 2, beside the two check boxes, which take columns 0 and 1.
    fields->addWidget(direction, 1, 2, 2, 1);
    fields->addWidget(lblResult, 3, 0, 1, 3);
    layOut(fields, {});
}

bool EditorFindDialog::searchesBackward() const
{
    // With neither button checked the search counts as forward.
    return optUp->isChecked();
}

void EditorFindDialog::showDirection(bool backward)
{
    (backward ? optUp : optDown)->setChecked(true);
}
