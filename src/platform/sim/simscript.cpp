#include "platform/sim/simscript.h"

namespace qv {

SimScript::SimScript(QString source)
    : m_source(std::move(source))
    , m_lines(m_source.split(QLatin1Char('\n')))
{
    m_target = quotedArgument(m_lines.first(), QStringLiteral("tell application \""));
}

bool SimScript::drivesProcess() const
{
    for (const QString &line : m_lines) {
        if (line.trimmed().startsWith(QStringLiteral("tell process \""))) {
            return true;
        }
    }
    return false;
}

std::optional<QString> SimScript::quotedArgument(const QString &line, const QString &prefix, const QString &suffix)
{
    const QString closing = QLatin1Char('"') + suffix;
    if (!line.startsWith(prefix) || !line.endsWith(closing) || line.size() < prefix.size() + closing.size()) {
        return std::nullopt;
    }
    const QString argument = line.mid(prefix.size(), line.size() - prefix.size() - closing.size());
    if (argument.contains(QLatin1Char('"'))) {
        return std::nullopt;
    }
    return argument;
}

std::optional<SimScript::StringLiteral> SimScript::stringLiteral(const QString &text, qsizetype quote)
{
    if (quote < 0 || quote >= text.size() || text[quote] != QLatin1Char('"')) {
        return std::nullopt;
    }
    StringLiteral literal;
    for (qsizetype index = quote + 1; index < text.size(); ++index) {
        const QChar character = text[index];
        if (character == QLatin1Char('"')) {
            literal.end = index + 1;
            return literal;
        }
        if (character == QLatin1Char('\\')) {
            const QChar escaped = index + 1 < text.size() ? text[index + 1] : QChar();
            if (escaped != QLatin1Char('\\') && escaped != QLatin1Char('"')) {
                return std::nullopt;
            }
            literal.text += escaped;
            ++index;
            continue;
        }
        literal.text += character;
    }
    return std::nullopt;
}

} // namespace qv
