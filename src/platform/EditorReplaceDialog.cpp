#include "platform/EditorReplaceDialog.h"

#include "platform/EditorControl.h"
#include "platform/EditorFindDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

EditorReplaceDialog::EditorReplaceDialog(EditorControl *editor)
    : QDialog(editor)
    , m_editor(editor)
    , txtFind(new QLineEdit(this))
    , txtReplace(new QLineEdit(this))
    , chcCase(new QCheckBox(QStringLiteral("Учитывать регистр"), this))
    , chcWord(new QCheckBox(QStringLiteral("Только слово целиком"), this))
    , lblResult(new QLabel(this))
    , cmmFind(new QPushButton(QStringLiteral("Найти далее"), this))
    , cmmReplace(new QPushButton(QStringLiteral("Заменить"), this))
    , cmmReplaceAll(new QPushButton(QStringLiteral("Заменить все"), this))
{
    setWindowTitle(QStringLiteral("Заменить"));
    setModal(false);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtReplace->setObjectName(QStringLiteral("txtReplace"));
    EditorFindDialog::widenField(txtFind);
    EditorFindDialog::widenField(txtReplace);
    chcCase->setObjectName(QStringLiteral("chcCase"));
    chcWord->setObjectName(QStringLiteral("chcWord"));
    lblResult->setObjectName(QStringLiteral("lblResult"));
    cmmFind->setObjectName(QStringLiteral("cmmFind"));
    cmmReplace->setObjectName(QStringLiteral("cmmReplace"));
    cmmReplaceAll->setObjectName(QStringLiteral("cmmReplaceAll"));
    cmmFind->setDefault(true);
    auto *cmmCancel = new QPushButton(QStringLiteral("Отмена"), this);

    auto *findLabel = new QLabel(QStringLiteral("&Что:"), this);
    findLabel->setBuddy(txtFind);
    auto *replaceLabel = new QLabel(QStringLiteral("&Чем:"), this);
    replaceLabel->setBuddy(txtReplace);

    auto *fields = new QGridLayout;
    fields->addWidget(findLabel, 0, 0);
    fields->addWidget(txtFind, 0, 1);
    fields->addWidget(replaceLabel, 1, 0);
    fields->addWidget(txtReplace, 1, 1);
    fields->addWidget(chcCase, 2, 0, 1, 2);
    fields->addWidget(chcWord, 3, 0, 1, 2);
    fields->addWidget(lblResult, 4, 0, 1, 2);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmmFind);
    buttons->addWidget(cmmReplace);
    buttons->addWidget(cmmReplaceAll);
    buttons->addWidget(cmmCancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(txtFind, &QLineEdit::textChanged, this, &EditorReplaceDialog::updateButtons);
    connect(cmmFind, &QPushButton::clicked, this, &EditorReplaceDialog::findNext);
    connect(cmmReplace, &QPushButton::clicked, this, &EditorReplaceDialog::replaceNext);
    connect(cmmReplaceAll, &QPushButton::clicked, this, &EditorReplaceDialog::replaceAll);
    connect(cmmCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditorReplaceDialog::start()
{
    const EditorSearch &last = EditorControl::lastSearch();
    const QString selected = m_editor->selectedText();
    const bool oneLine = !selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r');
    txtFind->setText(oneLine ? selected : last.text);
    chcCase->setChecked(last.matchCase);
    chcWord->setChecked(last.wholeWord);
    updateButtons();
    lblResult->clear();
    show();
    raise();
    activateWindow();
    txtFind->selectAll();
    txtFind->setFocus();
}

EditorSearch EditorReplaceDialog::search() const
{
    return {txtFind->text(), chcCase->isChecked(), chcWord->isChecked(), false};
}

void EditorReplaceDialog::updateButtons()
{
    const bool any = !txtFind->text().isEmpty();
    cmmFind->setEnabled(any);
    cmmReplace->setEnabled(any);
    cmmReplaceAll->setEnabled(any);
}

void EditorReplaceDialog::findNext()
{
    const EditorSearch wanted = search();
    lblResult->setText(m_editor->find(wanted) ? QString() : EditorFindDialog::notFoundMessage(wanted.text));
}

void EditorReplaceDialog::replaceNext()
{
    const EditorSearch wanted = search();
    const bool more = m_editor->replace(wanted, txtReplace->text());
    lblResult->setText(more ? QString() : EditorFindDialog::notFoundMessage(wanted.text));
}

void EditorReplaceDialog::replaceAll()
{
    const int count = m_editor->replaceAll(search(), txtReplace->text());
    lblResult->setText(QStringLiteral("Заменено: %1.").arg(count));
}
