#pragma once

#include <ostream>

// Failures print the model's values as their JSON. Every test file gets these
// declarations through the build, so every binary prints them alike; only the
// names are declared here, so a binary below the model needs none of it.
namespace qv {

struct BounceJob;
class BounceJobStatus;
struct ExportSettings;
struct ImportedTrack;
struct Session;
struct StemGroup;

void PrintTo(const BounceJob &job, std::ostream *out);
void PrintTo(const BounceJobStatus &status, std::ostream *out);
void PrintTo(const ExportSettings &settings, std::ostream *out);
void PrintTo(const ImportedTrack &track, std::ostream *out);
void PrintTo(const Session &session, std::ostream *out);
void PrintTo(const StemGroup &group, std::ostream *out);

} // namespace qv
