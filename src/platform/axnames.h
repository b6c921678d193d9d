#pragma once

#include <QString>

// The accessibility vocabulary that both the automation and the simulated
// applications speak, spelled once.
namespace qv::ax {

inline const QString role = QStringLiteral("AXRole");
inline const QString title = QStringLiteral("AXTitle");
inline const QString description = QStringLiteral("AXDescription");
inline const QString identifier = QStringLiteral("AXIdentifier");
inline const QString value = QStringLiteral("AXValue");
inline const QString position = QStringLiteral("AXPosition");
inline const QString size = QStringLiteral("AXSize");

inline const QString press = QStringLiteral("AXPress");

inline const QString buttonRole = QStringLiteral("AXButton");
inline const QString textFieldRole = QStringLiteral("AXTextField");

} // namespace qv::ax
