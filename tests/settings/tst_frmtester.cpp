// The testers page: how it is built from the list and the three templates,
// what reaches the page as text, closing, and the page in the viewer.

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "controls/ControlGeometry.h"
#include "platform/HtmlViewer.h"
#include "platform/VirtualKeys.h"
#include "settings/frmTester.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

using namespace Ctl;

namespace {

constexpr int kTimeout = 30000;

void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestFrmTester : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    void write(const QString &name, const QString &text)
    {
        m_folder->writeAnsi(QStringLiteral("services/") + name, text);
    }
    void writeTemplates(const QString &full, const QString &group, const QString &man)
    {
        write(QStringLiteral("testers_full.html"), full);
        write(QStringLiteral("testers_group.html"), group);
        write(QStringLiteral("testers_man.html"), man);
    }
    // Opens the window, closes it and gives the page it wrote.
    QString pageOf()
    {
        QPointer<frmTester> window = new frmTester;
        delete window;
        return m_folder->readAnsi(QStringLiteral("tmp/testers.html"));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
    }
    void cleanup()
    {
        settle();
        m_folder.reset();
    }

    void groupsAndPeopleInFileOrder()
    {
        write(QStringLiteral("testers.txt"),
              QStringLiteral("[group]\r\n"
                             "a|Первые\r\n"
                             "empty|Без людей\r\n"
                             "b|Вторые\r\n"
                             "[man]\r\n"
                             "b|Вера|v@example.org|example.org/v\r\n"
                             "a|Анна|a@example.org|example.org/a\r\n"
                             "b|Глеб|g@example.org|example.org/g\r\n"
                             "a|Борис|b@example.org|example.org/b\r\n"));
        writeTemplates(QStringLiteral("<body>[info]</body>[info]"), QStringLiteral("<h2>[group]</h2>[man];"),
                       QStringLiteral("([name] [email] [url] [name])"));
        const QString link = QStringLiteral("<A Href=\"mailto:%1@example.org\">%1@example.org</A> "
                                            "<A Href=\"http://example.org/%1\" Target=\"_blank\">example.org/%1</A>");
        const QString groups = QStringLiteral("<h2>Первые</h2>(Анна %1 Анна)(Борис %2 Борис);"
                                              "<h2>Без людей</h2>;"
                                              "<h2>Вторые</h2>(Вера %3 Вера)(Глеб %4 Глеб);")
                                   .arg(link.arg('a'), link.arg('b'), link.arg('v'), link.arg('g'));
        QCOMPARE(pageOf(), QStringLiteral("<body>") + groups + QStringLiteral("</body>") + groups);
    }

    void webLink_data()
    {
        QTest::addColumn<QString>("web");
        QTest::addColumn<QString>("link");
        QTest::newRow("plain address") << "example.org/a/"
                                       << "<A Href=\"http://example.org/a/\" Target=\"_blank\">example.org/a/</A>";
        QTest::newRow("secure address") << "https://example.org/a"
                                        << "<A Href=\"https://example.org/a\" Target=\"_blank\">example.org/a</A>";
        QTest::newRow("empty address") << "" << "<A Href=\"http://\" Target=\"_blank\"></A>";
        // No other scheme can reach the link: it stays part of a web address.
        QTest::newRow("script address") << "javascript:alert(1)"
                                        << "<A Href=\"http://javascript:alert(1)\" Target=\"_blank\">"
                                           "javascript:alert(1)</A>";
    }

    void webLink()
    {
        QFETCH(QString, web);
        QFETCH(QString, link);
        write(QStringLiteral("testers.txt"),
              QStringLiteral("[group]\r\ng|G\r\n[man]\r\ng|N|e@example.org|") + web + QStringLiteral("\r\n"));
        writeTemplates(QStringLiteral("[info]"), QStringLiteral("[man]"), QStringLiteral("[url]"));
        QCOMPARE(pageOf(), link);
    }

    // Names, headings and addresses from the list are text: markup in them is
    // shown as written, a quotation mark cannot end an attribute, and a
    // placeholder name in them is not filled.
    void listFieldsReachThePageAsText()
    {
        write(QStringLiteral("testers.txt"),
              QStringLiteral("[group]\r\n"
                             "g|<b>Жирные</b> & [man]\r\n"
                             "[man]\r\n"
                             "g|<script>alert(1)</script> [url]|x\"onclick=\"y@example.org|example.org/?a=1&b=\"2\"\r\n"));
        writeTemplates(QStringLiteral("[info]"), QStringLiteral("<h2>[group]</h2>[man]"),
                       QStringLiteral("[name]|[email]|[url]"));
        QCOMPARE(pageOf(),
                 QStringLiteral("<h2>&lt;b&gt;Жирные&lt;/b&gt; &amp; [man]</h2>"
                                "&lt;script&gt;alert(1)&lt;/script&gt; [url]|"
                                "<A Href=\"mailto:x&quot;onclick=&quot;y@example.org\">x&quot;onclick=&quot;y@example.org</A>|"
                                "<A Href=\"http://example.org/?a=1&amp;b=&quot;2&quot;\" Target=\"_blank\">"
                                "example.org/?a=1&amp;b=&quot;2&quot;</A>"));
    }

    void missingFiles_data()
    {
        QTest::addColumn<bool>("list");
        QTest::addColumn<QString>("page");
        QTest::newRow("no list: the page without groups") << false << "<p>Спасибо!</p>";
        QTest::newRow("no group or person template") << true << "<p>Спасибо!</p>";
    }

    void missingFiles()
    {
        QFETCH(bool, list);
        QFETCH(QString, page);
        if (list)
            write(QStringLiteral("testers.txt"), QStringLiteral("[group]\r\ng|G\r\n[man]\r\ng|N|e@x|w\r\n"));
        write(QStringLiteral("testers_full.html"), QStringLiteral("<p>[info]Спасибо!</p>"));
        QCOMPARE(pageOf(), page);
    }

