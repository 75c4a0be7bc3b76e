/*
 * Connects a nested sequence to the one awaiting it, and a value-producing sequence to its last
 * value, through the shared RoutineState.
 */
#include "platform/engine/coroutine.h"

#include <algorithm>
#include <cassert>

#include "platform/engine/component.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/time.h"

namespace engine {

bool Task::Awaiter::await_suspend(Task::Handle h) {
    Component* owner = h.promise().owner;  // the awaiting sequence's
    // Returning false resumes the awaiting sequence at once; without an owner or engine the nested
    // task is not run.
    if (!owner || !Engine::HasCurrent()) return false;
    Coroutine child = Engine::Current().scheduler().Start(owner, std::move(task), "nested");
    if (child.done()) return false;  // finished without waiting: carry straight on
    h.promise().wait->kind = WaitKind::Routine;
    h.promise().awaited = child.state();
    return true;
}

CoroutineWithData::CoroutineWithData(Component* owner, Task target) {
    if (owner) coroutine = owner->StartCoroutine(std::move(target), "CoroutineWithData");
}

const std::any& CoroutineWithData::result() const {
    // Gives the returned reference something to refer to when no sequence was started.
    static const std::any empty;
    return coroutine.state() ? coroutine.state()->lastValue : empty;
}

}  // namespace engine
