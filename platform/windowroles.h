#pragma once

class QWidget;

namespace platform {

// Makes a top-level window of the programs known to assistive technology as a window,
// or as a dialog when it is one of the small fixed windows kept out of the task bar,
// named by its exact title. Windows that the toolkit already presents so (main
// windows, dialogs) keep the toolkit's own description.
void exposeWindowRole(QWidget *window);

} // namespace platform
