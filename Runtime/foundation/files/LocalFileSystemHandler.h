#pragma once
#include "Runtime/foundation/files/FileSystemHandler.h"
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// The default handler's interface: the path operations plus the standard folders of the player.
class LocalFileSystemHandler : public FileSystemHandler
{
public:
    virtual EngineString ApplicationFolder() = 0;
    virtual EngineString ApplicationContentsFolder() = 0;
    virtual EngineString ManagedFolder() = 0;
    virtual EngineString DataFolder() = 0;
    virtual EngineString CachesFolder() = 0;
    virtual EngineString UserFolder() = 0;
    virtual EngineString UserConfigFolder() = 0;
    virtual EngineString LastErrorText() = 0;
    virtual int32_t ReservedLocalValue() = 0;
};
