#include "pipeline/bouncecompletedevent.h"

#include "model/bouncejob.h"
#include "pipeline/appstatesnapshot.h"

namespace qv {

BounceCompletedEvent BounceCompletedEvent::of(const BounceJob &job, int stemCount, const AppStateSnapshot &state)
{
    const ExportSettings settings = state.exportSettingsFor(job.stemGroup);
    return {job.stemGroup.name,        job.duration().value_or(0),   rawValue(settings.format),
            rawValue(settings.sampleRate), rawValue(settings.bitDepth), stemCount};
}

} // namespace qv
