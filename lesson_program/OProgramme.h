#pragma once
#include "platform/forms.h"

#include <QWidget>

namespace tamrisk {

class OProgramme : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    OProgramme();
};

} // namespace tamrisk
