#pragma once

#include <QDialog>
#include <QRect>
#include <QSize>

#include <functional>

class QLabel;
class QProgressBar;
class QPushButton;

// frmAbout ("О программе"): the About window, which is also the start-up
// splash. A borderless window exactly the size of the program's logo, centred
// on the screen.
//
// As the splash it carries the loading progress bar `prgLoading`, and clicks
// and keys do nothing. As the About window the bar stays hidden and the button
// `cmbUser` "Автор ждет..." stands in its place; a click or double click on the
// window or the logo, or Esc, closes it. Each opening is a new instance.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    enum class Role { Splash, About };

    // Where the window's parts go, in twips, for a logo of the given size
    // (twips): the window takes the logo's size, the bar sits by proportions
    // of it and the button is right-aligned with the bar at the bar's top.
    struct Layout
    {
        QSize window;
        QRect bar;
        QRect button;
    };
    static Layout LayoutFor(QSize logo);

    // The button's design size in twips.
    static constexpr int ButtonWidth = 1575;
    static constexpr int ButtonHeight = 372;

    explicit frmAbout(Role role, QWidget *owner = nullptr);

    // Has a worker draw the logo for the splash of this start, which the splash
    // takes when it shows on a screen of the same pixel ratio. Drawing the
    // logo needs nothing of the rest of the start.
    static void DrawLogoAhead();
    // Loads the splash and shows it without making it modal, owned by
    // `owner`, and returns once it is on the screen and drawn. The caller moves the bar with setProgress and closes the splash
    // with mdlLibrary::UnloadForm.
    static frmAbout *ShowSplash(QWidget *owner);
    // Shows the About window modally over `owner` and returns once it has
    // closed; the window is released then.
    static void ShowAbout(QWidget *owner);

    // Sets the loading progress (0 to 100); the bar is drawn again at once,
    // as the loading that goes on meanwhile leaves the event loop no chance to.
    void setProgress(int value);

    // Opens the author page modally over the given owner window; run by the
    // button. While it is unset the button does nothing.
    static std::function<void(QWidget *owner)> showAuthorPage;

    QLabel *imgLogo = nullptr;
    QProgressBar *prgLoading = nullptr;
    QPushButton *cmbUser = nullptr;

    // Unloads the window through mdlLibrary::UnloadForm.
    void CloseAbout();
    void Form_Click();
    void Form_DblClick();
    void imgLogo_Click();
    void imgLogo_DblClick();
    // KeyCode is a virtual-key code, Shift the shift bits (platform/VirtualKeys.h).
    void Form_KeyDown(int KeyCode, int Shift);
    void cmbUser_Click();

protected:
    // Key presses of the controls reach Form_KeyDown first; clicks on the
    // logo go to its own handlers.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void Form_Load();
    // True in the About role, shown once the program has started; only then
    // do clicks and Esc close the window.
    bool isAboutWindow() const { return m_role == Role::About; }

    const Role m_role;
};
