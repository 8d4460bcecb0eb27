#pragma once
#include "script_api/delegates/Delegate.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine::Events
{
// The argumentless callback of the engine's events.
struct OxlenAction : Delegate
{
    void Invoke();
};

// The two-argument callback, in the one instance the engine uses: (System.String, System.Boolean). The
// runtime's generic instances take one argument, so this instance is a class of its own under the
// generic name.
struct OxlenActionStringBoolean : Delegate
{
    void Invoke(ScriptingString* arg0, bool arg1);
};

void RegisterOxlenActions(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::Events
