#pragma once

namespace platform {

// Installs the toolkit's own Russian translation, so that its dialogs (the print
// dialog) and standard buttons speak the programs' language on any locale. Call once
// the application object exists. False when the translation is not installed.
bool loadToolkitTranslation();

} // namespace platform
