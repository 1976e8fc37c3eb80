// Start-up of the program to its main menu on screen, against an empty Qt window.
// Run without arguments: starts itself repeatedly in each role and prints the
// median time from process start to a window's pixels on the screen, and the
// resident memory. The program's time leaves out the student's look at the
// logo: it is the wait to the logo plus the wait from "Click to Continue" to
// the main menu. A stock window with a menu bar is timed beside them: it pays
// what any window that shows text pays (the font system's first use, the
// desktop bus), so the ratio against it tells the program's own share apart
// from that.
#include "platform/FontConfiguration.h"
#include "platform/Wait.h"
#include "shell/MainMenu.h"

#include <QApplication>
#include <QBackingStore>
#include <QElapsedTimer>
#include <QImage>
#include <QMainWindow>
#include <QMenuBar>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>
#include <xcb/xcb.h>

namespace {

long residentKb() {
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

enum class Role { Program, Empty, MenuBar };

// How long the student looks at the logo, from its pixels on the screen, before
// clicking "Click to Continue". The look as it passed (a timer fires late on a
// busy machine) is taken off the program's time: what counts is the wait to
// the logo and from the click to the main menu.
constexpr int kThinkMs = 400;

double msSince(const QElapsedTimer& t) { return t.nsecsElapsed() / 1e6; }

// Watches for Qt's first paint of a top-level window of the given name (any
// when empty; a painting off screen does not count) and hands the window on
// in the next pass, once the painting has been sent to the display.
class FirstPaint : public QObject {
public:
    FirstPaint(QString name, std::function<void(QWidget*)> then) : name_(std::move(name)), then_(std::move(then)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (done_ || e->type() != QEvent::Paint || !watched->isWidgetType()) return false;
        QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!window->isVisible() || (!name_.isEmpty() && window->objectName() != name_)) return false;
        done_ = true;
        QTimer::singleShot(0, window, [this, window] { then_(window); });
        return false;
    }

private:
    QString name_;
    std::function<void(QWidget*)> then_;
    bool done_ = false;
};

// Tells when what Qt painted into a window is on the X server's screen: it
// reads the window's pixels back and compares them with the image Qt sends
// them from. The server answers a read only after it has carried out every
// request sent before it, Qt's drawing of the window among them, so the
// answer is what the screen shows. A paint alone is not enough: until the
// window manager has mapped the window, or while another window still covers
// it, its pixels go nowhere, and a process that leaves right after its paint
// may take its unsent drawing with it.
class ScreenCheck {
public:
    // Null without an X server (offscreen, Wayland): nothing to read back.
    static std::unique_ptr<ScreenCheck> forWindow(QWidget* window) {
        auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection()) return nullptr;
        return std::unique_ptr<ScreenCheck>(new ScreenCheck(x11->connection(), window));
    }

    // One look: true once each sampled row of the window has been seen as
    // painted wherever it lies on the screen (a row need only be seen once).
    bool onScreen() {
        ++reads_;
        const QImage* painted = paintedImage();
        if (!painted || !comparable()) {
            // Nothing to compare with: what was sent has been carried out.
            std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
            return true;
        }
        if (unseenRows_.empty() && !sampled_) {
            sampled_ = true;
            for (int i = 0; i <= kSampledRows; ++i) unseenRows_.push_back(i * (painted->height() - 1) / kSampledRows);
        }
        const auto attributesCookie = xcb_get_window_attributes(c_, window_);
        const auto whereCookie = xcb_translate_coordinates(c_, window_, root_, 0, 0);
        xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(c_, attributesCookie, nullptr);
        xcb_translate_coordinates_reply_t* where = xcb_translate_coordinates_reply(c_, whereCookie, nullptr);
        const bool viewable = attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && where;
        const QRect onScreenPart =
            where ? QRect(-where->dst_x, -where->dst_y, screen_.width(), screen_.height()) & painted->rect() : QRect();
        std::free(attributes);
        std::free(where);
        if (!viewable) return false;
        // A row off the screen has nothing to show.
        std::erase_if(unseenRows_, [&](int y) { return !onScreenPart.contains(onScreenPart.x(), y); });
        // Read the rows all at once: one wait for the server, not one a row.
        std::vector<std::pair<int, xcb_get_image_cookie_t>> reads;
        for (int y : unseenRows_)
            reads.emplace_back(y, xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, onScreenPart.x(), y,
                                                onScreenPart.width(), 1, ~0u));
        // Read in place (a copy would make Qt's next painting detach from it).
        QImage converted;
        const QImage* rows = painted;
        if (painted->format() != QImage::Format_RGB32 && painted->format() != QImage::Format_ARGB32_Premultiplied) {
            converted = painted->convertToFormat(QImage::Format_RGB32);
            rows = &converted;
        }
        for (const auto& [y, cookie] : reads) {
            xcb_get_image_reply_t* image = xcb_get_image_reply(c_, cookie, nullptr);
            if (!image) continue;
            const auto* shown = reinterpret_cast<const quint32*>(xcb_get_image_data(image));
            const auto* wanted = reinterpret_cast<const quint32*>(rows->constScanLine(y)) + onScreenPart.x();
            bool same = xcb_get_image_data_length(image) >= 4 * onScreenPart.width();
            for (int x = 0; same && x < onScreenPart.width(); ++x) same = ((shown[x] ^ wanted[x]) & 0xffffff) == 0;
            std::free(image);
            if (same) unseenRows_.erase(std::find(unseenRows_.begin(), unseenRows_.end(), y));
        }
        return unseenRows_.empty();
    }

    int reads() const { return reads_; }

