// The real program under an X server of its own, with and without a window
// manager: what the candidate sees of its windows when the window manager
// moves, stacks, minimises and resizes them. Every position and size is read
// from the X server, never from the program.
#include <gtest/gtest.h>
#include <QElapsedTimer>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <utility>
#include <string>
#include <thread>
#include <vector>

#include "wm/program_probe.h"
#include "wm/x_session.h"


namespace {
std::string str(QPoint p) { return "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")"; }
std::string str(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }
std::string str(QRect r) { return str(r.topLeft()) + " " + str(r.size()); }
} // namespace

// Readable values in the failures.
void PrintTo(const QSize& s, std::ostream* os) { *os << str(s); }
void PrintTo(const QPoint& p, std::ostream* os) { *os << str(p); }
void PrintTo(const QRect& r, std::ostream* os) { *os << str(r); }

namespace wmtest {
void PrintTo(Wm wm, std::ostream* os) { *os << wmName(wm); }
} // namespace wmtest

namespace {

using namespace std::chrono_literals;

// How long the window manager and the program get to carry out a change
// (they take a few tens of milliseconds here, and more than a second when
// the machine is busy); a failing check waits that long.
constexpr std::chrono::milliseconds kSettle = 3000ms;
using wmtest::eventually;
using wmtest::settles;
using wmtest::FormInfo;
using wmtest::Wm;
using wmtest::XSession;
using wmtest::XWindow;

// The point just past the bottom-right corner.
QPoint farCorner(QRect r) { return r.topLeft() + QPoint(r.width(), r.height()); }

std::string wmParamName(const ::testing::TestParamInfo<Wm>& i) {
    switch (i.param) {
    case Wm::None: return "NoWindowManager";
    case Wm::Openbox: return "Openbox";
    case Wm::Metacity: return "Metacity";
    case Wm::Xfwm4: return "Xfwm4";
    case Wm::Mutter: return "Mutter";
    case Wm::Kwin: return "Kwin";
    }
    return "Unknown";
}

// A form on screen: the program's view of it and the server's.
struct Seen {
    FormInfo form;
    XWindow x;
};

// Whether the window manager holds the window maximised both ways.
bool heldMaximised(const XSession& x, quint64 id) {
    const QStringList s = x.netWmState(id);
    return s.contains("_NET_WM_STATE_MAXIMIZED_VERT") && s.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
}

class WindowManagerTest : public ::testing::Test {
protected:
    // With WM_TEST_SCREENSHOTS naming a folder, a failed test leaves a
    // picture of the screen there as it was at the test's end.
    void TearDown() override {
        const QString folder = qEnvironmentVariable("WM_TEST_SCREENSHOTS");
        if (folder.isEmpty() || !HasFailure()) return;
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        const QString name = QString("%1.%2.png").arg(info->test_suite_name(), info->name()).replace('/', '_');
        x.screenshot(folder + "/" + name);
    }

    // The server (and window manager) and the program on its cover; skips
    // where a program the test needs is not installed.
    void launch(const XSession::Options& o) {
        if (o.wm == Wm::Kwin && !wmtest::kwinCasesEnabled())
            GTEST_SKIP() << "kwin cases run with WM_TEST_KWIN=1 (and the kwin-x11 package)";
        const QString missing = wmtest::missingTools(o.wm);
        if (!missing.isEmpty()) {
            if (wmtest::missingToolsFail())
                FAIL() << "not installed, and CI=true runs every case (scripts/install-deps.sh installs them): "
                       << missing.toStdString();
            wmtest::noteSkipped(missing);
            GTEST_SKIP() << "not installed (scripts/install-deps.sh installs them): " << missing.toStdString();
        }
        QString why;
        ASSERT_TRUE(x.start(o, &why)) << why.toStdString();
        ASSERT_TRUE(p.start(x, &why)) << why.toStdString();
    }

    void run(const QString& cmd, int timeoutMs = 30000) {
        QString error;
        ASSERT_TRUE(p.command(cmd, nullptr, &error, timeoutMs)) << cmd.toStdString() << ": " << error.toStdString();
    }

    // The forms on screen, with the server's geometry of their windows.
    std::map<QString, Seen> look() {
        std::map<QString, Seen> out;
        for (const auto& [name, f] : p.forms())
            if (const auto w = x.window(f.xid)) out[name] = Seen{f, *w};
        return out;
    }
    std::optional<Seen> seen(const QString& form) {
        auto all = look();
        const auto it = all.find(form);
        return it == all.end() ? std::nullopt : std::optional<Seen>(it->second);
    }
    std::optional<QRect> rectOf(const QString& form) {
        const auto s = seen(form);
        return s ? std::optional<QRect>(s->x.rect) : std::nullopt;
    }

    // Whether `under`, as the pointer query names it, is the client window
    // `xid` or the window manager's frame around it.
    bool isWindowOf(quint64 under, quint64 xid) const { return under && (under == xid || under == x.topLevelOf(xid)); }

    // Which of the program's windows `under` is, for the messages.
    std::string whose(quint64 under) {
        if (!under) return "nothing";
        static const std::map<QString, std::string> names = {{"FrmMain", "the practice window"},
                                                             {"FrmTm", "the question window"},
                                                             {"FrmChengji", "the score report"},
                                                             {"FrmYanShi", "the demonstration window"}};
        for (const auto& [name, s] : look())
            if (isWindowOf(under, s.form.xid))
                return names.count(name) ? names.at(name) : "the window of " + name.toStdString();
        return "window " + std::to_string(under) + ", none of the program's";
    }

    // The question window takes the mouse at its centre: the window under
    // the pointer there is the question window's. `where` gets what is
    // there instead.
    bool questionWindowReachable(std::string* where) {
        const auto tm = seen("FrmTm");
        if (!tm || !tm->x.viewable) {
            *where = "the question window is not on screen";
            return false;
        }
        const QPoint c = tm->x.rect.center();
        const quint64 under = x.windowAt(c.x(), c.y());
        if (isWindowOf(under, tm->form.xid)) return true;
        *where = "at the question window's centre " + str(c) + " the pointer meets " + whose(under);
        return false;
    }

    // `reachable` holds as the windows are, and again after a click into
    // the practice window at `into`.
    void expectAlsoAfterAClick(const std::string& when, QPoint into, const std::function<bool(std::string*)>& reachable) {
        for (const bool clicked : {false, true}) {
            if (clicked) x.click(into.x(), into.y());
            const std::string phase = when + (clicked ? ", after a click into the practice window at " + str(into) : "");
            std::string where;
            EXPECT_TRUE(settles([&] { return reachable(&where); }, kSettle)) << phase << ": " << where;
        }
    }
    // The question window reachable, as above.
    void expectReachableAlsoAfterAClick(const std::string& when, QPoint into) {
        expectAlsoAfterAClick(when, into, [this](std::string* where) { return questionWindowReachable(where); });
    }

    // The buttons of the question window on screen, by index: their centres
    // in its client area.
    std::map<int, QPoint> spots() {
        QStringList lines;
        std::map<int, QPoint> out;
        if (!p.command("spots", &lines)) return out;
        for (const QString& l : lines) {
            const QStringList w = l.split(' ');
            if (w.size() == 4 && w[0] == "spot") out[w[1].toInt()] = QPoint(w[2].toInt(), w[3].toInt());
        }
        return out;
    }

    // The pointer at 下一题 and at 交卷 (the end button in a practice) meets
    // the question window. `where` gets what it meets instead.
    bool buttonsReachable(std::string* where) {
        const auto tm = seen("FrmTm");
        if (!tm || !tm->x.viewable) {
            *where = "the question window is not on screen";
            return false;
        }
        const std::map<int, QPoint> at = spots();
        const int end = at.count(8) ? 8 : 5;
        for (const int i : {1, end}) {
            const std::string name = i == 1 ? "下一题" : i == 8 ? "交卷" : "the end button";
            if (!at.count(i)) {
                *where = name + " is not shown";
                return false;
            }
            const QPoint on = tm->x.rect.topLeft() + at.at(i);
            const quint64 under = x.windowAt(on.x(), on.y());
            if (!isWindowOf(under, tm->form.xid)) {
                *where = "at " + name + " " + str(on) + " the pointer meets " + whose(under);
                return false;
            }
        }
        return true;
    }

    // The question window's buttons reachable, as above.
    void expectButtonsReachableAlsoAfterAClick(const std::string& when, QPoint into) {
        expectAlsoAfterAClick(when, into, [this](std::string* where) { return buttonsReachable(where); });
    }

    // The practice window on screen at `was` (held maximised where
    // `maximised`): its X window, 0 with a failure.
    quint64 practiceWindowAt(QRect was, bool maximised) {
        const auto main = seen("FrmMain");
        EXPECT_TRUE(main) << "the practice window is not on screen";
        if (!main) return 0;
        const quint64 id = main->form.xid;
        EXPECT_TRUE(eventually([&] { return rectOf("FrmMain") == was && (!maximised || heldMaximised(x, id)); }, kSettle))
            << "at the start the practice window stands at " << str(rectOf("FrmMain").value_or(QRect())) << ", not at "
            << str(was) << (maximised ? " maximised" : "");
        return HasFailure() ? 0 : id;
    }

