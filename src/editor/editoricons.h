#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace qv {

// The editor's own symbols (resources/editor), each drawn in one colour.
class EditorIcons {
public:
    static QPixmap pixmap(const QString &name, const QColor &color, int size, qreal devicePixelRatio = 2.0);
    static QIcon icon(const QString &name, const QColor &color);
};

} // namespace qv
