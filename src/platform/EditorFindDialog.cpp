#include "platform/EditorFindDialog.h"

#include "platform/EditorControl.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Characters of average width that a search field shows at once.
constexpr int kFieldCharacters = 40;

} // namespace

EditorFindDialog::EditorFindDialog(EditorControl *editor)
    : QDialog(editor)
    , m_editor(editor)
    , txtFind(new QLineEdit(this))
    , chcCase(new QCheckBox(QStringLiteral("Учитывать регистр"), this))
    , chcWord(new QCheckBox(QStringLiteral("Только слово целиком"), this))
    , optUp(new QRadioButton(QStringLiteral("Вверх"), this))
    , optDown(new QRadioButton(QStringLiteral("Вниз"), this))
    , lblResult(new QLabel(this))
    , cmmFind(new QPushButton(QStringLiteral("Найти далее"), this))
{
    setWindowTitle(QStringLiteral("Найти"));
    setModal(false);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    widenField(txtFind);
    chcCase->setObjectName(QStringLiteral("chcCase"));
    chcWord->setObjectName(QStringLiteral("chcWord"));
    optUp->setObjectName(QStringLiteral("optUp"));
    lblResult->setObjectName(QStringLiteral("lblResult"));
    cmmFind->setObjectName(QStringLiteral("cmmFind"));
    cmmFind->setDefault(true);
    auto *cmmCancel = new QPushButton(QStringLiteral("Отмена"), this);

    auto *label = new QLabel(QStringLiteral("&Что:"), this);
    label->setBuddy(txtFind);
    auto *direction = new QGroupBox(QStringLiteral("Направление"), this);
    auto *directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(optUp);
    directionLayout->addWidget(optDown);

    auto *fields = new QGridLayout;
    fields->addWidget(label, 0, 0);
    fields->addWidget(txtFind, 0, 1, 1, 2);
    fields->addWidget(chcCase, 1, 0, 1, 2);
    fields->addWidget(chcWord, 2, 0, 1, 2);
    fields->addWidget(direction, 1, 2, 2, 1);
    fields->addWidget(lblResult, 3, 0, 1, 3);
    auto *buttons = new QVBoxLayout;
    buttons->addWidget(cmmFind);
    buttons->addWidget(cmmCancel);
    buttons->addStretch();
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(fields, 1);
    layout->addLayout(buttons);

    connect(txtFind, &QLineEdit::textChanged, this, [this](const QString &text) { cmmFind->setEnabled(!text.isEmpty()); });
    connect(cmmFind, &QPushButton::clicked, this, &EditorFindDialog::findNext);
    connect(cmmCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void EditorFindDialog::start()
{
    const EditorSearch &last = EditorControl::lastSearch();
    const QString selected = m_editor->selectedText();
    const bool oneLine = !selected.isEmpty() && !selected.contains(u'\n') && !selected.contains(u'\r');
    txtFind->setText(oneLine ? selected : last.text);
    cmmFind->setEnabled(!txtFind->text().isEmpty());
    chcCase->setChecked(last.matchCase);
    chcWord->setChecked(last.wholeWord);
    (last.backward ? optUp : optDown)->setChecked(true);
    lblResult->clear();
    show();
    raise();
    activateWindow();
    txtFind->selectAll();
    txtFind->setFocus();
}

QString EditorFindDialog::notFoundMessage(const QString &text)
{
    return QStringLiteral("Не удаётся найти «%1».").arg(text);
}

void EditorFindDialog::widenField(QLineEdit *field)
{
    field->setMinimumWidth(field->fontMetrics().averageCharWidth() * kFieldCharacters);
}

EditorSearch EditorFindDialog::search() const
{
    return {txtFind->text(), chcCase->isChecked(), chcWord->isChecked(), optUp->isChecked()};
}

void EditorFindDialog::findNext()
{
    const EditorSearch wanted = search();
    lblResult->setText(m_editor->find(wanted) ? QString() : notFoundMessage(wanted.text));
}
