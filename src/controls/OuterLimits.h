#pragma once

#include "controls/FrameWatcher.h"

#include <QMargins>
#include <QSize>

#include <optional>

namespace Ctl {

// Holds a window to least and greatest sizes of its whole outer area, frame
// and title bar included. The toolkit limits the inner area, so the frame's
// margins come off the limits once the window manager has framed the window,
// and again whenever the frame changes; until then the inner area is held to
// the outer limits. A limit of 0 leaves that dimension as the window itself
// limits it.
class OuterLimits : public FrameWatcher
{
public:
    OuterLimits(QWidget *window, const QSize &least, const QSize &greatest);

    // The limits that hold `window`, if any.
    static OuterLimits *Of(const QWidget *window);

    // Brings the inner limits in line with the frame known now, so that a
    // window placed by its outer size is not held to the limits of the frame
    // it had before. Answers whether the window is framed.
    bool FrameMayHaveChanged() override;

private:
    static constexpr QLatin1String kName{"OuterLimits"};
    const QSize m_least;
    const QSize m_greatest;
    // The frame the limits were last set for.
    std::optional<QMargins> m_applied;
};

} // namespace Ctl