    // The practice window is the active window, and has the keyboard.
    void expectPracticeActive(const std::string& when) {
        quint64 active = 0, focus = 0;
        std::optional<Seen> main;
        // Only a window manager names an active window.
        const bool managed = x.options().wm != Wm::None;
        EXPECT_TRUE(eventually([&] { return (main = seen("FrmMain")) && (!managed || (active = x.activeWindow()) == main->form.xid); }, kSettle))
            << when << ": the active window is " << whose(active) << ", not the practice window";
        if (!main) return;
        EXPECT_TRUE(eventually([&] { return isWindowOf(focus = x.run("xdotool", {"getwindowfocus"}).trimmed().toULongLong(), main->form.xid); }, kSettle))
            << when << ": the keyboard goes to " << whose(focus) << ", not to the practice window";
    }

    XSession x;
    wmtest::ProgramProbe p;  // after the server: it ends first
};

#define LAUNCH(...)                                  \
    launch(__VA_ARGS__);                             \
    if (IsSkipped() || HasFatalFailure()) return

// ---------------------------------------------------------------- docking

// The question window docked at the practice window's bottom-right corner.
bool docked(QRect practice, QRect question) {
    const QPoint d = farCorner(practice) - farCorner(question);
    return std::abs(d.x()) <= 1 && std::abs(d.y()) <= 1;
}
QPoint dockedAt(QRect practice, QSize question) {
    return farCorner(practice) - QPoint(question.width(), question.height());
}

class Docking : public WindowManagerTest, public ::testing::WithParamInterface<Wm> {
protected:
    // Both session windows; false when one is not on screen.
    bool pair(QRect* practice, QRect* question) {
        const auto m = rectOf("FrmMain"), t = rectOf("FrmTm");
        if (!m || !t) return false;
        *practice = *m;
        *question = *t;
        return true;
    }

    // Drags the practice window by its title bar (LblMove: pixels 96..729
    // of 0..25) by `by`; asserts that the window went there.
    void dragPractice(QPoint by, QRect* now) {
        QRect m, t;
        ASSERT_TRUE(pair(&m, &t)) << kNoPair;
        const QPoint grip = m.topLeft() + QPoint(400, 12);
        x.drag(grip, grip + by);
        const QRect want = m.translated(by);
        ASSERT_TRUE(eventually([&] { return rectOf("FrmMain") == want; }, kSettle))
            << "the practice window dragged by its title bar from " << str(m.topLeft()) << " by " << str(by)
            << " stands at " << str(rectOf("FrmMain").value_or(QRect())) << ", not at " << str(want.topLeft());
        *now = want;
    }

    // Expects the question window docked at the practice window within a
    // while.
    void expectDocked(const std::string& after) {
        QRect m, t;
        const bool ok = eventually([&] { return pair(&m, &t) && docked(m, t); }, kSettle);
        EXPECT_TRUE(ok) << "the question window is at " << str(t.topLeft()) << " " << after
                        << "; docked at the practice window at " << str(m.topLeft()) << " it would be at "
                        << str(dockedAt(m, t.size()));
    }

    static constexpr const char* kNoPair = "the practice and question windows are not both on screen";
};

TEST_P(Docking, TheQuestionWindowFollowsTheTitleBarDragsOfThePracticeWindow) {
    LAUNCH({1024, 768, GetParam()});
    run("practice 0");
    QRect m, t;
    ASSERT_TRUE(pair(&m, &t)) << kNoPair;
    ASSERT_EQ(m, QRect(112, 84, 800, 600)) << "the practice window is 800x600 in the middle of a 1024x768 screen";
    ASSERT_TRUE(docked(m, t)) << "at the start the question window stands at " << str(t);

    for (const QPoint by : {QPoint(-100, -70), QPoint(60, 40)}) {
        QRect now;
        dragPractice(by, &now);
        if (HasFatalFailure()) return;
        expectDocked("after the practice window was dragged by " + str(by) + " to " + str(now.topLeft()));
    }

    // Taken away by its own title strip, the question window comes back
    // with a right-click on the practice window's title bar.
    ASSERT_TRUE(pair(&m, &t)) << kNoPair;
    const QPoint strip = t.topLeft() + QPoint(100, 12);
    x.drag(strip, strip + QPoint(-250, -150));
    EXPECT_TRUE(eventually([&] { return rectOf("FrmTm") && !docked(m, *rectOf("FrmTm")); }, kSettle))
        << "the question window dragged by its title strip stayed docked at " << str(t.topLeft());
    x.click(m.left() + 400, m.top() + 12, 3);
    expectDocked("after a right-click on the title bar of the practice window at " + str(m.topLeft()));
}

TEST_P(Docking, TheDemonstrationOpensAndHandsBackWhereThePracticeWindowStands) {
    LAUNCH({1024, 768, GetParam()});
    run("practice 0");
    QRect stand;
    dragPractice(QPoint(-100, -70), &stand);
    if (HasFatalFailure()) return;

    run("demo");
    const auto demo = rectOf("FrmYanShi");
    ASSERT_TRUE(demo) << "the demonstration window is not on screen";
    EXPECT_TRUE(demo->topLeft() == stand.topLeft())
        << "the demonstration opened at " << str(demo->topLeft()) << ", the practice window stood at "
        << str(stand.topLeft());

    run("demoend 120", 150000);
    EXPECT_TRUE(eventually([&] { return rectOf("FrmMain") == stand; }, kSettle))
        << "after the demonstration the practice window is at " << str(rectOf("FrmMain").value_or(QRect()))
        << "; it stood at " << str(stand) << " before";
    expectDocked("after the demonstration");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Docking, ::testing::Values(Wm::None, Wm::Openbox), wmParamName);

// ---------------------------------------------------------------- stacking on small screens

class SmallScreen : public WindowManagerTest, public ::testing::WithParamInterface<QSize> {};

// On a screen too low for the 800x600 window the practice window is
// maximised; the question window stays above it in every kind of session,
// also after the candidate clicks into the practice window, restores the
// question window from its minimise bar, closes the input-method help or
// watches a demonstration.
TEST_P(SmallScreen, TheQuestionWindowStaysAboveTheMaximisedPracticeWindow) {
    const QSize screen = GetParam();
    LAUNCH({screen.width(), screen.height(), Wm::Openbox});
    const QPoint intoPractice(screen.width() / 4, screen.height() / 2);

    auto check = [&](const std::string& when) {
        ASSERT_TRUE(rectOf("FrmMain")) << when << ": the practice window is not on screen";
        expectReachableAlsoAfterAClick(when, intoPractice);
    };

    run("practice 0");
    check("in a unit's practice");
    if (HasFatalFailure()) return;

    // The question window's minimise button (pixels (268, 12) of it) makes
    // it a bar at the practice window's bottom-left corner; a click on the
    // bar restores it.
    const auto tm = rectOf("FrmTm");
    ASSERT_TRUE(tm) << "the question window is not on screen";
    x.click(tm->left() + 268, tm->top() + 12);
    std::optional<QRect> bar;
    ASSERT_TRUE(eventually([&] { return (bar = rectOf("FrmTm")) && bar->height() < tm->height(); }, kSettle))
        << "the question window's minimise button left it at " << str(bar.value_or(QRect()));
    x.click(bar->center().x(), bar->center().y());
    ASSERT_TRUE(eventually([&] { return rectOf("FrmTm") == tm; }, kSettle))
        << "the minimise bar restored the question window to " << str(rectOf("FrmTm").value_or(QRect()));
    check("after the minimise bar was restored");
    if (HasFatalFailure()) return;

    // The input-method help from the question window's "?" (pixels
    // (313, 222) of it), closed as the desktop closes a window.
    x.click(tm->left() + 313, tm->top() + 222);
    std::optional<Seen> help;
    ASSERT_TRUE(eventually([&] { return (help = seen("FrmIME")) && help->x.viewable; }, kSettle))
        << "the input-method help did not open";
    x.close(help->form.xid);
    ASSERT_TRUE(eventually([&] { return !seen("FrmIME"); }, kSettle)) << "the input-method help did not close";
    check("after the input-method help closed");
    if (HasFatalFailure()) return;

    run("demo");
    run("demoend 120", 150000);
    check("after a demonstration");
    if (HasFatalFailure()) return;
    run("endpractice");
    run("exam 0");
    check("in the mock exam");
    if (HasFatalFailure()) return;
    run("handin");
    run("review");
    check("in the review after the score");
}

INSTANTIATE_TEST_SUITE_P(Screens, SmallScreen, ::testing::Values(QSize(800, 600), QSize(1024, 600)),
                         [](const ::testing::TestParamInfo<QSize>& i) { return "Screen" + str(i.param); });

TEST_F(WindowManagerTest, TheQuestionWindowLiesAboveABottomPanel) {
    LAUNCH({1024, 600, Wm::Openbox, 30});
    run("practice 0");
    for (const bool clicked : {false, true}) {
        if (clicked) x.click(256, 300);
        const std::string phase = clicked ? "after a click into the practice window" : "at the practice's start";
        std::optional<QRect> t;
        EXPECT_TRUE(eventually([&] { return (t = rectOf("FrmTm")) && t->top() + t->height() <= 570; }, kSettle))
            << phase << ": the question window " << str(t.value_or(QRect())) << " reaches down to y "
            << (t ? t->top() + t->height() : -1) << ", into the 30-pixel panel below y 570";
        std::string where;
        EXPECT_TRUE(eventually([&] { return questionWindowReachable(&where); }, kSettle)) << phase << ": " << where;
    }
}

// ---------------------------------------------------------------- the score report

class ScoreReport : public WindowManagerTest, public ::testing::WithParamInterface<Wm> {};

TEST_P(ScoreReport, TheMaximisedReportFillsALowScreen) {
    LAUNCH({1024, 600, GetParam()});
    run("exam 0");
    run("handin");
    std::optional<QRect> r;
    EXPECT_TRUE(eventually([&] { return (r = rectOf("FrmChengji")) == QRect(0, 0, 1024, 600); }, kSettle))
        << "the maximised score report covers " << str(r.value_or(QRect())) << " of the 1024x600 screen";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ScoreReport, ::testing::Values(Wm::None, Wm::Xfwm4), wmParamName);

// ---------------------------------------------------------------- modal boxes minimised

struct BoxCase {
    const char* name;
    const char* what;  // for the messages
    std::vector<const char*> open;
    const char* form;  // nullptr: a message box
};
void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.what; }

