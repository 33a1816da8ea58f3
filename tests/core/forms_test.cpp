/*
 * Exercises the core form model through a test `Driver`, which here supplies the test clock
 * (`advance`, `clock.nowMs`), simulated mouse and keyboard input, and a UI stub that answers
 * popups and message boxes queued in advance. The tests cover how mouse and key events are routed
 * and ordered, hit testing, capture, events raised by program-made changes, implicit load and
 * unload through `FormSlot`, timer scheduling and re-entry, error containment at the event
 * boundary, control and menu arrays, and the revision and damage tracking a form keeps for
 * repainting. `FormSlot<T>` builds a form on its first call and gives a fresh one after the form
 * unloads. Most tests build the `Driver` before any form.
 */
#include <gtest/gtest.h>
#include <Qt>

#include "core/clock.h"
#include "core/forms.h"
#include "core/keys.h"
#include "core/ui.h"
#include "support/driver.h"

using namespace core;
using testsupport::Driver;

namespace {

// A borderless 6000×6000 form with a label, a picture box, a shape, a text box and a list box.
// Every control but the shape logs its mouse, click and change events as "Name.Event(...)"
// strings, so a test can compare whole sequences.
struct LogForm : Form {
    QStringList log;
    Control* lbl;
    Control* pic;
    Control* shape;
    Control* box;
    Control* list;
    LogForm() : Form("LogForm") {
        // Tests give points in form units and expect event coordinates shifted only by each
        // control's left and top, e.g. (200,300) on the label at (100,100) arrives as (100,200).
        setBorderStyle(0);
        move(0, 0, 6000, 6000);
        pic = &add(Kind::PictureBox, "Pic");
        pic->move(3000, 3000, 2000, 2000);
        lbl = &add(Kind::Label, "Lbl");
        lbl->move(100, 100, 1000, 500);
        shape = &add(Kind::Shape, "Shape1");
        // The shape covers the label's whole area, so hit tests show that a shape never takes the
        // mouse.
        shape->move(0, 0, 2000, 2000);
        box = &add(Kind::TextBox, "Text1");
        box->move(100, 2500, 2000, 300);
        list = &add(Kind::ListBox, "List1");
        list->move(5000, 100, 900, 900);
        for (Control* c : {lbl, pic, box, list}) {
            QString n = c->name();
            c->onMouseDown = [this, n](Control&, const MouseArgs& a) {
                // Logged fields are button, shift, then x and y relative to the control.
                log << QString("%1.Down(%2,%3,%4,%5)").arg(n).arg(a.button).arg(a.shift).arg(a.x).arg(a.y);
            };
            c->onMouseUp = [this, n](Control&, const MouseArgs& a) { log << QString("%1.Up(%2)").arg(n).arg(a.button); };
            c->onClick = [this, n](Control&) { log << n + ".Click"; };
            c->onDblClick = [this, n](Control&) { log << n + ".DblClick"; };
            c->onChange = [this, n](Control& self) { log << n + ".Change:" + self.text(); };
        }
        onClick = [this] { log << "Form.Click"; };
    }
};

} // namespace

TEST(Forms, ClickAndDoubleClickOrder) {
    Driver d;
    FormSlot<LogForm> slot;
    LogForm& f = slot();
    // Button 1 with shift 2 at form point (200,300); the label at (100,100) sees (100,200).
    d.click(f, 200, 300, 1, 2);
    EXPECT_EQ(f.log, (QStringList{"Lbl.Down(1,2,100,200)", "Lbl.Up(1)", "Lbl.Click"}));
    f.log.clear();
    // Without a point the driver presses at the control's centre: 1000×500 gives (500,250). The
    // second press raises DblClick instead of a second Down.
    d.dblClick(*f.lbl);
    EXPECT_EQ(f.log, (QStringList{"Lbl.Down(1,0,500,250)", "Lbl.Up(1)", "Lbl.Click", "Lbl.DblClick", "Lbl.Up(1)"}));
    f.log.clear();
    // Right click: labels click with either button; list boxes only with the left one.
    d.rightClick(*f.lbl);
    EXPECT_EQ(f.log.last(), "Lbl.Click");
    f.log.clear();
    // The list's centre, 900×900, gives (450,450); a right button raises Down and Up but no Click.
    d.rightClick(*f.list);
    EXPECT_EQ(f.log, (QStringList{"List1.Down(2,0,450,450)", "List1.Up(2)"}));
}

