#pragma once

#include "batch/jobrow.h"

#include <QWidget>

#include <functional>

class QPushButton;

namespace qv {

// One job's row in the progress sheet: status icon, stem name, status line and
// the trailing Skip or Retry button, spinner or duration.
class JobRowView : public QWidget {
    Q_OBJECT

public:
    JobRowView(const JobRow &row, std::function<void()> onSkip, std::function<void()> onRetry,
               QWidget *parent = nullptr);

    // The Skip or Retry button when the row offers one, else null.
    QPushButton *actionButton() const { return m_action; }
    const JobRow &row() const { return m_row; }

private:
    QWidget *iconFor(JobRow::Icon icon);
    QWidget *trailingFor(const JobRow &row, std::function<void()> onSkip, std::function<void()> onRetry);

    JobRow m_row;
    QPushButton *m_action = nullptr;
};

} // namespace qv
