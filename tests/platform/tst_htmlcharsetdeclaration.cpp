#include "platform/HtmlCharsetDeclaration.h"

#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <memory>

namespace {

constexpr int kTimeout = 30000;

// The bytes of a literal, NULs inside it included.
template<qsizetype N>
QByteArray bytes(const char (&literal)[N])
{
    return QByteArray(literal, N - 1);
}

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
        QTest::addColumn<QByteArray>("page");
        QTest::addColumn<bool>("declared");
        // Most pages are a head followed by a body.
        const auto page = [](const QByteArray &head) { return head + "<p>x</p>"; };
        const QByteArray contentType = "http-equiv=\"Content-Type\" ";
        QTest::newRow("meta charset") << page("<meta charset=\"koi8-r\">") << true;

        QTest::newRow("comment closed by --!>") << page("<!-- a --!><meta charset=\"koi8-r\">") << true;
        QTest::newRow("comment <!-->") << page("<!--><meta charset=\"koi8-r\">") << true;
        QTest::newRow("meta in a comment left open by --!")
            << page("<!-- a --! ><meta charset=\"koi8-r\">") << false;

        QTest::newRow("later charset unknown")
            << page("<meta charset=\"koi8-r\" charset=\"no-such\">") << false;
        QTest::newRow("later charset known")
            << page("<meta charset=\"no-such\" CHARSET=\"koi8-r\">") << true;
        QTest::newRow("later content names none")
            << page("<meta " + contentType + "content=\"text/html; charset=koi8-r\" content=\"text/html\">")
            << false;
        QTest::newRow("later content names one")
            << page("<meta " + contentType + "content=\"charset=no-such\" content=\"charset=koi8-r\">") << true;
        QTest::newRow("charset attribute before content")
            << page("<meta " + contentType + "content=\"charset=koi8-r\" charset=\"no-such\">") << false;
        QTest::newRow("empty charset attribute before content")
            << page("<meta charset=\"\" " + contentType + "content=\"charset=koi8-r\">") << false;
        QTest::newRow("content-type among two http-equiv")
            << page("<meta content=\"charset=koi8-r\" " + contentType + "http-equiv=\"refresh\">") << true;

        QTest::newRow("label with a semicolon") << page("<meta charset=\"windows-1251;\">") << false;
        QTest::newRow("label koi8r") << page("<meta charset=\"koi8r\">") << false;
        QTest::newRow("label utf_8") << page("<meta charset=\"utf_8\">") << false;
        QTest::newRow("label koi") << page("<meta charset=\"koi\">") << true;
        QTest::newRow("label x-mac-ukrainian") << page("<meta charset=\"X-Mac-Ukrainian\">") << true;
        QTest::newRow("label cp1251") << page("<meta charset=\"cp1251\">") << true;
        QTest::newRow("label iso-8859-16, which the engine lacks")
            << page("<meta charset=\"iso-8859-16\">") << false;
        QTest::newRow("label utf-16") << page("<meta charset=\"utf-16\">") << true;
        QTest::newRow("label iso-2022-kr") << page("<meta charset=\"iso-2022-kr\">") << true;
        QTest::newRow("label ibm-866") << page("<meta charset=\"ibm-866\">") << true;
        QTest::newRow("label cp878") << page("<meta charset=\"CP878\">") << true;
        QTest::newRow("label ibm-915") << page("<meta charset=\"ibm-915\">") << true;
        QTest::newRow("label maccyrillic") << page("<meta charset=\"maccyrillic\">") << true;
        QTest::newRow("label ibm-1168") << page("<meta charset=\"ibm-1168\">") << true;
        QTest::newRow("label ibm-5347 in content")
            << page("<meta " + contentType + "content=\"text/html; charset=ibm-5347\">") << true;
        QTest::newRow("label in blanks") << page("<meta charset=\" \tkoi8-r\f\n\">") << true;
        QTest::newRow("label after a vertical tab") << page("<meta charset=\"\vkoi8-r\">") << false;

