/*
 * Steps a C++ coroutine as a script enumerator. Calling an iterator method allocates its frame on
 * the collected heap, and get_return_object stores the frame's address in a new managed
 * enumerator. From then on the enumerator owns the frame: MoveNext resumes it, GetCurrent reads
 * the yielded value from its promise, and whichever comes first of the method's end, Dispose or
 * Finalize destroys it. A null frame marks the end, so later calls do nothing.
 */
#include "Platform/script_runtime/Enumerator.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"

#include <new>

namespace script_runtime
{
namespace
{
using Handle = std::coroutine_handle<ScriptIterator::promise_type>;

Handle HandleOf(void* frame)
{
    return Handle::from_address(frame);
}
} // namespace

void* ScriptIterator::promise_type::operator new(size_t size)
{
    // GC_MALLOC memory is scanned, unlike that of the ordinary operator new, so script objects
    // held only by the coroutine's locals stay alive.
    void* frame = GC_MALLOC(size);
    if (frame == nullptr)
        throw std::bad_alloc();
    return frame;
}

void ScriptIterator::promise_type::operator delete(void* frame) noexcept
{
    GC_FREE(frame);
}

ScriptIterator ScriptIterator::promise_type::get_return_object()
{
    auto* enumerator = static_cast<ScriptEnumerator*>(AllocateObject(ClassOf<ScriptEnumerator>()));
    Handle handle = Handle::from_promise(*this);
    if (enumerator == nullptr)
    {
        handle.destroy();
        return ScriptIterator(nullptr);
    }
    enumerator->frame = handle.address();
    return ScriptIterator(enumerator);
}

bool ScriptEnumerator::MoveNext()
{
    if (frame == nullptr)
        return false;
    Handle handle = HandleOf(frame);
    handle.resume();
    if (!handle.done())
        return true;
    // The promise lies inside the frame, so the exception is copied out before destroy frees it.
    // With frame already null, a MoveNext after the rethrow returns false instead of resuming a
    // finished coroutine.
    std::exception_ptr exception = handle.promise().exception;
    frame = nullptr;
    handle.destroy();
    if (exception)
        std::rethrow_exception(exception);
    return false;
}

ScriptingObject* ScriptEnumerator::GetCurrent()
{
    // Before the first MoveNext this is the promise's initial null.
    return frame != nullptr ? HandleOf(frame).promise().current : nullptr;
}

void ScriptEnumerator::Dispose()
{
    if (frame == nullptr)
        return;
    Handle handle = HandleOf(frame);
    // Cleared first, so that a destructor run by destroy that reaches this enumerator again finds
    // it ended.
    frame = nullptr;
    handle.destroy();
}

namespace
{
// An iterator method cannot start over: the method keeps its place.
void ResetEnumerator(ScriptEnumerator*)
{
    RaiseCoreException("System", "NotSupportedException", "Specified method is not supported.");
}
} // namespace

void RegisterScriptEnumerator(ImageBuilder& image)
{
    ClassBuilder<ScriptEnumerator> builder =
        image
            .Class<ScriptEnumerator, ScriptingObject>("System.Collections", "ScriptEnumerator",
                                                      kTypeAttributePublic | kTypeAttributeSealed)
            .Implements(ClassOf<ScriptingEnumeratorInterface>())
            .Implements(ClassOf<ScriptingDisposableInterface>())
            .Method<&ScriptEnumerator::MoveNext>("MoveNext")
            .Method<&ScriptEnumerator::GetCurrent>("get_Current")
            .InstanceFunction<&ResetEnumerator>("Reset")
            .Method<&ScriptEnumerator::Dispose>("Dispose")
            .Method<&ScriptEnumerator::Finalize>("Finalize");
    // The frame pointer keeps the frame alive: instances are scanned.
    if (builder.Get() != nullptr)
        builder.Get()->isPointerFree = false;
}
} // namespace script_runtime
