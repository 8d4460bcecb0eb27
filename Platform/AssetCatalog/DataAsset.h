#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

// A named data item of the asset catalog with its bytes, read whole when it is made. Items are shared by
// reference counting: the creator holds one reference.
class DataAsset
{
public:
    // Whether the catalog can serve items at all: its folder exists.
    static bool IsAvailable();

    // Item names are relative paths below the catalog's folder. Names that could reach outside it are
    // refused: empty, absolute, with a drive or other volume form (a ':'), a backslash, or a "." or ".."
    // component.
    static bool IsValidName(const char* name);

    // The item of that name, or null when the name is refused or no such item exists. Only regular files
    // inside the catalog's folder are items: symbolic links on the way are not followed.
    static DataAsset* CreateWithName(const char* name);
    // The length of the item of that name, found as CreateWithName finds it but without reading its bytes;
    // false (length untouched) when the name is refused or no such item exists.
    static bool LookUpLength(const char* name, uint64_t& length);

    DataAsset(const DataAsset&) = delete;
    DataAsset& operator=(const DataAsset&) = delete;

    void Retain();
    void Release();

    // Never null, also for an empty item.
    const uint8_t* Bytes() const { return m_Bytes.get(); }
    uint64_t Length() const { return m_Length; }

private:
    DataAsset(std::unique_ptr<uint8_t[]> bytes, uint64_t length);
    ~DataAsset() = default;

    std::unique_ptr<uint8_t[]> m_Bytes;
    uint64_t m_Length;
    std::atomic<int32_t> m_ReferenceCount;
};
