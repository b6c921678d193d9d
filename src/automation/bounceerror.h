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
        // The output folder no longer takes files: it is gone, something
        // other than a folder is in its place, it cannot be written, or its
        // disk is full.
        outputFolderGone,
        outputFolderNotAFolder,
        outputFolderNotWritable,
        outputFolderFull,
    };

    // For the two kinds that carry a text: appleScriptFailed and soloFailed (its detail).
    BounceError(Kind kind, QString text = {});

    static BounceError appleScriptFailed(const QString &text) { return {Kind::appleScriptFailed, text}; }
    static BounceError soloFailed(const QString &detail) { return {Kind::soloFailed, detail}; }

    Kind kind() const { return m_kind; }
    // One of the output folder's faults: gone, not a folder, not writable, full.
    bool isOutputFolderFault() const;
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
