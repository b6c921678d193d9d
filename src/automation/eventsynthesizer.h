#pragma once

#include "platform/eventposter.h"

namespace qv {

// Synthesized key presses for Logic Pro's windows.
class EventSynthesizer {
public:
    explicit EventSynthesizer(EventPoster &poster);

    // Posts a key down and a key up, both with the flags, to the system's
    // event stream (whatever has the keyboard focus gets them), with no pause.
    void postKeystroke(quint16 keyCode, quint64 flags) const;

private:
    EventPoster &m_poster;
};

} // namespace qv
