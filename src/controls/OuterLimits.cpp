/*
 * Turns limits on a window's outer size into limits on its inner size by taking off the frame's
 * margins. The base class calls in whenever the frame may have changed, and the limits are set
 * again only if the margins differ from those last used.
 */
#include "controls/OuterLimits.h"

#include "controls/ControlGeometry.h"

#include <QWidget>

namespace Ctl {

OuterLimits::OuterLimits(QWidget *window, const QSize &least, const QSize &greatest)
    : FrameWatcher(window), m_least(least), m_greatest(greatest)
{
    setObjectName(kName);
    FrameMayHaveChanged();
    // A window already on screen sends no Show event, so the polling is started here.
    if (window->isVisible())
        StartLooking();
}

OuterLimits *OuterLimits::Of(const QWidget *window)
{
    return window->findChild<OuterLimits *>(kName, Qt::FindDirectChildrenOnly);
}

// Sets the window's limits only when its frame is new, so that they stay as
// they are set otherwise.
bool OuterLimits::FrameMayHaveChanged()
{
    QWidget *window = watched();
    const QMargins margins = FrameMargins(window);
    if (m_applied && *m_applied == margins)
        return !margins.isNull();
    m_applied = margins;
    const int across = margins.left() + margins.right();
    const int down = margins.top() + margins.bottom();
    if (m_least.width() != 0)
        window->setMinimumWidth(qMax(0, m_least.width() - across));
    if (m_least.height() != 0)
        window->setMinimumHeight(qMax(0, m_least.height() - down));
    if (m_greatest.width() != 0)
        window->setMaximumWidth(qMax(1, m_greatest.width() - across));
    if (m_greatest.height() != 0)
        window->setMaximumHeight(qMax(1, m_greatest.height() - down));
    return !margins.isNull();
}

} // namespace Ctl
