#pragma once

#include "batch/jobrow.h"

#include <QWidget>

#include <functional>

class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;

namespace qv {

class ElidedLabel;
class SpinnerView;

// One job's row in the progress sheet: status icon, stem name, status line and
// the trailing Skip or Retry button, spinner or duration. A row lives as long
// as its job is shown and takes each new content in place, so that a batch of
// many jobs changes only the widgets of the job that moved.
class JobRowView : public QWidget {
    Q_OBJECT

public:
    JobRowView(const JobRow &row, std::function<void()> onSkip, std::function<void()> onRetry,
               QWidget *parent = nullptr);

    // Shows the content; a row that already shows it is left alone.
    void setRow(const JobRow &row);

    // The Skip or Retry button when the row offers one, else null.
    QPushButton *actionButton() const;
    const JobRow &row() const { return m_row; }

private:
    void showIcon(JobRow::Icon icon);
    void showStatus(const JobRow &row);
    void showTrailing(const JobRow &row);
    // A new spinner at that place in the row; -1 puts it last.
    SpinnerView *spinnerAt(int index);

    JobRow m_row;
    std::function<void()> m_onSkip;
    std::function<void()> m_onRetry;
    QHBoxLayout *m_layout;
    QLabel *m_symbol;
    SpinnerView *m_iconSpinner = nullptr;
    QVBoxLayout *m_texts;
    ElidedLabel *m_name;
    ElidedLabel *m_status = nullptr;
    QPushButton *m_action = nullptr;
    SpinnerView *m_trailingSpinner = nullptr;
    QLabel *m_duration = nullptr;
};

} // namespace qv
