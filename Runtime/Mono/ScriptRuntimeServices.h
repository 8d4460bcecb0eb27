#pragma once
#include "Platform/script_runtime/Runtime.h"

#include <cstddef>

// Starts the script runtime (domain, core library, then the images), declares the former names of their
// script fields as field renamings, and installs the engine's services
// over it (the object model's script handle service, the runtime's report of exceptions that escape
// finalisers). Stopping removes them, runs the pending finalisers and shuts the runtime down.
void StartScriptRuntimeServices(const char* domainName, const script_runtime::ImageDefinition* images,
                                size_t imageCount);
void StopScriptRuntimeServices();
