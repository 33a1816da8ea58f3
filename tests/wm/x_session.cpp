/*
 * Runs a headless X server with an optional window manager and dock panel for tests, and drives
 * and inspects its windows through command-line X tools and an xcb connection. XSession::start
 * spawns Xvfb, reads back its display number and connects a client. It can then start a window
 * manager, which must name its supporting window and manage a probe window, and a panel, whose
 * strut must shrink the work area. Every spawned program joins the server's process group, which
 * signal handlers, an atexit hook and a forked guard kill however the test program ends. Queries
 * parse xwininfo and xprop output, actions go through xdotool and wmctrl, and XWatch collects one
 * window's events on a connection of its own.
 */
#include "wm/x_session.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>
#include <xcb/xcb.h>

namespace wmtest {

namespace {

// Gives the executable to look for and run. Kwin runs as "kwin_x11" while wmName reports "kwin",
// and None yields an empty string.
QString wmProgram(Wm wm) {
    switch (wm) {
    case Wm::Openbox: return "openbox";
    case Wm::Metacity: return "metacity";
    case Wm::Xfwm4: return "xfwm4";
    case Wm::Mutter: return "mutter";
    case Wm::Kwin: return "kwin_x11";
    case Wm::None: break;
    }
    return {};
}

// A program counts as installed when it is found on PATH.
bool installed(const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); }

// ---- the sessions' process groups end with the test program ----
//
// Each session's programs share one process group (the server's pid), which
// a signal to the test program does not reach. The groups alive are kept
// where a signal handler can read them; the handlers for the signals that
// end the program kill them, then let the signal take its course. Against
// SIGKILL a guard process, told of every group, kills them when its socket
// to the test program closes.

constexpr int kMaxGroups = 64;
// Each slot holds a group id, and 0 marks it free. The slots are atomic so the signal handler can
// read them without a lock. When all 64 are taken, registerGroup stores nothing here, though the
// guard is still told.
std::atomic<pid_t> liveGroups[kMaxGroups];
// Stays -1 until startGuard succeeds; tellGuard sends nothing while it is -1.
int guardSocket = -1;

// A negative pid makes kill reach every process in the group. This is called both from the signal
// handler and at exit, so it uses only atomic loads and kill.
void killLiveGroups() {
    for (auto& g : liveGroups)
        if (const pid_t p = g.load(); p > 0) ::kill(-p, SIGKILL);
}

// These signals end a process by default. The guard resets the same list to its defaults.
constexpr int kEndingSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

void onEndingSignal(int sig) {
    killLiveGroups();
    // The action is the default again (SA_RESETHAND) and the signal not
    // blocked (SA_NODEFER): it ends the program here.
    ::raise(sig);
}

void installHandlers() {
    for (const int sig : kEndingSignals) {
        struct sigaction old {};
        // A query only; a signal whose current action cannot be read is skipped.
        if (::sigaction(sig, nullptr, &old) != 0) continue;
        // Ignored (nohup) or taken by someone else: left alone.
        if ((old.sa_flags & SA_SIGINFO) || old.sa_handler != SIG_DFL) continue;
        struct sigaction sa {};
        sa.sa_handler = onEndingSignal;
        sigemptyset(&sa.sa_mask);
        // SA_RESETHAND makes the handler run once, so the raise inside it gets the default action.
        sa.sa_flags = SA_RESETHAND | SA_NODEFER;
        ::sigaction(sig, &sa, nullptr);
    }
}

// Reads group numbers (negative: ended) until the socket closes, then kills
// the groups still alive. Runs in the forked child: async-signal-safe calls
// only.
[[noreturn]] void guard(int fd) {
    // The forked child inherits the test program's handlers. They are set back to default so that
    // a signal to the guard does not run onEndingSignal on its copy of liveGroups.
    struct sigaction dfl {}, ign {};
    dfl.sa_handler = SIG_DFL;
    ign.sa_handler = SIG_IGN;
    for (const int sig : kEndingSignals) ::sigaction(sig, &dfl, nullptr);
    // Not ended with the terminal's foreground group before its work.
    ::sigaction(SIGINT, &ign, nullptr);
    ::sigaction(SIGHUP, &ign, nullptr);
    ::sigaction(SIGQUIT, &ign, nullptr);
    ::setpgid(0, 0);
    ::prctl(PR_SET_NAME, "wm-test-guard");
    const int null = ::open("/dev/null", O_RDWR);
    // Standard streams go to /dev/null, and the socket moves to descriptor 3. close_range then
    // drops every descriptor from 4 up, including the guard's copy of the test program's end,
    // without which read would never see end of file when the test program dies.
    for (int i = 0; i < 3; ++i) ::dup2(null, i);
    ::dup2(fd, 3);
    ::close_range(4, ~0U, 0);
    // This is the guard's own table, with 0 marking a free slot, filled only from the socket
    // messages.
    pid_t groups[kMaxGroups] = {};
    for (;;) {
        int32_t v = 0;
        // Messages are fixed 4-byte values. End of file (n == 0) or an error other than EINTR ends
        // the loop.
        const ssize_t n = ::read(3, &v, sizeof v);
        if (n < 0 && errno == EINTR) continue;
        if (n != sizeof v) break;
        for (pid_t& g : groups)
            if (v > 0 ? g == 0 : g == -v) {
                g = v > 0 ? v : 0;
                break;
            }
    }
    // Reached when the test program's end closes. Only groups never reported as ended are killed.
    for (const pid_t g : groups)
        if (g > 0) ::kill(-g, SIGKILL);
    ::_exit(0);
}

void startGuard() {
    int fds[2];
    // SOCK_CLOEXEC keeps the test program's end out of every program later started with exec by
    // spawn. Otherwise they would hold it open and delay the guard's end of file.
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0) return;
    const pid_t pid = ::fork();
    // guard never returns, so only the parent runs on.
    if (pid == 0) guard(fds[1]);
    ::close(fds[1]);
    // If fork fails, guardSocket stays -1 and the groups are covered only by the handlers and the
    // atexit hook.
    if (pid < 0) {
        ::close(fds[0]);
        return;
    }
    guardSocket = fds[0];
}

