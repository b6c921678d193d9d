#include "ui/numberlabel.h"

#include "ui/plaintext.h"

namespace qv {

namespace {

constexpr int kMinimumWidth = 14;
constexpr QMargins kPadding(3, 1, 3, 1);

} // namespace

NumberLabel::NumberLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    styleText(*this, TextStyle::caption2, QFont::Bold, ColorRole::primary);
    setMinimumWidth(kMinimumWidth);
    setAlignment(Qt::AlignCenter);
    setContentsMargins(kPadding);
}

void NumberLabel::setNumber(int number)
{
    setText(QString::number(number));
}

} // namespace qv
