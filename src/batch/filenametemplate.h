#pragma once

#include "batch/namingelement.h"

#include <QList>
#include <QString>

namespace qv {

// The session's file-name template for the naming order: "{Project}", then the
// token of each element taken, joined by "_".
QString fileNameTemplate(const QList<NamingElement> &elements);

} // namespace qv
