#include "platform/MessageBox.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

Q_DECLARE_METATYPE(MessageBox::Buttons)
Q_DECLARE_METATYPE(MessageBox::Answer)

namespace {

// Runs `inspect` on the message box as soon as it is shown.
void whenBoxShows(std::function<void(QMessageBox *)> inspect)
{
    QTimer::singleShot(0, [inspect] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        inspect(box);
        if (box->isVisible()) // a failed check must not leave it open
            box->reject();
    });
}

QStringList buttonTexts(QMessageBox *box)
{
    QStringList texts;
    for (QAbstractButton *button : box->buttons())
        texts << button->text();
    texts.sort();
    return texts;
}

QPushButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    }
    return nullptr;
}

} // namespace

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { MessageBox::removeTestHook(); }

    void hookAnswersAndRecordsWithoutShowing()
    {
        QList<MessageBox::Request> asked;
        QList<MessageBox::Answer> answers = {MessageBox::Answer::No, MessageBox::Answer::Cancel};
        MessageBox::installTestHook([&](const MessageBox::Request &request) {
            asked << request;
            return answers.takeFirst();
        });

        const MessageBox::Request question{"Файл a.htm был изменен.\r\nСохранить изменения?",
                                           "Предупреждение", MessageBox::Buttons::YesNoCancel,
                                           MessageBox::Icon::Question, MessageBox::Answer::Cancel};
        QCOMPARE(MessageBox::show(nullptr, question), MessageBox::Answer::No);
        QCOMPARE(MessageBox::show(nullptr, {"x", "Ошибка записи", MessageBox::Buttons::CancelTryContinue,
                                            MessageBox::Icon::Critical, MessageBox::Answer::Cancel}),
                 MessageBox::Answer::Cancel);
        QVERIFY(!QApplication::activeModalWidget());

        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].text, question.text);
        QCOMPARE(asked[0].title, QStringLiteral("Предупреждение"));
        QCOMPARE(asked[0].buttons, MessageBox::Buttons::YesNoCancel);
        QCOMPARE(asked[0].icon, MessageBox::Icon::Question);
        QCOMPARE(asked[0].defaultButton, MessageBox::Answer::Cancel);
        QCOMPARE(asked[1].buttons, MessageBox::Buttons::CancelTryContinue);
    }

    // The real box: Russian texts, the default button, and the answer of each
    // button and of Escape.
    void shownBox_data()
    {
        QTest::addColumn<MessageBox::Buttons>("buttons");
        QTest::addColumn<MessageBox::Answer>("defaultButton");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QString>("expectedDefault");
        QTest::addColumn<QString>("click");
        QTest::addColumn<MessageBox::Answer>("expected");

        using B = MessageBox::Buttons;
        using A = MessageBox::Answer;
        const QStringList ok = {"ОК"};
        const QStringList yesNo = {"Да", "Нет"};
        const QStringList yesNoCancel = {"Да", "Нет", "Отмена"};
        const QStringList retry = {"Отмена", "Повтор", "Продолжить"};
        QTest::newRow("OK") << B::Ok << A::Ok << ok << "ОК" << "ОК" << A::Ok;
        QTest::newRow("OK, Escape") << B::Ok << A::Ok << ok << "ОК" << "" << A::Ok;
        QTest::newRow("Yes") << B::YesNoCancel << A::Cancel << yesNoCancel << "Отмена" << "Да" << A::Yes;
        QTest::newRow("No") << B::YesNoCancel << A::Cancel << yesNoCancel << "Отмена" << "Нет" << A::No;
        QTest::newRow("Cancel, Escape") << B::YesNoCancel << A::Cancel << yesNoCancel << "Отмена" << "" << A::Cancel;
        QTest::newRow("overwrite, Escape is No") << B::YesNo << A::No << yesNo << "Нет" << "" << A::No;
        QTest::newRow("overwrite Yes") << B::YesNo << A::No << yesNo << "Нет" << "Да" << A::Yes;
        QTest::newRow("foreign default") << B::YesNo << A::Cancel << yesNo << "Да" << "Нет" << A::No;
        QTest::newRow("Try again") << B::CancelTryContinue << A::Cancel << retry << "Отмена" << "Повтор" << A::TryAgain;
        QTest::newRow("Continue") << B::CancelTryContinue << A::Cancel << retry << "Отмена" << "Продолжить" << A::Continue;
    }
    void shownBox()
    {
        QFETCH(MessageBox::Buttons, buttons);
        QFETCH(MessageBox::Answer, defaultButton);
        QFETCH(QStringList, texts);
        QFETCH(QString, expectedDefault);
        QFETCH(QString, click);

        bool inspected = false;
        whenBoxShows([&](QMessageBox *box) {
            QCOMPARE(buttonTexts(box), texts);
            QCOMPARE(box->defaultButton(), buttonWithText(box, expectedDefault));
            if (click.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else
                buttonWithText(box, click)->click();
            inspected = true;
        });
        const MessageBox::Answer answer = MessageBox::show(
            nullptr, {"text", "title", buttons, MessageBox::Icon::Question, defaultButton});
        QVERIFY(inspected);
        QTEST(answer, "expected");
    }

    void shownBoxHasTitleIconAndPlainTextLines()
    {
        whenBoxShows([](QMessageBox *box) {
            QCOMPARE(box->windowTitle(), QStringLiteral("Ошибка чтения"));
            QCOMPARE(box->icon(), QMessageBox::Critical);
            QCOMPARE(box->textFormat(), Qt::PlainText);
            QCOMPARE(box->text(), QStringLiteral("Не удается открыть файл:\n<b>a.htm</b>\nc"));
            box->accept();
        });
        MessageBox::show(nullptr, {"Не удается открыть файл:\r\n<b>a.htm</b>\rc", "Ошибка чтения",
                                   MessageBox::Buttons::Ok, MessageBox::Icon::Critical,
                                   MessageBox::Answer::Ok});
    }

    void iconsMapToTheBoxIcons_data()
    {
        QTest::addColumn<int>("icon");
        QTest::addColumn<int>("expected");
        QTest::newRow("question") << int(MessageBox::Icon::Question) << int(QMessageBox::Question);
        QTest::newRow("information") << int(MessageBox::Icon::Information) << int(QMessageBox::Information);
        QTest::newRow("exclamation") << int(MessageBox::Icon::Exclamation) << int(QMessageBox::Warning);
        QTest::newRow("none") << int(MessageBox::Icon::None) << int(QMessageBox::NoIcon);
    }
    void iconsMapToTheBoxIcons()
    {
        QFETCH(int, icon);
        QFETCH(int, expected);
        int shown = -1;
        whenBoxShows([&](QMessageBox *box) {
            shown = box->icon();
            box->accept();
        });
        MessageBox::show(nullptr, {"t", "t", MessageBox::Buttons::Ok, MessageBox::Icon(icon), MessageBox::Answer::Ok});
        QCOMPARE(shown, expected);
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
