// Keeping each window in the state the view shows while a window manager
// (or none) acts on it on its own: windows put back after a window
// manager's move, resize, restore or full screen; boxes brought back from a
// minimise; the topmost windows kept above the others, in their order.
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <climits>

#include "core/state.h"
#include "core/windows.h"
#include "view/form_window.h"
#include "view/view_host.h"
#include "view/window_frame.h"

namespace view {

namespace {

int g_putBacks = 0;
// A put-back that the window manager undid within this long was undone.
constexpr int kUndoneMs = 1000;
// Undone this many times in a row, the next put-back waits until nobody
// has touched the window for kQuietMs: a window manager's move by keys
// ends, a client that undoes every put-back goes quiet.
constexpr int kQuickPutBacks = 3;
constexpr int kQuietMs = 1000;
// How long a window manager has to follow a new work area with a window it
// holds maximised.
constexpr int kWindowManagerFollowsMs = 1000;

// Milliseconds on a clock of the view's own.
qint64 nowMs() {
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return clock.elapsed();
}

// Keeps a box on the screen: see showAgainWhenMinimised.
class StaysOnScreen : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowStateChange && o->isWidgetType()) showAgainWhenMinimised(static_cast<QWidget*>(o));
        return false;
    }
};

// For a while after a window that takes no focus came back from a
// minimise: a window manager that activates it as it maps it again (some do
// when the window had the user's last click) gives the activation back.
class HandsBackActivation : public QObject {
public:
    HandsBackActivation(QWidget* w, QWidget* back) : QObject(w), back_(back) {
        w->installEventFilter(this);
        QTimer::singleShot(kHandBackMs, this, [this] { deleteLater(); });
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::ActivationChange && o->isWidgetType() && static_cast<QWidget*>(o)->isActiveWindow())
            QTimer::singleShot(0, this, [this] {
                if (back_ && back_->isVisible()) back_->activateWindow();
            });
        return false;
    }

private:
    static constexpr int kHandBackMs = 2000;
    QPointer<QWidget> back_;
};

} // namespace

int shownStatePutBacks() { return g_putBacks; }

void showAgainWhenMinimised(QWidget* w) {
    if (!w->isMinimized()) return;
    // After the platform's own handling of the change.
    QTimer::singleShot(0, w, [w] {
        if (!w->isMinimized() || !w->isVisible()) return;
        w->setWindowState(w->windowState() & ~Qt::WindowMinimized);
        w->show();
        // A window that takes no focus when it shows hands the keys back to
        // the window that had them; a window manager keeps it above by its
        // state, and some would give it the focus for a raise. The topmost
        // windows that came forward after it stay above it.
        if (w->testAttribute(Qt::WA_ShowWithoutActivating)) {
            if (auto* fw = dynamic_cast<FormWindow*>(w); fw && windowManagerFrames())
                fw->comeOnTopWithoutFocus();
            else if (windowManagerFrames())
                restackOnTop(w);
            else
                w->raise();
            ViewHost* h = ViewHost::instance();
            if (QWidget* back = h ? h->lastActivated() : nullptr; back && back != w && back->isVisible()) {
                back->activateWindow();
                new HandsBackActivation(w, back);
            }
            return;
        }
        w->raise();
        w->activateWindow();
    });
}

void keepOnScreen(QWidget* box) { box->installEventFilter(new StaysOnScreen(box)); }

// ---------------------------------------------------------------- FormWindow

void FormWindow::comeOnTopWithoutFocus() {
    if (!windowHandle() || !windowHandle()->isExposed()) {
        // The window manager does not know the window before it is on screen.
        restackPending_ = true;
        return;
    }
    if (host_)
        host_->restackTopmost();
    else
        restackOnTop(this);
}

void FormWindow::putBackShownStateSoon() {
    disturbedAt_ = nowMs();
    if (putBackPending_) return;
    putBackPending_ = true;
    // After the platform's own handling of the change.
    QTimer::singleShot(0, this, [this] { putBackShownState(); });
}

void FormWindow::putBackShownState() {
    putBackPending_ = false;
    if (!alive() || !isVisible() || isMinimized()) return;
    const auto again = [this](int ms) {
        putBackPending_ = true;
        QTimer::singleShot(ms, this, [this] { putBackShownState(); });
    };
    // Whatever the window manager does while it carries a move or a resize
    // with the button held (some restore a maximised window as it starts)
    // is over only when the button is up.
    if (windowMoveRunning(this) || leftButtonDown(this).value_or(false)) {
        again(100);
        return;
    }
    // A move the program carried ended: the form may stand elsewhere now.
    if (host_) host_->sync();
    if (!alive()) return;
    followWorkArea();
    if (!alive()) return;
    const Qt::WindowStates now = windowState();
    Qt::WindowStates want = now & ~Qt::WindowFullScreen;
    if (maximisedOnBehalf_) want |= Qt::WindowMaximized;
    const bool resized = maximisedOnBehalf_ && (now & Qt::WindowMaximized) && geometry() != appliedGeom_;
    if (want == now && !resized) return;
    // The last put-back was undone soon after it.
    const bool undone = putBackAt_ >= 0 && disturbedAt_ >= putBackAt_ && disturbedAt_ - putBackAt_ < kUndoneMs;
    if (!undone) {
        quickPutBacks_ = 0;
    } else if (quickPutBacks_ >= kQuickPutBacks) {
        const qint64 quiet = nowMs() - disturbedAt_;
        if (quiet < kQuietMs) {
            again(int(kQuietMs - quiet));
            return;
        }
    } else {
        ++quickPutBacks_;
    }
    putBackAt_ = nowMs();
    ++g_putBacks;
    if (want != now) {
        setWindowState(want);
    } else {
        // Maximised, but not over the work area.
        setGeometry(appliedGeom_);
        setWindowState(windowState() | Qt::WindowMaximized);
    }
}

