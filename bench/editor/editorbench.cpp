#include "editor/dropdispatcher.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/stemgroupeditorview.h"
#include "editor/tracknamepayload.h"
#include "guisupport/editordriver.h"
#include "support/appworld.h"
#include "widgetbenchmain.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// An editor's world with `tracks` imported tracks, half of them spread over
// `groups` groups; the other half unassigned, every tenth of those muted.
class Arrangement {
public:
    Arrangement(int tracks, int groups)
    {
        m_world.defaults.setValue("hasSeenCoachMarks", true);
        QList<qv::ImportedTrack> imported;
        for (int i = 0; i < tracks; ++i) {
            qv::ImportedTrack track;
            track.id = QUuid::createUuid();
            track.name = QStringLiteral("Track %1").arg(i);
            track.logicIndex = i;
            track.isMuted = i % 2 == 1 && i % 20 == 1;
            imported.append(track);
        }
        manager().setImportedTracks(imported);
        QList<qv::StemGroup> list;
        for (int g = 0; g < groups; ++g) {
            list.append(qv::StemGroup::withName(QStringLiteral("Group %1").arg(g), g));
        }
        for (int i = 0; i < tracks; i += 2) {
            list[(i / 2) % groups].trackNames.append(imported[i].name);
        }
        manager().replaceGroups(list);
    }

    qv::StemGroupManager &manager() { return m_world.app().stemGroupManager(); }
    qv::EditorServices services() { return {m_world.alerts, m_world.defaults}; }
    qv::AppState &app() { return m_world.app(); }
    // An unassigned, unmuted track in the middle of the list.
    QString freeTrack() const { return QStringLiteral("Track %1").arg(m_freeIndex); }
    void setSize(int tracks) { m_freeIndex = tracks / 2 + 3; }

private:
    qv::test::AppWorld m_world;
    int m_freeIndex = 0;
};

std::unique_ptr<Arrangement> arranged(const benchmark::State &state)
{
    auto arrangement = std::make_unique<Arrangement>(int(state.range(0)), int(state.range(1)));
    arrangement->setSize(int(state.range(0)));
    return arrangement;
}

// The editor at its usual size, drawn once.
std::unique_ptr<qv::StemGroupEditorView> shownEditor(Arrangement &world)
{
    auto editor = std::make_unique<qv::StemGroupEditorView>(world.app(), world.services());
    editor->resize(1100, 700);
    editor->show();
    QApplication::processEvents();
    return editor;
}

// One track dropped on a card, then taken back: the manager's work and the model's.
void cardDropModel(benchmark::State &state)
{
    const std::unique_ptr<Arrangement> world = arranged(state);
    qv::StemGroupEditorModel model(world->app(), world->services());
    qv::DropDispatcher drops(world->app(), model);
    const auto payload = qv::TrackNamePayload::encode({world->freeTrack()});
    const QUuid target = world->manager().stemGroups().last().id;
    for (auto _ : state) {
        drops.dropOnCard(*payload, target);
        world->manager().undo();
    }
    state.SetComplexityN(state.range(0));
}

// The same with the editor on screen, which redraws its lists.
void cardDropWidgets(benchmark::State &state)
{
    const std::unique_ptr<Arrangement> world = arranged(state);
    const std::unique_ptr<qv::StemGroupEditorView> editor = shownEditor(*world);
    qv::test::EditorDriver driver(*editor);
    const QString group = world->manager().stemGroups().last().name;
    for (auto _ : state) {
        driver.dropOnCard(group, {world->freeTrack()});
        world->manager().undo();
        QApplication::processEvents();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    state.SetComplexityN(state.range(0));
}

// A Shift-click on a row: a range over the visible order.
void clickModel(benchmark::State &state)
{
    const std::unique_ptr<Arrangement> world = arranged(state);
    qv::StemGroupEditorModel model(world->app(), world->services());
    model.clickTrack(QStringLiteral("Track 0"), Qt::NoModifier);
    for (auto _ : state) {
        model.clickTrack(world->freeTrack(), Qt::ShiftModifier);
    }
    state.SetComplexityN(state.range(0));
}

void clickWidgets(benchmark::State &state)
{
    const std::unique_ptr<Arrangement> world = arranged(state);
    const std::unique_ptr<qv::StemGroupEditorView> editor = shownEditor(*world);
    qv::test::EditorDriver driver(*editor);
    for (auto _ : state) {
        driver.click(world->freeTrack());
        QApplication::processEvents();
    }
    state.SetComplexityN(state.range(0));
}

void sizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Args({200, 10})->Args({2000, 100})->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(cardDropModel)->Apply(sizes);
BENCHMARK(cardDropWidgets)->Apply(sizes);
BENCHMARK(clickModel)->Apply(sizes);
BENCHMARK(clickWidgets)->Apply(sizes);

} // namespace

int main(int argc, char **argv)
{
    return qv::bench::runWidgetBenchmarks(argc, argv);
}
