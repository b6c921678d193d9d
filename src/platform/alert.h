#pragma once

#include <QList>
#include <QString>

namespace qv {

// A modal question or notice. Buttons keep the given order; the first normal
// one is the default, and Esc answers the cancel one (or none).
struct Alert {
    enum class Style { informational, warning };

    struct Button {
        enum class Role { normal, cancel, destructive };
        QString title;
        Role role = Role::normal;
    };

    Style style = Style::informational;
    QString title;
    QString message;
    QList<Button> buttons;
};

} // namespace qv
