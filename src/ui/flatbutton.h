#pragma once

#include "ui/palette.h"
#include "ui/pushbutton.h"
#include "ui/textstyle.h"

#include <QPixmap>

namespace qv {

// A button drawn as its text alone, in its role's colour, like a link: "See
// more", a sheet's flat "Cancel", a link with an arrow after it. The style
// draws no focus on a flat button, so it draws its own ring.
class FlatButton : public PushButton {
    Q_OBJECT

public:
    FlatButton(const QString &text, TextStyle style, ColorRole role, QWidget *parent = nullptr);

    // A symbol of that size after the text, in the text's colour.
    void setTrailingSymbol(const QString &symbol, int size);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int trailingWidth() const;

    ColorRole m_role;
    int m_symbolSize = 0;
    QPixmap m_symbol;
};

} // namespace qv
