#include "support/modelprinters.h"

#include "model/bouncejob.h"
#include "model/bouncejobstatus.h"
#include "model/exportsettings.h"
#include "model/importedtrack.h"
#include "model/session.h"
#include "model/stemgroup.h"

#include <QJsonDocument>

namespace qv {

namespace {

template <typename Value>
void printJson(const Value &value, std::ostream *out)
{
    *out << QJsonDocument(value.toJson()).toJson(QJsonDocument::Compact).toStdString();
}

} // namespace

void PrintTo(const BounceJob &job, std::ostream *out)
{
    printJson(job, out);
}

void PrintTo(const BounceJobStatus &status, std::ostream *out)
{
    printJson(status, out);
}

void PrintTo(const ExportSettings &settings, std::ostream *out)
{
    printJson(settings, out);
}

void PrintTo(const ImportedTrack &track, std::ostream *out)
{
    printJson(track, out);
}

void PrintTo(const Session &session, std::ostream *out)
{
    printJson(session, out);
}

void PrintTo(const StemGroup &group, std::ostream *out)
{
    printJson(group, out);
}

} // namespace qv
