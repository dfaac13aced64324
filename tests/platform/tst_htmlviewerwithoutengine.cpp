#include "platform/HtmlEngine.h"
#include "platform/HtmlViewer.h"

#include <QFile>
#include <QLabel>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>

using Load = std::function<void(HtmlViewer &, const QString &)>;
Q_DECLARE_METATYPE(Load)

// A viewer whose engine module cannot be loaded.
class TestHtmlViewerWithoutEngine : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    std::unique_ptr<HtmlViewer> m_viewer;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QFile page(m_dir.filePath("page.html"));
        QVERIFY(page.open(QIODevice::WriteOnly));
        page.write("<p>page</p>");
        page.close();
        // Not a module: the first viewer says once why it shows no pages.
        HtmlEngine::setModulePath(page.fileName());
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^HTML pages cannot be shown: .*page\\.html"));
        HtmlViewer first;
    }

    void init()
    {
        m_viewer = std::make_unique<HtmlViewer>();
        m_viewer->resize(400, 300);
        m_viewer->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_viewer.get()));
    }

    void cleanup() { m_viewer.reset(); }

    // Every page reports that it could not be shown, later, as a page does;
    // the empty page is what the viewer shows.
    void loadsReportTheirOutcome_data()
    {
        QTest::addColumn<Load>("load");
        QTest::addColumn<bool>("ok");
        QTest::newRow("file") << Load([](HtmlViewer &v, const QString &page) { v.loadFile(page); }) << false;
        QTest::newRow("file, reloaded") << Load([](HtmlViewer &v, const QString &page) {
            v.loadFile(page);
            v.reload();
        }) << false;
        QTest::newRow("address") << Load([](HtmlViewer &v, const QString &page) { v.loadAddress(page); })
                                 << false;
        QTest::newRow("address, reloaded") << Load([](HtmlViewer &v, const QString &page) {
            v.loadAddress(page);
            v.reload();
        }) << false;
        QTest::newRow("empty page") << Load([](HtmlViewer &v, const QString &) { v.showEmptyPage(); }) << true;
    }
    void loadsReportTheirOutcome()
    {
        QFETCH(Load, load);
        QFETCH(bool, ok);
        QSignalSpy finished(m_viewer.get(), &HtmlViewer::loadFinished);
        load(*m_viewer, m_dir.filePath("page.html"));
        QVERIFY(finished.isEmpty());
        QVERIFY(finished.wait(1000));
        QVERIFY(!finished.isEmpty());
        for (const QList<QVariant> &outcome : finished)
            QCOMPARE(outcome.at(0).toBool(), ok);
        // The area says why it draws no page.
        const QList<QWidget *> children = m_viewer->findChildren<QWidget *>();
        QCOMPARE(children.size(), 1);
        auto *failure = qobject_cast<QLabel *>(children.first());
        QVERIFY(failure && failure->isVisible());
        QVERIFY(failure->text().contains(QStringLiteral("не могут быть показаны")));
    }

    // The empty area takes the focus, and its keys still reach the program.
    void keyPressesAreReported()
    {
        m_viewer->setFocus();
        QTRY_VERIFY(m_viewer->hasFocus());
        QList<QVariantList> keys;
        connect(m_viewer.get(), &HtmlViewer::keyPressed, this, [&](int code, int shift) {
            // The modifier keys go down on their own first, and are reported too.
            if (code < 16 || code > 18)
                keys.append({code, shift});
        });
        QTest::keyClick(m_viewer.get(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
        QTest::keyClick(m_viewer.get(), Qt::Key_Escape);
        const QList<QVariantList> expected = {{66, 3}, {27, 0}};
        QCOMPARE(keys, expected);
    }
};

QTEST_MAIN(TestHtmlViewerWithoutEngine)
#include "tst_htmlviewerwithoutengine.moc"
