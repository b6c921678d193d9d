#pragma once

#include <QString>

namespace qv {

// The failure of a script sent through the script bridge.
class AppleScriptError {
public:
    enum class Kind {
        // The script ran and reported an error: its number and message.
        executionFailed,
        // No script could be made from the source.
        invalidScript,
    };

    static AppleScriptError executionFailed(qint64 code, QString message) { return {Kind::executionFailed, code, std::move(message)}; }
    static AppleScriptError invalidScript() { return {Kind::invalidScript, 0, {}}; }

    Kind kind() const { return m_kind; }
    qint64 code() const { return m_code; }
    const QString &message() const { return m_message; }
    // The user has not allowed this application to automate the target (-1743).
    bool isAutomationRefused() const { return m_kind == Kind::executionFailed && m_code == -1743; }

    // The form log lines print: executionFailed(code: -1743, message: "...") or invalidScript.
    QString description() const;

    friend bool operator==(const AppleScriptError &, const AppleScriptError &) = default;

private:
    AppleScriptError(Kind kind, qint64 code, QString message)
        : m_kind(kind)
        , m_code(code)
        , m_message(std::move(message))
    {
    }

    Kind m_kind;
    qint64 m_code;
    QString m_message;
};

} // namespace qv
