#include "platform/sim/simfileevents.h"

#include <gtest/gtest.h>

#include <vector>

using qv::FileEvent;
using qv::FileEvents;

namespace {

constexpr quint32 kCreated = FileEvents::ItemCreated | FileEvents::ItemIsFile;

std::vector<quint64> ids(const std::vector<FileEvent> &events)
{
    std::vector<quint64> result;
    for (const FileEvent &event : events) {
        result.push_back(event.id);
    }
    return result;
}

} // namespace

TEST(SimFileEvents, StreamReplaysSinceItsIdThenDeliversNewEventsUnderItsFolders)
{
    qv::SimFileEvents events;
    EXPECT_EQ(events.currentEventId(), 0u);
    events.recordWrite(QStringLiteral("/home/a/Stems/one.wav"), kCreated);
    const quint64 since = events.currentEventId();
    events.recordWrite(QStringLiteral("/home/a/Stems/two.wav"), kCreated);
    events.recordWrite(QStringLiteral("/home/ab/three.wav"), kCreated);
    events.recordWrite(QStringLiteral("/home/a"), FileEvents::ItemModified | FileEvents::ItemIsDir);

    std::vector<FileEvent> seen;
    auto stream =
        events.startStream({QStringLiteral("/home/a/")}, since, [&](const FileEvent &e) { seen.push_back(e); });
    ASSERT_TRUE(stream);
    EXPECT_EQ(ids(seen), (std::vector<quint64>{2, 4}));
    EXPECT_EQ(seen.front().path, QStringLiteral("/home/a/Stems/two.wav"));
    EXPECT_EQ(seen.front().flags, kCreated);

    EXPECT_EQ(events.recordWrite(QStringLiteral("/home/a/five.wav"), kCreated), 5u);
    EXPECT_EQ(ids(seen), (std::vector<quint64>{2, 4, 5}));

    stream.reset();
    events.recordWrite(QStringLiteral("/home/a/six.wav"), kCreated);
    EXPECT_EQ(ids(seen), (std::vector<quint64>{2, 4, 5}));
    EXPECT_EQ(events.currentEventId(), 6u);
}

TEST(FileEventJournal, KeepsOnlyTheLatestEvents)
{
    qv::FileEventJournal journal(2);
    for (int i = 0; i < 4; ++i) {
        journal.record(QStringLiteral("/f%1").arg(i), kCreated);
    }
    std::vector<FileEvent> seen;
    auto stream = journal.subscribe({QStringLiteral("/")}, 0, [&](const FileEvent &e) { seen.push_back(e); });
    EXPECT_EQ(ids(seen), (std::vector<quint64>{3, 4}));
    EXPECT_EQ(journal.currentId(), 4u);
}
