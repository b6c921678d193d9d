#pragma once

#include <QObject>

namespace qv {

// Tells of each change of the application's palette once every widget has
// taken the new one.
class ApplicationPalette : public QObject {
    Q_OBJECT

public:
    static ApplicationPalette &instance();

Q_SIGNALS:
    void changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    using QObject::QObject;

    bool m_pending = false;
};

} // namespace qv
