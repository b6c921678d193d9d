#pragma once

#include <QString>

namespace qv {

// What the onboarding's project detection last found out about Logic Pro.
class LogicDetectionStatus {
public:
    enum class Kind { projectDetected, waiting, logicRunning };

    static LogicDetectionStatus projectDetected(QString name) { return {Kind::projectDetected, std::move(name)}; }
    // Logic Pro is not running.
    static LogicDetectionStatus waiting() { return {Kind::waiting, {}}; }
    // Logic Pro runs, but no project name could be read.
    static LogicDetectionStatus logicRunning() { return {Kind::logicRunning, {}}; }

    Kind kind() const { return m_kind; }
    // Empty unless a project was detected.
    const QString &projectName() const { return m_projectName; }

    friend bool operator==(const LogicDetectionStatus &, const LogicDetectionStatus &) = default;

private:
    LogicDetectionStatus(Kind kind, QString projectName)
        : m_kind(kind)
        , m_projectName(std::move(projectName))
    {
    }

    Kind m_kind;
    QString m_projectName;
};

} // namespace qv
