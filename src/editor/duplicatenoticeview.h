#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace qv {

class StemGroupEditorModel;

// The notice after "One Stem per Track" met names shared by several tracks,
// with a popover listing them. Shown while the model holds such names.
class DuplicateNoticeView : public QWidget {
    Q_OBJECT

public:
    explicit DuplicateNoticeView(StemGroupEditorModel &model, QWidget *parent = nullptr);

    QPushButton *seeMoreButton() const { return m_seeMore; }
    // The open popover, if any.
    QWidget *popover() const { return m_popover; }
    void showPopover();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void showNames();

    StemGroupEditorModel &m_model;
    QLabel *m_text;
    QPushButton *m_seeMore;
    QPointer<QWidget> m_popover;
};

} // namespace qv
