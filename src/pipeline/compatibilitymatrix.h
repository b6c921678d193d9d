#pragma once

#include "pipeline/matrixentry.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace qv {

struct MatrixDecodeResult;

// The document that tunes the automation per Logic Pro and macOS version.
struct CompatibilityMatrix {
    // Documents with a newer layout than this are not searched, only their fallback is used.
    static QString supportedSchemaVersion() { return QStringLiteral("1"); }

    QString schemaVersion;
    // Compared as plain text: a document replaces another only with a later stamp.
    QString generated;
    QList<MatrixEntry> entries;
    std::optional<MatrixEntry> fallback;

    // All or nothing: one missing required key or one value of the wrong JSON
    // type anywhere rejects the whole document. Unknown keys are ignored; an
    // optional key may be missing or null.
    static MatrixDecodeResult decode(const QByteArray &json);

    // The first entry whose two ranges hold both versions; else the document's
    // fallback, else the built-in entry. A newer layout goes straight to the fallbacks.
    MatrixEntry entryFor(const QString &logicVersion, const QString &macosVersion) const;

    friend bool operator==(const CompatibilityMatrix &, const CompatibilityMatrix &) = default;
};

struct MatrixDecodeResult {
    std::optional<CompatibilityMatrix> matrix;
    // Where and why decoding failed, as "entries[1].automation.timings.postSoloDelay: not a number";
    // empty on success.
    QString error;
};

} // namespace qv
