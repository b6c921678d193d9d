#pragma once

#include "model/stemgroup.h"

#include <QJsonDocument>

#include <ostream>

namespace qv {

inline void PrintTo(const StemGroup &group, std::ostream *out)
{
    *out << QJsonDocument(group.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace qv
