#pragma once

class QWidget;

namespace platform::ui {

// Enter and exit of controls and frames as the forms' handlers expect them. A widget that
// derives from FocusHandler is entered when the focus moves onto it or into it from outside,
// and exited when the focus moves from it to a control that it does not contain, in the same
// window. Focus taken by another window (a message box, a modal dialog) or by a popup (a
// drop-down calendar) neither enters nor exits anything; when it comes back nothing fires.
//
// Order, for a move from A to B: the exits from A outwards, up to the first widget that also
// contains B, then the enters from there inwards to B. When a handler moves the focus itself
// (a validation that puts the focus back), the rest of that move is dropped and the new move
// runs from where the walk stood, so a control that takes the focus back is not entered again.
class FocusHandler
{
public:
    FocusHandler();
    virtual ~FocusHandler() = default;

    // Whether the control could be left with what it holds now. A control that refuses some
    // text on leaving (a number or date that is not one) says so here as it would on leaving,
    // selects the text and returns false; the focus stays. True by default.
    virtual bool checkInput() { return true; }

protected:
    friend class FocusTracker;
    virtual void focusEntered() { }
    virtual void focusExited() { }
};

// Moves the focus to the next control after `from` in the tab order of its window that takes
// the Tab key (enabled, visible, Tab focus policy), going forward and wrapping after the last.
// Returns the control that received the focus, or nullptr when there is none.
QWidget *focusNextTabStop(QWidget *from);

// Runs checkInput() of the focused control of `window` (when it is a FocusHandler): false when
// that control refuses what it holds. An action that uses the values on screen (a save) runs this
// first, because the focused control has not been left and so has not been checked.
bool checkFocusedInput(QWidget *window);

} // namespace platform::ui