void tellGuard(int32_t v) {
    // MSG_NOSIGNAL turns a write to a dead guard into an ignored error instead of SIGPIPE, which
    // is one of the ending signals. The result is discarded.
    if (guardSocket >= 0) (void)::send(guardSocket, &v, sizeof v, MSG_NOSIGNAL);
}

void registerGroup(pid_t group) {
    static std::once_flag once;
    // The first registration installs the handlers, forks the guard and adds the atexit hook, once
    // per program even across threads.
    std::call_once(once, [] {
        installHandlers();
        startGuard();
        std::atexit(killLiveGroups);
    });
    for (auto& g : liveGroups) {
        pid_t free = 0;
        // compare_exchange claims the first slot that still holds 0.
        if (g.compare_exchange_strong(free, group)) break;
    }
    tellGuard(group);
}

void unregisterGroup(pid_t group) {
    for (auto& g : liveGroups) {
        pid_t mine = group;
        // Clears only the slot holding this group. Other groups stay registered.
        if (g.compare_exchange_strong(mine, 0)) break;
    }
    tellGuard(-group);
}

// A function-local static, so the tool list gathered by noteSkipped lasts across sessions and
// tests.
QStringList& skipped() {
    static QStringList s;
    return s;
}

xcb_atom_t atom(xcb_connection_t* c, const char* name) {
    // only_if_exists is 0, so the atom is created if needed. A failed request yields
    // XCB_ATOM_NONE, and the reply is released with free as xcb requires.
    xcb_intern_atom_reply_t* r = xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(r);
    return a;
}

// Hex or decimal window id as the tools print it.
quint64 parseId(const QString& s) {
    bool ok = false;
    const quint64 v = s.startsWith("0x") ? s.mid(2).toULongLong(&ok, 16) : s.toULongLong(&ok, 10);
    return ok ? v : 0;
}

} // namespace

// The name used in messages, not the executable.
const char* wmName(Wm wm) {
    switch (wm) {
    case Wm::None: return "no window manager";
    case Wm::Openbox: return "openbox";
    case Wm::Metacity: return "metacity";
    case Wm::Xfwm4: return "xfwm4";
    case Wm::Mutter: return "mutter";
    case Wm::Kwin: return "kwin";
    }
    return "?";
}

// Returns the missing programs joined by ", ", or an empty string when all are found. noteSkipped
// splits on the same separator.
QString missingTools(Wm wm) {
    QStringList need = {"Xvfb", "xdotool", "xwininfo", "xprop", "wmctrl"};
    if (wm != Wm::None) need << wmProgram(wm);
    // Their settings come over a session bus.
    if (wm == Wm::Xfwm4 || wm == Wm::Mutter || wm == Wm::Kwin) need << "dbus-run-session";
    QStringList missing;
    for (const QString& p : need)
        if (!installed(p)) missing << p;
    return missing.join(", ");
}

// True only when CI is exactly "true".
bool missingToolsFail() { return qgetenv("CI") == "true"; }

