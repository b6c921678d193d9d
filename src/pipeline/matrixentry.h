#pragma once

#include "pipeline/automationconfig.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv {

// Both ends included, compared as dotted versions.
struct VersionRange {
    QString min;
    QString max;

    friend bool operator==(const VersionRange &, const VersionRange &) = default;
};

struct KnownIssue {
    std::optional<QString> code;
    QString description;
    std::optional<QString> workaround;

    friend bool operator==(const KnownIssue &, const KnownIssue &) = default;
};

// One configuration of the automation for a range of Logic Pro and macOS versions.
struct MatrixEntry {
    QString id;
    VersionRange logicVersionRange;
    VersionRange macosVersionRange;
    // The lowest Quaverlay version that works with this entry.
    std::optional<QString> appMinVersion;
    AutomationConfig automation;
    QList<KnownIssue> knownIssues;

    // The entry with every wait the pipeline takes from it within sane bounds:
    // delays within [0, 60] s and the dialog time-out within [1, 600] s; a
    // negative, infinite or not-a-number value takes the built-in entry's, so a
    // bad document can neither stall a batch nor make it skip its waits.
    MatrixEntry withSafeTimings() const;

    friend bool operator==(const MatrixEntry &, const MatrixEntry &) = default;
};

// The entry built into the code, behind every document; a new copy each call.
MatrixEntry builtInFallbackEntry();

} // namespace qv
