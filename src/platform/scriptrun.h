#pragma once

#include <QString>

#include <optional>

namespace qv {

// What running one script gave: its result, the error it reported, or no
// script at all because the source could not be made into one.
struct ScriptRun {
    enum class Status { Succeeded, Failed, Invalid };

    Status status = Status::Succeeded;
    // Succeeded: the result's text, absent when the result has none.
    std::optional<QString> text;
    // Failed: the error's number and message, each absent when the error
    // information lacks it or holds another type.
    std::optional<qint64> errorNumber;
    std::optional<QString> errorMessage;

    static ScriptRun succeeded(std::optional<QString> text) { return {Status::Succeeded, std::move(text), {}, {}}; }
    static ScriptRun failed(std::optional<qint64> number, std::optional<QString> message)
    {
        return {Status::Failed, {}, number, std::move(message)};
    }
    static ScriptRun invalid() { return {Status::Invalid, {}, {}, {}}; }

    // The error information in the platform's dictionary form, one line:
    // {NSAppleScriptErrorMessage = "..."; NSAppleScriptErrorNumber = -1743;}
    QString errorDescription() const
    {
        QString result = QStringLiteral("{");
        if (errorMessage) {
            result += QStringLiteral("NSAppleScriptErrorMessage = \"%1\"; ").arg(*errorMessage);
        }
        if (errorNumber) {
            result += QStringLiteral("NSAppleScriptErrorNumber = %1; ").arg(*errorNumber);
        }
        if (result.endsWith(QLatin1Char(' '))) {
            result.chop(1);
        }
        return result + QLatin1Char('}');
    }
};

} // namespace qv
