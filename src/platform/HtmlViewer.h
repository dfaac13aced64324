#pragma once

#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

class HtmlEngine;
class QFile;
class QLabel;

// The read-only HTML viewer of the preview pane and the page windows (tips,
// testers, author). It shows a local file, an address or an empty page, and
// reports the key presses of the shown page. setFocus() gives the focus to
// the page.
//
// The pages are drawn by an HtmlEngine. Without one (its module cannot be
// loaded) the viewer is an area that says so; every page it is asked to show
// reports loadFinished(false), the empty page loadFinished(true). When the
// engine's drawing process ends, the viewer says so until it is asked for a
// page. The message takes the page's place, its focus and its keys: it takes
// the focus and reports its keys as the page does.
class HtmlViewer : public QWidget
{
    Q_OBJECT

public:
    explicit HtmlViewer(QWidget *parent = nullptr);
    ~HtmlViewer() override;

    // Whether a charset that a shown file declares (a byte-order mark, or a
    // meta charset or http-equiv where the engine looks for one) decides over
    // the one given to the viewer.
    enum class CharsetRule { ViewerDecides, PageDeclarationWins };

    // The code page of the files shown from now on, as a charset name
    // ("windows-1251", "koi8-r"); Windows-1251, the program's own, at first.
    // By `rule` it decides over any charset the file declares, or serves
    // only a file that declares none; an empty name leaves the choice to
    // the page.
    void setEncoding(const QString &charset, CharsetRule rule = CharsetRule::ViewerDecides);
    QString encoding() const { return m_encoding; }
    CharsetRule charsetRule() const { return m_charsetRule; }

    // Shows a local file. Its relative references resolve against
    // `baseAddress`: an address with a scheme ("http://host/dir/page.html"),
    // or a local path, a file or a folder ending in its separator; empty for
    // the file's own place. A file that cannot be read shows an empty page.
    void loadFile(const QString &path, const QString &baseAddress = {});
    // Shows the page at an address or local path; its relative references
    // resolve against it.
    void loadAddress(const QString &address);
    void showEmptyPage();
    // Shows the page shown again: the file given, read anew, while it is shown; otherwise the
    // page that a link led to. After the engine's drawing process ended, the page it showed.
    void reload();
    // The keys the viewer's owner handles itself (by virtual-key code and shift bits, as
    // keyPressed reports them): they are reported and do not reach the page.
    void setOwnersKeys(std::function<bool(int keyCode, int shift)> isOwnersKey);

signals:
    // A key went down in the shown page: its virtual-key code and the shift
    // bits (1 Shift, 2 Ctrl, 4 Alt).
    void keyPressed(int keyCode, int shift);
    // The page being loaded is shown; false when it could not be loaded.
    void loadFinished(bool ok);
    // The page gave the focus away: Tab went past its last focusable element,
    // or Shift+Tab past its first.
    void returnFocus();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    enum class Source { Empty, File, Address };

    void showFile();
    void showUrl(const QUrl &url);
    void showView();
    void showFailure(const QString &reason);
    void reportKey(const QKeyEvent &key);
    bool isOwnersKey(const QKeyEvent &key) const;
    static QUrl baseUrl(const QString &baseAddress, const QString &path);
    static bool declaresCharset(QFile &file);

    std::unique_ptr<HtmlEngine> m_engine; // none without the engine's module
    QWidget *m_view = nullptr;            // the engine's widget
    QLabel *m_failure = nullptr;          // why no page can be drawn
    QString m_encoding = QStringLiteral("windows-1251");
    CharsetRule m_charsetRule = CharsetRule::ViewerDecides;
    Source m_source = Source::Empty;
    QString m_path;        // Source::File
    QString m_baseAddress; // Source::File
    std::function<bool(int keyCode, int shift)> m_isOwnersKey;
};
