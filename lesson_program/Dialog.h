#pragma once
#include "platform/forms.h"

#include <QWidget>

namespace tamrisk {

class Dialog : public QWidget, public platform::Form
{
    Q_OBJECT
public:
    Dialog();
};

} // namespace tamrisk
