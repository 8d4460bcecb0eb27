#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <coroutine>
#include <cstddef>
#include <exception>

struct ScriptingEnumeratorInterface;

namespace script_runtime
{
// The enumerator of a script iterator method ("System.Collections.ScriptEnumerator" of the core library,
// implementing IEnumerator and IDisposable): it steps the method's C++ coroutine frame, which lives on the
// collected heap so that the managed locals it holds are scanned.
struct ScriptEnumerator : ScriptingObject
{
    // The coroutine frame's address; null once it ended or was disposed.
    void* frame;

    // Runs the method to its next yield; false once it has ended. An exception thrown inside comes out of
    // here (and ends the method).
    bool MoveNext();
    // The value of the last yield.
    ScriptingObject* GetCurrent();
    // Ends the method where it stands.
    void Dispose();
    // An unfinished frame is destroyed with its enumerator.
    void Finalize() { Dispose(); }
};

// The return type of a script iterator method, declared to scripts as System.Collections.IEnumerator:
//
//   ScriptIterator Spawner::Spawn(int32_t count)
//   {
//       for (int32_t i = 0; i < count; ++i)
//           co_yield nullptr;
//   }
//
// Nothing runs before the first MoveNext; co_yield sets Current.
class ScriptIterator
{
public:
    struct promise_type
    {
        ScriptingObject* current = nullptr;
        std::exception_ptr exception;

        // Frames live on the collected heap (scanned) and are freed when they end.
        static void* operator new(size_t size);
        static void operator delete(void* frame) noexcept;

        ScriptIterator get_return_object();
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        std::suspend_always yield_value(ScriptingObject* value) noexcept
        {
            current = value;
            return {};
        }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { exception = std::current_exception(); }
    };

    explicit ScriptIterator(ScriptEnumerator* enumerator) : m_Enumerator(enumerator) {}
    // The managed enumerator (null when the runtime could not make one).
    ScriptEnumerator* GetEnumerator() const { return m_Enumerator; }

private:
    ScriptEnumerator* m_Enumerator;
};

// Registers the enumerator class in the core library (after IEnumerator and IDisposable).
class ImageBuilder;
void RegisterScriptEnumerator(ImageBuilder& image);
} // namespace script_runtime
