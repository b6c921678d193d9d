#pragma once

#include <QString>
#include <QStringList>

namespace qv {

// Track and group names are matched as whole strings, case-sensitively and
// without trimming, but canonically equivalent Unicode spellings count as the
// same name: Logic, the file system and the user's keyboard do not agree on
// composed or decomposed forms. Only the comparison normalises; a stored name
// is never rewritten.

// The form under which two names compare equal; for keys of sets and maps.
QString nameKey(const QString &name);
bool sameName(const QString &a, const QString &b);
bool containsName(const QStringList &names, const QString &name);

} // namespace qv
