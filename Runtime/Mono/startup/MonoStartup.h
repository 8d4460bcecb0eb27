#pragma once
#include "Platform/script_runtime/Runtime.h"

#include <cstddef>

// What the top of the program hands the script runtime's start: the function that registers every script
// binding (the binding list) and the script images in registration order (the core library is registered by
// the runtime itself). Without them the runtime starts with the core library alone.
struct ScriptRuntimeContent
{
    void (*registerBindings)() = nullptr;
    const script_runtime::ImageDefinition* images = nullptr;
    size_t imageCount = 0;
};

// The name of the runtime's domain.
constexpr const char* kScriptDomainName = "ZENTRA Root Domain";

// The script runtime's part of the engine start: registers the bindings, starts the runtime with the domain
// "ZENTRA Root Domain", the core library and the content's images, declares the former names of their script
// fields as field renamings (serialization's start has made the renaming table by then), and installs the
// engine's services over it: the object model's script handles, the report of exceptions that escape
// finalisers, and the script services of the libraries below (docs/seams.md). No metadata file, runtime
// version or locale is set up.
void StartMono(const ScriptRuntimeContent& content);

// The reverse: removes the scripting hook of the log call and the services, runs the pending finalisers and
// shuts the runtime down.
void StopMono();