void FormWindow::keepNetWmState() {
    if (!alive() || !isVisible() || isMinimized() || !windowManagerFrames()) return;
    // Above the others, a window would hide the question window; below
    // them, a topmost window would lie under the windows it belongs above.
    if (!form_->topmost() && hasNetWmState(this, "_NET_WM_STATE_ABOVE").value_or(false))
        askNetWmState(this, "_NET_WM_STATE_ABOVE", false);
    if (form_->topmost() && hasNetWmState(this, "_NET_WM_STATE_BELOW").value_or(false))
        askNetWmState(this, "_NET_WM_STATE_BELOW", false);
}

void FormWindow::followWorkArea() {
    if (!maximisedOnBehalf_ || !alive() || !screen()) return;
    const QRect work = screen()->availableGeometry();
    if (work.isEmpty() || work == appliedGeom_) return;
    appliedGeom_ = work;
    sinceApply_.restart();
    core::Form* f = form_;
    const double tx = core::twipsPerPixelX(), ty = core::twipsPerPixelY();
    InputScope scope(this);
    guarded("resize", [&] {
        f->move(work.x() * tx, work.y() * ty, work.width() * tx + (f->width() - f->scaleWidth()),
                work.height() * ty + (f->height() - f->scaleHeight()));
    });
    if (!alive()) return;
    // The windows docked at it follow.
    if (const auto& followed = core::windows().followedWorkArea)
        guarded("resize", [&] { f->dispatch("Resize", [&] { followed(*f); }); });
}

// ---------------------------------------------------------------- ViewHost

void ViewHost::watchDesktop() {
    onXChange([host = QPointer<ViewHost>(this)](XChange change, uint64_t window) {
        if (host) host->xChanged(int(change), window);
    });
    const auto watch = [this](QScreen* s) {
        connect(s, &QScreen::availableGeometryChanged, this, [this] {
            std::vector<QPointer<FormWindow>> wins;
            for (auto& [f, w] : windows_) wins.emplace_back(w);
            for (auto& w : wins) {
                if (!w) continue;
                w->followWorkArea();
                // A window manager resizes a maximised window itself, often
                // after the program hears of the new work area; where it
                // did not, the view does. Put back sooner, the window would
                // be restored over a whole screen while it has the focus,
                // which some take for a full-screen one above the others.
                QTimer::singleShot(kWindowManagerFollowsMs, w, [w] {
                    if (w->maximisedOnBehalf_ && w->geometry() != w->appliedGeom_) w->putBackShownStateSoon();
                });
            }
        });
    };
    for (QScreen* s : QGuiApplication::screens()) watch(s);
    connect(qApp, &QGuiApplication::screenAdded, this, watch);
}

void ViewHost::xChanged(int change, uint64_t window) {
    if (XChange(change) != XChange::State) {
        checkStackingSoon();
        return;
    }
    for (auto& [f, w] : windows_)
        if (w->testAttribute(Qt::WA_WState_Created) && uint64_t(w->winId()) == window)
            QTimer::singleShot(0, w, [w = QPointer<FormWindow>(w)] {
                if (w) w->keepNetWmState();
            });
}

std::vector<QWidget*> ViewHost::onTopOrder() const {
    std::vector<QWidget*> out;
    for (QWidget* w : stackingOrder())
        if (auto* fw = dynamic_cast<FormWindow*>(w); fw && fw->alive() && fw->form()->topmost()) out.push_back(fw);
    for (const Modal& m : modal_) {
        QWidget* w = m.box ? m.box.data() : (m.form && isLoaded(m.form)) ? windowOf(*m.form) : nullptr;
        if (!w || !w->isVisible()) continue;
        std::erase(out, w);
        out.push_back(w);
    }
    return out;
}

void ViewHost::restackTopmost() {
    if (!windowManagerFrames()) {
        stackingChanged_ = true;
        applyRaises();
        return;
    }
    for (QWidget* w : onTopOrder())
        if (auto* fw = dynamic_cast<FormWindow*>(w); fw && fw->form()->topmost() && fw->windowHandle() &&
                                                    fw->windowHandle()->isExposed())
            restackOnTop(fw);
}

void ViewHost::checkStackingSoon() {
    if (stackCheckPending_) return;
    stackCheckPending_ = true;
    QTimer::singleShot(0, this, [this] {
        stackCheckPending_ = false;
        checkStacking();
    });
}

void ViewHost::checkStacking() {
    // A window manager keeps the topmost windows above by their state.
    if (windowManagerFrames()) return;
    const std::vector<QWidget*> top = onTopOrder();
    if (top.empty()) return;
    const std::vector<uint64_t> order = serverStacking(top.front());
    const auto at = [&](const QWidget* w) -> long {
        if (!w->testAttribute(Qt::WA_WState_Created)) return -1;
        const auto it = std::find(order.begin(), order.end(), uint64_t(w->winId()));
        return it == order.end() ? -1 : long(it - order.begin());
    };
    bool wrong = false;
    long last = -1, lowest = LONG_MAX;
    for (const QWidget* w : top) {
        const long i = at(w);
        if (i < 0) continue;
        wrong = wrong || i < last;
        last = std::max(last, i);
        lowest = std::min(lowest, i);
    }
    for (QWidget* w : stackingOrder())
        if (std::find(top.begin(), top.end(), w) == top.end() && lowest != LONG_MAX && at(w) > lowest) wrong = true;
    if (wrong) restackTopmost();
}

} // namespace view