TEST(Forms, HitTestShapesHiddenDisabledAndContainers) {
    Driver d;
    FormSlot<LogForm> slot;
    LogForm& f = slot();
    // The shape lies over the label but never takes the mouse.
    EXPECT_EQ(f.hitTest(200, 300), f.lbl);
    // Windowed controls lie above windowless ones whatever the z-order.
    Control& lbl2 = f.add(Kind::Label, "Over");
    // Added after the text box and over it, yet the windowed text box still wins the hit test.
    lbl2.move(100, 2500, 500, 300);
    EXPECT_EQ(f.hitTest(200, 2600), f.box);
    // A label inside a picture box is above the box.
    Control& inner = f.add(Kind::Label, "Inner", f.pic);
    inner.move(100, 100, 300, 300);
    EXPECT_EQ(f.hitTest(3200, 3200), &inner);
    // The inner label's form x is the picture box's left 3000 plus its own 100.
    EXPECT_EQ(inner.formX(), 3100);
    // Inside the picture box (3000..5000) but outside the inner label (3100..3400).
    EXPECT_EQ(f.hitTest(3900, 3900), f.pic);
    // Hidden controls take nothing; a hidden container hides its children.
    f.pic->setVisible(false);
    EXPECT_EQ(f.hitTest(3200, 3200), nullptr);
    f.pic->setVisible(true);
    // A disabled label lets the mouse through to what lies below.
    f.lbl->setEnabled(false);
    // Nothing below takes the point either, since the shape never does, so a click there falls
    // through to the form.
    EXPECT_EQ(f.hitTest(200, 300), nullptr);
    d.click(f, 200, 300);
    EXPECT_EQ(f.log.last(), "Form.Click");
    // A disabled windowed control cannot be pressed.
    f.box->setEnabled(false);
    f.log.clear();
    d.click(*f.box);
    EXPECT_TRUE(f.log.isEmpty());
    // Z-order within the windowless group.
    Control& a = f.add(Kind::Label, "A");
    Control& b = f.add(Kind::Label, "B");
    a.move(4000, 100, 500, 500);
    b.move(4000, 100, 500, 500);
    // B was added later, so it lies on top; zOrder(0) brings A to the front and zOrder(1) sends it
    // to the back.
    EXPECT_EQ(f.hitTest(4100, 200), &b);
    a.zOrder(0);
    EXPECT_EQ(f.hitTest(4100, 200), &a);
    a.zOrder(1);
    EXPECT_EQ(f.hitTest(4100, 200), &b);
}

TEST(Forms, ProgramMadeChangesRaiseEvents) {
    Driver d;
    FormSlot<LogForm> slot;
    LogForm& f = slot();
    f.box->setText("abc");
    // Events differ from change tracking here: the same text raises Change again, although
    // FormChanges below shows it bumps no revision.
    f.box->setText("abc");  // the same text again: Change again
    f.list->addItem("x");
    f.list->addItem("y");
    // Adding items raises nothing; choosing an index raises Click, not Change.
    f.list->setListIndex(1);
    EXPECT_EQ(f.log, (QStringList{"Text1.Change:abc", "Text1.Change:abc", "List1.Click"}));
    f.log.clear();
    // Typing adds after the text already there, giving "abcd".
    d.type(*f.box, "d");
    EXPECT_EQ(f.box->text(), "abcd");
    EXPECT_EQ(f.log.last(), "Text1.Change:abcd");
}

TEST(Forms, CaptureSendsMovesAndReleaseToPressedControl) {
    Driver d;
    FormSlot<LogForm> slot;
    LogForm& f = slot();
    QStringList moves;
    f.lbl->onMouseMove = [&](Control&, const MouseArgs& a) { moves << QString("%1,%2,%3").arg(a.button).arg(a.x).arg(a.y); };
    // A drag from (200,200) to (5200,5200) in two steps: a buttonless move at the start, then the
    // midpoint (2700,2700) and the end, each minus the label's 100. The label keeps getting moves
    // after the pointer leaves it.
    d.drag(f, 200, 200, 5200, 5200, 2);
    EXPECT_EQ(moves, (QStringList{"0,100,100", "1,2600,2600", "1,5100,5100"}));
    EXPECT_EQ(f.log.last(), "Lbl.Up(1)");  // released outside: no Click
}

