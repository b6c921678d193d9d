#pragma once

#include <QLabel>

namespace qv {

// One line of plain text, cut short with an ellipsis when its space is too
// narrow: a long name never widens its row or card past the pane and pushes
// the buttons beside it out of sight.
class ElidedLineLabel : public QLabel {
    Q_OBJECT

public:
    explicit ElidedLineLabel(QWidget *parent = nullptr);

    void setFullText(const QString &text);
    const QString &fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showText();

    QString m_fullText;
};

} // namespace qv
