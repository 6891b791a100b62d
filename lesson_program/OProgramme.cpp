#include "OProgramme.h"

#include "platform/twips.h"

namespace tamrisk {

OProgramme::OProgramme() : platform::Form(this)
{
    setObjectName(QStringLiteral("OProgramme"));
    setWindowTitle(QStringLiteral("О программе"));
    setFixedSize(platform::twipsSize(4500, 3000));
}

} // namespace tamrisk
