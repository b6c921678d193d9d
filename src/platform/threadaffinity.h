#pragma once

#include <QObject>

namespace qv {

class Executor;

// Checks that an entry point runs where it belongs: a GUI-only method on its
// object's thread, a strand-only read on its strand. A misplaced call would
// otherwise race in use; here it fails at once, through the handler.
namespace affinity {

using FailureHandler = void (*)(const char *where);

// The default handler aborts with the entry point's name, which fails any
// test that makes the call. Returns the previous handler.
FailureHandler setFailureHandler(FailureHandler handler);

void checkObjectThread(const QObject &object, const char *where);
void checkExecutor(const Executor &executor, const char *where);

} // namespace affinity

} // namespace qv

// Active in the builds the tests run; compiled out elsewhere.
#ifdef QUAVERLAY_AFFINITY_CHECKS
#define QV_ASSERT_OBJECT_THREAD(object) ::qv::affinity::checkObjectThread((object), Q_FUNC_INFO)
#define QV_ASSERT_ON_EXECUTOR(executor) ::qv::affinity::checkExecutor((executor), Q_FUNC_INFO)
#else
#define QV_ASSERT_OBJECT_THREAD(object) static_cast<void>(0)
#define QV_ASSERT_ON_EXECUTOR(executor) static_cast<void>(0)
#endif