        QTest::newRow("vertical tab before = in content")
            << page("<meta " + contentType + "content=\"text/html; charset\v=koi8-r\">") << true;
        QTest::newRow("control character after = in content")
            << page("<meta " + contentType + "content=\"text/html; charset=\x01koi8-r\">") << true;
        QTest::newRow("content's charset ends at a quote")
            << page("<meta " + contentType + "content=\"text/html; charset=koi8-r'x\">") << true;
        QTest::newRow("references in attributes")
            << page("<meta " + contentType + "content=\"charset=&quot;koi8&#45;r&quot;\">") << true;

        QTest::newRow("script in a comment in a script")
            << page("<script><!--<script></script><meta charset=\"koi8-r\"></script>") << false;
        QTest::newRow("script in a comment in a script, closed")
            << page("<script><!--<script>--></script><meta charset=\"koi8-r\">") << true;
        QTest::newRow("comment in a script")
            << page("<script><!-- </script><meta charset=\"koi8-r\">") << true;
        QTest::newRow("meta in a noscript")
            << page("<noscript><meta charset=\"koi8-r\"></noscript>") << true;
        QTest::newRow("meta in a title") << page("<title><meta charset=\"koi8-r\"></title>") << false;
        QTest::newRow("xml declaration")
            << page("<?xml version=\"1.0\" encoding=\"koi8-r\"?>") << true;
        QTest::newRow("xml declaration, quotes and blanks of its own")
            << page("<?xml version='1.0' encoding\t=\n'ibm-866' ?>") << true;
        QTest::newRow("xml declaration naming a converter")
            << page("<?xml version=\"1.0\" encoding=\"cp878\"?>") << true;
        QTest::newRow("xml declaration after a blank")
            << page(" <?xml version=\"1.0\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration after a comment")
            << page("<!-- x --><?xml version=\"1.0\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration in capitals")
            << page("<?XML version=\"1.0\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration, label in blanks")
            << page("<?xml version=\"1.0\" encoding=\" koi8-r\"?>") << false;
        QTest::newRow("xml declaration, encoding past its first >")
            << page("<?xml version=\"1.0\" a=\">\" encoding=\"koi8-r\"?>") << false;
        QTest::newRow("xml declaration, byte 0x80 before =")
            << page("<?xml version=\"1.0\" encoding\x80=\"koi8-r\"?>") << true;
        QTest::newRow("xml declaration, byte 0xff after =")
            << page("<?xml version=\"1.0\" encoding= \xff\"koi8-r\"?>") << true;
        QTest::newRow("xml declaration, NUL and more after the name")
            << page(bytes("<?xml version=\"1.0\" encoding=\"koi8-r\0xx\"?>")) << true;
        QTest::newRow("xml declaration, NUL ending the name")
            << page(bytes("<?xml version=\"1.0\" encoding=\"cp1251\0\"?>")) << true;
        QTest::newRow("xml declaration, converter's name before a NUL")
            << page(bytes("<?xml version=\"1.0\" encoding=\"ibm-866\0zz\"?>")) << true;
        QTest::newRow("xml declaration in UTF-16LE") << page(bytes("<\0?\0x\0m\0l\0 \0")) << true;
        QTest::newRow("xml declaration in UTF-16BE") << page(bytes("\0<\0?\0x\0m\0l\0 ")) << true;
        QTest::newRow("page of 8 bytes, <?xm in UTF-16LE") << bytes("<\0?\0x\0m\0") << true;
        QTest::newRow("page of 7 bytes, <?x in UTF-16") << bytes("<\0?\0x\0m") << false;
        QTest::newRow("doctype ends at its first >")
            << page("<!DOCTYPE html PUBLIC \"a>b<meta charset=koi8-r>\">") << true;
    }
    void readerAgreesWithTheEngine()
    {
        QFETCH(QByteArray, page);
        QFETCH(bool, declared);
        const QString charset = engineCharset(page);
        QVERIFY(!charset.isEmpty());
        QCOMPARE(charset != m_fallback, declared);
        QCOMPARE(HtmlDeclaresCharset(page), declared);
    }
};

QTEST_MAIN(TestHtmlCharsetDeclaration)
#include "tst_htmlcharsetdeclaration.moc"
