#pragma once

// Watches a program start on the X display from outside, through the X
// server, as a desktop user sees it: until the program's main window (a
// top-level window of the normal type, owned by no other window, of the
// process) is mapped, exposed and answers.

#include <xcb/xcb.h>

#include <QElapsedTimer>

#include <optional>

namespace benchdesktop {

class DesktopWatch
{
public:
    // Connects to the display named by DISPLAY; check connected().
    DesktopWatch();
    ~DesktopWatch();
    DesktopWatch(const DesktopWatch &) = delete;
    DesktopWatch &operator=(const DesktopWatch &) = delete;

    bool connected() const { return m_connection != nullptr; }

    // Milliseconds of `since` at which the main window of the process `pid`
    // has been mapped and exposed and has then answered the window manager's
    // ping twice; none when that did not happen within `timeoutMs`.
    //
    // The window is painted and its event loop idle by then: the program
    // answers a ping as it reads it, and the first answer shows that it has
    // read the Expose before it; it delivers the events it has read, and so
    // paints, before it reads the next ones, and so before it answers the
    // second ping. A program still busy with its start answers only when the
    // work is done.
    std::optional<double> TimeToAnsweringMainWindow(qint64 pid, const QElapsedTimer &since,
                                                    int timeoutMs);

private:
    xcb_atom_t Atom(const char *name);
    // Whether the window is the main window of the process.
    bool IsMainWindow(xcb_window_t window, qint64 pid);
    void SelectEvents(xcb_window_t window, uint32_t mask);
    // Sends the window a ping with a new stamp.
    void Ping(xcb_window_t window);

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_protocols = 0;
    xcb_atom_t m_ping = 0;
    xcb_atom_t m_pid = 0;
    xcb_atom_t m_type = 0;
    xcb_atom_t m_typeNormal = 0;
    // The last ping's stamp: a new one for each, so that a late answer to
    // an earlier ping never counts.
    uint32_t m_stamp = 0;
};

} // namespace benchdesktop
