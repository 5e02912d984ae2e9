#include "game/app/window/windowmanager.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <iterator>

namespace fortwar {

namespace {

constexpr char KeyboardGoesOnProperty[] = "fortwarKeyboardGoesOn";

xcb_connection_t* X11Connection() {
  const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
  std::free(reply);
  return atom;
}

xcb_window_t RootOf(xcb_connection_t* connection, xcb_window_t window) {
  xcb_query_tree_reply_t* tree = xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr);
  const xcb_window_t root = tree != nullptr ? tree->root : xcb_window_t{XCB_WINDOW_NONE};
  std::free(tree);
  return root;
}

// A request about `window` in the window-manager specification's client
// message, to the root window.
void SendToWindowManager(xcb_connection_t* connection, const QWindow& window, const char* request,
                         std::initializer_list<std::uint32_t> data) {
  const auto id = static_cast<xcb_window_t>(window.winId());
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = id;
  message.type = Atom(connection, request);
  std::copy(data.begin(), data.end(), std::begin(message.data.data32));
  xcb_send_event(connection, 0, RootOf(connection, id),
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
}

}  // namespace

void BelongTo(QWindow& window, QWindow& owner) {
  if (X11Connection() != nullptr) window.setTransientParent(&owner);
}

void RenewTransientLink(const QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  const QWindow* parent = window.transientParent();
  if (connection == nullptr || parent == nullptr || window.handle() == nullptr || parent->handle() == nullptr) {
    return;
  }
  // The same value written again still tells the window manager of a change.
  const auto parentId = static_cast<xcb_window_t>(parent->winId());
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window.winId()),
                      XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &parentId);
  xcb_flush(connection);
}

void AskForKeyboard(QWindow& window) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window.handle() == nullptr) {
    window.requestActivate();
    return;
  }
  // From an application; the window manager does not trust its time anyway.
  constexpr std::uint32_t FromApplication = 1;
  SendToWindowManager(connection, window, "_NET_ACTIVE_WINDOW", {FromApplication, XCB_CURRENT_TIME});
}

void KeyboardGoesOnAfter(QWidget& box) { box.setProperty(KeyboardGoesOnProperty, true); }

bool KeyboardGoesOnAfterIt(const QWidget& box) { return box.property(KeyboardGoesOnProperty).toBool(); }

void AskForFullScreen(const QWindow& window, bool fullScreen) {
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || window.handle() == nullptr) return;
  constexpr std::uint32_t Remove = 0, Add = 1;
  SendToWindowManager(connection, window, "_NET_WM_STATE",
                      {fullScreen ? Add : Remove, Atom(connection, "_NET_WM_STATE_FULLSCREEN")});
}

}  // namespace fortwar
