#include "platform/EditorSearchDialog.h"

#include "platform/EditorControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Characters of average width that a search field shows at once.
constexpr int kFieldCharacters = 40;

} // namespace

EditorSearchDialog::EditorSearchDialog(EditorControl *editor, const QString &title)
    : QDialog(editor)
    , m_editor(editor)
    , txtFind(new QLineEdit(this))
    , chcCase(new QCheckBox(QStringLiteral("Учитывать регистр"), this))
    , chcWord(new QCheckBox(QStringLiteral("Только слово целиком"), this))
    , lblResult(new QLabel(this))
    , cmmFind(new QPushButton(QStringLiteral("Найти далее"), this))
    , cmmCancel(new QPushButton(QStringLiteral("Отмена"), this))
    , findLabel(new QLabel(QStringLiteral("&Что:"), this))
{
    setWindowTitle(title);
    setModal(false);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    widenField(txtFind);
    chcCase->setObjectName(QStringLiteral("chcCase"));
    chcWord->setObjectName(QStringLiteral("chcWord"));
    lblResult->setObjectName(QStringLiteral("lblResult"));
    cmmFind->setObjectName(QStringLiteral("cmmFind"));
    cmmFind->setDefault(true);
    findLabel->setBuddy(txtFind);

    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString &text) { enableButtons(!text.isEmpty()); });
    connect(cmmFind, &QPushButton::clicked, this, &EditorSearchDialog::findNext);
    connect(cmmCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditorSearchDialog::start()
{
    const EditorSearch &last = EditorControl::lastSearch();
    const QString selected = m_editor->selectedText();
    const bool oneLine = !selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r');
    txtFind->setText(oneLine ? selected : last.text);
    // Setting the same text again changes nothing, so the buttons are
    // brought up to date here too.
    enableButtons(!txtFind->text().isEmpty());
    chcCase->setChecked(last.matchCase);
    chcWord->setChecked(last.wholeWord);
    showDirection(last.backward);
    lblResult->clear();
    show();
    raise();
    activateWindow();
    txtFind->selectAll();
    txtFind->setFocus();
}

QString EditorSearchDialog::notFoundMessage(const QString &text)
{
    return QStringLiteral("Не удаётся найти «%1».").arg(text);
}

void EditorSearchDialog::widenField(QLineEdit *field)
{
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldCharacters);
}

void EditorSearchDialog::layOut(QGridLayout *fields, const QList<QPushButton *> &moreButtons)
{
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmmFind);
    for (QPushButton *button : moreButtons)
        buttons->addWidget(button);
    buttons->addWidget(cmmCancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);
}

void EditorSearchDialog::enableButtons(bool haveText)
{
    cmmFind->setEnabled(haveText);
}

EditorSearch EditorSearchDialog::search() const
{
    return {txtFind->text(), chcCase->isChecked(), chcWord->isChecked(), searchesBackward()};
}

void EditorSearchDialog::findNext()
{
    const EditorSearch wanted = search();
    lblResult->setText(m_editor->find(wanted) ? QString() : notFoundMessage(wanted.text));
}
