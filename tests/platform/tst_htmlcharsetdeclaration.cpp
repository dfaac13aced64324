#include "platform/HtmlCharsetDeclaration.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

constexpr int kTimeout = 30000;

} // namespace

// The reader answers whether the engine reads a page in the charset the page declares: each
// page is shown by the engine with no charset given, and the engine's own reading decides.
class TestHtmlCharsetDeclaration : public QObject
{
    Q_OBJECT

private:
    // The charset the engine reads `page` in when nothing labels it.
    QString engineCharset(const QByteArray &page)
    {
        QSignalSpy finished(m_view.get(), &QWebEngineView::loadFinished);
        m_view->page()->setContent(page, QStringLiteral("text/html"));
        if (!finished.wait(kTimeout) || !finished.last().at(0).toBool())
            return {};
        QString charset;
        bool answered = false;
        m_view->page()->runJavaScript(QStringLiteral("document.characterSet"), [&](const QVariant &value) {
            charset = value.toString();
            answered = true;
        });
        return QTest::qWaitFor([&] { return answered; }, kTimeout) ? charset : QString();
    }

    std::unique_ptr<QWebEngineView> m_view;
    // What the engine falls back on for a page that declares nothing.
    QString m_fallback;

private slots:
    void initTestCase()
    {
        m_view = std::make_unique<QWebEngineView>();
        m_view->resize(200, 100);
        m_view->show();
        m_fallback = engineCharset("<p>x</p>");
        QVERIFY(!m_fallback.isEmpty());
    }

    void cleanupTestCase() { m_view.reset(); }

    // No row declares the charset the engine falls back on, so that the engine's reading
    // shows whether it took the declaration.
    void readerAgreesWithTheEngine_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("declared");
        const QByteArray contentType = "http-equiv=\"Content-Type\" ";
        QTest::newRow("meta charset") << QByteArray("<meta charset=\"koi8-r\">") << true;

        QTest::newRow("comment closed by --!>") << QByteArray("<!-- a --!><meta charset=\"koi8-r\">") << true;
        QTest::newRow("comment <!-->") << QByteArray("<!--><meta charset=\"koi8-r\">") << true;
        QTest::newRow("meta in a comment left open by --!")
            << QByteArray("<!-- a --! ><meta charset=\"koi8-r\">") << false;

        QTest::newRow("later charset unknown")
            << QByteArray("<meta charset=\"koi8-r\" charset=\"no-such\">") << false;
        QTest::newRow("later charset known")
            << QByteArray("<meta charset=\"no-such\" CHARSET=\"koi8-r\">") << true;
        QTest::newRow("later content names none")
            << QByteArray("<meta " + contentType + "content=\"text/html; charset=koi8-r\" content=\"text/html\">")
            << false;
        QTest::newRow("later content names one")
            << QByteArray("<meta " + contentType + "content=\"charset=no-such\" content=\"charset=koi8-r\">")
            << true;
        QTest::newRow("charset attribute before content")
            << QByteArray("<meta " + contentType + "content=\"charset=koi8-r\" charset=\"no-such\">") << false;
        QTest::newRow("empty charset attribute before content")
            << QByteArray("<meta charset=\"\" " + contentType + "content=\"charset=koi8-r\">") << false;
        QTest::newRow("content-type among two http-equiv")
            << QByteArray("<meta content=\"charset=koi8-r\" " + contentType + "http-equiv=\"refresh\">") << true;

