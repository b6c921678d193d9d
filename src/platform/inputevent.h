#pragma once

#include <QPointF>

#include <variant>

namespace qv {

// Synthesized input events, with the platform's numbers for types, key codes
// and modifier flags.
struct MouseEvent {
    enum class Type { LeftMouseDown = 1, LeftMouseUp = 2 };
    Type type = Type::LeftMouseDown;
    QPointF location;
    int button = 0;
};

struct KeyEvent {
    enum Flag : quint64 {
        Shift = 0x20000,
        Control = 0x40000,
        Option = 0x80000,
        Command = 0x100000,
    };
    quint16 keyCode = 0;
    bool keyDown = true;
    quint64 flags = 0;
};

// A pixel scroll of one wheel (the vertical one) at a location.
struct ScrollWheelEvent {
    qint32 wheel1 = 0;
    QPointF location;
};

using InputEvent = std::variant<MouseEvent, KeyEvent, ScrollWheelEvent>;

} // namespace qv
