#pragma once
#include "Runtime/foundation/files/LocalFileSystemPosix.h"

// The device's local handler: the application and caches folders come from the device layer, and the
// backup-exclusion flag bits set the device's backup-exclusion attribute.
class LocalFileSystemiPhone : public LocalFileSystemPosix
{
public:
    // Mask bits 0 and 3 stand for exclusion from device backups; value bit 0 or 3 excludes, neither
    // includes again. Other bits have no effect.
    bool SetFlags(const FilePathEntry& entry, uint32_t mask, uint32_t value) override;

    EngineString ApplicationFolder() override;
    EngineString ApplicationContentsFolder() override;
    EngineString CachesFolder() override;
};
