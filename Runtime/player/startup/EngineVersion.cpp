/*
 * Builds the version text on first request and hands out the same string until clean-up.
 */
#include "Runtime/player/startup/EngineVersion.h"

#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/player/startup/SourceRevision.h"

namespace
{
EngineString* s_PlayerGlobalString = nullptr;

} // namespace

const char* GetEngineVersionText()
{
    if (s_PlayerGlobalString == nullptr)
        s_PlayerGlobalString =
            OXLEN_NEW(EngineString, kMemString, Format("%s (%s)", kEngineVersionNumber, kSourceRevision));
    return s_PlayerGlobalString->c_str();
}

void PlayerGlobalStringCleanup(void*)
{
    if (s_PlayerGlobalString == nullptr)
        return;
    OXLEN_DELETE(s_PlayerGlobalString, kMemString);
    // Resetting the pointer lets a later request build the text again. Pointers handed out earlier
    // end with the deleted string.
    s_PlayerGlobalString = nullptr;
}
