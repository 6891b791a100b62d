#pragma once
#include "platform/forms.h"

#include <QWidget>

namespace tamrisk {

class Form1 : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    Form1();
};

} // namespace tamrisk
