#pragma once
// Engine objects belong to the main thread and the jobs it runs. The audio kit mixes on a thread of its own
// and calls the engine back there; such a callback marks its run with a ScopedMixingCallback, and the engine
// objects a callback could reach check at their entry points that they are not reached from inside one. A
// failed check reports "<what> was reached on the audio mixing thread" and stops the program, so a callback
// that comes to read an engine object again fails the tests that mix. A check costs one read of a
// thread-local counter, so every build has the checks.

// How many mixing callbacks the current thread is inside.
extern constinit thread_local int g_MixingCallbackDepth;

// Reports that the object was reached on the mixing thread and ends the process at once with exit code 1.
[[noreturn]] void StopOnMixingThread(const char* what);

// At an engine object's entry point: what names the function reached.
inline void CheckNotOnMixingThread(const char* what)
{
    if (g_MixingCallbackDepth != 0) [[unlikely]]
        StopOnMixingThread(what);
}

// Marks the run of an engine callback the kit calls while it mixes.
class ScopedMixingCallback
{
public:
    ScopedMixingCallback() { ++g_MixingCallbackDepth; }
    ~ScopedMixingCallback() { --g_MixingCallbackDepth; }
    ScopedMixingCallback(const ScopedMixingCallback&) = delete;
    ScopedMixingCallback& operator=(const ScopedMixingCallback&) = delete;
};
