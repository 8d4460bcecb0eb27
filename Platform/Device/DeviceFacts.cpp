/*
 * Answers device facts as C strings that stay valid for the process: each text getter owns a
 * static CachedText, which runs its query until a non-empty text comes back. The identifiers form
 * a chain, the unique one asking for the vendor one, which in turn needs the library folder.
 */
#include "Platform/Device/DeviceFacts.h"

#include "Platform/Device/ApplicationFolders.h"
#include "Platform/Device/CachedText.h"
#include "Platform/Device/DeviceConfiguration.h"
#include "Platform/Device/SystemFacts.h"
#include "Platform/Device/VendorIdentifierStore.h"

#include <atomic>
#include <string>

const char* GetVendorIdentifier()
{
    static CachedText identifier;
    return identifier.Get(
        []
        {
            const char* library = GetLibraryFolder();
            // Without a library folder the identifier is not stored, so it lasts for this process
            // only.
            return LoadOrCreateVendorIdentifier(library != nullptr ? library : "");
        });
}

const char* GetDeviceName()
{
    static CachedText name;
    return name.Get([] { return SystemHostName(); });
}

const char* GetSystemName()
{
    static CachedText name;
    return name.Get([] { return SystemName(); });
}

const char* GetSystemVersion()
{
    static CachedText version;
    return version.Get([] { return SystemVersion(); });
}

const char* GetDeviceModel()
{
    static CachedText model;
    return model.Get([] { return ConfiguredDeviceModel(); });
}

int GetProcessorCount()
{
    static std::atomic<int> cached{-1};
    // Relaxed order is enough because the number guards no other data; racing threads merely
    // repeat the query.
    int count = cached.load(std::memory_order_relaxed);
    if (count > 0)
        return count;
    count = SystemProcessorCount();
    if (count > 0)
        cached.store(count, std::memory_order_relaxed);
    return count;
}

const char* GetDeviceUniqueIdentifier()
{
    static CachedText identifier;
    return identifier.Get(
        []
        {
            const char* vendor = GetVendorIdentifier();
            return std::string(vendor != nullptr ? vendor : "");
        });
}