private:
    ScreenCheck(xcb_connection_t* c, QWidget* window) : c_(c), widget_(window), window_(xcb_window_t(window->winId())) {
        xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window_), nullptr);
        if (!geometry) return;
        root_ = geometry->root;
        std::free(geometry);
        const xcb_setup_t* setup = xcb_get_setup(c_);
        for (auto it = xcb_setup_roots_iterator(setup); it.rem; xcb_screen_next(&it))
            if (it.data->root == root_) {
                screen_ = QSize(it.data->width_in_pixels, it.data->height_in_pixels);
                depth_ = it.data->root_depth;
            }
        for (auto it = xcb_setup_pixmap_formats_iterator(setup); it.rem; xcb_format_next(&it))
            if (it.data->depth == depth_) bitsPerPixel_ = it.data->bits_per_pixel;
        lsbFirst_ = setup->image_byte_order == XCB_IMAGE_ORDER_LSB_FIRST;
    }

    // The image the window's pixels are sent to the screen from.
    const QImage* paintedImage() const {
        QBackingStore* store = widget_->backingStore();
        QPaintDevice* device = store ? store->paintDevice() : nullptr;
        if (!device || device->devType() != QInternal::Image) return nullptr;
        const auto* image = static_cast<const QImage*>(device);
        return image->isNull() ? nullptr : image;
    }

    // Read back as 32-bit words holding 0xRRGGBB, like the image: true colour
    // at 24 or 32 bits a pixel, in this machine's byte order.
    bool comparable() const {
        return root_ && (depth_ == 24 || depth_ == 32) && bitsPerPixel_ == 32 &&
               lsbFirst_ == (QSysInfo::ByteOrder == QSysInfo::LittleEndian);
    }

    xcb_connection_t* c_;
    QWidget* widget_;
    xcb_window_t window_;
    xcb_window_t root_ = 0;
    QSize screen_;
    int depth_ = 0;
    int bitsPerPixel_ = 0;
    bool lsbFirst_ = false;
    // Rows spread down the window are read rather than all of it: reading
    // a whole window back costs the server tens of milliseconds, which would
    // be charged to the start-up, while Qt sends a window's first painting
    // in one piece or in bands of whole rows.
    static constexpr int kSampledRows = 16;
    std::vector<int> unseenRows_;  // sampled rows not yet seen as painted
    bool sampled_ = false;
    int reads_ = 0;
};

// With GEOMETRY_STARTUP_TRACE=1 the child lists on stderr, in milliseconds
// since it started, when each top-level window is shown, first painted on
// screen and hidden.
class Trace : public QObject {
public:
    explicit Trace(const QElapsedTimer& since) : since_(since) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!watched->isWidgetType()) return false;
        auto* w = static_cast<QWidget*>(watched);
        const char* what = nullptr;
        if (e->type() == QEvent::Show && w->isWindow()) what = "shown";
        if (e->type() == QEvent::Hide && w->isWindow()) what = "hidden";
        if (e->type() == QEvent::Paint && w->window()->isVisible() && !painted_.contains(w->window())) {
            painted_.insert(w->window());
            w = w->window();
            what = "painted";
        }
        if (what)
            std::fprintf(stderr, "%8.1f %s %s\n", msSince(since_), qPrintable(w->objectName()), what);
        return false;
    }

private:
    const QElapsedTimer& since_;
    QSet<QWidget*> painted_;
};

