/*
 * Turns failed kit calls, calls off the main thread and loops that run too long into reports. A
 * failed kit call is reported and its caller goes on, while the other two end in StopSoundLayer,
 * which does not return. Loop guards read the time through one atomic clock pointer that can be
 * exchanged while the program runs.
 */
#include "Runtime/Audio/sound/SoundLayerChecks.h"
#include "Platform/FMOD/ErrorText.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/Thread.h"
#include "Runtime/platform_ios/SecondsSinceStartup.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr double kStuckLoopSeconds = 15.0;

std::atomic<SoundLoopClock> g_SoundLoopClock{nullptr};

double SoundLoopNow()
{
    // One load serves both the test and the call, so a clock reset to null in between is never
    // called.
    const SoundLoopClock clock = g_SoundLoopClock.load();
    return clock != nullptr ? clock() : SecondsSinceStartup();
}
} // namespace

void ReportFailedKitCall(FMOD_RESULT result, const char* source, int line, const char* call,
                         int32_t instanceID)
{
    ReportStringObject(
        Format("%s(%d) : Error executing %s (%s)", source, line, call, FMOD_ErrorString(result)).c_str(),
        kReportKitCallError, instanceID);
}

void StopSoundLayer(const char* message, ReportMode mode)
{
    ReportString(message, mode);
    std::fprintf(stderr, "%s\n", message);
    // _Exit runs no exit handlers and need not flush open streams, so all output is flushed here.
    std::fflush(nullptr);
    // Nothing more of the engine runs: the state the check caught is not one to clean up from.
    std::_Exit(1);
}

void StopOffMainThread(const char* signature)
{
    StopSoundLayer(Format("Function %s may only be called from main thread!", signature).c_str(),
                   kReportMainThreadError);
}

void SetSoundLoopClock(SoundLoopClock clock)
{
    g_SoundLoopClock.store(clock);
}

SoundLoopGuard::SoundLoopGuard(const char* source, int line)
    : m_Source(source), m_Line(line), m_Start(SoundLoopNow())
{
}

void SoundLoopGuard::Check() const
{
    // Exactly 15.0 seconds still passes; 15.1 stops the program.
    if (SoundLoopNow() - m_Start <= kStuckLoopSeconds)
        return;
    const EngineString message = Format("Stuck in loop at %s line %d", m_Source, m_Line);
    PrintToConsole("%s\n", message.c_str());
    StopSoundLayer(message.c_str(), kReportError);
}