bool kwinCasesEnabled() { return qgetenv("WM_TEST_KWIN") == "1"; }

// Adds each tool once, however many tests report it.
void noteSkipped(const QString& missing) {
    for (const QString& p : missing.split(", ", Qt::SkipEmptyParts))
        if (!skipped().contains(p)) skipped() << p;
}

QStringList skippedFor() { return skipped(); }

// Polls `done` every `every` until it holds or `timeout` passes. One last check after the timeout
// counts a condition that became true during the final sleep. An `every` of 0 polls back to back.
bool eventually(const std::function<bool()>& done, std::chrono::milliseconds timeout, std::chrono::milliseconds every) {
    QElapsedTimer t;
    t.start();
    for (;;) {
        if (done()) return true;
        if (t.elapsed() >= timeout.count()) return done();
        QThread::msleep(every.count());
    }
}

bool settles(const std::function<bool()>& holds, std::chrono::milliseconds timeout) {
    // True only when `holds` becomes true within the timeout and then stays true for 300 ms. The
    // inner poll looks for any moment it fails in that time.
    return eventually(holds, timeout) && !eventually([&] { return !holds(); }, std::chrono::milliseconds(300));
}

// Owns the xcb connection the session talks over. panel is XCB_NONE while no panel window exists.
struct XSession::Client {
    xcb_connection_t* c = nullptr;
    int screen = 0;
    xcb_window_t panel = XCB_NONE;
    ~Client() {
        if (c) xcb_disconnect(c);
    }
};

XSession::XSession() = default;
XSession::~XSession() { stop(); }

// Returns null when the program is not running within 5 s; otherwise procs_ owns the QProcess. The
// modifier runs in the child between fork and exec. group_ is still 0 for Xvfb, so setpgid(0, 0)
// makes the server a new group leader whose id is its own pid, which start then stores as group_.
QProcess* XSession::spawn(const QString& program, const QStringList& args, const QProcessEnvironment& env) {
    auto p = std::make_unique<QProcess>();
    p->setProcessEnvironment(env);
    p->setProgram(program);
    p->setArguments(args);
    // One process group for all of them, so that nothing they start
    // themselves outlives the session; and killed when the test program's
    // main thread ends, even by SIGKILL.
    const qint64 group = group_;
    const pid_t parent = ::getpid();
    p->setChildProcessModifier([group, parent] {
        ::setpgid(0, pid_t(group));
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the test program died before prctl took effect, no death signal would come. A changed
        // parent pid shows this, and the child leaves.
        if (::getppid() != parent) ::_exit(127);
    });
    p->start();
    if (!p->waitForStarted(5000)) return nullptr;
    procs_.push_back(std::move(p));
    return procs_.back().get();
}

// On failure `why` is written, so it must point to a string, and false is returned. Programs
// already started stay until stop().
bool XSession::start(const Options& o, QString* why) {
    options_ = o;
    // Every start gets a fresh temporary directory, removed by stop(), holding the window
    // manager's home.
    dir_ = std::make_unique<QTemporaryDir>();
    home_ = dir_->path() + "/home";
    QDir().mkpath(home_ + "/.config");

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The server picks a free display and names it on its output.
    QProcess* x = spawn("Xvfb",
                        {"-displayfd", "1", "-screen", "0", QString("%1x%2x24").arg(o.width).arg(o.height), "-nolisten",
                         "tcp", "-noreset"},
                        env);
    if (!x) {
        *why = "Xvfb did not start";
        return false;
    }
    group_ = x->processId();
    registerGroup(pid_t(group_));
    QByteArray out;
    QElapsedTimer t;
    t.start();
    // Reads until a full line arrives, 10 s pass or Xvfb exits.
    while (!out.contains('\n') && t.elapsed() < 10000 && x->state() == QProcess::Running) {
        x->waitForReadyRead(200);
        out += x->readAllStandardOutput();
    }
    bool ok = false;
    // With -displayfd 1 the server writes its display number to standard output. For example,
    // "5\n" gives display ":5".
    const int number = out.trimmed().toInt(&ok);
    if (!ok) {
        *why = "Xvfb named no display: " + QString::fromLocal8Bit(x->readAllStandardError()).right(400);
        return false;
    }
    display_ = QString(":%1").arg(number);

    if (!connectClient(why)) return false;
    // The window manager must both name its supporting window and manage a probe window before the
    // panel is made.
    if (o.wm != Wm::None && !(startWm(why) && waitUntilManaging(why))) return false;
    if (o.panel > 0 && !startPanel(why)) return false;
    return true;
}