namespace {
struct LoadingForm : Form {
    // The static slot lets the Load handler reach its own slot while it is loading; loads counts
    // Load runs across instances.
    static FormSlot<LoadingForm>* slot;
    static int loads;
    bool sawSelf = false;
    Control* btn;
    LoadingForm() : Form("LoadingForm") {
        btn = &add(Kind::CommandButton, "Cmd");
        btn->move(0, 0, 1000, 1000);
        onLoad = [this] {
            ++loads;
            // Calling the slot during Load must return the form being loaded rather than build
            // another.
            sawSelf = &(*slot)() == this;  // nested reference during Load
        };
        btn->onClick = [this](Control& self) {
            unload();
            // Still safe to touch our own controls after unloading.
            self.setCaption("after");
            btn->setCaption("after");
        };
    }
};
FormSlot<LoadingForm>* LoadingForm::slot = nullptr;
int LoadingForm::loads = 0;
}

TEST(Forms, ImplicitLoadAndUnloadDuringHandler) {
    Driver d;
    FormSlot<LoadingForm> slot;
    LoadingForm::slot = &slot;
    LoadingForm::loads = 0;
    // The slot builds nothing until it is first called.
    EXPECT_FALSE(slot.loaded());
    LoadingForm& f = slot();
    EXPECT_TRUE(f.sawSelf);
    EXPECT_EQ(LoadingForm::loads, 1);
    f.show();
    d.click(*f.btn);
    EXPECT_FALSE(slot.loaded());
    LoadingForm& g = slot();  // fresh after unload
    EXPECT_EQ(LoadingForm::loads, 2);
    // The fresh form's caption is empty, so the captions set after unload went only to the
    // discarded form.
    EXPECT_EQ(g.btn->caption(), "");
}

TEST(Forms, TimersOnTheTestClock) {
    Driver d;
    Form f("T");
    std::vector<int64_t> ticks;
    Timer& t = f.addTimer("Timer1", 100, false);
    t.onTimer = [&](Timer&) { ticks.push_back(d.clock.nowMs()); };
    d.advance(500);
    EXPECT_TRUE(ticks.empty());
    t.setEnabled(true);  // at 500
    d.advance(150);      // tick at 600
    t.setEnabled(true);  // running: not restarted
    d.advance(50);       // tick at 700
    t.setInterval(100);  // restarts from 700
    d.advance(50);
    // At 750 the timer restarted at 700 has not reached 800 yet, so only the ticks at 600 and 700
    // are in.
    EXPECT_EQ(ticks, (std::vector<int64_t>{600, 700}));
    d.advance(50);
    EXPECT_EQ(ticks.back(), 800);
    t.setEnabled(false);
    d.advance(1000);
    // Disabled after the tick at 800, it adds nothing in the next 1000 ms.
    EXPECT_EQ(ticks.size(), 3u);
    // A one-shot timer that disables itself; ticks of two timers in order.
    std::vector<QString> order;
    Timer& a = f.addTimer("A", 300, true);
    Timer& b = f.addTimer("B", 200, true);
    a.onTimer = [&](Timer& self) { order.push_back("A"); self.setEnabled(false); };
    b.onTimer = [&](Timer&) { order.push_back("B"); };
    // Both start at once: B ticks at +200, A at +300 and disables itself, B again at +400, giving
    // B, A, B.
    d.advance(450);
    EXPECT_EQ(order, (std::vector<QString>{"B", "A", "B"}));
}

// The nested advance makes ticks fall due inside the handler; the handler must not be entered
// again, and those ticks are not delivered afterwards either, so count stays 1.
TEST(Forms, TickWithNestedLoopIsNotReentered) {
    Driver d;
    Form f("T");
    Timer& t = f.addTimer("T", 100, true);
    int depth = 0, maxDepth = 0, count = 0;
    t.onTimer = [&](Timer&) {
        ++count;
        maxDepth = std::max(maxDepth, ++depth);
        if (count == 1) d.advance(500);  // stands for a nested event loop
        --depth;
    };
    d.advance(100);
    EXPECT_EQ(maxDepth, 1);
    EXPECT_EQ(count, 1);
}

