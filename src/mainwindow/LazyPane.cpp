#include "mainwindow/LazyPane.h"

#include <QCoreApplication>
#include <QList>
#include <QResizeEvent>

LazyPane::LazyPane(const QString &name, QWidget *parent, std::function<void()> build)
    : QWidget(parent), m_build(std::move(build))
{
    setObjectName(name);
}

void LazyPane::Build()
{
    if (m_built)
        return;
    m_built = true;
    m_build();
    placeInFocusChain();
    // A pane laid out before it had controls lays them out as its last
    // layout would have; one never laid out waits for its first, as they would.
    if (m_laidOut) {
        QResizeEvent event(size(), size());
        QCoreApplication::sendEvent(this, &event);
    }
}

void LazyPane::resizeEvent(QResizeEvent *event)
{
    m_laidOut = true;
    QWidget::resizeEvent(event);
}

void LazyPane::setVisible(bool visible)
{
    if (visible)
        Build();
    QWidget::setVisible(visible);
}

void LazyPane::placeInFocusChain()
{
    QWidget *top = window();
    if (top == this)
        return;
    QList<QWidget *> built;
    for (QWidget *w = top->previousInFocusChain(); w != top && isAncestorOf(w); w = w->previousInFocusChain())
        built.prepend(w);
    // The pane itself stands where its controls would begin; the chain is
    // relinked only between widgets that take the focus, so it does for a
    // moment.
    const Qt::FocusPolicy own = focusPolicy();
    setFocusPolicy(Qt::TabFocus);
    QWidget *previous = this;
    for (QWidget *w : built) {
        if (w->focusPolicy() == Qt::NoFocus)
            continue;
        QWidget::setTabOrder(previous, w);
        previous = w;
    }
    setFocusPolicy(own);
}
