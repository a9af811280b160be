// The real program on a compositor made here, which gives its window the
// sizes and states a desktop may: maximised (as weston, which ends the
// connection of a surface that then does not fill the place exactly),
// maximised on a screen smaller than the window, fullscreen, tiled, and a
// shell that maximises again whatever the window asks. After each the
// program still runs, has had no protocol error, and the picture it commits
// holds the form as designed where the window puts it.

#include <QImage>
#include <QProcess>
#include <QTest>

#include <wayland-server.h>

#include "expected_values.h"
#include "xdg-shell-server-protocol.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace expected = antropo::expected;

namespace {

// The expected sizes are in twips and the pictures in pixels, hence the division. The title strip
// is drawn inside the surface above the client area, so it adds to the height and not to the
// width.
constexpr int kWidth = expected::kClientWidth / expected::kTwipsPerPixel;
constexpr int kHeight = expected::kClientHeight / expected::kTwipsPerPixel + expected::kTitleStripHeight;

// One configure as it was sent: its serial, the size offered and the states. A serial of 0 stands
// for "nothing acked yet", which works because the display's first serial is 1.
struct Configured {
    std::uint32_t serial = 0;
    QSize size;
    std::vector<std::uint32_t> states;
    bool has(std::uint32_t state) const { return std::find(states.begin(), states.end(), state) != states.end(); }
};

// One window: its surface's committed picture and what the xdg roles said.
struct Window {
    // These point at the newest object the program created of each kind, so the record describes a
    // single window.
    wl_resource* surface = nullptr;
    wl_resource* xdgSurface = nullptr;
    wl_resource* toplevel = nullptr;
    // Filled by attach, used up and cleared by the next commit; null means the commit brings no
    // new picture.
    wl_resource* pendingBuffer = nullptr;
    // The program's geometry request lands in the pending one and counts only from the next
    // commit. It is not cleared there, so it holds for later commits until the program sets
    // another.
    QRect pendingGeometry, geometry;
    // Every configure is kept, since the program may ack by serial one that is no longer the last.
    std::vector<Configured> sent;
    Configured acked;
    QImage picture;        // the last committed buffer
    int commits = 0;       // with a buffer, after the acked configure
    int unmaximiseRequests = 0;
    // Called from inside the request handler, so a test can answer at once with a new configure.
    // Left empty, the request is only counted.
    std::function<void()> onUnmaximise;
};

// The server side of the connection, run on the test's own thread. It handles requests only while
// runUntil() is dispatching, so between those calls the state in `window` stands still and can be
// read without a lock; equally, a program waiting for an answer gets none until the compositor is
// run again.
class Compositor {
public:
    // The socket is made in XDG_RUNTIME_DIR, which must be set before. The versions offered bound
    // what a client may ask: surface version 4 stops short of the offset request, and shell
    // version 2 is the first with the tiled states while stopping short of the later positioner
    // requests. Raising either means filling the null entries in the tables below.
    explicit Compositor(const char* socket) : display_(wl_display_create()) {
        wl_display_add_socket(display_, socket);
        wl_display_init_shm(display_);
        wl_global_create(display_, &wl_compositor_interface, 4, this, bindCompositor);
        wl_global_create(display_, &xdg_wm_base_interface, 2, this, bindShell);
    }
    ~Compositor() {
        // Destroying the display does not destroy its clients, so they go first, while the display
        // they belong to still exists.
        wl_display_destroy_clients(display_);
        wl_display_destroy(display_);
    }
    Compositor(const Compositor&) = delete;
    Compositor& operator=(const Compositor&) = delete;

    // Runs the compositor until the condition holds or the time is up.
    bool runUntil(const std::function<bool()>& done, int milliseconds) {
        // The condition is tested before any dispatch, so one that already holds returns at once.
        // Each dispatch waits at most 20 ms for a request, which bounds how late the condition or
        // the deadline is noticed. The flush sends out what the handlers have queued; without it
        // the program would wait for its answers.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            wl_event_loop_dispatch(wl_display_get_event_loop(display_), 20);
            wl_display_flush_clients(display_);
        }
        return true;
    }
    // A condition that stays false turns the wait into a plain stretch of time in which the
    // program is served.
    void run(int milliseconds) { runUntil([] { return false; }, milliseconds); }

