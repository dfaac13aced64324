#pragma once

#include <QString>

#include <functional>

class QWidget;

// Modal message boxes with Russian button texts.
class MessageBox
{
public:
    enum class Buttons {
        Ok,                // "ОК"
        YesNo,             // "Да", "Нет"
        YesNoCancel,       // "Да", "Нет", "Отмена"
        CancelTryContinue, // "Отмена", "Повтор", "Продолжить"
    };
    enum class Icon { None, Question, Critical, Information, Exclamation };
    enum class Answer { Ok, Yes, No, Cancel, TryAgain, Continue };

    // What a box asks.
    struct Request
    {
        QString text;
        QString title;
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        Answer defaultButton = Answer::Ok;
    };

    // Shows the box modally over `parent` and returns the button chosen.
    // Line breaks may be CR LF, LF or CR; the text is shown as plain text.
    // A default button that the box does not offer gives way to its first
    // button; closing the box answers Cancel, or No for Yes and No, or OK.
    static Answer show(QWidget *parent, const Request &request);

    // Test hook: while installed, show() shows nothing and returns what the
    // hook answers for the request.
    using TestHook = std::function<Answer(const Request &)>;
    static void installTestHook(TestHook hook);
    static void removeTestHook();
};
