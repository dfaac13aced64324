#pragma once

#include <QWidget>

#include <functional>

// A pane of the service panel whose controls are built the first time it is
// shown or one of them is asked for (Build). Until then it is an empty widget
// that takes its place among the panes: it is moved, shown and hidden as they
// are, and costs nothing at start.
class LazyPane : public QWidget
{
public:
    // `build` makes the pane's controls, connects them and fills them; it runs
    // once, with IsBuilt() already true, so that what it calls may reach the
    // controls it has made.
    LazyPane(const QString &name, QWidget *parent, std::function<void()> build);

    bool IsBuilt() const { return m_built; }
    void Build();
    // One of the pane's controls, the pane built first.
    template <typename Control>
    Control *Built(Control *const &control)
    {
        Build();
        return control;
    }

    void setVisible(bool visible) override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // The controls just built stand at the end of the window's focus chain;
    // puts them where they would stand had they been built with the pane, so
    // that Tab, and the focus leaving a control that hides, go the same way.
    void placeInFocusChain();

    std::function<void()> m_build;
    bool m_built = false;
    bool m_laidOut = false; // a resize has reached the pane
};