bool XSession::startWm(QString* why) {
    QProcessEnvironment env = clientEnvironment();
    // A home of its own: the window manager reads its defaults, not anyone's
    // settings, and writes nothing outside.
    env.insert("HOME", home_);
    env.insert("XDG_CONFIG_HOME", home_ + "/.config");
    env.insert("XDG_CACHE_HOME", home_ + "/.cache");
    env.insert("XDG_DATA_HOME", home_ + "/.local/share");
    // The memory backend keeps GSettings changes inside the process.
    env.insert("GSETTINGS_BACKEND", "memory");
    env.insert("NO_AT_BRIDGE", "1");
    // The caller's session bus and session manager are hidden. The three managers that need a bus
    // get a private one from dbus-run-session.
    env.remove("DBUS_SESSION_BUS_ADDRESS");
    env.remove("SESSION_MANAGER");
    QString program = wmProgram(options_.wm);
    QStringList args;
    switch (options_.wm) {
    case Wm::Openbox: break;
    case Wm::Metacity: args = {"--replace", "--sm-disable", "--no-composite"}; break;
    case Wm::Xfwm4:
        // dbus-run-session runs what follows "--" and ends when it ends.
        args = {"--", program, "--compositor=off", "--sm-client-disable"};
        program = "dbus-run-session";
        break;
    case Wm::Mutter:
        args = {"--", program, "--x11", "--replace", "--sm-disable"};
        program = "dbus-run-session";
        break;
    case Wm::Kwin:
        env.insert("KWIN_COMPOSE", "N");
        args = {"--", program, "--replace"};
        program = "dbus-run-session";
        break;
    case Wm::None: return true;
    }
    QProcess* wm = spawn(program, args, env);
    // wm_ is set even when spawning failed, so later calls see null.
    wm_ = wm;
    if (!wm) {
        *why = QString(wmName(options_.wm)) + " did not start";
        return false;
    }
    // Ready when the root names its supporting window.
    const bool ready = eventually(
        [&] {
            // The wait also ends if the program exits, and the check below then reports its error
            // output.
            return wm->state() != QProcess::Running ||
                   run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}).contains("window id #");
        },
        std::chrono::seconds(15), std::chrono::milliseconds(50));
    if (!ready || wm->state() != QProcess::Running) {
        *why = QString(wmName(options_.wm)) + " did not become ready: " +
               QString::fromLocal8Bit(wm->readAllStandardError()).right(600);
        return false;
    }
    return true;
}

namespace {

// The process of `pid` or below it named `name` (0: none).
pid_t processNamed(pid_t pid, const QString& name) {
    QFile comm(QString("/proc/%1/comm").arg(pid));
    if (comm.open(QIODevice::ReadOnly) && QString::fromLocal8Bit(comm.readAll()).trimmed() == name) return pid;
    const QString tasks = QString("/proc/%1/task").arg(pid);
    for (const QString& t : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile children(tasks + "/" + t + "/children");
        if (!children.open(QIODevice::ReadOnly)) continue;
        for (const QString& c : QString::fromLocal8Bit(children.readAll()).split(' ', Qt::SkipEmptyParts))
            if (const pid_t found = processNamed(pid_t(c.toInt()), name)) return found;
    }
    return 0;
}

} // namespace

bool XSession::stopWm(int signal, QString* why) {
    if (!wm_ || wm_->state() != QProcess::Running) {
        *why = "no window manager runs";
        return false;
    }
    const QString name = wmName(options_.wm);
    // The supporting window's id is read before the kill, so its disappearance can be checked
    // afterwards.
    const QString check = QRegularExpression("window id # (0x[0-9a-f]+)")
                              .match(run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}))
                              .captured(1);
    // Under dbus-run-session the window manager is its child; the session
    // ends with it.
    const QString program = wmProgram(options_.wm);
    // Without dbus-run-session the spawned process itself matches.
    const pid_t pid = processNamed(pid_t(wm_->processId()), program.left(15));
    if (pid <= 0 || ::kill(pid, signal) != 0) {
        *why = "no process " + program + " to signal";
        return false;
    }
    if (!wm_->waitForFinished(10000)) {
        *why = name + " did not end";
        return false;
    }
    // Removing the finished process keeps stop() from waiting on it again.
    const auto it = std::find_if(procs_.begin(), procs_.end(), [&](const auto& p) { return p.get() == wm_; });
    if (it != procs_.end()) procs_.erase(it);
    wm_ = nullptr;
    // The server has let go of its windows.
    if (!check.isEmpty() &&
        !eventually([&] { return !run("xwininfo", {"-id", check}).contains("Map State"); }, std::chrono::seconds(5))) {
        *why = "the window " + check + " that " + name + " named itself by is still there";
        return false;
    }
    return true;
}

