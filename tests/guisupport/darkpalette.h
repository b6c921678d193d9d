#pragma once

#include <QColor>
#include <QPalette>

namespace qv::test {

// The platform's dark appearance, for pictures and checks of the dark look.
// Every role is dark's own: a role left out would keep the light palette's
// colour, as a card's light background under light text.
inline QPalette darkPalette()
{
    const QColor text(0xEC, 0xEC, 0xEC);
    const QColor dimmed(0x7A, 0x7A, 0x7A);
    QPalette palette(text, QColor(0x3A, 0x3A, 0x3A), QColor(0x4A, 0x4A, 0x4A), QColor(0x14, 0x14, 0x14),
                     QColor(0x4A, 0x4A, 0x4A), text, Qt::white, QColor(0x28, 0x28, 0x28), QColor(0x1E, 0x1E, 0x1E));
    palette.setColor(QPalette::Midlight, QColor(0x40, 0x40, 0x40));
    palette.setColor(QPalette::Shadow, Qt::black);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::AlternateBase, QColor(0x2E, 0x2E, 0x2E));
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    palette.setColor(QPalette::Link, QColor(0x41, 0x9C, 0xFF));
    palette.setColor(QPalette::LinkVisited, QColor(0xA7, 0x7B, 0xFF));
    palette.setColor(QPalette::ToolTipBase, QColor(0x2C, 0x2C, 0x2C));
    palette.setColor(QPalette::ToolTipText, text);
    palette.setColor(QPalette::PlaceholderText, QColor(0x8A, 0x8A, 0x8A));
    for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        palette.setColor(QPalette::Disabled, role, dimmed);
    }
    return palette;
}

} // namespace qv::test
