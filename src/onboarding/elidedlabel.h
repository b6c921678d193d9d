#pragma once

#include <QLabel>

namespace qv {

// Plain text wrapped to at most a number of lines, the last one ending in an
// ellipsis when the text does not fit.
class ElidedLabel : public QLabel {
    Q_OBJECT

public:
    ElidedLabel(QString text, int maxLines, QWidget *parent = nullptr);

    const QString &fullText() const { return m_fullText; }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fit();

    QString m_fullText;
    int m_maxLines;
};

} // namespace qv