// Replaces the chosen window manager in the options and runs the full start and managing check for
// it.
bool XSession::startWm(Wm wm, QString* why) {
    options_.wm = wm;
    return startWm(why) && waitUntilManaging(why);
}

namespace {

// Maps `win` until the window manager manages it (it shows in the client
// list). A window manager that has just named itself may still pass over a
// map request while it starts.
bool mapManaged(const XSession& x, xcb_connection_t* c, xcb_window_t win) {
    // Formats the id as lowercase hex without padding, the form xprop prints in the client list.
    const QString id = QString("0x%1").arg(win, 0, 16);
    return eventually(
        [&] {
            // The map is sent again each round, because a request ignored during start-up is not
            // repeated by the server. Each round waits up to 500 ms, for up to 10 s in all.
            xcb_map_window(c, win);
            xcb_flush(c);
            return eventually([&] { return x.run("xprop", {"-root", "_NET_CLIENT_LIST"}).contains(id); },
                              std::chrono::milliseconds(500));
        },
        std::chrono::seconds(10), std::chrono::milliseconds(0));
}

} // namespace

bool XSession::connectClient(QString* why) {
    client_ = std::make_unique<Client>();
    // xcb picks the screen number from the display string and writes it to screen.
    client_->c = xcb_connect(display_.toLocal8Bit().constData(), &client_->screen);
    if (!client_->c || xcb_connection_has_error(client_->c)) {
        *why = "no connection to " + display_;
        return false;
    }
    return true;
}

// Walks the setup's root list to the connection's default screen.
xcb_screen_t* XSession::clientScreen() const {
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(client_->c));
    for (int i = 0; i < client_->screen; ++i) xcb_screen_next(&it);
    return it.data;
}

bool XSession::waitUntilManaging(QString* why) {
    xcb_connection_t* c = client_->c;
    xcb_screen_t* s = clientScreen();
    const xcb_window_t win = xcb_generate_id(c);
    // A 10x10 probe on the root. It is destroyed whether or not it was managed.
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, s->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      s->root_visual, 0, nullptr);
    const bool managed = mapManaged(*this, c, win);
    xcb_destroy_window(c, win);
    xcb_flush(c);
    if (!managed) *why = QString(wmName(options_.wm)) + " manages no window";
    return managed;
}

bool XSession::startPanel(QString* why) {
    xcb_connection_t* c = client_->c;
    xcb_screen_t* s = clientScreen();
    // The panel spans the full width at the bottom. For example, a 1024x768 screen with a 32 pixel
    // panel gives y = 736.
    const int w = options_.width, h = options_.panel, y = options_.height - h;
    const xcb_window_t win = xcb_generate_id(c);
    const uint32_t back = 0x404040;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, win, s->root, 0, int16_t(y), uint16_t(w), uint16_t(h), 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, s->root_visual, XCB_CW_BACK_PIXEL, &back);
    const xcb_atom_t dock = atom(c, "_NET_WM_WINDOW_TYPE_DOCK");
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1, &dock);
    // The partial strut is left, right, top and bottom, then start and end pairs. Here it reserves
    // h pixels at the bottom from x 0 to w-1, which is 0 to 1023 for width 1024.
    const uint32_t strut[12] = {0, 0, 0, uint32_t(h), 0, 0, 0, 0, 0, 0, 0, uint32_t(w - 1)};
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL, 32, 12, strut);
    // The first four values double as the plain strut for managers that read only that property.
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, atom(c, "_NET_WM_STRUT"), XCB_ATOM_CARDINAL, 32, 4, strut);
    // Placed by the program, of a fixed size.
    uint32_t hints[18] = {};
    hints[0] = 1 | 2 | 4 | 8 | 16 | 32;  // US and P position and size, min and max size
    hints[1] = 0;
    hints[2] = uint32_t(y);
    // Width, minimum width and maximum width are all w, and likewise for the heights below, so the
    // size cannot change.
    hints[3] = hints[5] = hints[7] = uint32_t(w);
    hints[4] = hints[6] = hints[8] = uint32_t(h);
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18, hints);
    client_->panel = win;
    const char name[] = "test panel";
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, sizeof name - 1, name);
    // With no window manager nothing reserves the strip, so the window is only mapped.
    if (options_.wm == Wm::None) {
        xcb_map_window(c, win);
        xcb_flush(c);
        return true;
    }
    // The window manager has taken the strip off the work area.
    if (!mapManaged(*this, c, win) || !waitForWorkArea(options_.height - h)) {
        *why = "the window manager did not reserve the panel: " + run("xprop", {"-root", "_NET_WORKAREA"});
        return false;
    }
    return true;
}