TEST(Forms, ErrorsStopAtTheEventBoundary) {
    Driver d;
    FormSlot<LogForm> slot;
    LogForm& f = slot();
    bool after = false;
    f.lbl->onClick = [&](Control&) {
        f.array("Missing");
        (void)f.array("Missing")[3];  // raises
        after = true;
    };
    // The raised error ends the handler at the event boundary, so `after` stays false and the next
    // click is still dispatched.
    d.click(*f.lbl);
    EXPECT_FALSE(after);
    d.click(*f.lbl);  // the program keeps running
}

TEST(Forms, ControlArraysAndMenus) {
    Form f("M");
    Control& base = f.addElement(Kind::Label, "LblZHU", 0);
    base.move(10, 20, 30, 40);
    int clicked = -1;
    base.onClick = [&](Control& self) { clicked = self.index(); };
    // Loading element 5 copies element 0's size (width 30) but starts hidden, and it shares
    // element 0's Click handler, which reads the index.
    Control& e5 = f.array("LblZHU").load(5);
    EXPECT_FALSE(e5.visible());
    EXPECT_EQ(e5.width(), 30);
    e5.setVisible(true);
    e5.raiseClick();
    EXPECT_EQ(clicked, 5);
    // Indexes 1 to 4 were never loaded, so element 4 raises while ubound still reports 5.
    EXPECT_THROW(f.array("LblZHU")[4], RuntimeError);
    EXPECT_EQ(f.array("LblZHU").ubound(), 5);

    Menu& top = f.addMenu("wm100");
    top.setVisible(false);
    // A menu with a parent and an index starts a menu array under that parent; the caption "-"
    // makes a separator.
    Menu& item0 = f.addMenu("sVemo", &top, 0);
    item0.setCaption("-");
    EXPECT_TRUE(item0.isSeparator());
    Menu& item1 = f.menuArray("sVemo").load(1);
    item1.setCaption("复制(C)");
    EXPECT_EQ(top.items().size(), 2u);
    // The loaded element joins the same parent, after element 0.
    EXPECT_EQ(top.items()[1], &item1);
}

TEST(Forms, PopupChoiceRunsBeforeCallReturns) {
    Driver d;
    Form f("P");
    Menu& top = f.addMenu("wm100");
    Menu& a = f.addMenu("Item", &top, 0);
    a.setCaption("粘贴(P)");
    bool ran = false;
    a.onClick = [&](Menu&) { ran = true; };
    d.ui.expectPopup("wm100", "粘贴(P)");
    // The stub picks the queued item, and its Click runs before popupMenu returns; the flags are
    // kept for checking.
    ui().popupMenu(f, top, 100, 200, PopupRightAlign);
    EXPECT_TRUE(ran);
    EXPECT_EQ(d.ui.lastPopupFlags, PopupRightAlign);
    d.ui.expectMsgBox("退出", MrYes);
    EXPECT_EQ(MsgBox("确实要退出吗？", MbYesNo), MrYes);
}

TEST(Forms, AFormsMessageBoxesCloseUnansweredWhenItUnloads) {
    // A's handler asks; while it waits, B's handler asks too and unloads A.
    // A's box closes and answers "no choice" whatever would have been
    // chosen; B's box stays and keeps its answer.
    const struct {
        // `unanswered` is the answer a box gives when its form unloads: No for Yes/No, Cancel
        // where a Cancel button exists, OK for OK only.
        int style;
        int chosen;
        int unanswered;
    } cases[] = {
        {MbYesNo, MrYes, MrNo},
        {MbOkCancel, MrOk, MrCancel},
        {MbYesNoCancel | MbQuestion, MrYes, MrCancel},
        {MbOkOnly, MrOk, MrOk},
    };
    struct Asker : Form {
        Asker() : Form("A") {}
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.style);
        Driver d;
        FormSlot<Asker> a;
        Form b("B");
        int answerA = 0, answerB = 0;
        QStringList openWhileB;
        // The third argument runs while that box is open: A's box opens B's Click, whose box
        // unloads A and records which boxes are still open.
        d.ui.expectMsgBox("A asks", c.chosen, [&] {
            d.ui.expectMsgBox("B asks", MrYes, [&] {
                a().unload();
                openWhileB = d.ui.openMsgBoxes();
            });
            b.dispatch("Click", [&] { answerB = MsgBox("B asks", MbYesNo); });
        });
        Form& form = a();
        form.dispatch("Click", [&] { answerA = MsgBox("A asks", c.style); });
        EXPECT_FALSE(d.ui.pending());
        EXPECT_FALSE(a.loaded());
        // Only B's box remains once A unloads, so A's box closed at once.
        EXPECT_EQ(openWhileB, QStringList{"B asks"});
        EXPECT_EQ(answerA, c.unanswered);
        EXPECT_EQ(answerB, MrYes);
        EXPECT_TRUE(d.ui.openMsgBoxes().isEmpty());
    }
}

