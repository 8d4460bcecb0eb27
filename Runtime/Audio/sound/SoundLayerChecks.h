#pragma once
#include "Platform/FMOD/FmodNumbers.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstdint>

// The checks every operation of the sound layer makes: kit results reported as failed calls, the main-thread
// check and the guard of loops that wait on the kit. The last two stop the program through one fatal
// function.

// Report modes of the sound layer: an error of a kit call, and the error of the main-thread check.
inline constexpr ReportMode kReportKitCallError = static_cast<ReportMode>(0x10);
inline constexpr ReportMode kReportMainThreadError = static_cast<ReportMode>(0x19);

// Reports a failed kit call as "%s(%d) : Error executing %s (%s)" with the source, the line, the call's text
// and the kit's text; answers the result.
// (Inline, so that the many calls that succeed cost only the test.)
void ReportFailedKitCall(FMOD_RESULT result, const char* source, int line, const char* call,
                         int32_t instanceID);
inline FMOD_RESULT ReportKitCall(FMOD_RESULT result, const char* source, int line, const char* call,
                                 int32_t instanceID = 0)
{
    if (result != FMOD_OK)
        ReportFailedKitCall(result, source, line, call, instanceID);
    return result;
}

// Reports the message in the mode, writes it to the standard error stream and ends the process at once with
// exit code 1.
[[noreturn]] void StopSoundLayer(const char* message, ReportMode mode);

// On any thread but the main one: "Function %s may only be called from main thread!" with the signature,
// then the program stops.
[[noreturn]] void StopOffMainThread(const char* signature);
inline void CheckSoundMainThread(const char* signature)
{
    if (!Thread::CurrentThreadIsMainThread())
        StopOffMainThread(signature);
}

// Where a loop guard reads the time (SecondsSinceStartup unless a test drives it); null restores it.
using SoundLoopClock = double (*)();
void SetSoundLoopClock(SoundLoopClock clock);

// Notes the time when a loop starts; each pass calls Check, which stops the program with "Stuck in loop at %s
// line %d" once more than 15 seconds have gone by.
class SoundLoopGuard
{
public:
    SoundLoopGuard(const char* source, int line);
    void Check() const;

private:
    const char* m_Source;
    int m_Line;
    double m_Start;
};