// Calls back once the window's pixels are on the screen (without an X server,
// at once: its painting is as far as it can be followed), or with false when
// they have not all shown within three seconds.
void whenOnScreen(QWidget* window, const QElapsedTimer& sinceStart, std::function<void(bool seen)> then) {
    std::shared_ptr<ScreenCheck> screen = ScreenCheck::forWindow(window);
    auto* look = new QTimer(window);  // looks again while the window is not yet all on the screen
    look->setTimerType(Qt::PreciseTimer);
    look->setInterval(1);
    QElapsedTimer since;
    since.start();
    auto lookOnce = [=, &sinceStart] {
        const bool seen = !screen || screen->onScreen();
        if (!seen && since.elapsed() < 3000) return;
        look->stop();
        look->deleteLater();
        if (screen && qEnvironmentVariableIntValue("GEOMETRY_STARTUP_TRACE"))
            std::fprintf(stderr, "%8.1f %s %s (%d reads)\n", msSince(sinceStart), qPrintable(window->objectName()),
                         seen ? "on screen" : "never all on screen", screen->reads());
        then(seen);
    };
    QObject::connect(look, &QTimer::timeout, lookOnce);
    look->start();
    lookOnce();  // most often the pixels are there at the first look
}

// The child: show the window, report once its pixels are on the screen, and
// leave. It prints the resident memory, the student's think time, for the
// program the time from the click to the main menu on the screen, whether
// the pixels were all seen, and for the program the time from the logo on the
// screen to the main menu on it.
int child(int argc, char** argv, Role role) {
    if (role == Role::Program) platform::preloadFontConfiguration();  // as main does
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication app(argc, argv);
    const bool tracing = qEnvironmentVariableIntValue("GEOMETRY_STARTUP_TRACE");
    Trace trace(sinceStart);
    if (tracing) app.installEventFilter(&trace);
    QElapsedTimer sinceClick, sinceLogo;
    double think = 0;
    bool allSeen = true;
    FirstPaint painted(role == Role::Program ? "frmMainMenu" : "", [&](QWidget* window) {
        whenOnScreen(window, sinceStart, [&](bool seen) {
            const double clickToMenu = sinceClick.isValid() ? msSince(sinceClick) : 0;
            const double logoToMenu = sinceLogo.isValid() ? msSince(sinceLogo) : 0;
            std::printf("ready %ld %.3f %.3f %d %.3f\n", residentKb(), think, clickToMenu, int(seen && allSeen),
                        logoToMenu);
            std::fflush(stdout);
            std::_Exit(0);
        });
    });
    app.installEventFilter(&painted);
    // The student clicks the logo's "Click to Continue" a while after it came
    // up on the screen.
    FirstPaint logoPainted("frmLogo", [&](QWidget* logo) {
        whenOnScreen(logo, sinceStart, [&](bool seen) {
            sinceLogo.start();
            allSeen = seen;
            QTimer::singleShot(kThinkMs, Qt::PreciseTimer, [&] {
                think = msSince(sinceLogo);
                sinceClick.start();
                if (tracing) std::fprintf(stderr, "%8.1f click\n", msSince(sinceStart));
                geo::frmLogo().Command1_Click();
            });
        });
    });
    QWidget empty;
    QMainWindow withMenu;
    switch (role) {
        case Role::Program:
            app.installEventFilter(&logoPainted);
            platform::setScriptedUser([](std::string_view) {});  // clicks once the logo is on the screen
            geo::startUp();
            break;
        case Role::Empty:
            empty.resize(867, 693);
            empty.show();
            break;
        case Role::MenuBar:
            withMenu.menuBar()->addMenu("&File")->addAction("E&xit");
            withMenu.resize(867, 693);
            withMenu.show();
            break;
    }
    return app.exec();
}

struct Sample {
    double ms;           // to the window's pixels on the screen, less the student's think time
    long kb;
    double clickToMenu;  // the program's: from the click to the main menu on the screen
    bool seen;           // false when the window's pixels never all reached the screen
    double logo;         // the program's: to the logo on the screen
};