bool XSession::waitForWorkArea(int height) const {
    // A substring match on xprop's output. Only the first work area listed has to match.
    const QString area = QString("0, 0, %1, %2").arg(options_.width).arg(height);
    return eventually([&] { return run("xprop", {"-root", "_NET_WORKAREA"}).contains(area); }, std::chrono::seconds(5));
}

// Only one panel at a time.
bool XSession::addPanel(int height, QString* why) {
    if (client_->panel != XCB_NONE) {
        *why = "a panel runs already";
        return false;
    }
    options_.panel = height;
    return startPanel(why);
}

bool XSession::removePanel(QString* why) {
    if (client_->panel == XCB_NONE) {
        *why = "no panel runs";
        return false;
    }
    xcb_destroy_window(client_->c, client_->panel);
    xcb_flush(client_->c);
    client_->panel = XCB_NONE;
    options_.panel = 0;
    // Waits for the work area to regain the full screen height.
    if (options_.wm != Wm::None && !waitForWorkArea(options_.height)) {
        *why = "the window manager did not give the panel's strip back: " + run("xprop", {"-root", "_NET_WORKAREA"});
        return false;
    }
    return true;
}

void XSession::stop() {
    // Closes the xcb connection first, destroying its windows before the server goes.
    client_.reset();
    if (group_ > 0) {
        ::kill(-pid_t(group_), SIGTERM);
        // SIGTERM goes to the whole group. If any process lingers past 3 s, the group gets
        // SIGKILL.
        for (auto& p : procs_)
            if (!p->waitForFinished(3000)) ::kill(-pid_t(group_), SIGKILL);
        for (auto& p : procs_) p->waitForFinished(3000);
        // What the programs started themselves, still in the group.
        ::kill(-pid_t(group_), SIGKILL);
        unregisterGroup(pid_t(group_));
    }
    procs_.clear();
    wm_ = nullptr;
    // A second call finds group_ at 0 and only clears state.
    group_ = 0;
    dir_.reset();
}

QProcessEnvironment XSession::clientEnvironment() const {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display_);
    // Programs that would prefer Wayland connect to the test display instead.
    env.remove("WAYLAND_DISPLAY");
    env.remove("XAUTHORITY");
    return env;
}

// Returns the program's standard output, with standard error discarded. A program that does not
// finish within 10 s, or does not start, yields an empty string.
QString XSession::run(const QString& program, const QStringList& args) const {
    QProcess p;
    p.setProcessEnvironment(clientEnvironment());
    p.start(program, args);
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished();
        return {};
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput());
}

std::optional<XWindow> XSession::window(quint64 id) const {
    const QString out = run("xwininfo", {"-id", QString::number(id)});
    auto field = [&](const char* name) -> std::optional<int> {
        // Matches xwininfo lines such as "  Absolute upper-left X:  10". An unknown window lacks
        // them, so the result is nullopt.
        const QRegularExpression re(QString("^\\s*%1:\\s*(-?\\d+)").arg(QRegularExpression::escape(name)),
                                    QRegularExpression::MultilineOption);
        const auto m = re.match(out);
        if (!m.hasMatch()) return std::nullopt;
        return m.captured(1).toInt();
    };
    const auto x = field("Absolute upper-left X"), y = field("Absolute upper-left Y"), w = field("Width"),
               h = field("Height");
    if (!x || !y || !w || !h) return std::nullopt;
    return XWindow{QRect(*x, *y, *w, *h), out.contains("Map State: IsViewable")};
}

// Climbs parent links until the parent is the root and returns that ancestor, which is the frame
// when a manager has reparented the window. For example, client 0x400005 inside frame 0x200010,
// whose parent is the root, gives 0x200010. Errors or more than 16 levels give 0.
quint64 XSession::topLevelOf(quint64 id) const {
    quint64 cur = id;
    for (int depth = 0; depth < 16 && cur; ++depth) {
        const QString out = run("xwininfo", {"-tree", "-id", QString::number(cur)});
        const auto root = QRegularExpression("Root window id: (0x[0-9a-f]+)").match(out);
        const auto parent = QRegularExpression("Parent window id: (0x[0-9a-f]+)").match(out);
        if (!root.hasMatch() || !parent.hasMatch()) return 0;
        if (parent.captured(1) == root.captured(1)) return cur;
        cur = parseId(parent.captured(1));
    }
    return 0;
}

