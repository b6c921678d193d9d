#pragma once

#include <QString>

namespace qv {

// The failure of one bounce job. The batch turns it into a short code (error
// reports, analytics) and a user message (the failed job's status).
class BounceError {
public:
    enum class Kind {
        appleScriptFailed,
        soloFailed,
        logicIsPlaying,
        menuItemNotFound,
        systemEventsAccessibilityDenied,
        dialogTimeout,
        buttonNotFound,
        dialogTitleMismatch,
        fileTimeout,
        updateRequired,
        automationPermissionDenied,
        nameNotSet,
        unexpectedReplacePrompt,
        // The rendered file name is longer than a file system holds.
        nameTooLong,
    };

    // For the two kinds that carry a text: appleScriptFailed and soloFailed (its detail).
    BounceError(Kind kind, QString text = {});

    static BounceError appleScriptFailed(const QString &text) { return {Kind::appleScriptFailed, text}; }
    static BounceError soloFailed(const QString &detail) { return {Kind::soloFailed, detail}; }

    Kind kind() const { return m_kind; }
    const QString &text() const { return m_text; }

    QString errorCode() const;
    QString userMessage() const;
    // The form log lines print: the case name, with its payload when it has one,
    // as soloFailed(detail: "x").
    QString description() const;

    friend bool operator==(const BounceError &, const BounceError &) = default;

private:
    Kind m_kind;
    QString m_text;
};

} // namespace qv