    Window window;
    // Once set it stays, and committed() judges nothing further, so the first error is the one a
    // test reports.
    QString error;  // the protocol error the compositor raised, if any

    // Sends one complete configure and records it. The toplevel event with size and states comes
    // first, since the xdg_surface event closes the group and carries the serial the program acks.
    // Both roles must exist already. A size of 0 x 0 leaves the choice to the window.
    void configure(QSize size, std::vector<std::uint32_t> states) {
        wl_array array;
        wl_array_init(&array);
        // wl_array_add() grows the array by one element and returns its address, which the value
        // is then written through.
        for (std::uint32_t s : states) *static_cast<std::uint32_t*>(wl_array_add(&array, sizeof s)) = s;
        xdg_toplevel_send_configure(window.toplevel, size.width(), size.height(), &array);
        wl_array_release(&array);
        const std::uint32_t serial = wl_display_next_serial(display_);
        xdg_surface_send_configure(window.xdgSurface, serial);
        // Recorded after the loop above has read the states, as they are moved away here. The ack
        // cannot overtake the record: it is read only in a later dispatch.
        window.sent.push_back({serial, size, std::move(states)});
        wl_display_flush_clients(display_);
    }
    // Until the window has drawn after acking the last configure.
    bool drawnAfterLastConfigure(int milliseconds = 5000) {
        // Only pictures committed from here on count, so one drawn before the call cannot satisfy
        // the wait. At least one configure must have been sent.
        const std::uint32_t serial = window.sent.back().serial;
        window.commits = 0;
        // A protocol error ends the wait as well, with true, because the program will not draw any
        // more. Callers therefore look at `error` next; false means that the time ran out.
        return runUntil([&] { return !error.isEmpty() || (window.acked.serial == serial && window.commits > 0); },
                        milliseconds);
    }

private:
    // Valid for resources that were given the compositor as user data: the two globals, surfaces,
    // xdg surfaces and toplevels. Regions and positioners carry null, so their handlers must not
    // use it.
    static Compositor* of(wl_resource* r) { return static_cast<Compositor*>(wl_resource_get_user_data(r)); }

