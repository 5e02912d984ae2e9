#pragma once
// What the game tells and asks the window manager about its windows beyond what
// Qt does for it.
class QWidget;
class QWindow;

namespace fortwar {

// Makes `window` belong to `owner` for an X window manager, which keeps it in
// the owner's layer, above the owner: Qt tells it so (as the transient parent)
// each time it shows `window`. Elsewhere it does nothing: on other platforms Qt
// counts a window whose owner has the keyboard as active and may not give it
// the keyboard.
void BelongTo(QWindow& window, QWindow& owner);

// Tells the window manager again which window `window` belongs to (its transient
// parent, in whose layer the window manager keeps it, above it). X window
// managers read that when `window` is mapped and when the link changes, but not
// when the parent is mapped anew, so a parent that was unmapped and mapped again
// has lost it. Does nothing off X or before both windows are made.
void RenewTransientLink(const QWindow& window);

// Asks the window manager for the keyboard for `window`. Qt counts a window as
// active while one that belongs to it has the keyboard, and then does not ask.
void AskForKeyboard(QWindow& window);

// Marks a box after which another window asks for the keyboard (the chat window
// that a line asked for while the box was open). The window that had the
// keyboard when the box opened then does not ask for it back: two requests in a
// row race in the window manager, which may leave neither window active.
void KeyboardGoesOnAfter(QWidget& box);
bool KeyboardGoesOnAfterIt(const QWidget& box);

// Asks the window manager to show the mapped `window` in full screen or not.
// Qt asks it in the properties of a window about to be mapped; a window manager
// that handles the window's unmapping just before late clears them. Does
// nothing off X.
void AskForFullScreen(const QWindow& window, bool fullScreen);

}  // namespace fortwar
