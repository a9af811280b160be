#include "window_frame.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <private/qhighdpiscaling_p.h>

#include <wayland-client.h>

#include <algorithm>
#include <cstdint>

#include "compositor_decoration.h"
#include "title_strip.h"

namespace antropo {
namespace {

// A compositor that maximises the window again and again, however often it
// is turned back, insists (a phone's shell maximises every window): after a
// few refusals within a second it is left maximised rather than asked on.
constexpr qint64 kRefusalBurstMilliseconds = 1000;
constexpr int kRefusalsInBurst = 3;

// The xdg_toplevel requests that say the one size. Qt sends them only from
// the window's own size limits, and a window with limits is one Qt holds to
// them even against a compositor's maximise, which weston then ends the
// connection for: the window has none, and says its size itself. The
// opcodes are the stable protocol's.
constexpr std::uint32_t kSetMaxSize = 7;
constexpr std::uint32_t kSetMinSize = 8;

void askForOneSize(wl_proxy* toplevel, QSize size) {
    const std::uint32_t version = wl_proxy_get_version(toplevel);
    wl_proxy_marshal_flags(toplevel, kSetMaxSize, nullptr, version, 0, size.width(), size.height());
    wl_proxy_marshal_flags(toplevel, kSetMinSize, nullptr, version, 0, size.width(), size.height());
}

}  // namespace

WindowFrame::WindowFrame(QWidget* window, QSize clientSize)
    : QObject(window), window_(window),
      wayland_(QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
    // Where Qt would draw the title bar, the window draws its own instead, and
    // its one size is then all of its surface.
    if (windowDrawsTitleBar()) clientTop_ = TitleStrip::kHeight;
    designed_ = clientSize + QSize(0, clientTop_);
    if (wayland_) window->resize(designed_);
    else window->setFixedSize(designed_);
    if (clientTop_) strip_ = new TitleStrip(window);
    window->installEventFilter(this);
}

void WindowFrame::windowShown() {
    if (!wayland_) return;
    QWindow* handle = window_->windowHandle();
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    if (!handle || !native) return;
    auto* toplevel = static_cast<wl_proxy*>(native->nativeResourceForWindow("xdg_toplevel", handle));
    // Qt's own title bar, where it draws one, is part of the size.
    if (toplevel) askForOneSize(toplevel, QHighDpi::toNativePixels(window_->frameGeometry().size(), handle));
}

bool WindowFrame::eventFilter(QObject* watched, QEvent* event) {
    if (watched == window_) {
        if (event->type() == QEvent::WindowStateChange) stateChanged();
        if (event->type() == QEvent::Resize) resized();
    }
    return QObject::eventFilter(watched, event);
}

// The window has one size; a maximise from the compositor's keys or menus is
// turned back once it has been taken.
void WindowFrame::stateChanged() {
    if (!(window_->windowState() & Qt::WindowMaximized)) return;
    QMetaObject::invokeMethod(this, &WindowFrame::refuseMaximised, Qt::QueuedConnection);
}

void WindowFrame::refuseMaximised() {
    if (!(window_->windowState() & Qt::WindowMaximized)) return;
    if (!refusalBurst_.isValid() || refusalBurst_.elapsed() > kRefusalBurstMilliseconds) {
        refusalBurst_.start();
        refusals_ = 0;
    }
    if (refusals_ == kRefusalsInBurst) return;
    ++refusals_;
    window_->setWindowState(window_->windowState() & ~Qt::WindowMaximized);
}

// In a surface larger than the form (maximised, fullscreen, tiled) the strip
// spans it and the form keeps its size in the middle of the rest; in a
// smaller one the form keeps its corner.
void WindowFrame::resized() {
    if (strip_) strip_->resize(window_->width(), TitleStrip::kHeight);
    const QSize room = window_->size() - designed_;
    const QPoint offset(std::max(0, room.width() / 2), std::max(0, room.height() / 2));
    const QPoint by = offset - formOffset_;
    if (by.isNull()) return;
    formOffset_ = offset;
    for (QObject* child : window_->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (widget && widget != strip_ && !widget->isWindow()) widget->move(widget->pos() + by);
    }
}

}  // namespace antropo
