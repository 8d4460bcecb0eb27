#pragma once
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/testsupport/FuzzSupport.h"
#include "Runtime/text/fonts/Font.h"

#include <cstdarg>
#include <cstdint>

namespace font_fuzz_engine
{

inline void RegisterClasses(void*)
{
    RegisterFontClass();
}
} // namespace font_fuzz_engine

// Starts the object model with the font class once for all the inputs of a fuzz target, the console quiet.
inline void StartFontFuzzEngine()
{
    static const bool started = []
    {
        InstallQuietConsole();
        StartObjectModel(&font_fuzz_engine::RegisterClasses);
        PostInitializeAllClasses();
        return true;
    }();
    (void)started;
}