TEST(Forms, PictureSizesImage) {
    Form f("I");
    Control& img = f.add(Kind::Image, "Image1");
    Picture pic(QImage(40, 20, QImage::Format_RGB32));
    img.setPicture(pic);
    // The 40×20 pixel picture sizes the image to 600×300, 15 units per pixel.
    EXPECT_EQ(img.width(), 600);
    EXPECT_EQ(img.height(), 300);
    Control& st = f.add(Kind::Image, "Image2");
    st.setStretch(true);
    st.move(0, 0, 100, 100);
    st.setPicture(pic);
    // A stretched image keeps the size it was given.
    EXPECT_EQ(st.width(), 100);
}

TEST(Keys, QtKeysMapToKeyCodes) {
    struct Case { int qt; bool pad; int code; } cases[] = {
        {Qt::Key_Return, false, 13}, {Qt::Key_Enter, true, 13}, {Qt::Key_Tab, false, 9}, {Qt::Key_A, false, 65},
        {Qt::Key_Z, false, 90}, {Qt::Key_0, false, 48}, {Qt::Key_5, true, 101}, {Qt::Key_F1, false, 112},
        {Qt::Key_F12, false, 123}, {Qt::Key_Delete, false, 46}, {Qt::Key_Escape, false, 27},
        {Qt::Key_Exclam, false, 49}, {Qt::Key_Space, false, 32}, {Qt::Key_Left, false, 37},
    };
    // Keypad 5 maps to 101 while keypad Enter shares 13 with Return; '!' maps to 49, the code of
    // its digit key.
    for (const auto& c : cases) EXPECT_EQ(keyCodeFromQt(c.qt, c.pad), c.code) << c.qt;
    // Shift and Alt combine to 5, so the shift mask here is bit 1 for Shift and bit 4 for Alt.
    EXPECT_EQ(shiftFromQt(Qt::ShiftModifier | Qt::AltModifier), 5);
    EXPECT_EQ(buttonFromQt(Qt::RightButton), 2);
}

namespace {

// Two command buttons and a text box that log their key events and clicks.
struct KeyForm : Form {
    // Where a handler sets the key to 0: the button's KeyDown, the button's KeyUp, or the form's
    // KeyDown while key preview is on.
    enum Swallow { None, ButtonDown, ButtonUp, PreviewDown };
    QStringList log;
    Swallow swallow = None;
    // Members declared with initialisers run after the Form base is built, so add() can be called
    // here.
    Control& btn1 = add(Kind::CommandButton, "Btn1");
    Control& btn2 = add(Kind::CommandButton, "Btn2");
    Control& box = add(Kind::TextBox, "Text1");
    KeyForm() : Form("KeyForm") {
        setBorderStyle(0);
        move(0, 0, 6000, 6000);
        btn1.move(100, 100, 1000, 400);
        btn2.move(1300, 100, 1000, 400);
        box.move(100, 1000, 2000, 300);
        for (Control* c : {&btn1, &btn2, &box}) {
            const QString n = c->name();
            c->onKeyDown = [this, n](Control&, int& key, int) {
                log << QString("%1.KeyDown(%2)").arg(n).arg(key);
                if (swallow == ButtonDown) key = 0;
            };
            c->onKeyUp = [this, n](Control&, int& key, int) {
                log << QString("%1.KeyUp(%2)").arg(n).arg(key);
                if (swallow == ButtonUp) key = 0;
            };
            c->onClick = [this, n](Control&) { log << n + ".Click"; };
        }
        onKeyDown = [this](int& key, int) {
            log << QString("Form.KeyDown(%1)").arg(key);
            if (swallow == PreviewDown) key = 0;
        };
    }
};

} // namespace