    static void bindCompositor(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        // The entries are matched by position to the protocol's requests, here create_surface and
        // create_region, so their order must not change.
        static const struct wl_compositor_interface calls{
            [](wl_client* c, wl_resource* r, std::uint32_t id) {
                wl_resource* s = wl_resource_create(c, &wl_surface_interface, wl_resource_get_version(r), id);
                wl_resource_set_implementation(s, &surfaceCalls, of(r), nullptr);
                of(r)->window.surface = s;
            },
            [](wl_client* c, wl_resource* r, std::uint32_t id) {
                // Regions are accepted because the program may create them, but their shape plays
                // no part in the picture: only destroying one has an effect.
                static const struct wl_region_interface regionCalls{
                    [](wl_client*, wl_resource* region) { wl_resource_destroy(region); },
                    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
                    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {}};
                wl_resource* region = wl_resource_create(c, &wl_region_interface, wl_resource_get_version(r), id);
                wl_resource_set_implementation(region, &regionCalls, nullptr, nullptr);
            }};
        wl_resource* r = wl_resource_create(client, &wl_compositor_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(r, &calls, data, nullptr);
    }

    // Declared here and defined after the class, since the functions around them need their
    // addresses. As members, their lambdas may reach of(), committed() and shell_.
    static const struct wl_surface_interface surfaceCalls;
    static const struct xdg_surface_interface xdgSurfaceCalls;
    static const struct xdg_toplevel_interface toplevelCalls;

    static void bindShell(wl_client* client, void* data, std::uint32_t version, std::uint32_t id) {
        // In protocol order: destroy, create_positioner, get_xdg_surface, pong. The last does
        // nothing, as this compositor sends no ping.
        static const struct xdg_wm_base_interface calls{
            [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
            [](wl_client* c, wl_resource* r, std::uint32_t id) {
                // Positioners belong to popups, which are not modelled, so what is set on them is
                // dropped. The three null entries are requests from version 3 on; the shell is
                // offered at version 2, so a client cannot send them.
                static const struct xdg_positioner_interface positionerCalls{
                    [](wl_client*, wl_resource* p) { wl_resource_destroy(p); },
                    [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
                    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
                    [](wl_client*, wl_resource*, std::uint32_t) {},
                    [](wl_client*, wl_resource*, std::uint32_t) {},
                    [](wl_client*, wl_resource*, std::uint32_t) {},
                    [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
                    nullptr, nullptr, nullptr};
                wl_resource* p = wl_resource_create(c, &xdg_positioner_interface, wl_resource_get_version(r), id);
                wl_resource_set_implementation(p, &positionerCalls, nullptr, nullptr);
            },
            [](wl_client* c, wl_resource* r, std::uint32_t id, wl_resource*) {
                wl_resource* s = wl_resource_create(c, &xdg_surface_interface, wl_resource_get_version(r), id);
                wl_resource_set_implementation(s, &xdgSurfaceCalls, of(r), nullptr);
                of(r)->window.xdgSurface = s;
                // Kept because the error for a wrongly sized surface is defined on the shell
                // object and has to be posted there, not on the surface.
                of(r)->shell_ = r;
            },
            [](wl_client*, wl_resource*, std::uint32_t) {}};
        wl_resource* r = wl_resource_create(client, &xdg_wm_base_interface, static_cast<int>(version), id);
        wl_resource_set_implementation(r, &calls, data, nullptr);
    }

    // A committed surface, judged as weston judges it: a maximised surface
    // fills its place exactly, a fullscreen one is no larger than its place.
    void committed() {
        Window& w = window;
        // A commit without a new buffer, such as one that only changes geometry, keeps the last
        // picture and does not count as drawing, but is still judged below.
        if (w.pendingBuffer) {
            if (wl_shm_buffer* shm = wl_shm_buffer_get(w.pendingBuffer)) {
                // The begin and end calls guard the read against a program that shrinks its shared
                // memory meanwhile. `view` only wraps that memory, and the conversion makes the
                // copy that outlives it, so it has to happen between the two. RGB32 also sets
                // alpha to opaque, leaving only colour to compare later.
                wl_shm_buffer_begin_access(shm);
                const QImage view(static_cast<const uchar*>(wl_shm_buffer_get_data(shm)), wl_shm_buffer_get_width(shm),
                                  wl_shm_buffer_get_height(shm), wl_shm_buffer_get_stride(shm), QImage::Format_ARGB32);
                w.picture = view.convertToFormat(QImage::Format_RGB32);
                wl_shm_buffer_end_access(shm);
            }
            // From here the program may draw into the buffer again, so nothing below may read it.
            wl_buffer_send_release(w.pendingBuffer);
            w.pendingBuffer = nullptr;
            ++w.commits;
        }
        // A program that has set no geometry is taken to mean its whole picture.
        w.geometry = w.pendingGeometry.isValid() ? w.pendingGeometry : QRect(QPoint(), w.picture.size());
        // Nothing to judge before there is a toplevel and an acked configure. The first commits of
        // a window come before both.
        if (!w.toplevel || w.acked.serial == 0 || !error.isEmpty()) return;
        // Measured against the configure the program has acked, not the last one sent, so a
        // picture still on its way when a new size goes out is not held against it. With a place
        // of 1024 x 736, a maximised geometry of 1000 x 736 is an error; the same size fullscreen
        // would pass.
        const QSize size = w.geometry.size();
        const QSize place = w.acked.size;
        QString wrong;
        if (w.acked.has(XDG_TOPLEVEL_STATE_MAXIMIZED) && size != place) wrong = QStringLiteral("maximized");
        if (w.acked.has(XDG_TOPLEVEL_STATE_FULLSCREEN) && (size.width() > place.width() || size.height() > place.height()))
            wrong = QStringLiteral("fullscreen");
        if (wrong.isEmpty()) return;
        error = QStringLiteral("xdg_surface geometry (%1 x %2) does not match the configured %3 state (%4 x %5)")
                    .arg(size.width()).arg(size.height()).arg(wrong).arg(place.width()).arg(place.height());
        // Posting an error ends the program's connection, as a real compositor would. The text
        // stays in `error` for the test to print.
        wl_resource_post_error(shell_, XDG_WM_BASE_ERROR_INVALID_SURFACE_STATE, "%s", qPrintable(error));
    }

    wl_display* display_;
    wl_resource* shell_ = nullptr;
};

// Entries stand in protocol order. Attach only remembers the buffer and commit does the work, so a
// buffer that is attached but not committed changes nothing. Damage is ignored because each commit
// with a buffer copies the whole picture. The null at the end is the offset request of version 5,
// above the version offered.
const struct wl_surface_interface Compositor::surfaceCalls{
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
    [](wl_client*, wl_resource* r, wl_resource* buffer, std::int32_t, std::int32_t) { of(r)->window.pendingBuffer = buffer; },
    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    [](wl_client* c, wl_resource*, std::uint32_t id) {
        // Drawn at once: the next frame may come.
        wl_resource* callback = wl_resource_create(c, &wl_callback_interface, 1, id);
        // A callback fires once, so its resource goes right after the event.
        wl_callback_send_done(callback, 0);
        wl_resource_destroy(callback);
    },
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource* r) { of(r)->committed(); },
    [](wl_client*, wl_resource*, std::int32_t) {},
    [](wl_client*, wl_resource*, std::int32_t) {},
    [](wl_client*, wl_resource*, std::int32_t, std::int32_t, std::int32_t, std::int32_t) {},
    nullptr};

// In protocol order: destroy, get_toplevel, get_popup, set_window_geometry, ack_configure. Popups
// are ignored.
const struct xdg_surface_interface Compositor::xdgSurfaceCalls{
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
    [](wl_client* c, wl_resource* r, std::uint32_t id) {
        wl_resource* t = wl_resource_create(c, &xdg_toplevel_interface, wl_resource_get_version(r), id);
        wl_resource_set_implementation(t, &toplevelCalls, of(r), nullptr);
        // Stored before configure() is called, which sends its event to this very resource.
        of(r)->window.toplevel = t;
        // Its first configure: the size is the window's to choose.
        of(r)->configure({0, 0}, {});
    },
    [](wl_client*, wl_resource*, std::uint32_t, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource* r, std::int32_t x, std::int32_t y, std::int32_t w, std::int32_t h) {
        of(r)->window.pendingGeometry = QRect(x, y, w, h);
    },
    [](wl_client*, wl_resource* r, std::uint32_t serial) {
        // Looks the serial up among all configures sent; one that was not sent leaves the acked
        // state as it was.
        for (const Configured& c : of(r)->window.sent)
            if (c.serial == serial) of(r)->window.acked = c;
    }};

// In protocol order. Apart from destroy, only unset_maximized has an effect. Titles, size limits,
// moves and the rest are accepted and dropped, so no size limit of the window holds back what a
// test configures.
const struct xdg_toplevel_interface Compositor::toplevelCalls{
    [](wl_client*, wl_resource* r) { wl_resource_destroy(r); },
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource*, const char*) {},
    [](wl_client*, wl_resource*, const char*) {},
    [](wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::int32_t, std::int32_t) {},
    [](wl_client*, wl_resource*, wl_resource*, std::uint32_t) {},
    [](wl_client*, wl_resource*, wl_resource*, std::uint32_t, std::uint32_t) {},
    [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
    [](wl_client*, wl_resource*, std::int32_t, std::int32_t) {},
    [](wl_client*, wl_resource*) {},
    [](wl_client*, wl_resource* r) {
        Window& w = of(r)->window;
        // The request changes no state by itself: whether the window gets its own size back is for
        // the test to say, by a configure or through the hook.
        ++w.unmaximiseRequests;
        if (w.onUnmaximise) w.onUnmaximise();
    },
    [](wl_client*, wl_resource*, wl_resource*) {},
    [](wl_client*, wl_resource*) {},
    [](wl_client*, wl_resource*) {}};

// Whether the picture holds the form as designed with its top left at `at`,
// the strip across the top; only as much of the form as the picture holds
// where it is smaller.
QString formDifference(const QImage& designed, const QImage& picture, QPoint at) {
    const int strip = expected::kTitleStripHeight;
    // The part of the form to compare, in the designed picture's coordinates. It begins below the
    // strip, which is left out because it stretches with the surface. In a 400 x 300 picture with
    // `at` 0,0 it is at most 400 wide and 300 less the strip high.
    const QRect form(0, strip, std::min(kWidth, picture.width() - at.x()), std::min(kHeight, picture.height() - at.y()) - strip);
    if (form.width() <= 0 || form.height() <= 0) return QStringLiteral("no room for the form");
    const QImage want = designed.copy(form);
    // The same rectangle, moved to where the window puts the form.
    const QImage got = picture.copy(form.translated(at));
    // Counting every differing pixel tells a shifted form from a stray one in the message. An
    // empty result means no difference.
    int differ = 0;
    for (int y = 0; y < want.height(); ++y)
        for (int x = 0; x < want.width(); ++x) differ += want.pixel(x, y) != got.pixel(x, y);
    if (differ == 0) return {};
    return QStringLiteral("%1 pixels of the form differ").arg(differ);
}

}  // namespace

// Each row of each test gets its own compositor and its own run of the program, from init() to
// cleanup(), so no state carries over from one desktop to the next.
class CompositorStatesTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void states_data();
    void states();
    void shellThatInsists();

private:
    QString runtime_;
    Compositor* compositor_ = nullptr;
    QProcess program_;
    QImage designed_;
};

void CompositorStatesTest::init() {
    // Static, so the directory is made once and serves all rows until the test process ends.
    static QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    // Must come before the compositor, which puts its socket there, and before the environment is
    // read below, from which the program learns the same directory.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    compositor_ = new Compositor("antropo-states");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("WAYLAND_DISPLAY"), QStringLiteral("antropo-states"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("wayland"));
    // With no X display named and the platform fixed to wayland, the program can only reach the
    // compositor made here.
    env.remove(QStringLiteral("DISPLAY"));
    program_.setProcessEnvironment(env);
    program_.setProcessChannelMode(QProcess::ForwardedChannels);
    program_.start(QStringLiteral(ANTROPO_PROGRAM), {});
    QVERIFY(program_.waitForStarted());
    Window& w = compositor_->window;
    // The program needs the compositor running to get its window up, so the wait has to go through
    // runUntil() and not through a plain sleep.
    QVERIFY2(compositor_->runUntil([&] { return !w.picture.isNull(); }, 20000), "the window never drew");
    // Drawn again once the window has settled (the focus, the caret).
    compositor_->run(1500);
    // The picture taken as the design must be one at the window's own size; every later comparison
    // is made against it.
    QCOMPARE(w.geometry.size(), QSize(kWidth, kHeight));
    designed_ = w.picture.copy(w.geometry);
}

void CompositorStatesTest::cleanup() {
    // The program goes first, so it does not outlive its compositor. Waiting for its end also lets
    // the same QProcess be started again for the next row.
    program_.kill();
    program_.waitForFinished();
    delete compositor_;
    compositor_ = nullptr;
}

void CompositorStatesTest::states_data() {
    QTest::addColumn<QSize>("place");
    QTest::addColumn<std::vector<std::uint32_t>>("states");
    QTest::addColumn<QSize>("surface");  // empty: no larger than the place
    QTest::addColumn<bool>("turnedBack");

    const QSize screen(1024, 736);
    // The maximised rows name the exact surface size and expect the window to ask back out of the
    // state. The other two leave the size empty and end after the first comparison.
    QTest::newRow("maximised, as weston's key does") << screen << std::vector<std::uint32_t>{XDG_TOPLEVEL_STATE_MAXIMIZED}
                                                     << screen << true;
    QTest::newRow("maximised on a screen smaller than the window")
        << QSize(400, 300) << std::vector<std::uint32_t>{XDG_TOPLEVEL_STATE_MAXIMIZED} << QSize(400, 300) << true;
    QTest::newRow("fullscreen") << QSize(1280, 1024) << std::vector<std::uint32_t>{XDG_TOPLEVEL_STATE_FULLSCREEN}
                                << QSize() << false;
    QTest::newRow("tiled to the left half")
        << QSize(640, 736)
        << std::vector<std::uint32_t>{XDG_TOPLEVEL_STATE_TILED_LEFT, XDG_TOPLEVEL_STATE_TILED_TOP,
                                      XDG_TOPLEVEL_STATE_TILED_BOTTOM}
        << QSize() << false;
}

void CompositorStatesTest::states() {
    QFETCH(QSize, place);
    QFETCH(std::vector<std::uint32_t>, states);
    QFETCH(QSize, surface);
    QFETCH(bool, turnedBack);
    Window& w = compositor_->window;
    compositor_->configure(place, states);
    QVERIFY2(compositor_->drawnAfterLastConfigure(), "the window did not draw in its new state");
    // Checked straight after the wait, which also succeeds when an error cut it short.
    QVERIFY2(compositor_->error.isEmpty(), qPrintable(compositor_->error));
    QCOMPARE(program_.state(), QProcess::Running);
    const QSize size = w.geometry.size();
    // A default QSize is invalid, which selects the looser check for fullscreen and tiled.
    if (surface.isValid()) QCOMPARE(size, surface);
    else QVERIFY(size.width() <= place.width() && size.height() <= place.height());
    // The strip spans the surface; the form keeps its size in the middle of
    // the rest, or its corner where there is no room.
    const QPoint at(std::max(0, (size.width() - kWidth) / 2), std::max(0, (size.height() - kHeight) / 2));
    // Cropped to the geometry first, so `at` counts from the window's corner and anything the
    // program draws outside it is left out.
    const QString differ = formDifference(designed_, w.picture.copy(w.geometry), at);
    QVERIFY2(differ.isEmpty(), qPrintable(differ));

    if (!turnedBack) return;
    // The window asks not to stay maximised; the compositor agrees.
    QVERIFY2(compositor_->runUntil([&] { return w.unmaximiseRequests > 0; }, 5000), "the maximise was not turned back");
    // No size and no states: the window is free to choose again and must come back to its designed
    // size. The request counter adds up from the start, so a request that came during the earlier
    // wait has been seen too.
    compositor_->configure({0, 0}, {});
    QVERIFY(compositor_->drawnAfterLastConfigure());
    QVERIFY2(compositor_->error.isEmpty(), qPrintable(compositor_->error));
    QCOMPARE(w.geometry.size(), QSize(kWidth, kHeight));
    const QString back = formDifference(designed_, w.picture.copy(w.geometry), {0, 0});
    QVERIFY2(back.isEmpty(), qPrintable(back));
}

// A shell that maximises every window again whatever it asks: the window
// asks a few times, then stays, drawn as designed in the middle, and runs on.
void CompositorStatesTest::shellThatInsists() {
    Window& w = compositor_->window;
    const QSize screen(1024, 736);
    // Set before the first maximise, so that even the first request is answered. It refers to the
    // local `screen`, so the compositor must not be run again once this function has returned;
    // cleanup() only takes it down.
    w.onUnmaximise = [&] { compositor_->configure(screen, {XDG_TOPLEVEL_STATE_MAXIMIZED}); };
    compositor_->configure(screen, {XDG_TOPLEVEL_STATE_MAXIMIZED});
    // A fixed time, as no event marks the end of the exchange. A window that kept asking would get
    // a new configure each time and go far past the four requests allowed below.
    compositor_->run(3000);
    QVERIFY2(compositor_->error.isEmpty(), qPrintable(compositor_->error));
    QCOMPARE(program_.state(), QProcess::Running);
    QVERIFY2(w.unmaximiseRequests <= 4, qPrintable(QStringLiteral("%1 requests to unmaximise").arg(w.unmaximiseRequests)));
    QCOMPARE(w.geometry.size(), screen);
    const QString differ =
        formDifference(designed_, w.picture.copy(w.geometry), {(screen.width() - kWidth) / 2, (screen.height() - kHeight) / 2});
    QVERIFY2(differ.isEmpty(), qPrintable(differ));
}

// The test process shows no window itself, so it needs only a core application, for QProcess, and
// no display of its own.
QTEST_GUILESS_MAIN(CompositorStatesTest)
#include "compositor_states_test.moc"
