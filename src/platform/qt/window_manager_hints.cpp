// The box's window type under openbox, written on the X server before the box maps.
#include "platform/qt/window_manager_hints.h"

#include <xcb/xcb.h>
#include <QGuiApplication>
#include <QWidget>
#include <cstdlib>
#include <string>

namespace platform {
namespace {

// Interns with only_if_exists at 0, so the server creates a name it doesn't know yet, and
// XCB_ATOM_NONE comes back only when the request fails. Each call waits for a round trip to the
// server.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::string(name).size()), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

// The bytes of `window`'s property `name` of `type`, at most a few hundred.
std::string Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type) {
  // The length is counted in 32-bit units, so 64 asks for at most 256 bytes. A missing property,
  // or one of another type than `type`, yields an empty value.
  const auto cookie = xcb_get_property(connection, 0, window, name, type, 0, 64);
  xcb_get_property_reply_t* reply = xcb_get_property_reply(connection, cookie, nullptr);
  std::string value;
  if (reply) {
    value.assign(static_cast<const char*>(xcb_get_property_value(reply)),
                 static_cast<std::size_t>(xcb_get_property_value_length(reply)));
  }
  std::free(reply);
  return value;
}

// The running window manager's name as it gives it (EWMH), empty when it gives none.
std::string WindowManagerName(xcb_connection_t* connection, xcb_window_t window) {
  // The geometry reply names the root of the window's own screen, so no screen number is needed.
  const auto geometry = xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr);
  if (!geometry) return {};
  const xcb_window_t root = geometry->root;
  std::free(geometry);
  const std::string check = Property(connection, root, Atom(connection, "_NET_SUPPORTING_WM_CHECK"), XCB_ATOM_WINDOW);
  // Without a whole window id no manager has announced itself; the empty name then matches nothing
  // in the caller.
  if (check.size() < sizeof(xcb_window_t)) return {};
  xcb_window_t manager = 0;
  // Copied bytewise, since the string's buffer need not be aligned for a window id.
  check.copy(reinterpret_cast<char*>(&manager), sizeof manager);
  return Property(connection, manager, Atom(connection, "_NET_WM_NAME"), Atom(connection, "UTF8_STRING"));
}

}  // namespace

void OfferCloseButtonOnly(QWidget* box) {
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !box->isWindow()) return;
  // winId() creates the native window if there is none yet, so the property has something to be
  // set on.
  const auto window = static_cast<xcb_window_t>(box->winId());
  if (WindowManagerName(connection, window) != "Openbox") return;
  const xcb_atom_t types[] = {Atom(connection, "_NET_WM_WINDOW_TYPE_TOOLBAR"),
                              Atom(connection, "_NET_WM_WINDOW_TYPE_DIALOG")};
  // Replaces the whole list of types already on the window: two items of 32 bits, in order of
  // preference.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, Atom(connection, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM,
                      32, 2, types);
  // xcb buffers requests, and this one has no reply to wait for, so it is sent out here.
  xcb_flush(connection);
}

}  // namespace platform
