// Input of forms: the hit-test, mouse capture and the click order, key
// routing through KeyPreview and the focused control, and user edits.
#include "core/forms.h"

#include <algorithm>
#include <optional>
#include <type_traits>

#include "core/keys.h"

namespace core {

// ---------------------------------------------------------------- Container

Control* Container::childAt(double x, double y) const {
    // Two passes over the children, each from the last child to the first: windowed controls are
    // tried first and windowless ones only after, so a windowed control under the point wins even
    // over a windowless one placed later in the list.
    for (int pass = 0; pass < 2; ++pass) {
        const bool wantWindowless = pass == 1;
        for (auto it = children_.rbegin(); it != children_.rend(); ++it) {
            Control* c = *it;
            if (isWindowless(c->kind()) != wantWindowless) continue;
            if (!c->visible()) continue;
            // Shapes and lines never take the mouse; the point falls through to whatever lies
            // below them.
            if (c->kind() == Kind::Shape || c->kind() == Kind::Line) continue;
            if (!c->contains(x, y)) continue;
            if (!c->enabled()) {
                if (wantWindowless) continue;  // the mouse goes to what lies below
                return c;                      // a disabled window swallows it
            }
            // The point is moved into the container's client area, e.g. left 100 and inset 2 turn
            // x 150 into 48; when no inner child is hit, the container itself is returned.
            if (isContainer(c->kind())) {
                double in = c->clientInset();
                if (Control* inner = c->childAt(x - c->left() - in, y - c->top() - in)) return inner;
            }
            return c;
        }
    }
    // A null result means the form's own surface, which deliverMouse and capturePress treat as the
    // form.
    return nullptr;
}

// ---------------------------------------------------------------- Form

Control* Form::hitTest(double x, double y) const { return childAt(x, y); }

// active_ is set and spacePressed_ cleared before LostFocus and GotFocus run, so both handlers
// already see the new focus, and a Space pressed on the old control can no longer click at its
// KeyUp.
void Form::setActiveControl(Control* c) {
    if (active_ == c) return;
    Control* old = active_;
    active_ = c;
    spacePressed_ = nullptr;
    noteChange();
    if (old && old->onLostFocus) dispatch("LostFocus", [&] { old->onLostFocus(*old); });
    if (c && c->onGotFocus) dispatch("GotFocus", [&] { c->onGotFocus(*c); });
}

// captureButton_ of 0 is what the mouse handlers read as no capture.
void Form::releaseCapture() {
    capture_ = nullptr;
    captureIsForm_ = false;
    captureButton_ = 0;
}

namespace {
enum { EvDown, EvMove, EvUp };
// CommandButton, CheckBox and ListBox click only with the left button; every other kind clicks
// with any button.
bool clickTakesAnyButton(Kind k) {
    return !(k == Kind::CommandButton || k == Kind::CheckBox || k == Kind::ListBox);
}
}

// A null target is the form, which gets the coordinates unchanged; a control gets them relative to
// its formX and formY, e.g. 50 on a control at 40 gives 10.
void Form::deliverMouse(Control* target, int which, double x, double y, int button, int shift) {
    if (!target) {
        MouseArgs a{button, shift, x, y};
        const auto& h = which == EvDown ? onMouseDown : which == EvMove ? onMouseMove : onMouseUp;
        if (h) dispatch("Mouse", [&] { h(a); });
        return;
    }
    MouseArgs a{button, shift, x - target->formX(), y - target->formY()};
    const auto& h = which == EvDown ? target->onMouseDown : which == EvMove ? target->onMouseMove : target->onMouseUp;
    target->raiseMouse(h, a);
}

// No capture is taken for a disabled or unloading form or a disabled hit control; a press on the
// bare form captures the form through captureIsForm_.
bool Form::capturePress(double x, double y, int button, Control*& target) {
    if (!enabled_ || unloading_) return false;
    Control* t = hitTest(x, y);
    if (t && !t->enabled()) return false;
    capture_ = t;
    captureIsForm_ = t == nullptr;
    captureButton_ = button;
    target = t;
    return true;
}

void Form::mouseDown(double x, double y, int button, int shift) {
    Control* t = nullptr;
    if (!capturePress(x, y, button, t)) return;
    // A press moves the focus only to windowed tab-stop controls of these kinds, before MouseDown
    // is raised.
    if (t && !isWindowless(t->kind()) && t->tabStop() && (t->kind() == Kind::TextBox || t->kind() == Kind::ListBox ||
                                                        t->kind() == Kind::PictureBox || t->kind() == Kind::CommandButton ||
                                                        t->kind() == Kind::CheckBox))
        setActiveControl(t);
    deliverMouse(t, EvDown, x, y, button, shift);
}

void Form::mouseMove(double x, double y, int button, int shift) {
    if (!enabled_ || unloading_) return;
    // While a button is held, moves go to the captured target even outside it, with the held
    // button; otherwise the target is hit-tested and the button reported as 0.
    if (captureButton_ && (capture_ || captureIsForm_)) {
        deliverMouse(capture_, EvMove, x, y, button, shift);
        return;
    }
    Control* t = hitTest(x, y);
    if (t && !t->enabled()) return;
    deliverMouse(t, EvMove, x, y, 0, shift);
}

void Form::mouseUp(double x, double y, int button, int shift) {
    if (!enabled_ || unloading_) return;
    bool hadCapture = captureButton_ != 0;
    Control* t = hadCapture ? capture_ : hitTest(x, y);
    if (!hadCapture && t && !t->enabled()) return;
    // The release that follows a double press raises MouseUp but no Click, since DblClick was
    // already raised.
    bool doubleRelease = lastWasDblPress_;
    lastWasDblPress_ = false;
    releaseCapture();
    deliverMouse(t, EvUp, x, y, button, shift);
    if (!hadCapture || doubleRelease) return;
    // Click when released over the pressed control.
    if (t) {
        // The check runs after the MouseUp handler, which may have removed or hidden the control.
        if (!t->form() || !t->shown()) return;
        double lx = x - t->formX(), ly = y - t->formY();
        // Right and bottom edges are excluded: with width 75, lx 74.9 is inside and 75 is not.
        bool inside = lx >= 0 && ly >= 0 && lx < t->width() && ly < t->height();
        if (!inside) return;
        if (button != LeftButton && !clickTakesAnyButton(t->kind())) return;
        if (t->kind() == Kind::ListBox) return;  // the selection raises Click
        if (t->kind() == Kind::CheckBox && button == LeftButton) {
            // A value of 1 becomes 0, and any other value, 2 included, becomes 1.
            t->setValue(t->value() == 1 ? 0 : 1);  // raises Click
            return;
        }
        t->raiseClick();
    } else if (onClick) {
        dispatch("Click", onClick);
    }
}

// Takes capture like a press, but neither moves the focus nor raises MouseDown.
void Form::mouseDblPress(double x, double y, int button, int /*shift*/) {
    Control* t = nullptr;
    if (!capturePress(x, y, button, t)) return;
    lastWasDblPress_ = true;
    if (t) {
        t->raiseDblClick();
    } else if (onDblClick) {
        dispatch("DblClick", onDblClick);
    }
}

// A key event: the form first when it previews keys (a code set to 0 stops
// it there), then the focused control, else the form itself.
template <class FormHandler, class ControlHandler>
int Form::routeKey(const char* what, const FormHandler& formHandler, ControlHandler Control::*controlHandler,
                   int code, std::optional<int> shift) {
    // Handlers take the code by reference and may change it; the returned code is what callers act
    // on, 0 when the form is disabled or unloading.
    if (!enabled_ || unloading_) return 0;
    auto callForm = [&] {
        // keyPress passes no shift, so the handler's arity picks the call; value_or(0) supplies a
        // shift only to handlers that take one.
        if constexpr (std::is_invocable_v<FormHandler, int&, int>)
            formHandler(code, shift.value_or(0));
        else
            formHandler(code);
    };
    // With KeyPreview on and a control focused, both handlers run; without it, the form's handler
    // runs only when no control has the focus.
    if (keyPreview_ && formHandler) {
        dispatch(what, callForm);
        if (code == 0) return 0;
    }
    Control* c = active_;
    if (c && c->*controlHandler) {
        dispatch(what, [&] {
            if constexpr (std::is_invocable_v<ControlHandler, Control&, int&, int>)
                (c->*controlHandler)(*c, code, shift.value_or(0));
            else
                (c->*controlHandler)(*c, code);
        });
    } else if (!c && !keyPreview_ && formHandler) {
        dispatch(what, callForm);
    }
    return code;
}

namespace {
bool pressableButton(const Control* c) {
    return c && c->kind() == Kind::CommandButton && c->enabled() && c->shown();
}
}

void Form::keyDown(int keyCode, int shift) {
    Control* focused = active_;
    // The copied pointer keeps the flag readable even if a handler destroys the form.
    const std::shared_ptr<bool> alive = alive_;
    const int code = routeKey("KeyDown", onKeyDown, &Control::onKeyDown, keyCode, shift);
    // A handler may have unloaded the form or moved the focus.
    if (!*alive || unloading_ || active_ != focused || !pressableButton(focused)) return;
    // Return clicks the button at KeyDown; Space only marks it, and the Click waits for KeyUp.
    if (code == KeyReturn)
        focused->raiseClick();
    else if (code == KeySpace)
        spacePressed_ = focused;
}

int Form::keyPress(int keyAscii) { return routeKey("KeyPress", onKeyPress, &Control::onKeyPress, keyAscii, {}); }

void Form::keyUp(int keyCode, int shift) {
    Control* focused = active_;
    const std::shared_ptr<bool> alive = alive_;
    const int code = routeKey("KeyUp", onKeyUp, &Control::onKeyUp, keyCode, shift);
    // Any Space release clears the mark; it clicks only when the same button held the focus at
    // press and release and no handler changed the code.
    if (!*alive || unloading_ || keyCode != KeySpace) return;
    const bool released = spacePressed_ && spacePressed_ == focused && active_ == focused;
    spacePressed_ = nullptr;
    if (released && code == KeySpace && pressableButton(focused)) focused->raiseClick();
}

void Form::userEdit(Control& box, const QString& newText, int cursor) {
    if (box.locked() || unloading_) return;
    // maxLength_ of 0 or less means no limit; with 5, "abcdefg" becomes "abcde".
    QString nt = (box.maxLength_ > 0 && newText.size() > box.maxLength_) ? newText.left(box.maxLength_) : newText;
    // The cursor is clamped into the kept text and the selection collapsed, even when the text is
    // unchanged and no Change is raised.
    box.selStart_ = std::clamp(cursor, 0, static_cast<int>(nt.size()));
    box.selLength_ = 0;
    if (box.text_ == nt) return;
    box.text_ = nt;
    box.propertyChanged();
    box.raiseChange();
}

} // namespace core
