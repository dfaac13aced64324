/*
 * Turns a request into a modal QMessageBox and the button pressed back into an answer. An
 * installed hook gets the request first, and no box is built then. Otherwise the button set
 * becomes an ordered list of answers, and a list of buttons is filled in step with it, so that one
 * index serves for the default button, the escape button and the result.
 */
#include "platform/MessageBox.h"

#include <QList>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// Built on the first call, so it is usable during static initialisation too; an empty hook means
// that boxes are shown.
MessageBox::TestHook &testHook()
{
    static MessageBox::TestHook hook;
    return hook;
}

// The list is never empty, and its order matters: the first answer stands in for a default that
// the set lacks.
QList<MessageBox::Answer> answersOf(MessageBox::Buttons buttons)
{
    using A = MessageBox::Answer;
    switch (buttons) {
    case MessageBox::Buttons::Ok: return {A::Ok};
    case MessageBox::Buttons::YesNo: return {A::Yes, A::No};
    case MessageBox::Buttons::YesNoCancel: return {A::Yes, A::No, A::Cancel};
    case MessageBox::Buttons::CancelTryContinue: return {A::Cancel, A::TryAgain, A::Continue};
    }
    return {A::Ok};
}

QString buttonText(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Ok: return QStringLiteral("ОК");
    case MessageBox::Answer::Yes: return QStringLiteral("Да");
    case MessageBox::Answer::No: return QStringLiteral("Нет");
    case MessageBox::Answer::Cancel: return QStringLiteral("Отмена");
    case MessageBox::Answer::TryAgain: return QStringLiteral("Повтор");
    case MessageBox::Answer::Continue: return QStringLiteral("Продолжить");
    }
    return {};
}

// The desktop's style may place buttons by role, so their order on screen can differ from that of
// the answers.
QMessageBox::ButtonRole buttonRole(MessageBox::Answer answer)
{
    switch (answer) {
    case MessageBox::Answer::Yes: return QMessageBox::YesRole;
    case MessageBox::Answer::No: return QMessageBox::NoRole;
    case MessageBox::Answer::Cancel: return QMessageBox::RejectRole;
    case MessageBox::Answer::TryAgain: return QMessageBox::ActionRole;
    case MessageBox::Answer::Ok:
    case MessageBox::Answer::Continue: return QMessageBox::AcceptRole;
    }
    return QMessageBox::AcceptRole;
}

QMessageBox::Icon boxIcon(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::None: return QMessageBox::NoIcon;
    case MessageBox::Icon::Question: return QMessageBox::Question;
    case MessageBox::Icon::Critical: return QMessageBox::Critical;
    case MessageBox::Icon::Information: return QMessageBox::Information;
    case MessageBox::Icon::Exclamation: return QMessageBox::Warning;
    }
    return QMessageBox::NoIcon;
}

// The answer when the box is closed without a button: the safe one.
MessageBox::Answer closeAnswer(const QList<MessageBox::Answer> &answers)
{
    if (answers.contains(MessageBox::Answer::Cancel))
        return MessageBox::Answer::Cancel;
    if (answers.contains(MessageBox::Answer::No))
        return MessageBox::Answer::No;
    return answers.front();
}

QString withLineFeeds(QString text)
{
    // The pair goes first; otherwise each CR LF would become two line feeds.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

MessageBox::Answer MessageBox::show(QWidget *parent, const Request &request)
{
    if (testHook())
        return testHook()(request);

    QMessageBox box(parent);
    box.setWindowTitle(request.title);
    box.setTextFormat(Qt::PlainText);
    box.setText(withLineFeeds(request.text));
    box.setIcon(boxIcon(request.icon));

    const QList<Answer> answers = answersOf(request.buttons);
    QList<QPushButton *> buttons;
    for (const Answer answer : answers)
        buttons.append(box.addButton(buttonText(answer), buttonRole(answer)));
    // YesNo with the request's initial default Ok, which that set lacks, gets Yes.
    const Answer defaultAnswer = answers.contains(request.defaultButton) ? request.defaultButton
                                                                         : answers.front();
    box.setDefaultButton(buttons.at(answers.indexOf(defaultAnswer)));
    box.setEscapeButton(buttons.at(answers.indexOf(closeAnswer(answers))));

    box.exec();
    // For custom buttons exec() returns no usable answer, so the clicked button is looked up; none
    // gives -1 and the answer for closing.
    const qsizetype chosen = buttons.indexOf(qobject_cast<QPushButton *>(box.clickedButton()));
    return chosen >= 0 ? answers.at(chosen) : closeAnswer(answers);
}

void MessageBox::installTestHook(TestHook hook)
{
    // Replaces any earlier hook; an empty one brings the boxes back, as removeTestHook() does.
    testHook() = std::move(hook);
}

void MessageBox::removeTestHook()
{
    testHook() = nullptr;
}
