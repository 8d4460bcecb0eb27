#include "Runtime/foundation/threads/ThreadOwnerCheck.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"

#include <cstdio>
#include <cstdlib>

constinit thread_local int g_MixingCallbackDepth = 0;

void StopOnMixingThread(const char* what)
{
    const EngineString message = Format("%s was reached on the audio mixing thread", what);
    ErrorString(message.c_str());
    std::fprintf(stderr, "%s\n", message.c_str());
    std::fflush(nullptr);
    // The object is being read while its own thread may change or free it: nothing more of the engine runs.
    std::_Exit(1);
}
