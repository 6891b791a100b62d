#include "Dialog.h"

#include "platform/twips.h"

namespace tamrisk {

Dialog::Dialog() : platform::Form(this)
{
    setObjectName(QStringLiteral("Dialog"));
    setWindowTitle(QStringLiteral("   Тамриск"));
    setFixedSize(platform::twipsSize(4035, 2790));
}

} // namespace tamrisk
