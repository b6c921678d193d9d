#include "ui/symbollabel.h"

#include "ui/plaintext.h"
#include "ui/spacing.h"
#include "ui/symbolicons.h"

#include <QFontInfo>
#include <QHBoxLayout>
#include <QLabel>

namespace qv {

SymbolLabel::SymbolLabel(TextStyle style, QWidget *parent)
    : QWidget(parent)
    , m_symbol(new QLabel(this))
    , m_text(plainLabel(QString(), this))
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(Spacing::around(Spacing::none));
    row->setSpacing(Spacing::xs);
    row->addWidget(m_symbol, 0, Qt::AlignTop);
    row->addWidget(m_text, 1);
    styleText(*m_text, style, ColorRole::primary);
    // As wide as the letters are high, and as high as the first line.
    m_symbol->setFixedSize(QFontInfo(m_text->font()).pixelSize(), m_text->fontMetrics().height());
    m_symbol->setAlignment(Qt::AlignCenter);
}

void SymbolLabel::showLine(const QString &symbol, const QString &text, ColorRole role)
{
    SymbolIcons::setPixmap(*m_symbol, symbol, role, m_symbol->width());
    m_text->setText(text);
    setTextRole(*m_text, role);
}

} // namespace qv
