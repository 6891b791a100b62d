#pragma once
#include "platform/forms.h"

// The lesson program's windows, one instance each, loaded by the first operation on them.
namespace tamrisk {

class frmMain;
class LessonPlayer;
class NachalnoeOkno;
class OProgramme;
class Form1;
class Dialog;

namespace forms {
platform::FormSlot<frmMain> &frmMain();
platform::FormSlot<LessonPlayer> &frmArab();
platform::FormSlot<LessonPlayer> &frmTajwid();
platform::FormSlot<LessonPlayer> &frmNamaz();
platform::FormSlot<LessonPlayer> &frmKuran();
platform::FormSlot<NachalnoeOkno> &NachalnoeOkno();
platform::FormSlot<OProgramme> &OProgramme();
platform::FormSlot<Form1> &Form1();
platform::FormSlot<Dialog> &Dialog();

// Unloads every loaded window, the last loaded first (tests start each case from nothing).
void unloadAll();
} // namespace forms

} // namespace tamrisk
