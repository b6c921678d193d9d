#pragma once

#include "editor/dropdispatcher.h"
#include "editor/editorservices.h"
#include "editor/stemgroupeditormodel.h"
#include "editor/tracknamepayload.h"
#include "model/stemgroupmanager.h"
#include "platform/eventloopexecutor.h"
#include "support/appworld.h"

#include <QCoreApplication>
#include <QMimeData>

#include <gmock/gmock.h>

#include <memory>
#include <utility>

namespace qv::test {

// The editor's model and drops over the application state on the simulated
// demo project, its tracks imported once.
class EditorTest : public testing::Test {
protected:
    using Groups = QList<std::pair<QString, QStringList>>;

    void SetUp() override { importTracks(); }

    AppState &app() { return m_world.app(); }
    StemGroupManager &manager() { return app().stemGroupManager(); }
    EditorServices services() { return {m_world.alerts, m_world.defaults}; }

    StemGroupEditorModel &model()
    {
        if (!m_model) {
            m_model = std::make_unique<StemGroupEditorModel>(app(), services());
            m_drops = std::make_unique<DropDispatcher>(app(), *m_model);
        }
        return *m_model;
    }
    DropDispatcher &drops()
    {
        model();
        return *m_drops;
    }
    // The editor goes away; what it started goes on.
    void closeEditor()
    {
        m_drops.reset();
        m_model.reset();
    }

    void importTracks() { app().importTracks(false); }
    static void runEventLoop() { QCoreApplication::processEvents(); }

    Groups groups()
    {
        Groups result;
        for (const StemGroup &group : manager().stemGroups()) {
            result.append({group.name, group.trackNames});
        }
        return result;
    }
    QUuid groupId(const QString &name)
    {
        for (const StemGroup &group : manager().stemGroups()) {
            if (group.name == name) {
                return group.id;
            }
        }
        ADD_FAILURE() << "no group " << name.toStdString();
        return {};
    }
    void makeGroups(const Groups &wanted)
    {
        QList<StemGroup> list;
        for (const auto &[name, tracks] : wanted) {
            StemGroup group = StemGroup::withName(name, 0);
            group.trackNames = tracks;
            list.append(group);
        }
        manager().replaceGroups(list);
    }
    static std::unique_ptr<QMimeData> text(const QStringList &names) { return TrackNamePayload::encode(names); }

    QObject m_guiContext;
    EventLoopExecutor m_eventLoop{m_guiContext};
    AppWorld m_world;
    std::unique_ptr<StemGroupEditorModel> m_model;
    std::unique_ptr<DropDispatcher> m_drops;
};

// As EditorTest, with import completions left to the event loop, as in the
// application: a test can act while an import is under way.
class DeferredEditorTest : public EditorTest {
protected:
    void SetUp() override
    {
        m_world.gui = &m_eventLoop;
        importTracks();
        runEventLoop();
    }
};

} // namespace qv::test
