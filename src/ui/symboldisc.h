#pragma once

#include <QWidget>

namespace qv {

// A symbol centred on a disc of the accent colour, drawn in the colour that
// reads on the accent: an instruction step's mark.
class SymbolDisc : public QWidget {
    Q_OBJECT

public:
    SymbolDisc(const QString &symbol, int diameter, int symbolSize, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_symbol;
    int m_symbolSize;
};

} // namespace qv
