#pragma once

#include <QObject>

namespace qv {

class Executor;

// Checks that an entry point runs where it belongs: a GUI-only method on its
// object's thread, a strand-only read on its strand. A misplaced call would
// otherwise race in use; here the failure handler hears of it at once.
namespace affinity {

using FailureHandler = void (*)(const char *where);

// Ends the program with the entry point's name: the default, so that a
// misplaced call fails any test that makes it, and stops a debug build.
[[noreturn]] void stopProgram(const char *where);
// Logs the entry point's name as a critical message and goes on: what a
// release build of the program does, since a batch of stems left running
// should not be killed by a check.
void logAndContinue(const char *where);

// Returns the previous handler; null restores the default.
FailureHandler setFailureHandler(FailureHandler handler);

void checkObjectThread(const QObject &object, const char *where);
void checkExecutor(const Executor &executor, const char *where);

} // namespace affinity

} // namespace qv

// Compiled in while QUAVERLAY_AFFINITY_CHECKS is on, as it is by default in
// every build: the tests', and the program's in debug and release alike.
#ifdef QUAVERLAY_AFFINITY_CHECKS
#define QV_ASSERT_OBJECT_THREAD(object) ::qv::affinity::checkObjectThread((object), Q_FUNC_INFO)
#define QV_ASSERT_ON_EXECUTOR(executor) ::qv::affinity::checkExecutor((executor), Q_FUNC_INFO)
#else
#define QV_ASSERT_OBJECT_THREAD(object) static_cast<void>(0)
#define QV_ASSERT_ON_EXECUTOR(executor) static_cast<void>(0)
#endif