        QTest::newRow("label with a semicolon") << QByteArray("<meta charset=\"windows-1251;\">") << false;
        QTest::newRow("label koi8r") << QByteArray("<meta charset=\"koi8r\">") << false;
        QTest::newRow("label utf_8") << QByteArray("<meta charset=\"utf_8\">") << false;
        QTest::newRow("label koi") << QByteArray("<meta charset=\"koi\">") << true;
        QTest::newRow("label x-mac-ukrainian") << QByteArray("<meta charset=\"X-Mac-Ukrainian\">") << true;
        QTest::newRow("label cp1251") << QByteArray("<meta charset=\"cp1251\">") << true;
        QTest::newRow("label iso-8859-16, which the engine lacks")
            << QByteArray("<meta charset=\"iso-8859-16\">") << false;
        QTest::newRow("label utf-16") << QByteArray("<meta charset=\"utf-16\">") << true;
        QTest::newRow("label iso-2022-kr") << QByteArray("<meta charset=\"iso-2022-kr\">") << true;
        QTest::newRow("label ibm-866") << QByteArray("<meta charset=\"ibm-866\">") << true;
        QTest::newRow("label cp878") << QByteArray("<meta charset=\"CP878\">") << true;
        QTest::newRow("label ibm-915") << QByteArray("<meta charset=\"ibm-915\">") << true;
        QTest::newRow("label maccyrillic") << QByteArray("<meta charset=\"maccyrillic\">") << true;
        QTest::newRow("label ibm-1168") << QByteArray("<meta charset=\"ibm-1168\">") << true;
        QTest::newRow("label ibm-5347 in content")
            << QByteArray("<meta " + contentType + "content=\"text/html; charset=ibm-5347\">") << true;
        QTest::newRow("label in blanks") << QByteArray("<meta charset=\" \tkoi8-r\f\n\">") << true;
        QTest::newRow("label after a vertical tab") << QByteArray("<meta charset=\"\vkoi8-r\">") << false;

        QTest::newRow("vertical tab before = in content")
            << QByteArray("<meta " + contentType + "content=\"text/html; charset\v=koi8-r\">") << true;
        QTest::newRow("control character after = in content")
            << QByteArray("<meta " + contentType + "content=\"text/html; charset=\x01koi8-r\">") << true;
        QTest::newRow("content's charset ends at a quote")
            << QByteArray("<meta " + contentType + "content=\"text/html; charset=koi8-r'x\">") << true;
        QTest::newRow("references in attributes")
            << QByteArray("<meta " + contentType + "content=\"charset=&quot;koi8&#45;r&quot;\">") << true;

        QTest::newRow("script in a comment in a script")
            << QByteArray("<script><!--<script></script><meta charset=\"koi8-r\"></script>") << false;
        QTest::newRow("script in a comment in a script, closed")
            << QByteArray("<script><!--<script>--></script><meta charset=\"koi8-r\">") << true;
        QTest::newRow("comment in a script")
            << QByteArray("<script><!-- </script><meta charset=\"koi8-r\">") << true;
        QTest::newRow("meta in a noscript")
            << QByteArray("<noscript><meta charset=\"koi8-r\"></noscript>") << true;
        QTest::newRow("meta in a title") << QByteArray("<title><meta charset=\"koi8-r\"></title>") << false;
        QTest::newRow("xml declaration")
            << QByteArray("<?xml version=\"1.0\" encoding=\"koi8-r\"?>") << true;
        QTest::newRow("xml declaration, quotes and blanks of its own")
            << QByteArray("<?xml version='1.0' encoding\t=\n'ibm-866' ?>") << true;
        QTest::newRow("xml declaration naming a converter")
            << QByteArray("<?xml version=\"1.0\" encoding=\"cp878\"?>") << true;
        QTest::newRow("xml declaration after a blank")
            << QByteArray(" <?xml version=\"1.0\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration after a comment")
            << QByteArray("<!-- x --><?xml version=\"1.0\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration in capitals")
            << QByteArray("<?XML version=\"1.0\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration, label in blanks")
            << QByteArray("<?xml version=\"1.0\" encoding=\" koi8-r\"?>") << false;
        QTest::newRow("xml declaration, encoding past its first >")
            << QByteArray("<?xml version=\"1.0\" a=\">\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("doctype ends at its first >")
            << QByteArray("<!DOCTYPE html PUBLIC \"a>b<meta charset=koi8-r>\">") << true;
    }
    void readerAgreesWithTheEngine()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, declared);
        const QByteArray page = head + "<p>x</p>";
        const QString charset = engineCharset(page);
        QVERIFY(!charset.isEmpty());
        QCOMPARE(charset != m_fallback, declared);
        QCOMPARE(HtmlDeclaresCharset(page), declared);
    }
};

QTEST_MAIN(TestHtmlCharsetDeclaration)
#include "tst_htmlcharsetdeclaration.moc"
