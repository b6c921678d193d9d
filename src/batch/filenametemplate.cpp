#include "batch/filenametemplate.h"

#include <QStringList>

namespace qv {

QString fileNameTemplate(const QList<NamingElement> &elements)
{
    QStringList parts{QStringLiteral("{Project}")};
    for (const NamingElement &element : elements) {
        if (element.isTaken()) {
            parts.append(element.token);
        }
    }
    return parts.join(QLatin1Char('_'));
}

} // namespace qv
