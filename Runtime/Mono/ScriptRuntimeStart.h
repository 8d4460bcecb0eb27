#pragma once
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/foundation/utility/ServiceSlot.h"

#include <cstddef>

// What the runtime's start needs from the libraries above it (a seam the player installs before it starts
// the runtime): the generated list that registers every script binding, and the script images.
class ScriptRuntimeContent
{
public:
    virtual ~ScriptRuntimeContent() = default;

    // Calls RegisterBinding once for every binding.
    virtual void RegisterAllBindings() = 0;
    // The script images in registration order (the core library is registered by the runtime itself).
    virtual const script_runtime::ImageDefinition* GetImages(size_t& count) = 0;
};

// The name of the runtime's domain.
constexpr const char* kScriptDomainName = "ZENTRA Root Domain";

// Registers the bindings, then starts the runtime with the domain "ZENTRA Root Domain" and the images of
// the installed content (none without content) and installs the engine's services over it. The folders
// and arguments are accepted as the player passes them; no metadata file, runtime version or locale is
// set up. Always true.
bool StartScriptRuntime(const char* managedFolder, const char* configurationFolder, int argumentCount,
                        const char** arguments);
// Removes the scripting hook of the log call, runs the pending finalisers and shuts the runtime and its
// services down.
void StopScriptRuntime();