    void missingPageTemplateGivesAnEmptyPage()
    {
        write(QStringLiteral("testers.txt"), QStringLiteral("[group]\r\ng|G\r\n"));
        write(QStringLiteral("testers_group.html"), QStringLiteral("[group]"));
        QCOMPARE(pageOf(), QString());
        QVERIFY(QFile::exists(programPaths().tmp_testers_page));
    }

    void closingStoresTheGeometryAndEmptiesTheList_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<bool>("onButton"); // the key pressed on the focused Close button
        QTest::addColumn<bool>("closes");
        QTest::newRow("Esc in the page") << int(VirtualKeys::Escape) << false << true;
        QTest::newRow("Enter in the page") << int(VirtualKeys::Return) << false << false;
        QTest::newRow("Left arrow in the page") << int(VirtualKeys::Left) << false << false;
        QTest::newRow("Enter on Закрыть") << int(Qt::Key_Return) << true << true;
    }

    void closingStoresTheGeometryAndEmptiesTheList()
    {
        QFETCH(int, key);
        QFETCH(bool, onButton);
        QFETCH(bool, closes);
        write(QStringLiteral("testers.txt"), QStringLiteral("[group]\r\ng|G\r\n"));
        ProgramSettings &s = programSettings();
        s.tester_left = 750;
        s.tester_top = 450;
        s.tester_width = 9000;
        s.tester_height = 6750;
        QPointer<frmTester> window = new frmTester;
        window->show();
        // The settings hold the outer place, frame and title bar included.
        QCOMPARE(window->frameGeometry(), QRect(50, 30, 600, 450));
        QCOMPARE(window->minimumSize().grownBy(window->windowHandle()->frameMargins()), QSize(550, 350));
        QCOMPARE(programTables().TesterGroups.size(), 2);
        window->move(80, 90);
        window->resize(640, 480);
        const QRect outer = window->frameGeometry();
        QVERIFY(outer.width() > 640 && outer.height() > 480);
        if (onButton) {
            window->cmmClose->setFocus(Qt::TabFocusReason);
            QTest::keyClick(window->cmmClose, Qt::Key(key));
        } else {
            window->DocumentKeyDown(key, false, false, false);
        }
        settle();
        QCOMPARE(window.isNull(), closes);
        if (!closes) {
            QCOMPARE(programTables().TesterGroups.size(), 2);
            window->cmmClose->click();
            settle();
            QVERIFY(window.isNull());
        }
        QCOMPARE((QList<int>{s.tester_left, s.tester_top, s.tester_width, s.tester_height}),
                 (QList<int>{FromPixels(80), FromPixels(90), FromPixels(outer.width()),
                             FromPixels(outer.height())}));
        QCOMPARE(programTables().TesterGroups.size(), 1);
    }

    void layout()
    {
        QPointer<frmTester> window = new frmTester;
        window->show();
        window->resize(640, 480);
        QCOMPARE(window->picBox->geometry(), QRect(4, 4, 632, 472));
        QCOMPARE(window->cmmClose->geometry().bottomRight(), QPoint(631, 471));
        // The viewer fills the panel above the button, 80 twips clear of it.
        QCOMPARE(window->wbbTester->geometry(), QRect(0, 0, 632, ToPixels(Top(window->cmmClose) - 80)));
        delete window;
    }

    void unwritablePageLeavesTheViewerEmpty()
    {
        write(QStringLiteral("testers_full.html"), QStringLiteral("<p>page</p>"));
        QVERIFY(QDir(m_folder->filePath(QStringLiteral("tmp"))).removeRecursively());
        QPointer<frmTester> window = new frmTester;
        QSignalSpy loaded(window->wbbTester, &HtmlViewer::loadFinished);
        QVERIFY(!loaded.wait(2000));
        QVERIFY(!QFile::exists(programPaths().tmp_testers_page));
        delete window;
    }

    // The shipped page in the viewer: the list's names show, in the program's
    // code page, and references resolve against the superstructures folder.
    void viewerShowsTheShippedPage()
    {
        TempProgramFolder shipped;
        shipped.writeAnsi(QStringLiteral("superstructures/testers.css"), QStringLiteral("h1 { color: rgb(1, 2, 3); }"));
        QString full = shipped.readAnsi(QStringLiteral("services/testers_full.html"));
        full.replace(QStringLiteral("</head>"), QStringLiteral("<link rel=\"stylesheet\" href=\"testers.css\"></head>"));
        shipped.writeAnsi(QStringLiteral("services/testers_full.html"), full);

        QPointer<frmTester> window = new frmTester;
        QSignalSpy loaded(window->wbbTester, &HtmlViewer::loadFinished);
        window->show();
        QVERIFY(loaded.wait(kTimeout));
        QVERIFY(loaded.last().at(0).toBool());
        auto *page = window->wbbTester->findChild<QWebEngineView *>()->page();
        QVariant colour;
        QString text;
        page->runJavaScript(QStringLiteral("getComputedStyle(document.querySelector('h1')).color"),
                            [&](const QVariant &v) { colour = v; });
        page->toPlainText([&](const QString &t) { text = t; });
        QVERIFY(QTest::qWaitFor([&] { return colour.isValid() && !text.isEmpty(); }, kTimeout));
        QCOMPARE(colour.toString(), QStringLiteral("rgb(1, 2, 3)"));
        QVERIFY2(text.contains(QStringLiteral("Анна Примерова")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("anna@example.org")));
        QVERIFY(!text.contains(QLatin1Char('[')));
        delete window;
    }
};

QTEST_MAIN(TestFrmTester)
#include "tst_frmtester.moc"
