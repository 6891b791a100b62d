#include "Form1.h"

#include "platform/twips.h"

namespace tamrisk {

Form1::Form1() : platform::Form(this)
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Тамриск - Помощь - Справка"));
    setFixedSize(platform::twipsSize(6960, 5400));
}

} // namespace tamrisk
