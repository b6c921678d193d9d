#include "ui/pushbutton.h"

namespace qv {

PushButton::PushButton(const QString &text, QWidget *parent)
    : QPushButton(text, parent)
{
    // In a dialog a push button is the default's stand-in unless told otherwise.
    setAutoDefault(false);
    setDefault(false);
}

} // namespace qv