quint64 XSession::windowAt(int x, int y) const {
    // Moves the pointer as a side effect and reads the decimal WINDOW= value under it.
    const QString out =
        run("xdotool", {"mousemove", QString::number(x), QString::number(y), "getmouselocation", "--shell"});
    const auto m = QRegularExpression("WINDOW=(\\d+)").match(out);
    return m.hasMatch() ? parseId(m.captured(1)) : 0;
}

void XSession::click(int x, int y, int button) const {
    // The short pause lets the pointer move arrive before the press.
    run("xdotool", {"mousemove", QString::number(x), QString::number(y), "sleep", "0.05", "click", QString::number(button)});
}

void XSession::drag(QPoint from, QPoint to, int button, const QStringList& then) const {
    // One xdotool run does the press, ten even steps and the release. Going from (0,0) to
    // (100,50), step 3 is (300,150)/10 = (30,15). `then` appends further xdotool commands to the
    // same run.
    QStringList args = {"mousemove", QString::number(from.x()), QString::number(from.y()), "sleep", "0.1",
                        "mousedown", QString::number(button), "sleep", "0.2"};
    const int steps = 10;
    for (int i = 1; i <= steps; ++i) {
        const QPoint p = from + (to - from) * i / steps;
        args << "mousemove" << QString::number(p.x()) << QString::number(p.y()) << "sleep" << "0.03";
    }
    args << "sleep" << "0.1" << "mouseup" << QString::number(button) << then;
    run("xdotool", args);
}

bool XSession::screenshot(const QString& path) const {
    // Needs the import tool. Without it, or before a display exists, the result is false.
    if (display_.isEmpty() || !installed("import")) return false;
    QProcess p;
    p.setProcessEnvironment(clientEnvironment());
    p.start("import", {"-window", "root", path});
    return p.waitForFinished(10000) && p.exitCode() == 0;
}

void XSession::minimise(quint64 id) const { run("xdotool", {"windowminimize", QString::number(id)}); }

void XSession::close(quint64 id) const { run("wmctrl", {"-i", "-c", QString::number(id)}); }

// xdotool resizes the window directly.
void XSession::resizeByXdotool(quint64 id, int w, int h) const {
    run("xdotool", {"windowsize", QString::number(id), QString::number(w), QString::number(h)});
}

void XSession::resizeByWmctrl(quint64 id, int w, int h) const {
    // wmctrl's "-e gravity,x,y,w,h" with -1 keeps the position and asks the window manager for the
    // new size.
    run("wmctrl", {"-i", "-r", QString::number(id), "-e", QString("0,-1,-1,%1,%2").arg(w).arg(h)});
}

// Press and release with no pause between them, unlike click.
void XSession::tap(int x, int y, int button) const {
    const QString b = QString::number(button);
    run("xdotool", {"mousemove", QString::number(x), QString::number(y), "sleep", "0.05", "mousedown", b, "mouseup", b});
}

void XSession::pointerTo(int x, int y) const { run("xdotool", {"mousemove", QString::number(x), QString::number(y)}); }

void XSession::key(const QString& keys) const { run("xdotool", {"key", keys}); }

void XSession::moveWindow(quint64 id, int x, int y) const {
    run("xdotool", {"windowmove", QString::number(id), QString::number(x), QString::number(y)});
}

void XSession::unmaximise(quint64 id) const {
    run("wmctrl", {"-i", "-r", QString::number(id), "-b", "remove,maximized_vert,maximized_horz"});
}

void XSession::maximise(quint64 id) const {
    run("wmctrl", {"-i", "-r", QString::number(id), "-b", "add,maximized_vert,maximized_horz"});
}

quint64 XSession::activeWindow() const {
    // Gives 0 when the root reports no active window.
    const auto m = QRegularExpression("window id # (0x[0-9a-f]+)").match(run("xprop", {"-root", "_NET_ACTIVE_WINDOW"}));
    return m.hasMatch() ? parseId(m.captured(1)) : 0;
}

QStringList XSession::netWmState(quint64 id) const {
    const QString out = run("xprop", {"-id", QString::number(id), "_NET_WM_STATE"});
    // For "_NET_WM_STATE(ATOM) = _NET_WM_STATE_MAXIMIZED_VERT, _NET_WM_STATE_MAXIMIZED_HORZ" this
    // gives the two names. Output without '=' gives an empty list.
    const qsizetype eq = out.indexOf('=');
    if (eq < 0) return {};
    QStringList atoms;
    for (const QString& a : out.mid(eq + 1).split(',', Qt::SkipEmptyParts)) atoms << a.trimmed();
    return atoms;
}