class ModalBox : public WindowManagerTest, public ::testing::WithParamInterface<BoxCase> {
protected:
    // The box's X window as the program has it now (0: none).
    quint64 boxWindow() {
        const BoxCase& c = GetParam();
        if (c.form) {
            const auto f = p.forms();
            const auto it = f.find(c.form);
            return it == f.end() ? 0 : it->second.xid;
        }
        const auto boxes = p.messageBoxes();
        return boxes.empty() ? 0 : boxes.back();
    }
    bool boxViewable() {
        const quint64 id = boxWindow();
        const auto w = id ? x.window(id) : std::nullopt;
        return w && w->viewable;
    }
};

// The program waits for the box's answer: minimised by the window manager,
// it comes back at once, or nothing of the program could be used.
TEST_P(ModalBox, ComesBackAtOnceWhenTheWindowManagerMinimisesIt) {
    const BoxCase& c = GetParam();
    LAUNCH({1024, 768, Wm::Openbox});
    for (const char* cmd : c.open) run(cmd);
    const quint64 id = boxWindow();
    ASSERT_NE(id, 0u) << c.what << " is not open";
    // The window manager maps it in its own time.
    ASSERT_TRUE(eventually([&] { return boxViewable(); }, kSettle)) << c.what << " is not on screen";

    wmtest::XWatch watch(x, id);
    x.minimise(id);
    QElapsedTimer t;
    t.start();
    // Off screen first: the window manager takes its time.
    ASSERT_TRUE(eventually([&] { return watch.unmapped(); }, 2s)) << "the window manager did not minimise " << c.what;
    const bool back = eventually([&] { return boxViewable(); }, kSettle);
    EXPECT_TRUE(back) << c.what << " minimised by the window manager is still off screen after " << t.elapsed()
                      << " ms";
    if (back) {
        EXPECT_TRUE(!eventually([&] { return !boxViewable(); }, 500ms))
            << c.what << " came back and went off screen again";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, ModalBox,
    ::testing::Values(BoxCase{"AboutBox", "the about box", {"about"}, "FrmAbout"},
                      BoxCase{"CloseQuestion", "the cover's close question", {"quitbox"}, nullptr},
                      BoxCase{"HandInConfirmation", "the hand-in confirmation (重要提示)", {"exam 0", "handinbox"}, "FrmEnd1"},
                      BoxCase{"ViewAnswerWarning", "the view-answer warning (操作提示)", {"exam 0", "viewanswer"}, "FrmCZTS"}),
    [](const ::testing::TestParamInfo<BoxCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- resizing borderless windows

struct ResizeCase {
    const char* name;
    const char* form;
    const char* what;
    QSize size;  // as the program lays the window out
    bool wmctrl;
};
void PrintTo(const ResizeCase& c, std::ostream* os) { *os << c.name; }

class Resize : public WindowManagerTest, public ::testing::WithParamInterface<ResizeCase> {};

TEST_P(Resize, TheBorderlessWindowKeepsItsSize) {
    const ResizeCase& c = GetParam();
    LAUNCH({1024, 768, Wm::Openbox});
    run("practice 0");
    const auto before = seen(c.form);
    ASSERT_TRUE(before) << c.what << " is not on screen";
    ASSERT_EQ(before->x.rect.size(), c.size) << c.what << " at the start";

    wmtest::XWatch watch(x, before->form.xid);
    if (c.wmctrl)
        x.resizeByWmctrl(before->form.xid, 900, 700);
    else
        x.resizeByXdotool(before->form.xid, 900, 700);
    // The window manager resizes the window and the program sets its size
    // again, or the window manager keeps to the size the program fixed in
    // the window's size hints.
    const bool resized = eventually([&] { return watch.resized(c.size).has_value(); }, 1s);
    if (!resized) {
        const auto hints = x.sizeHints(before->form.xid);
        ASSERT_TRUE(hints && hints->first == c.size && hints->second == c.size)
            << "the window manager did not resize " << c.what << ", and its size hints do not fix it at " << str(c.size)
            << " (min " << str(hints.value_or(std::pair<QSize, QSize>()).first) << ", max "
            << str(hints.value_or(std::pair<QSize, QSize>()).second) << ")";
    }
    std::optional<QRect> r;
    const auto keeps = [&] { return (r = rectOf(c.form)) && r->size() == c.size; };
    EXPECT_TRUE(settles(keeps, kSettle))
        << c.what << ", resized to 900x700 by the window manager (" << (c.wmctrl ? "wmctrl" : "xdotool") << "), is "
        << str(r.value_or(QRect()).size()) << " instead of " << str(c.size);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, Resize,
    ::testing::Values(ResizeCase{"QuestionWindowByXdotool", "FrmTm", "the question window", {332, 242}, false},
                      ResizeCase{"QuestionWindowByWmctrl", "FrmTm", "the question window", {332, 242}, true},
                      ResizeCase{"PracticeWindowByXdotool", "FrmMain", "the practice window", {800, 600}, false},
                      ResizeCase{"PracticeWindowByWmctrl", "FrmMain", "the practice window", {800, 600}, true}),
    [](const ::testing::TestParamInfo<ResizeCase>& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- a tap is not a drag

class Tap : public Docking {};

// A touchpad's tap (press and release at once) on the cover's body or on
// the practice window's title bar, then a move of the pointer, moves
// nothing; a placement by the window manager and a real drag still re-dock
// the question window.
TEST_P(Tap, ATapMovesNoWindowAndTheQuestionWindowFollowsMovesThatAreMade) {
    // Three taps at `grip` (a little further right each time), each followed
    // by a move of the pointer; `after` checks more after each.
    const auto taps = [&](const char* form, QPoint grip, const std::string& where, const std::function<void(int)>& after) {
        const auto before = rectOf(form);
        ASSERT_TRUE(before) << where << " is not on screen";
        for (int i = 0; i < 3; ++i) {
            const QPoint at = before->topLeft() + grip + QPoint(10 * i, 0);
            x.tap(at.x(), at.y());
            x.pointerTo(at.x() + 24, at.y() + 18);
            EXPECT_FALSE(eventually([&] { return rectOf(form) != before; }, 400ms))
                << "tap " << i + 1 << " on " << where << " at " << str(at) << " and a move of the pointer moved it from "
                << str(before->topLeft()) << " to " << str(rectOf(form).value_or(QRect()).topLeft());
            if (after) after(i);
        }
    };

    LAUNCH({1024, 768, GetParam()});
    taps("FrmFengmian", QPoint(400, 400), "the cover's body", nullptr);

    run("practice 0");
    QRect m, t;
    ASSERT_TRUE(pair(&m, &t)) << kNoPair;
    ASSERT_TRUE(docked(m, t)) << "at the start the question window stands at " << str(t);
    taps("FrmMain", QPoint(400, 12), "the practice window's title bar", [&](int i) {
        expectDocked("after tap " + std::to_string(i + 1) + " on the practice window's title bar");
    });
    if (HasFailure()) return;

    // The window manager places the practice window; a right-click on its
    // title bar docks the question window there.
    const auto main = seen("FrmMain");
    ASSERT_TRUE(main) << kNoPair;
    x.moveWindow(main->form.xid, 60, 50);
    QRect placed;
    ASSERT_TRUE(eventually([&] { return pair(&placed, &t) && placed.topLeft() != m.topLeft(); }, kSettle))
        << "the window manager did not move the practice window";
    x.click(placed.left() + 400, placed.top() + 12, 3);
    expectDocked("after the window manager placed the practice window at " + str(placed.topLeft()) +
                 " and a right-click on its title bar");

    QRect now;
    dragPractice(QPoint(60, 40), &now);
    if (HasFatalFailure()) return;
    expectDocked("after the practice window was dragged by its title bar to " + str(now.topLeft()));

    // A window manager's own move right after a drag ends is the drag's end
    // too. The move follows the release at once, as it would: a test that
    // waited to see the drag end first would come late on a busy machine.
    const QPoint grip = now.topLeft() + QPoint(400, 12), by(40, 30), to = now.topLeft() + by + QPoint(30, 20);
    x.drag(grip, grip + by, 1,
           {"sleep", "0.2", "windowmove", QString::number(main->form.xid), QString::number(to.x()), QString::number(to.y())});
    ASSERT_TRUE(eventually([&] { return pair(&placed, &t) && placed.topLeft() == to; }, kSettle))
        << "the practice window dragged by " << str(by) << " and moved by the window manager to " << str(to)
        << " right after stands at " << str(rectOf("FrmMain").value_or(QRect()).topLeft());
    expectDocked("after the window manager moved the practice window to " + str(to) + " right after a drag");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, Tap, ::testing::Values(Wm::Openbox, Wm::Metacity, Wm::Xfwm4, Wm::Mutter, Wm::Kwin),
                         wmParamName);

// ---------------------------------------------------------------- a quick short drag

class QuickDrag : public Docking {};

// A short drag of the practice window's title bar released at once (the
// window manager may start the move it was asked for only after the
// release) leaves the window where the drag put it: a move of the pointer
// afterwards does not carry it, and the question window docks.
TEST_P(QuickDrag, ReleasedAtOnceTheWindowStaysAndTheQuestionWindowDocks) {
    LAUNCH({1024, 768, GetParam()});
    run("practice 0");
    for (int i = 0; i < 6; ++i) {
        QRect m, t;
        ASSERT_TRUE(pair(&m, &t)) << kNoPair;
        const QPoint grip = m.topLeft() + QPoint(400 + 20 * i, 12);
        x.run("xdotool", {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "sleep", "0.05",
                          "mousedown", "1", "mousemove_relative", "10", "8", "mouseup", "1"});
        // The pointer goes on in small steps, as a hand moves it.
        QStringList on;
        for (int step = 1; step <= 12; ++step)
            on << "mousemove" << QString::number(grip.x() + 10 + 8 * step) << QString::number(grip.y() + 8 + 6 * step)
               << "sleep" << "0.02";
        x.run("xdotool", on);
        // The window comes to rest (a window manager may carry it a few
        // steps of the pointer past the release), and the pointer going on
        // no longer carries it.
        std::optional<QRect> rest, now;
        ASSERT_TRUE(settles([&] { const auto r = rectOf("FrmMain"); const bool same = r && r == rest; rest = r; return same; }, 2s))
            << "quick drag " << i + 1 << ": the practice window does not come to rest; it is at "
            << str(rest.value_or(QRect()).topLeft());
        QStringList further;
        for (int step = 1; step <= 12; ++step)
            further << "mousemove" << QString::number(grip.x() + 106 + 8 * step) << QString::number(grip.y() + 80 + 6 * step)
                    << "sleep" << "0.02";
        x.run("xdotool", further);
        EXPECT_FALSE(eventually([&] { return (now = rectOf("FrmMain")) != rest; }, 600ms))
            << "quick drag " << i + 1 << ": after the release the practice window came to rest at "
            << str(rest.value_or(QRect()).topLeft()) << ", then went with the pointer to "
            << str(now.value_or(QRect()).topLeft());
        expectDocked("after quick drag " + std::to_string(i + 1));
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, QuickDrag,
                         ::testing::Values(Wm::None, Wm::Openbox, Wm::Metacity, Wm::Xfwm4, Wm::Mutter, Wm::Kwin),
                         wmParamName);

// ---------------------------------------------------------------- the window manager's restore

struct RestoreCase {
    Wm wm;
    QSize screen;
    bool key;            // the window manager's un-maximise key (Alt+F5), else wmctrl
    bool cover = false;  // the cover, else the practice window
};
void PrintTo(const RestoreCase& c, std::ostream* os) {
    *os << wmtest::wmName(c.wm) << " " << str(c.screen) << (c.cover ? " cover" : "");
}

class Restore : public WindowManagerTest, public ::testing::WithParamInterface<RestoreCase> {};

// On a low screen the practice window (and at 800x600 the cover) is
// maximised on the program's behalf: a restore or a resize asked of the
// window manager leaves it covering the screen, and the question window
// docked above it.
TEST_P(Restore, TheWindowKeepsCoveringALowScreen) {
    const RestoreCase& c = GetParam();
    LAUNCH({c.screen.width(), c.screen.height(), c.wm});
    const char* form = c.cover ? "FrmFengmian" : "FrmMain";
    const std::string what = c.cover ? "the cover" : "the practice window";
    if (!c.cover) run("practice 0");
    const QRect full(QPoint(0, 0), c.screen);
    const auto main = seen(form);
    ASSERT_TRUE(main) << what << " is not on screen";
    ASSERT_EQ(main->x.rect, full) << what << " at the start";

    const auto expectCovering = [&](const std::string& after) {
        std::optional<QRect> r;
        EXPECT_TRUE(settles([&] { return (r = rectOf(form)) == full; }, kSettle))
            << after << ", " << what << " covers " << str(r.value_or(QRect())) << " of the " << str(c.screen)
            << " screen";
        if (c.cover) return;
        std::optional<QRect> t;
        EXPECT_TRUE(eventually([&] { return (t = rectOf("FrmTm")) && docked(full, *t); }, kSettle))
            << after << ", the question window stands at " << str(t.value_or(QRect())) << ", not docked";
        expectReachableAlsoAfterAClick(after, QPoint(c.screen.width() / 4, c.screen.height() / 2));
    };

    // Only a window the window manager holds maximised can be restored.
    ASSERT_TRUE(eventually([&] { return x.netWmState(main->form.xid).contains("_NET_WM_STATE_MAXIMIZED_VERT"); }, kSettle))
        << "the window manager does not hold " << what << " maximised";
    wmtest::XWatch watch(x, main->form.xid);
    if (c.key) {
        // Into the window first, so that the key goes to it: the practice
        // window's document, the cover's empty middle.
        x.click(c.screen.width() / 4, c.screen.height() / 2);
        x.key("alt+F5");
    } else {
        x.unmaximise(main->form.xid);
    }
    ASSERT_TRUE(eventually([&] { return watch.propertyChanged("_NET_WM_STATE") || watch.resized(c.screen); }, 2s))
        << "the window manager did not restore " << what;
    expectCovering(std::string("after the window manager's restore (") + (c.key ? "Alt+F5" : "wmctrl") + ")");

    x.resizeByXdotool(main->form.xid, 600, 400);
    expectCovering("after a resize to 600x400 (xdotool)");

    if (c.cover) return;
    run("next");
    expectCovering("after 下一题");
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, Restore,
    ::testing::Values(RestoreCase{Wm::Openbox, {800, 600}, false}, RestoreCase{Wm::Openbox, {1024, 600}, false},
                      RestoreCase{Wm::Openbox, {800, 600}, false, true}, RestoreCase{Wm::Metacity, {800, 600}, true},
                      RestoreCase{Wm::Metacity, {800, 600}, true, true}, RestoreCase{Wm::Xfwm4, {800, 600}, false},
                      RestoreCase{Wm::Mutter, {800, 600}, false}, RestoreCase{Wm::Kwin, {800, 600}, false}),
    [](const ::testing::TestParamInfo<RestoreCase>& i) {
        return wmParamName({i.param.wm, i.index}) + "Screen" + str(i.param.screen) + (i.param.cover ? "Cover" : "");
    });

// ---------------------------------------------------------------- the window manager's move

// How the window manager is asked to move the window: Alt and a drag; its
// keyboard move (Alt+F7) carried by the pointer, or by arrow keys; a
// client's request (wmctrl -e).
enum class MoveBy { AltDrag, KeysAndPointer, KeysAndArrows, Request };
const char* moveName(MoveBy m) {
    switch (m) {
    case MoveBy::AltDrag: return "AltDrag";
    case MoveBy::KeysAndPointer: return "AltF7";
    case MoveBy::KeysAndArrows: return "AltF7Arrows";
    case MoveBy::Request: return "Wmctrl";
    }
    return "";
}

struct MoveCase {
    Wm wm;
    QSize screen;
    int panel;
    MoveBy by;
};
void PrintTo(const MoveCase& c, std::ostream* os) {
    *os << wmtest::wmName(c.wm) << " " << str(c.screen) << " panel " << c.panel << " " << moveName(c.by);
}

// The practice window maximised on the program's behalf on a low screen.
class LowScreen : public WindowManagerTest {
protected:
    // The practice window of a unit just started, held maximised over
    // `work`: its X window (0 with a fatal failure).
    quint64 startMaximisedOver(QRect work) {
        run("practice 0");
        const auto main = seen("FrmMain");
        EXPECT_TRUE(main) << "the practice window is not on screen";
        if (!main) return 0;
        const quint64 id = main->form.xid;
        EXPECT_TRUE(eventually([&] { return heldMaximised(x, id) && rectOf("FrmMain") == work; }, kSettle))
            << "the practice window is not maximised over the " << str(work) << " work area at the start";
        return HasFailure() ? 0 : id;
    }
    // The practice window held maximised over `work` (and staying so), the
    // question window docked above it and reachable, also after a click
    // into the practice window at `into`.
    void expectMaximisedWithTheQuestionWindowDocked(quint64 id, QRect work, const std::string& after, QPoint into) {
        std::optional<QRect> r;
        const auto covering = [&] { return (r = rectOf("FrmMain")) == work && heldMaximised(x, id); };
        EXPECT_TRUE(settles(covering, kSettle))
            << after << ", the practice window covers " << str(r.value_or(QRect())) << " of the " << str(work)
            << " work area, and its state is " << x.netWmState(id).join(", ").toStdString();
        std::optional<QRect> t;
        EXPECT_TRUE(eventually([&] { return (t = rectOf("FrmTm")) && docked(work, *t); }, kSettle))
            << after << ", the question window stands at " << str(t.value_or(QRect())) << ", not docked";
        expectReachableAlsoAfterAClick(after, into);
    }
};

class WindowManagerMove : public LowScreen, public ::testing::WithParamInterface<MoveCase> {};

// On a low screen the practice window is maximised on the program's
// behalf: the window manager's own move of it (Alt+drag, or the keyboard
// move of Alt+F7) leaves it maximised over the work area, and the question
// window docked above it, also after the next question.
TEST_P(WindowManagerMove, LeavesThePracticeWindowMaximisedOverTheWorkArea) {
    const MoveCase& c = GetParam();
    LAUNCH({c.screen.width(), c.screen.height(), c.wm, c.panel});
    const QRect work(0, 0, c.screen.width(), c.screen.height() - c.panel);
    const quint64 id = startMaximisedOver(work);
    if (!id) return;

    const QPoint grip(c.screen.width() / 4, c.screen.height() / 2), to = grip + QPoint(60, 40);
    wmtest::XWatch watch(x, id);
    if (c.by == MoveBy::KeysAndPointer) {
        x.click(grip.x(), grip.y());
        x.run("xdotool", {"key", "alt+F7", "sleep", "0.3", "mousemove", QString::number(to.x()), QString::number(to.y()),
                          "sleep", "0.3", "key", "Return"});
    } else if (c.by == MoveBy::KeysAndArrows) {
        // Eight steps, some quick and some slow, as a hand presses them.
        x.click(grip.x(), grip.y());
        QStringList args = {"key", "alt+F7", "sleep", "0.3"};
        for (int i = 0; i < 8; ++i) args << "key" << (i % 3 == 2 ? "Down" : "Right") << "sleep" << (i % 2 ? "0.3" : "0.06");
        args << "key" << "Return";
        x.run("xdotool", args);
    } else if (c.by == MoveBy::Request) {
        x.run("wmctrl", {"-i", "-r", QString::number(id), "-e", "0,40,30,-1,-1"});
    } else {
        QStringList args = {"mousemove", QString::number(grip.x()), QString::number(grip.y()), "sleep", "0.1",
                            "keydown", "alt", "sleep", "0.1", "mousedown", "1", "sleep", "0.2"};
        for (int i = 1; i <= 6; ++i) {
            const QPoint p = grip + (to - grip) * i / 6;
            args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep" << "0.05";
        }
        args << "mouseup" << "1" << "sleep" << "0.1" << "keyup" << "alt";
        x.run("xdotool", args);
    }
    const std::string how = c.by == MoveBy::KeysAndPointer  ? "the window manager's keyboard move (Alt+F7)"
                          : c.by == MoveBy::KeysAndArrows ? "the window manager's keyboard move by eight arrow presses"
                          : c.by == MoveBy::Request       ? "a client's request to move the window (wmctrl -e)"
                                                          : "an Alt+drag";
    ASSERT_TRUE(eventually([&] { return watch.propertyChanged("_NET_WM_STATE") || watch.moved(work.topLeft()); }, 2s))
        << how << " did not move the practice window or change its state";

    expectMaximisedWithTheQuestionWindowDocked(id, work, "after " + how, grip);
    run("next");
    expectMaximisedWithTheQuestionWindowDocked(id, work, "after " + how + " and 下一题", grip);
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, WindowManagerMove,
    ::testing::Values(MoveCase{Wm::Xfwm4, {800, 600}, 0, MoveBy::AltDrag}, MoveCase{Wm::Xfwm4, {800, 600}, 0, MoveBy::KeysAndPointer},
                      MoveCase{Wm::Xfwm4, {1024, 600}, 30, MoveBy::AltDrag},
                      MoveCase{Wm::Xfwm4, {1024, 600}, 30, MoveBy::KeysAndPointer},
                      MoveCase{Wm::Xfwm4, {800, 600}, 0, MoveBy::KeysAndArrows},
                      MoveCase{Wm::Xfwm4, {1024, 600}, 30, MoveBy::KeysAndArrows},
                      // The others leave a maximised window where it is.
                      MoveCase{Wm::Kwin, {800, 600}, 0, MoveBy::Request}),
    [](const ::testing::TestParamInfo<MoveCase>& i) {
        return wmParamName({i.param.wm, i.index}) + "Screen" + str(i.param.screen) +
               (i.param.panel ? "WithPanel" : "") + moveName(i.param.by);
    });

// ---------------------------------------------------------------- minimised and back

// A window manager (or none) and a screen size; rows named as
// "Openbox" + "Screen800x600".
struct ScreenCase {
    Wm wm;
    QSize screen;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << wmtest::wmName(c.wm) << " " << str(c.screen); }
std::string screenCaseName(const ::testing::TestParamInfo<ScreenCase>& i) {
    return wmParamName({i.param.wm, i.index}) + "Screen" + str(i.param.screen);
}

class MinimisedAndBack : public LowScreen, public ::testing::WithParamInterface<ScreenCase> {};

// Minimised by the window manager and brought back (as a taskbar does), the
// practice window on a low screen is maximised again with the question
// window docked above it, also after the next question.
TEST_P(MinimisedAndBack, ThePracticeWindowIsMaximisedBelowTheQuestionWindow) {
    const ScreenCase& c = GetParam();
    LAUNCH({c.screen.width(), c.screen.height(), c.wm});
    const QRect full(QPoint(0, 0), c.screen);
    const quint64 id = startMaximisedOver(full);
    if (!id) return;

    wmtest::XWatch watch(x, id);
    x.minimise(id);
    ASSERT_TRUE(eventually([&] { return watch.unmapped(); }, 2s)) << "the window manager did not minimise the practice window";
    x.run("wmctrl", {"-i", "-a", QString::number(id)});
    std::optional<Seen> back;
    ASSERT_TRUE(eventually([&] { return (back = seen("FrmMain")) && back->x.viewable; }, kSettle))
        << "the practice window did not come back";
    const QPoint into(c.screen.width() / 4, c.screen.height() / 2);
    expectMaximisedWithTheQuestionWindowDocked(id, full, "minimised and back", into);
    run("next");
    expectMaximisedWithTheQuestionWindowDocked(id, full, "minimised and back, after 下一题", into);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, MinimisedAndBack,
                         ::testing::Values(ScreenCase{Wm::Openbox, {800, 600}}, ScreenCase{Wm::Openbox, {1024, 600}}),
                         screenCaseName);

// ---------------------------------------------------------------- maximised at every start

class EveryStart : public WindowManagerTest, public ::testing::WithParamInterface<Wm> {};

// On an 800x600 screen every start of a unit shows the practice window held
// maximised by the window manager, which maximises it again after its own
// restore.
TEST_P(EveryStart, ThePracticeWindowIsMaximisedOnALowScreen) {
    LAUNCH({800, 600, GetParam()});
    const QRect full(0, 0, 800, 600);
    for (int round = 1; round <= 4; ++round) {
        if (round > 1) run("endpractice");
        run("practice 0");
        const auto main = seen("FrmMain");
        ASSERT_TRUE(main) << "start " << round << ": the practice window is not on screen";
        const quint64 id = main->form.xid;
        std::optional<QRect> r;
        QStringList state;
        const auto maximised = [&] {
            state = x.netWmState(id);
            return (r = rectOf("FrmMain")) == full && heldMaximised(x, id);
        };
        const auto expectMaximised = [&](const std::string& when) {
            EXPECT_TRUE(settles(maximised, kSettle))
                << when << ": the practice window covers " << str(r.value_or(QRect())) << " in the state "
                << state.join(", ").toStdString() << ", not maximised over the 800x600 screen";
        };
        expectMaximised("start " + std::to_string(round));
        if (HasFailure()) return;

        wmtest::XWatch watch(x, id);
        x.unmaximise(id);
        ASSERT_TRUE(eventually([&] { return watch.propertyChanged("_NET_WM_STATE") || watch.resized(full.size()); }, 2s))
            << "start " << round << ": the window manager did not restore the practice window";
        expectMaximised("start " + std::to_string(round) + ", after the window manager's restore");
        if (HasFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, EveryStart,
                         ::testing::Values(Wm::Openbox, Wm::Metacity, Wm::Xfwm4, Wm::Mutter, Wm::Kwin), wmParamName);

// ---------------------------------------------------------------- full screen

class FullScreen : public WindowManagerTest, public ::testing::WithParamInterface<ScreenCase> {};

// Full screen asked of the window manager for the practice window (as its
// window menu does): the practice window is back as it was, a normal
// 800x600 window or one maximised over a low screen, and the question
// window above it.
TEST_P(FullScreen, ThePracticeWindowComesBackAsItWasAndTheQuestionWindowAboveIt) {
    const ScreenCase& c = GetParam();
    LAUNCH({c.screen.width(), c.screen.height(), c.wm});
    run("practice 0");
    const bool low = c.screen.height() < 768;
    const QSize size = low ? c.screen : QSize(800, 600);
    const QRect was(QPoint(c.screen.width() - size.width(), c.screen.height() - size.height()) / 2, size);
    const quint64 id = practiceWindowAt(was, low);
    if (!id) return;

    wmtest::XWatch watch(x, id);
    x.run("wmctrl", {"-i", "-r", QString::number(id), "-b", "add,fullscreen"});
    ASSERT_TRUE(eventually([&] { return watch.propertyChanged("_NET_WM_STATE"); }, 2s))
        << "the window manager did not act on the request for full screen";

    std::optional<QRect> r;
    QStringList state;
    const auto asItWas = [&] {
        state = x.netWmState(id);
        return (r = rectOf("FrmMain")) == was && !state.contains("_NET_WM_STATE_FULLSCREEN") &&
               (!low || heldMaximised(x, id));
    };
    EXPECT_TRUE(settles(asItWas, kSettle))
        << "after the request for full screen the practice window stands at " << str(r.value_or(QRect()))
        << " in the state " << state.join(", ").toStdString() << "; it stood at " << str(was)
        << (low ? " maximised" : "");
    expectReachableAlsoAfterAClick("after the request for full screen", was.topLeft() + QPoint(200, 300));
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, FullScreen,
    ::testing::Values(ScreenCase{Wm::Openbox, {800, 600}}, ScreenCase{Wm::Openbox, {1024, 600}},
                      ScreenCase{Wm::Openbox, {1024, 768}}, ScreenCase{Wm::Xfwm4, {800, 600}},
                      ScreenCase{Wm::Xfwm4, {1024, 768}}, ScreenCase{Wm::Kwin, {800, 600}},
                      ScreenCase{Wm::Kwin, {1024, 768}}),
    screenCaseName);

// ---------------------------------------------------------------- the question window and the taskbar

class QuestionWindow : public Docking {};

// The question window has no taskbar button; minimised by the window
// manager it is back at once, docked, and the program does not hold it
// minimised.
TEST_P(QuestionWindow, HasNoTaskbarButtonAndComesBackWhenMinimised) {
    LAUNCH({1024, 768, GetParam()});
    run("practice 0");
    const auto tm = seen("FrmTm");
    ASSERT_TRUE(tm) << "the question window is not on screen";
    QStringList state;
    EXPECT_TRUE(eventually([&] { return (state = x.netWmState(tm->form.xid)).contains("_NET_WM_STATE_SKIP_TASKBAR"); }, kSettle))
        << "the question window's _NET_WM_STATE is " << state.join(", ").toStdString()
        << ", without _NET_WM_STATE_SKIP_TASKBAR: taskbars show a button for it";

    // Mutter minimises a utility window only with the window it belongs to.
    if (GetParam() == Wm::Mutter) return;
    wmtest::XWatch watch(x, tm->form.xid);
    x.minimise(tm->form.xid);
    ASSERT_TRUE(eventually([&] { return watch.unmapped(); }, 2s)) << "the window manager did not minimise the question window";
    std::optional<Seen> back;
    EXPECT_TRUE(eventually([&] { return (back = seen("FrmTm")) && back->x.viewable && back->form.state == 0; }, kSettle))
        << "minimised by the window manager, the question window is "
        << (back && back->x.viewable ? "on screen" : "off screen") << ", and the program has it "
        << (back && back->form.state == 1 ? "minimised" : "not minimised");
    expectDocked("after the window manager minimised the question window");
    // Back, it leaves the keys to the practice window.
    expectPracticeActive("after the window manager minimised the question window");
    EXPECT_FALSE(eventually([&] { return x.activeWindow() == tm->form.xid; }, 500ms))
        << "the question window took the activation after it came back";
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, QuestionWindow,
                         ::testing::Values(Wm::Openbox, Wm::Metacity, Wm::Xfwm4, Wm::Mutter, Wm::Kwin), wmParamName);

// ---------------------------------------------------------------- the active window

class ActiveWindow : public WindowManagerTest, public ::testing::WithParamInterface<Wm> {};

// After every question load the simulated window is the active one: the
// candidate's first keys go to it.
TEST_P(ActiveWindow, ThePracticeWindowIsActiveAfterEveryQuestionLoad) {
    LAUNCH({1024, 768, GetParam()});
    run("practice 0");
    expectPracticeActive("at the unit's start");
    run("next");
    expectPracticeActive("after 下一题");
    run("next");
    expectPracticeActive("after 下一题 again");
    run("prev");
    expectPracticeActive("after 上一题");
    run("endpractice");
    run("exam 0");
    expectPracticeActive("at the exam's start");
    run("next");
    expectPracticeActive("after 下一题 in the exam");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ActiveWindow,
                         ::testing::Values(Wm::Openbox, Wm::Metacity, Wm::Xfwm4, Wm::Mutter, Wm::Kwin), wmParamName);

// ---------------------------------------------------------------- the picture popup

class Picture : public WindowManagerTest, public ::testing::WithParamInterface<ScreenCase> {
protected:
    // The server and the program at unit 4's question 9, which has a
    // picture: the question window on screen (nullopt where it is not, or
    // the case was skipped).
    std::optional<Seen> launchAtThePictureQuestion() {
        const ScreenCase& c = GetParam();
        launch({c.screen.width(), c.screen.height(), c.wm});
        if (IsSkipped() || HasFatalFailure()) return std::nullopt;
        run("practice 3");
        for (int i = 0; i < 8; ++i) run("next");
        const auto tm = seen("FrmTm");
        EXPECT_TRUE(tm) << "the question window is not on screen";
        return tm;
    }

    // The popup lies above every other window at its corners, its middle
    // and the middle of where it lies over the question window `tm`.
    // `where` gets what lies there instead.
    bool popupOnTop(const Seen& pic, QRect tm, std::string* where) {
        const QRect in = pic.x.rect.adjusted(6, 6, -6, -6);
        for (const QPoint at : {in.topLeft(), in.topRight(), in.bottomLeft(), in.bottomRight(), in.center(),
                                (pic.x.rect & tm).center()}) {
            const quint64 under = x.windowAt(at.x(), at.y());
            if (!isWindowOf(under, pic.form.xid)) {
                *where = "at " + str(at) + " the pointer meets " + whose(under);
                return false;
            }
        }
        return true;
    }
};

// The picture of a picture question (unit 4, question 9) shows centred on
// the screen and whole, above the question window, each time the candidate
// asks for it; the next question hides it and leaves the practice window
// active.
TEST_P(Picture, ThePopupShowsWholeAboveTheQuestionWindow) {
    const ScreenCase& c = GetParam();
    const auto seenTm = launchAtThePictureQuestion();
    if (!seenTm) return;
    const auto tm = std::optional<QRect>(seenTm->x.rect);
    // The picture button (显示图片, 隐藏图片) at pixels (282, 162) of the
    // question window: below the popup on these screens.
    const QPoint button = tm->topLeft() + QPoint(282, 162);
    const QSize size(714, 416);
    const QRect centred(QPoint((c.screen.width() - size.width()) / 2, (c.screen.height() - size.height()) / 2), size);
    // Clicks on the button a while apart, as a candidate's: not a double click.
    const auto clickButton = [&] {
        std::this_thread::sleep_for(600ms);
        x.click(button.x(), button.y());
    };
    for (int round = 1; round <= 2; ++round) {
        const std::string when = "shown the " + std::string(round == 1 ? "first" : "second") + " time";
        clickButton();
        std::optional<Seen> pic;
        ASSERT_TRUE(eventually([&] { return (pic = seen("FrmPicture")) && pic->x.viewable && pic->x.rect == centred; }, kSettle))
            << "the picture popup " << when << " stands at " << str(pic ? pic->x.rect : QRect()) << ", not at "
            << str(centred);
        std::string where;
        EXPECT_TRUE(settles([&] { return popupOnTop(*pic, *tm, &where); }, kSettle))
            << "the picture popup " << when << ": " << where;
        if (HasFailure()) return;
        clickButton();
        ASSERT_TRUE(eventually([&] { return !seen("FrmPicture"); }, kSettle)) << "the picture button did not hide the popup";
    }
    clickButton();
    ASSERT_TRUE(eventually([&] { return seen("FrmPicture").has_value(); }, kSettle)) << "the popup did not show a third time";
    run("next");
    EXPECT_FALSE(seen("FrmPicture")) << "the next question left the picture popup on screen";
    expectPracticeActive("after 下一题 with the picture shown");
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, Picture,
    ::testing::Values(ScreenCase{Wm::None, {1024, 768}}, ScreenCase{Wm::Openbox, {1024, 768}},
                      ScreenCase{Wm::Metacity, {1024, 768}}, ScreenCase{Wm::Metacity, {800, 600}},
                      ScreenCase{Wm::Metacity, {1024, 600}},
                      ScreenCase{Wm::Xfwm4, {1024, 768}}, ScreenCase{Wm::Mutter, {1024, 768}},
                      ScreenCase{Wm::Mutter, {800, 600}}, ScreenCase{Wm::Kwin, {1024, 768}}),
    screenCaseName);

// ---------------------------------------------------------------- the score page

struct PageCase {
    Wm wm;
    int panel;
    // The window manager restores the report and maximises it again.
    bool remaximise = false;
};
void PrintTo(const PageCase& c, std::ostream* os) { *os << wmtest::wmName(c.wm) << " panel " << c.panel; }

class ScorePage : public WindowManagerTest, public ::testing::WithParamInterface<PageCase> {};

// The 800x600 score page stands in the middle of the maximised report: its
// blue heading band runs from x 112 to 911 on a 1024-wide screen; where the
// row says so, also when the window manager restores the report and
// maximises it again.
TEST_P(ScorePage, IsCentredOnALowScreen) {
    const PageCase& c = GetParam();
    LAUNCH({1024, 600, c.wm, c.panel});
    run("exam 0");
    run("handin");
    const auto isBand = [](uint32_t p) {
        const int r = int(p >> 16 & 0xff), b = int(p & 0xff);
        return b > 120 && b > r + 50;
    };
    int left = -1, right = -1;
    const auto expectCentred = [&](const std::string& when) {
        const bool centred = eventually(
            [&] {
                const std::vector<uint32_t> row = x.screenRow(20);
                left = right = -1;
                for (int i = 0; i < int(row.size()); ++i)
                    if (isBand(row[size_t(i)])) {
                        if (left < 0) left = i;
                        right = i;
                    }
                return std::abs(left - 112) <= 1 && std::abs(right - 911) <= 1;
            },
            kSettle);
        EXPECT_TRUE(centred) << when << "the score page's heading runs from x " << left << " to " << right
                             << " of the 1024-wide screen; centred it runs from 112 to 911";
    };
    expectCentred("");
    if (!c.remaximise) return;

    const auto report = seen("FrmChengji");
    ASSERT_TRUE(report) << "the score report is not on screen";
    x.unmaximise(report->form.xid);
    std::optional<Seen> now;
    ASSERT_TRUE(eventually([&] { return (now = seen("FrmChengji")) && now->form.state == 0; }, kSettle))
        << "restored by the window manager, the score report is still maximised in the program";
    x.maximise(report->form.xid);
    ASSERT_TRUE(eventually([&] { return x.netWmState(report->form.xid).contains("_NET_WM_STATE_MAXIMIZED_VERT"); }, kSettle))
        << "the window manager did not maximise the score report again";
    expectCentred("after the window manager restored the report and maximised it again, ");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, ScorePage,
                         ::testing::Values(PageCase{Wm::None, 0}, PageCase{Wm::None, 30}, PageCase{Wm::Metacity, 0},
                                           PageCase{Wm::Openbox, 30}, PageCase{Wm::Xfwm4, 30, true}),
                         [](const ::testing::TestParamInfo<PageCase>& i) {
                             return wmParamName({i.param.wm, i.index}) + (i.param.panel ? "WithPanel" : "");
                         });

} // namespace

// ---------------------------------------------------------------- a window manager that quits or comes late

namespace {

class WindowManagerGoes : public Docking {
protected:
    // The window manager ends by `signal` during a unit; the practice
    // window's title bar still drags it, and the question window follows.
    void dragAfterTheWindowManagerEnds(int signal, const std::string& how) {
        LAUNCH({1024, 768, GetParam()});
        run("practice 0");
        QRect m, t;
        ASSERT_TRUE(pair(&m, &t)) << kNoPair;
        ASSERT_TRUE(docked(m, t)) << "at the start the question window stands at " << str(t);
        QString why;
        ASSERT_TRUE(x.stopWm(signal, &why)) << why.toStdString();
        const std::string gone = "after the window manager was " + how;
        expectButtonsReachableAlsoAfterAClick(gone, m.topLeft() + QPoint(200, 300));
        for (const QPoint by : {QPoint(-100, -70), QPoint(60, 40)}) {
            QRect now;
            dragPractice(by, &now);
            if (HasFatalFailure()) return;
            const std::string after = gone + " and the practice window was dragged by " + str(by) + " to " + str(now.topLeft());
            expectDocked(after);
            expectButtonsReachableAlsoAfterAClick(after, now.topLeft() + QPoint(200, 300));
        }
    }
};

TEST_P(WindowManagerGoes, ThePracticeWindowDragsAfterTheWindowManagerQuits) {
    dragAfterTheWindowManagerEnds(SIGTERM, "ended by SIGTERM");
}

TEST_P(WindowManagerGoes, ThePracticeWindowDragsAfterTheWindowManagerIsKilled) {
    dragAfterTheWindowManagerEnds(SIGKILL, "killed");
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowManagerGoes,
                         ::testing::Values(Wm::Openbox, Wm::Metacity, Wm::Xfwm4, Wm::Mutter, Wm::Kwin), wmParamName);

class WindowManagerComes : public Docking {};

// A window manager started while a unit runs frames the bordered windows
// the program opens from then on: the program draws no title bar of its own
// on them.
TEST_P(WindowManagerComes, AWindowManagerStartedLaterFramesTheWindowsOpenedThen) {
    // The tools of the window manager that comes later, as for one at the start.
    if (const QString missing = wmtest::missingTools(GetParam()); !missing.isEmpty()) {
        if (wmtest::missingToolsFail()) FAIL() << "not installed, and CI=true runs every case: " << missing.toStdString();
        wmtest::noteSkipped(missing);
        GTEST_SKIP() << "not installed: " << missing.toStdString();
    }
    LAUNCH({1024, 768, Wm::None});
    run("practice 0");
    QString why;
    ASSERT_TRUE(x.startWm(GetParam(), &why)) << why.toStdString();
    std::optional<Seen> tm;
    ASSERT_TRUE(eventually([&] { return (tm = seen("FrmTm")) && tm->x.viewable && x.topLevelOf(tm->form.xid) != tm->form.xid; },
                           kSettle))
        << "the question window is not on screen in a frame of the window manager";

    // The input-method help from the question window's "?" (pixels
    // (313, 222) of it).
    x.click(tm->x.rect.left() + 313, tm->x.rect.top() + 222);
    std::optional<Seen> help;
    ASSERT_TRUE(eventually([&] { return (help = seen("FrmIME")) && help->x.viewable; }, kSettle))
        << "the input-method help did not open";
    std::optional<XWindow> frame;
    EXPECT_TRUE(eventually(
        [&] {
            const quint64 top = x.topLevelOf(help->form.xid);
            const auto client = x.window(help->form.xid);
            frame = top && top != help->form.xid ? x.window(top) : std::nullopt;
            return client && frame && client->rect.top() - frame->rect.top() >= 10;
        },
        kSettle))
        << "the input-method help opened after the window manager started has no title bar of the window manager "
        << "above its client area at " << str(help->x.rect) << " (the window manager's frame: "
        << str(frame.value_or(XWindow{}).rect) << ")";
}

// Those whose frames have a title bar here.
INSTANTIATE_TEST_SUITE_P(WindowManagers, WindowManagerComes, ::testing::Values(Wm::Openbox, Wm::Xfwm4), wmParamName);

// The view asks the X server whether a window manager runs once, not at
// every question load; again when the window manager quits, and when one
// starts.
TEST_F(WindowManagerTest, TheWindowManagerCheckIsAskedAgainOnlyWhenOneComesOrGoes) {
    LAUNCH({1024, 768, Wm::Openbox});
    QStringList lines;
    QString error;
    ASSERT_TRUE(p.command("wmchecks", &lines, &error)) << "the probe does not count the checks: " << error.toStdString();
    const auto checks = [&] {
        lines.clear();
        p.command("wmchecks", &lines);
        return lines.filter("checks ").value(0).section(' ', 1).toInt();
    };
    const auto loads = [&](int n, const std::string& when) {
        const int before = checks();
        for (int i = 0; i < n; ++i) run(i % 2 ? "prev" : "next");
        EXPECT_LE(checks() - before, 1) << n << " question loads " << when << " asked the X server " << checks() - before
                                        << " times whether a window manager runs";
    };
    run("practice 0");
    EXPECT_GE(checks(), 1) << "the view never asked whether a window manager runs";
    loads(4, "under openbox");

    QString why;
    int before = checks();
    ASSERT_TRUE(x.stopWm(SIGTERM, &why)) << why.toStdString();
    run("next");
    run("prev");
    EXPECT_GT(checks(), before) << "the view did not ask again after the window manager quit";
    loads(4, "after the window manager quit");

    before = checks();
    ASSERT_TRUE(x.startWm(Wm::Openbox, &why)) << why.toStdString();
    run("next");
    run("prev");
    EXPECT_GT(checks(), before) << "the view did not ask again after a window manager started";
    loads(4, "after a window manager started");
}


// ---------------------------------------------------------------- the question window stays above

// What befalls the practice window, or the desktop around it, in a mock
// exam.
enum class Befalls { KeptAbove, PanelComes, PanelGoes, WmQuits, WmKilled };
const char* befallsName(Befalls b) {
    switch (b) {
    case Befalls::KeptAbove: return "KeptAbove";
    case Befalls::PanelComes: return "PanelComes";
    case Befalls::PanelGoes: return "PanelGoes";
    case Befalls::WmQuits: return "WmQuits";
    case Befalls::WmKilled: return "WmKilled";
    }
    return "";
}

struct KeepCase {
    Wm wm;
    QSize screen;
    Befalls what;
};
void PrintTo(const KeepCase& c, std::ostream* os) {
    *os << wmtest::wmName(c.wm) << " " << str(c.screen) << " " << befallsName(c.what);
}

class Keeps : public LowScreen, public ::testing::WithParamInterface<KeepCase> {};

// Whatever befalls the practice window, the question window of the mock
// exam stays docked above it: the pointer at 下一题 and at 交卷 meets the
// question window, also after a click into the practice window and after
// the next question. The practice window is not kept above the others, and
// on a low screen it stays maximised over the work area as it now is.
TEST_P(Keeps, TheQuestionWindowStaysDockedAboveThePracticeWindow) {
    const KeepCase& c = GetParam();
    const int panel = c.what == Befalls::PanelGoes ? 30 : 0;
    LAUNCH({c.screen.width(), c.screen.height(), c.wm, panel});
    const bool low = c.screen.height() < 768;
    QRect work(0, 0, c.screen.width(), c.screen.height() - panel);
    QRect was = low ? work : QRect(QPoint(c.screen.width() - 800, c.screen.height() - 600) / 2, QSize(800, 600));
    run("exam 0");
    const quint64 id = practiceWindowAt(was, low);
    if (!id) return;

    QString why;
    std::string after;
    bool managed = true;
    switch (c.what) {
    case Befalls::KeptAbove: {
        wmtest::XWatch watch(x, id);
        x.run("wmctrl", {"-i", "-r", QString::number(id), "-b", "add,above"});
        ASSERT_TRUE(eventually([&] { return watch.propertyChanged("_NET_WM_STATE"); }, 5s))
            << "the window manager did not act on the request to keep the practice window above";
        after = "after the practice window was to be kept above the others";
        break;
    }
    case Befalls::PanelComes:
        ASSERT_TRUE(x.addPanel(30, &why)) << why.toStdString();
        work.setHeight(c.screen.height() - 30);
        after = "after a 30-pixel panel came";
        break;
    case Befalls::PanelGoes:
        ASSERT_TRUE(x.removePanel(&why)) << why.toStdString();
        work.setHeight(c.screen.height());
        after = "after the panel went";
        break;
    case Befalls::WmQuits:
    case Befalls::WmKilled:
        ASSERT_TRUE(x.stopWm(c.what == Befalls::WmQuits ? SIGTERM : SIGKILL, &why)) << why.toStdString();
        managed = false;
        after = c.what == Befalls::WmQuits ? "after the window manager quit" : "after the window manager was killed";
        break;
    }
    if (low) was = work;
    const QPoint into = was.topLeft() + QPoint(was.width() / 4, was.height() / 2);
    const auto expectKept = [&](const std::string& when) {
        std::optional<QRect> r;
        QStringList state;
        const auto kept = [&] {
            state = x.netWmState(id);
            return (r = rectOf("FrmMain")) == was && (!low || !managed || heldMaximised(x, id)) &&
                   !state.contains("_NET_WM_STATE_ABOVE");
        };
        EXPECT_TRUE(settles(kept, kSettle))
            << when << ", the practice window covers " << str(r.value_or(QRect())) << " in the state "
            << state.join(", ").toStdString() << "; it should cover " << str(was) << (low && managed ? " maximised" : "")
            << ", not kept above";
        std::optional<QRect> t;
        EXPECT_TRUE(eventually([&] { return (t = rectOf("FrmTm")) && docked(was, *t); }, kSettle))
            << when << ", the question window stands at " << str(t.value_or(QRect())) << ", not docked";
        expectButtonsReachableAlsoAfterAClick(when, into);
    };
    expectKept(after);
    run("next");
    expectKept(after + " and 下一题");
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, Keeps,
    ::testing::Values(KeepCase{Wm::Openbox, {1024, 768}, Befalls::KeptAbove}, KeepCase{Wm::Openbox, {800, 600}, Befalls::KeptAbove},
                      KeepCase{Wm::Metacity, {1024, 768}, Befalls::KeptAbove}, KeepCase{Wm::Xfwm4, {1024, 768}, Befalls::KeptAbove},
                      KeepCase{Wm::Mutter, {1024, 768}, Befalls::KeptAbove}, KeepCase{Wm::Kwin, {1024, 768}, Befalls::KeptAbove},
                      KeepCase{Wm::Kwin, {800, 600}, Befalls::KeptAbove},
                      KeepCase{Wm::Openbox, {800, 600}, Befalls::PanelComes}, KeepCase{Wm::Openbox, {1024, 600}, Befalls::PanelComes},
                      KeepCase{Wm::Metacity, {800, 600}, Befalls::PanelComes}, KeepCase{Wm::Xfwm4, {800, 600}, Befalls::PanelComes},
                      KeepCase{Wm::Mutter, {800, 600}, Befalls::PanelComes}, KeepCase{Wm::Kwin, {800, 600}, Befalls::PanelComes},
                      KeepCase{Wm::Metacity, {800, 600}, Befalls::PanelGoes}, KeepCase{Wm::Openbox, {800, 600}, Befalls::PanelGoes},
                      KeepCase{Wm::Openbox, {800, 600}, Befalls::WmQuits}, KeepCase{Wm::Openbox, {800, 600}, Befalls::WmKilled},
                      KeepCase{Wm::Metacity, {800, 600}, Befalls::WmQuits}, KeepCase{Wm::Xfwm4, {800, 600}, Befalls::WmKilled},
                      KeepCase{Wm::Mutter, {800, 600}, Befalls::WmKilled}, KeepCase{Wm::Kwin, {800, 600}, Befalls::WmKilled}),
    [](const ::testing::TestParamInfo<KeepCase>& i) {
        return wmParamName({i.param.wm, i.index}) + "Screen" + str(i.param.screen) + befallsName(i.param.what);
    });

// ---------------------------------------------------------------- a client that undoes every put-back

class PutBack : public LowScreen {};

// For six seconds a client restores the practice window each time it finds
// it maximised again. The view puts it back now and then, not at once each
// time (the two would spin), and for good once the client gives up.
TEST_F(PutBack, AgainstAClientThatUndoesEachTheViewWaitsAndThenWins) {
    LAUNCH({800, 600, Wm::Openbox});
    const QRect full(0, 0, 800, 600);
    const quint64 id = startMaximisedOver(full);
    if (!id) return;
    const auto putBacks = [&] {
        QStringList lines;
        p.command("putbacks", &lines);
        return lines.filter("putbacks ").value(0).section(' ', 1).toInt();
    };
    const int before = putBacks();
    int undone = 0;
    QElapsedTimer fight;
    fight.start();
    while (fight.elapsed() < 6000) {
        if (heldMaximised(x, id)) {
            x.unmaximise(id);
            ++undone;
        }
        std::this_thread::sleep_for(20ms);
    }
    const int during = putBacks() - before;
    EXPECT_GE(undone, 3) << "the client found the practice window maximised again only " << undone << " times in six seconds";
    EXPECT_LE(during, 20) << "in six seconds of a client undoing each, the view put the practice window back " << during
                          << " times";
    expectMaximisedWithTheQuestionWindowDocked(id, full, "after the client gave up", QPoint(200, 300));
}

// ---------------------------------------------------------------- the picture after a minimise

class PictureAfterMinimise : public Picture {};

// The question window minimised by the window manager while the picture of
// unit 4's question 9 shows comes back below the popup.
TEST_P(PictureAfterMinimise, ThePopupStaysAboveTheQuestionWindow) {
    const auto tm = launchAtThePictureQuestion();
    if (!tm) return;
    x.click(tm->x.rect.left() + 282, tm->x.rect.top() + 162);
    std::optional<Seen> pic;
    ASSERT_TRUE(eventually([&] { return (pic = seen("FrmPicture")) && pic->x.viewable; }, kSettle))
        << "the picture popup did not show";
    std::string where;
    ASSERT_TRUE(settles([&] { return popupOnTop(*pic, tm->x.rect, &where); }, kSettle)) << "the picture popup: " << where;

    wmtest::XWatch watch(x, tm->form.xid);
    x.minimise(tm->form.xid);
    ASSERT_TRUE(eventually([&] { return watch.unmapped(); }, 2s)) << "the window manager did not minimise the question window";
    std::optional<Seen> back;
    ASSERT_TRUE(eventually([&] { return (back = seen("FrmTm")) && back->x.viewable; }, kSettle))
        << "the question window did not come back";
    EXPECT_TRUE(settles([&] { return popupOnTop(*pic, back->x.rect, &where); }, kSettle))
        << "after the question window came back from a minimise, the picture popup: " << where;
    expectPracticeActive("after the question window came back from a minimise");
}

// Mutter minimises a utility window only with the window it belongs to.
INSTANTIATE_TEST_SUITE_P(WindowManagers, PictureAfterMinimise,
                         ::testing::Values(ScreenCase{Wm::Openbox, {1024, 768}}, ScreenCase{Wm::Metacity, {1024, 768}},
                                           ScreenCase{Wm::Xfwm4, {1024, 768}}, ScreenCase{Wm::Kwin, {1024, 768}}),
                         screenCaseName);

} // namespace
