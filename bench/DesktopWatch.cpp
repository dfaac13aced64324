#include "DesktopWatch.h"

#include <poll.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace benchdesktop {

namespace {

struct FreeDeleter
{
    void operator()(void *p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

} // namespace

DesktopWatch::DesktopWatch()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        xcb_disconnect(connection);
        return;
    }
    m_connection = connection;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_protocols = Atom("WM_PROTOCOLS");
    m_ping = Atom("_NET_WM_PING");
    m_pid = Atom("_NET_WM_PID");
    m_type = Atom("_NET_WM_WINDOW_TYPE");
    m_typeNormal = Atom("_NET_WM_WINDOW_TYPE_NORMAL");
    // The windows made on the root, and the answers to pings, which go to it
    // (the toolkit sends them to those that watch the root's own structure).
    SelectEvents(m_root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_STRUCTURE_NOTIFY);
    xcb_flush(m_connection);
}

DesktopWatch::~DesktopWatch()
{
    if (m_connection)
        xcb_disconnect(m_connection);
}

xcb_atom_t DesktopWatch::Atom(const char *name)
{
    const Reply<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr));
    return reply ? reply->atom : XCB_ATOM_NONE;
}

void DesktopWatch::SelectEvents(xcb_window_t window, uint32_t mask)
{
    xcb_change_window_attributes(m_connection, window, XCB_CW_EVENT_MASK, &mask);
}

bool DesktopWatch::IsMainWindow(xcb_window_t window, qint64 pid)
{
    auto property = [this, window](xcb_atom_t name, xcb_atom_t type) {
        return Reply<xcb_get_property_reply_t>(xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, 0, window, name, type, 0, 1), nullptr));
    };
    const auto owner = property(m_pid, XCB_ATOM_CARDINAL);
    if (!owner || xcb_get_property_value_length(owner.get()) != 4
        || *static_cast<const uint32_t *>(xcb_get_property_value(owner.get())) != uint32_t(pid))
        return false;
    const auto transientFor = property(XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW);
    if (transientFor && xcb_get_property_value_length(transientFor.get()) != 0)
        return false;
    const auto type = property(m_type, XCB_ATOM_ATOM);
    return !type || xcb_get_property_value_length(type.get()) == 0
           || *static_cast<const xcb_atom_t *>(xcb_get_property_value(type.get())) == m_typeNormal;
}

void DesktopWatch::Ping(xcb_window_t window)
{
    xcb_client_message_event_t ping{};
    ping.response_type = XCB_CLIENT_MESSAGE;
    ping.format = 32;
    ping.window = window;
    ping.type = m_protocols;
    ping.data.data32[0] = m_ping;
    ping.data.data32[1] = ++m_stamp;
    ping.data.data32[2] = window;
    xcb_send_event(m_connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&ping));
    xcb_flush(m_connection);
}

std::optional<double> DesktopWatch::TimeToAnsweringMainWindow(qint64 pid, const QElapsedTimer &since,
                                                              int timeoutMs)
{
    constexpr int kAnswersWanted = 2;
    xcb_window_t main = XCB_WINDOW_NONE;
    bool exposed = false;
    int answers = 0;
    // The main window is found when it is mapped, or at once when it was
    // mapped before its events were selected; its first exposure then was
    // too.
    auto mapped = [&](xcb_window_t window, bool viewableAlready) {
        if (main != XCB_WINDOW_NONE || !IsMainWindow(window, pid))
            return;
        main = window;
        if (viewableAlready) {
            exposed = true;
            Ping(main);
        }
    };
    const qint64 deadline = since.elapsed() + timeoutMs;
    while (since.elapsed() < deadline) {
        std::unique_ptr<xcb_generic_event_t, FreeDeleter> event(xcb_poll_for_event(m_connection));
        if (!event) {
            if (xcb_connection_has_error(m_connection))
                return std::nullopt;
            pollfd wait{xcb_get_file_descriptor(m_connection), POLLIN, 0};
            poll(&wait, 1, int(qMax<qint64>(1, deadline - since.elapsed())));
            continue;
        }
        switch (event->response_type & 0x7f) {
        case XCB_CREATE_NOTIFY: {
            const auto *created = reinterpret_cast<xcb_create_notify_event_t *>(event.get());
            if (created->parent != m_root || main != XCB_WINDOW_NONE)
                break;
            SelectEvents(created->window, XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_EXPOSURE);
            const Reply<xcb_get_window_attributes_reply_t> attributes(xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, created->window), nullptr));
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                mapped(created->window, true);
            break;
        }
        case XCB_MAP_NOTIFY: {
            const auto *map = reinterpret_cast<xcb_map_notify_event_t *>(event.get());
            if (map->event == map->window)
                mapped(map->window, false);
            break;
        }
        case XCB_EXPOSE: {
            const auto *expose = reinterpret_cast<xcb_expose_event_t *>(event.get());
            if (expose->window == main && !exposed) {
                exposed = true;
                Ping(main);
            }
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto *message = reinterpret_cast<xcb_client_message_event_t *>(event.get());
            if (message->window != m_root || message->type != m_protocols
                || message->data.data32[0] != m_ping || message->data.data32[1] != m_stamp || main == XCB_WINDOW_NONE)
                break;
            if (++answers == kAnswersWanted)
                return double(since.nsecsElapsed()) / 1e6;
            Ping(main);
            break;
        }
        default:
            break;
        }
        xcb_flush(m_connection);
    }
    return std::nullopt;
}

} // namespace benchdesktop
