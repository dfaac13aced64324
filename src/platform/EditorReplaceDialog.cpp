/*
 * Extends the search dialog with a replacement field and two buttons, leaving the text changes to
 * the editor control. The find field, check boxes and result label come from the base class and
 * are only placed here. Each click takes its request anew from search() and reports in the result
 * label.
 */
#include "platform/EditorReplaceDialog.h"

#include "platform/EditorControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

EditorReplaceDialog::EditorReplaceDialog(EditorControl *editor)
    : EditorSearchDialog(editor, QStringLiteral("Заменить"))
    , txtReplace(new QLineEdit(this))
    , cmmReplace(new QPushButton(QStringLiteral("Заменить"), this))
    , cmmReplaceAll(new QPushButton(QStringLiteral("Заменить все"), this))
{
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    widenField(txtReplace);
    cmmReplace->setObjectName(QStringLiteral("cmmReplace"));
    cmmReplaceAll->setObjectName(QStringLiteral("cmmReplaceAll"));
    // Tab goes from one field to the other, and through the buttons in the
    // order they stand.
    setTabOrder(txtFind, txtReplace);
    setTabOrder(cmmFind, cmmReplace);
    // Must follow the call above: each call puts its second widget right after its first.
    setTabOrder(cmmReplace, cmmReplaceAll);

    auto *replaceLabel = new QLabel(QStringLiteral("&Чем:"), this);
    // The "&" shortcut in the label moves focus to its buddy, so Alt+Ч reaches the field.
    replaceLabel->setBuddy(txtReplace);

    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(txtFind, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(txtReplace, 1, 1);
    fields->addWidget(chcCase, 2, 0, 1, 2);
    fields->addWidget(chcWord, 3, 0, 1, 2);
    fields->addWidget(lblResult, 4, 0, 1, 2);
    layOut(fields, {cmmReplace, cmmReplaceAll});

    connect(cmmReplace, &QPushButton::clicked, this, &EditorReplaceDialog::replaceNext);
    connect(cmmReplaceAll, &QPushButton::clicked, this, &EditorReplaceDialog::replaceAll);
}

// A call made while the base constructor runs gets the base version, so the button pointers are
// never used before they are set.
void EditorReplaceDialog::enableButtons(bool haveText)
{
    EditorSearchDialog::enableButtons(haveText);
    cmmReplace->setEnabled(haveText);
    cmmReplaceAll->setEnabled(haveText);
}

void EditorReplaceDialog::replaceNext()
{
    const EditorSearch wanted = search();
    const bool more = m_editor->replace(wanted, txtReplace->text());
    // Success clears any message left by an earlier click.
    lblResult->setText(more ? QString() : notFoundMessage(wanted.text));
}

void EditorReplaceDialog::replaceAll()
{
    const int count = m_editor->replaceAll(search(), txtReplace->text());
    // With no replacements this shows "Заменено: 0.", not the not-found message.
    lblResult->setText(QStringLiteral("Заменено: %1.").arg(count));
}