TEST(Forms, AFocusedCommandButtonClicksOnEnterAndOnSpaceRelease) {
    Driver d;
    struct Case {
        const char* what;
        int key;
        KeyForm::Swallow swallow;
        bool onBox, disabled;
        QStringList log;
    };
    // Enter clicks between KeyDown and KeyUp, Space only after KeyUp; with preview, the form
    // zeroing Enter keeps the button from its KeyDown and its click, but KeyUp still reaches it.
    const Case cases[] = {
        {"Enter clicks at its press", KeyReturn, KeyForm::None, false, false,
         {"Btn1.KeyDown(13)", "Btn1.Click", "Btn1.KeyUp(13)"}},
        {"Space clicks at its release", KeySpace, KeyForm::None, false, false,
         {"Btn1.KeyDown(32)", "Btn1.KeyUp(32)", "Btn1.Click"}},
        {"Escape", KeyEscape, KeyForm::None, false, false, {"Btn1.KeyDown(27)", "Btn1.KeyUp(27)"}},
        {"a letter", KeyA, KeyForm::None, false, false, {"Btn1.KeyDown(65)", "Btn1.KeyUp(65)"}},
        {"Enter swallowed by the button", KeyReturn, KeyForm::ButtonDown, false, false,
         {"Btn1.KeyDown(13)", "Btn1.KeyUp(13)"}},
        {"Space swallowed at its press", KeySpace, KeyForm::ButtonDown, false, false,
         {"Btn1.KeyDown(32)", "Btn1.KeyUp(32)"}},
        {"Space swallowed at its release", KeySpace, KeyForm::ButtonUp, false, false,
         {"Btn1.KeyDown(32)", "Btn1.KeyUp(32)"}},
        {"Enter swallowed by the previewing form", KeyReturn, KeyForm::PreviewDown, false, false,
         {"Form.KeyDown(13)", "Btn1.KeyUp(13)"}},
        {"Enter on a disabled button", KeyReturn, KeyForm::None, false, true, {"Btn1.KeyDown(13)", "Btn1.KeyUp(13)"}},
        {"Enter in a text box", KeyReturn, KeyForm::None, true, false, {"Text1.KeyDown(13)", "Text1.KeyUp(13)"}},
        {"Space in a text box", KeySpace, KeyForm::None, true, false, {"Text1.KeyDown(32)", "Text1.KeyUp(32)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FormSlot<KeyForm> slot;
        KeyForm& f = slot();
        f.show();
        // The form's KeyDown is logged only with preview on, which only the PreviewDown case turns
        // on.
        f.setKeyPreview(c.swallow == KeyForm::PreviewDown);
        // The click gives the chosen control focus before the log is cleared.
        d.click(c.onBox ? f.box : f.btn1);
        f.log.clear();
        f.btn1.setEnabled(!c.disabled);
        f.swallow = c.swallow;
        d.key(f, c.key);
        EXPECT_EQ(f.log, c.log);
    }

    // Space pressed on one button and released after the focus moved on
    // clicks neither; the next press and release clicks the new one.
    FormSlot<KeyForm> slot;
    KeyForm& f = slot();
    f.show();
    d.click(f.btn1);
    f.log.clear();
    // Press and release go in separately, so the focus can move between them.
    f.keyDown(KeySpace, 0);
    f.btn2.setFocus();
    f.keyUp(KeySpace, 0);
    EXPECT_EQ(f.log, (QStringList{"Btn1.KeyDown(32)", "Btn2.KeyUp(32)"}));
    f.log.clear();
    d.key(f, KeySpace);
    EXPECT_EQ(f.log, (QStringList{"Btn2.KeyDown(32)", "Btn2.KeyUp(32)", "Btn2.Click"}));
}

namespace {
struct SelfUnloading : Form {
    int ticks = 0;
    SelfUnloading() : Form("SelfUnloading") {
        Timer& t = addTimer("Timer1", 100, true);
        t.onTimer = [this](Timer&) {
            ++ticks;
            unload();  // the form and its timer go away inside their own tick
        };
    }
};
}

// The tick unloads the form inside itself; later time must raise no tick for the freed timer.
TEST(Forms, TickThatUnloadsItsOwnFormIsSafe) {
    Driver d;
    FormSlot<SelfUnloading> slot;
    slot();
    d.advance(100);
    EXPECT_FALSE(slot.loaded());
    d.advance(1000);  // no further tick of the freed timer
    SelfUnloading& again = slot();
    // The fresh form's timer has not run yet, so its count starts at 0.
    EXPECT_EQ(again.ticks, 0);
}

namespace {

// The damage of a form as one rectangle (nothing: an empty one).
QRectF damageBounds(const Form::Damage& d) {
    // A null rect united with another yields the other, so no damage gives an empty rectangle.
    QRectF r;
    for (const QRectF& x : d.rects) r = r.united(x);
    return r;
}

} // namespace

// Each property is set to the value it already has: the second set must change neither the form's
// revision nor the model's, and must add no damage.
TEST(FormChanges, SettingTheValueAPropertyHasIsNoChange) {
    LogForm f;
    QImage img(4, 4, QImage::Format_RGB32);
    img.fill(Qt::red);
    const Picture pic(img);
    Control& image = f.add(Kind::Image, "Img");
    image.setPicture(pic);
    f.lbl->setCaption("A");
    f.box->setText("abc");
    f.list->addItem("x");
    f.list->setListIndex(0);
    struct Case {
        const char* what;
        std::function<void()> set;
    };
    const Case cases[] = {
        {"caption", [&] { f.lbl->setCaption("A"); }},
        {"geometry", [&] { f.lbl->move(100, 100, 1000, 500); }},
        {"visible", [&] { f.lbl->setVisible(true); }},
        {"pointer", [&] { f.lbl->setMousePointer(PtrDefault); }},
        {"same picture", [&] { image.setPicture(pic); }},
        {"empty picture cleared", [&] { f.pic->clearPicture(); }},
        {"text", [&] { f.box->setText("abc"); }},
        {"selection", [&] { f.box->setSelStart(f.box->selStart()); }},
        {"list index", [&] { f.list->setListIndex(0); }},
        {"line", [&] { f.shape->setLine(0, 0, 2000, 2000); }},
        {"form caption", [&] { f.setCaption(f.caption()); }},
        {"form picture", [&] { f.setPicture(Picture()); }},
        {"form colour", [&] { f.setBackColor(f.backColor()); }},
    };
    for (const Case& c : cases) {
        c.set();  // the line case sets its value the first time
        // Clears damage left by the first set so that only the second set is measured.
        f.takeDamage();
        const uint64_t rev = f.revision(), all = modelRevision();
        c.set();
        EXPECT_EQ(f.revision(), rev) << c.what;
        EXPECT_EQ(modelRevision(), all) << c.what;
        EXPECT_TRUE(f.takeDamage().empty()) << c.what;
    }
}

TEST(FormChanges, AChangeDamagesOnlyTheControlsItTouched) {
    Driver driver;
    LogForm f;
    f.takeDamage();
    f.lbl->setCaption("changed");
    Form::Damage d = f.takeDamage();
    EXPECT_FALSE(d.all);
    const QRectF lbl(100, 100, 1000, 500);
    // The label's area and a pixel around it, nothing more.
    EXPECT_TRUE(damageBounds(d).contains(lbl));
    // The damage stays within 30 units of the label's own rectangle.
    EXPECT_TRUE(lbl.adjusted(-30, -30, 30, 30).contains(damageBounds(d)));

    // A move damages where the control was and where it is now; a control in
    // a container, in form coordinates.
    f.lbl->setLeft(4000);
    d = f.takeDamage();
    // The old place (x 100..1100) and the new one (4000..5000) unite to a width of 4900.
    EXPECT_TRUE(damageBounds(d).contains(QRectF(100, 100, 4900, 500)));
    Control& inner = f.add(Kind::Label, "Inner", f.pic);
    inner.move(10, 20, 300, 300);
    f.takeDamage();
    inner.setBackColor(0xFF);
    // The inner label's form position is the picture box's (3000,3000) plus its own (10,20).
    EXPECT_TRUE(damageBounds(f.takeDamage()).contains(QRectF(3010, 3020, 300, 300)));

    // Form properties repaint the whole form; timers and menus nothing.
    f.setBackColor(0x123456);
    EXPECT_TRUE(f.takeDamage().all);
    Timer& t = f.addTimer("T", 100);
    const uint64_t rev = f.revision();
    t.setEnabled(true);
    t.setEnabled(false);
    f.addMenu("M").setCaption("m");
    // Enabling a timer and captioning a menu leave the revision unchanged.
    EXPECT_EQ(f.revision(), rev);
}
