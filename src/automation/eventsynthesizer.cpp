#include "automation/eventsynthesizer.h"

namespace qv {

EventSynthesizer::EventSynthesizer(EventPoster &poster)
    : m_poster(poster)
{
}

void EventSynthesizer::postKeystroke(quint16 keyCode, quint64 flags) const
{
    m_poster.postToSystem(KeyEvent{keyCode, true, flags});
    m_poster.postToSystem(KeyEvent{keyCode, false, flags});
}

} // namespace qv
