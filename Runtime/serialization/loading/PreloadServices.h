#pragma once
#include "Runtime/foundation/utility/ServiceSlot.h"

// What the preload manager and the load operations ask of the textures subsystem: the uploads of textures
// whose pixels were read on the preload thread. Installed by the textures subsystem when it starts; without
// one there is nothing to upload.
class PreloadTextureServices
{
public:
    virtual ~PreloadTextureServices() = default;

    virtual void ProcessPendingTextureUploads() = 0;
};

// The script runtime's side of the preload thread: its domain, and attaching and detaching a thread.
// Installed by the script runtime integration when the runtime starts; without one the preload thread runs
// unattached.
class PreloadScriptDomain
{
public:
    virtual ~PreloadScriptDomain() = default;

    virtual void* GetDomain() = 0;
    virtual void AttachCurrentThread(void* domain) = 0;
    virtual void DetachCurrentThread() = 0;
};
