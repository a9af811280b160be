// Who draws the window's title bar on Wayland, asked of a compositor made
// here: one that offers server-side decorations, as KWin and sway do, and one
// that does not, as weston and mutter. Qt is told to draw none only where the
// compositor will not either, and is left as it is everywhere else.

#include <QTemporaryDir>
#include <QTest>

#include <wayland-server.h>

#include <atomic>
#include <thread>

#include "compositor_decoration.h"

using namespace antropo;

namespace {

// Only its name reaches the client: it lists the globals and binds none.
const wl_interface kDecorationManager{"zxdg_decoration_manager_v1", 1, 0, nullptr, 0, nullptr};
const wl_interface kCompositor{"wl_compositor", 4, 0, nullptr, 0, nullptr};

void bound(wl_client*, void*, std::uint32_t, std::uint32_t) {}

class Compositor {
public:
    Compositor(const char* socket, bool decorates) : display_(wl_display_create()) {
        wl_display_add_socket(display_, socket);
        wl_global_create(display_, &kCompositor, 4, nullptr, bound);
        if (decorates) wl_global_create(display_, &kDecorationManager, 1, nullptr, bound);
        thread_ = std::thread([this] {
            while (!stop_) {
                wl_event_loop_dispatch(wl_display_get_event_loop(display_), 50);
                wl_display_flush_clients(display_);
            }
        });
    }
    ~Compositor() {
        stop_ = true;
        thread_.join();
        // The program's connection may still be here, its hang-up not yet read.
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

private:
    wl_display* display_;
    std::atomic<bool> stop_ = false;
    std::thread thread_;
};

void setOrUnset(const char* name, const QByteArray& value) {
    if (value.isNull()) qunsetenv(name);
    else qputenv(name, value);
}

}  // namespace

class TitleBarChoiceTest : public QObject {
    Q_OBJECT

private slots:
    void choice_data();
    void choice();
};

void TitleBarChoiceTest::choice_data() {
    QTest::addColumn<QByteArray>("platform");       // QT_QPA_PLATFORM; null: unset
    QTest::addColumn<QByteArray>("waylandDisplay");  // null: unset
    QTest::addColumn<QByteArray>("waylandSocket");
    QTest::addColumn<bool>("decorates");
    QTest::addColumn<bool>("qtDrawsNone");

    const QByteArray none;
    const QByteArray here("antropo-choice");
    QTest::newRow("no decorations offered") << QByteArray("wayland") << here << none << false << true;
    QTest::newRow("no decorations offered, platform left to Qt") << none << here << none << false << true;
    QTest::newRow("the compositor decorates") << QByteArray("wayland") << here << none << true << false;
    QTest::newRow("X11 asked for") << QByteArray("xcb") << here << none << false << false;
    QTest::newRow("no compositor named") << QByteArray("wayland") << none << none << false << false;
    QTest::newRow("no compositor at the socket") << QByteArray("wayland") << QByteArray("antropo-nobody") << none << false
                                                 << false;
    // A socket handed down serves one connection; it is Qt's.
    QTest::newRow("socket handed down") << QByteArray("wayland") << here << QByteArray("9") << false << false;
}

void TitleBarChoiceTest::choice() {
    QFETCH(QByteArray, platform);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, waylandSocket);
    QFETCH(bool, decorates);
    QFETCH(bool, qtDrawsNone);

    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const Compositor compositor("antropo-choice", decorates);
    setOrUnset("QT_QPA_PLATFORM", platform);
    setOrUnset("WAYLAND_DISPLAY", waylandDisplay);
    setOrUnset("WAYLAND_SOCKET", waylandSocket);
    qunsetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION");

    leaveTitleBarToWindow();
    QCOMPARE(qgetenv("QT_WAYLAND_DISABLE_WINDOWDECORATION"), qtDrawsNone ? QByteArray("1") : QByteArray());
}

QTEST_APPLESS_MAIN(TitleBarChoiceTest)
#include "title_bar_choice_test.moc"
