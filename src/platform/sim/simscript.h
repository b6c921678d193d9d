#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// One script source as the simulated script engine sees it: its lines and the
// application its outer "tell" addresses.
class SimScript {
public:
    explicit SimScript(QString source);

    const QString &source() const { return m_source; }
    const QStringList &lines() const { return m_lines; }
    // The application named by the first line, tell application "X"; absent
    // when the script does not open that way.
    const std::optional<QString> &target() const { return m_target; }
    // Whether a System Events script drives another process's interface.
    bool drivesProcess() const;

    // The text between the double quotes of a line of the form prefix"text"suffix,
    // with the line's leading blanks counted in the prefix; absent when the
    // line has another form or the text holds a double quote.
    static std::optional<QString> quotedArgument(const QString &line, const QString &prefix, const QString &suffix = {});

    // A script string: its text with the escapes \\ and \" undone, and the
    // index just after its closing double quote.
    struct StringLiteral {
        QString text;
        qsizetype end = 0;
    };
    // The string whose opening double quote is at the index; absent when there
    // is none there, it never closes or it holds another escape.
    static std::optional<StringLiteral> stringLiteral(const QString &text, qsizetype quote);

private:
    QString m_source;
    QStringList m_lines;
    std::optional<QString> m_target;
};

} // namespace qv
