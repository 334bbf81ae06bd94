#include "app/dialogs/WindowDecoration.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QString>
#include <QWidget>
#include <QWindow>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace dornvale {
namespace {

// The decoration hints as the Motif window manager defined them, which X11 window managers
// still read.
constexpr std::uint32_t kHasFunctions = 1u << 0;
constexpr std::uint32_t kHasDecorations = 1u << 1;
constexpr std::uint32_t kFunctionMove = 1u << 2;
constexpr std::uint32_t kDecorationBorder = 1u << 1;
constexpr std::uint32_t kDecorationTitle = 1u << 3;

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
    const auto cookie =
        xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    std::free(reply);
    return atom;
}

}  // namespace

void AskForTitleOnly(QWidget& window) {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!x11 || !x11->connection()) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
    if (hints == XCB_ATOM_NONE) return;
    // flags, functions, decorations, input mode, status
    const std::uint32_t value[5] = {kHasFunctions | kHasDecorations, kFunctionMove,
                                    kDecorationBorder | kDecorationTitle, 0, 0};
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, hints, hints, 32, 5, value);
    xcb_flush(connection);
}

void SetCaption(QWidget& window, const QString& caption) {
    window.setWindowTitle(caption);
    if (!caption.isEmpty()) return;
    // Qt shows the application's name in place of an empty title; a blank one stays blank.
    window.winId();  // the native window, whose title is set below
    if (QWindow* handle = window.windowHandle()) handle->setTitle(QStringLiteral(" "));
}

}  // namespace dornvale
