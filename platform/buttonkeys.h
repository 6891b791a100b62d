#pragma once

class QWidget;

namespace platform {

// Enter (main or keypad) presses the push button that has the focus in this window,
// as the blank does, while no button is made the window's default button: a focused
// button answers Enter, any other control leaves it to the window.
void pressFocusedButtonOnEnter(QWidget *window);

} // namespace platform