Sample runOnce(const QString& self, const char* role) {
    QProcess p;
    QElapsedTimer t;
    t.start();
    p.start(self, {role});
    // Timed to the child's word that its window is on the screen, not to its
    // leaving: taking a process down is no part of starting one.
    QByteArray out;
    while (!out.contains('\n') && p.waitForReadyRead(30000)) out += p.readAllStandardOutput();
    double ms = t.nsecsElapsed() / 1e6;
    p.waitForFinished(30000);
    // The display server clears away the windows of a program that has left;
    // that work belongs to neither run, so the next one starts after it.
    QThread::msleep(150);
    Sample sample{ms, -1, 0, false, 0};
    if (out.startsWith("ready ")) {
        const QList<QByteArray> fields = out.mid(6).trimmed().split(' ');
        sample.kb = fields.value(0).toLong();
        sample.ms -= fields.value(1).toDouble();
        sample.clickToMenu = fields.value(2).toDouble();
        sample.seen = fields.value(3) == "1";
        sample.logo = ms - fields.value(4).toDouble();
    }
    return sample;
}

Sample median(std::vector<Sample> v) {
    std::sort(v.begin(), v.end(), [](const Sample& a, const Sample& b) { return a.ms < b.ms; });
    return v[v.size() / 2];
}

// The median of values with the least and the greatest: on a shared machine
// the spread tells a change from the noise.
struct Spread {
    double median, least, greatest;
};

Spread spread(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return {v[v.size() / 2], v.front(), v.back()};
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string roleName = argc > 1 ? argv[1] : "";
    if (roleName == "--program") return child(argc, argv, Role::Program);
    if (roleName == "--empty") return child(argc, argv, Role::Empty);
    if (roleName == "--menu-bar") return child(argc, argv, Role::MenuBar);

    QCoreApplication app(argc, argv);
    const QString self = QCoreApplication::applicationFilePath();
    const int runs = 15;
    std::vector<Sample> program, empty, withMenu;
    for (const char* role : {"--empty", "--menu-bar", "--program"}) runOnce(self, role);  // warm the file cache
    for (int i = 0; i < runs; ++i) {
        empty.push_back(runOnce(self, "--empty"));
        withMenu.push_back(runOnce(self, "--menu-bar"));
        program.push_back(runOnce(self, "--program"));
    }
    const Sample e = median(empty), m = median(withMenu), g = median(program);
    // Each round's ratios: its runs shared the machine's load of the moment.
    std::vector<double> logos, clicks, toEmpty, toMenuBar, logoToMenuBar, clickToMenuBar;
    int unseen = 0;
    for (int i = 0; i < runs; ++i) {
        logos.push_back(program[i].logo);
        clicks.push_back(program[i].clickToMenu);
        toEmpty.push_back(program[i].ms / empty[i].ms);
        toMenuBar.push_back(program[i].ms / withMenu[i].ms);
        logoToMenuBar.push_back(program[i].logo / withMenu[i].ms);
        clickToMenuBar.push_back(program[i].clickToMenu / withMenu[i].ms);
        unseen += !empty[i].seen + !withMenu[i].seen + !program[i].seen;
    }
    const Spread l = spread(logos), c = spread(clicks), re = spread(toEmpty), rm = spread(toMenuBar),
                 lm = spread(logoToMenuBar), cm = spread(clickToMenuBar);
    const double ratio = g.ms / e.ms;
    const double ownShare = g.ms / m.ms;
    std::printf("empty window         : %7.1f ms  %6.1f MB resident\n", e.ms, e.kb / 1024.0);
    std::printf("window with menu bar : %7.1f ms  %6.1f MB resident\n", m.ms, m.kb / 1024.0);
    std::printf("main menu            : %7.1f ms  %6.1f MB resident\n", g.ms, g.kb / 1024.0);
    std::printf("  logo               : %7.1f ms  (least %.1f, greatest %.1f), %.2f of the window with a menu bar "
                "(rounds %.2f to %.2f)\n",
                l.median, l.least, l.greatest, lm.median, lm.least, lm.greatest);
    std::printf("  click to main menu : %7.1f ms  (least %.1f, greatest %.1f), %.2f of the window with a menu bar "
                "(rounds %.2f to %.2f)\n",
                c.median, c.least, c.greatest, cm.median, cm.least, cm.greatest);
    std::printf("ratio                : %7.2f (rounds %.2f to %.2f; target at most 1.15), memory target under 60 MB\n",
                ratio, re.least, re.greatest);
    std::printf("ratio to menu bar    : %7.2f (rounds %.2f to %.2f; the program's own share, target at most 1.0)\n",
                ownShare, rm.least, rm.greatest);
    if (unseen) std::printf("%d of %d runs' windows never all reached the screen (covered?)\n", unseen, 3 * runs);
    return (ratio <= 1.15 && ownShare <= 1.0 && g.kb >= 0 && g.kb < 60 * 1024 && !unseen) ? 0 : 1;
}