QString XSession::wmState(quint64 id) const {
    // Captures the state word xprop prints, such as "Normal" or "Iconic".
    const auto m = QRegularExpression("window state: (\\w+)").match(run("xprop", {"-id", QString::number(id), "WM_STATE"}));
    return m.hasMatch() ? m.captured(1) : QString();
}

std::optional<std::pair<QSize, QSize>> XSession::sizeHints(quint64 id) const {
    if (!client_) return std::nullopt;
    xcb_connection_t* c = client_->c;
    auto* r = xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(id), XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 0, 18), nullptr);
    std::optional<std::pair<QSize, QSize>> out;
    // Reads the hints over xcb rather than through a tool. At least 9 words are needed to reach
    // the maximum size.
    if (r && r->format == 32 && xcb_get_property_value_length(r) >= 9 * 4) {
        const auto* v = static_cast<const uint32_t*>(xcb_get_property_value(r));
        constexpr uint32_t kMin = 16, kMax = 32;  // PMinSize, PMaxSize
        // Filled only when both the minimum and maximum flags are set. For the panel both are (w,
        // h).
        if ((v[0] & kMin) && (v[0] & kMax)) out = std::make_pair(QSize(int(v[5]), int(v[6])), QSize(int(v[7]), int(v[8])));
    }
    free(r);
    return out;
}

std::vector<uint32_t> XSession::screenRow(int y) const {
    std::vector<uint32_t> out;
    if (!client_) return out;
    xcb_connection_t* c = client_->c;
    const xcb_screen_t* s = clientScreen();
    auto* r = xcb_get_image_reply(
        c, xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, s->root, 0, int16_t(y), s->width_in_pixels, 1, ~0u), nullptr);
    // 24-bit depth: four bytes a pixel, blue first.
    if (r && xcb_get_image_data_length(r) >= 4 * s->width_in_pixels) {
        const uint8_t* d = xcb_get_image_data(r);
        for (int i = 0; i < s->width_in_pixels; ++i)
            out.push_back(uint32_t(d[4 * i + 2]) << 16 | uint32_t(d[4 * i + 1]) << 8 | d[4 * i]);
    }
    free(r);
    return out;
}

// Opens its own connection, so these events do not mix with the session client's. Only events
// after this selection are seen, and on a failed connection every query reports nothing.
XWatch::XWatch(const XSession& x, quint64 id) : c_(xcb_connect(x.display().toLocal8Bit().constData(), nullptr)), id_(id) {
    if (xcb_connection_has_error(c_)) return;
    const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(c_, xcb_window_t(id), XCB_CW_EVENT_MASK, &mask);
    xcb_flush(c_);
}

XWatch::~XWatch() { xcb_disconnect(c_); }

// Stays true once any unmap of the window has been seen.
bool XWatch::unmapped() {
    drain();
    return unmapped_;
}

// Returns the first recorded size that differs from `than`, not the latest.
std::optional<QSize> XWatch::resized(QSize than) {
    drain();
    for (const QSize s : sizes_)
        if (s != than) return s;
    return std::nullopt;
}

std::optional<QPoint> XWatch::moved(QPoint than) {
    drain();
    for (const QPoint p : places_)
        if (p != than) return p;
    return std::nullopt;
}

bool XWatch::propertyChanged(const char* name) {
    drain();
    // Interns the name on this connection and looks for it among every property change seen so
    // far.
    return std::find(props_.begin(), props_.end(), atom(c_, name)) != props_.end();
}

void XWatch::drain() {
    if (xcb_connection_has_error(c_)) return;
    // Polls without blocking, taking only events already queued.
    while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
        // The mask drops the bit that marks an event sent by another client.
        switch (e->response_type & 0x7f) {
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<xcb_unmap_notify_event_t*>(e)->window == id_) unmapped_ = true;
            break;
        case XCB_CONFIGURE_NOTIFY: {
            auto* ce = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            if (ce->window != id_) break;
            sizes_.push_back(QSize(ce->width, ce->height));
            // A window manager tells its client of a move in root coordinates.
            if (e->response_type & 0x80) places_.push_back(QPoint(ce->x, ce->y));
            break;
        }
        case XCB_PROPERTY_NOTIFY: props_.push_back(reinterpret_cast<xcb_property_notify_event_t*>(e)->atom); break;
        }
        free(e);
    }
}

} // namespace wmtest
