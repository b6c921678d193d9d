#pragma once

#include "support/batchharness.h"

namespace qv::test {

// Four groups of the demo project's tracks, a stem each.
inline QList<StemGroup> fourGroups()
{
    return BatchHarness::groups({{"Drums", {"Kick", "Snare"}}, {"Bass", {"Bass DI"}}, {"Keys", {"Piano"}}, {"Vocals", {"Lead Vox"}}});
}

// The file name a stem of the four gets with the session's default template.
inline QString stemFile(const QString &stem, int position, int version = 1)
{
    return QStringLiteral("Midnight Drive_%1_%2-04_20260314_v%3.wav")
        .arg(stem)
        .arg(position, 2, 10, QLatin1Char('0'))
        .arg(version, 3, 10, QLatin1Char('0'));
}

} // namespace qv::test
