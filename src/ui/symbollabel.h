#pragma once

#include "ui/palette.h"
#include "ui/textstyle.h"

#include <QWidget>

class QLabel;

namespace qv {

// A symbol before a plain text, both in one role's colour, the symbol as high
// as the text's letters and level with its first line: how an outcome reads.
// Both follow the palette in use.
class SymbolLabel : public QWidget {
    Q_OBJECT

public:
    explicit SymbolLabel(TextStyle style, QWidget *parent = nullptr);

    // A later line replaces the one shown.
    void showLine(const QString &symbol, const QString &text, ColorRole role);
    QLabel *textLabel() const { return m_text; }

private:
    QLabel *m_symbol;
    QLabel *m_text;
};

} // namespace qv
