#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstdint>

// The bytes of one resource-image file accompanying a serialized file, read whole when the file is opened
// (16-aligned, labelled Resource), or only its path when kept by path. Byte arrays redirected into it point
// into its data without owning it, so it must outlive them (it lives as long as its serialized file).
class ResourceImage
{
public:
    ResourceImage(const EngineString& path, bool keepPathOnly);
    ~ResourceImage();

    ResourceImage(const ResourceImage&) = delete;
    ResourceImage& operator=(const ResourceImage&) = delete;

    // Null when kept by path or when the file could not be read.
    uint8_t* GetData() const { return m_Data; }
    uint64_t GetSize() const { return m_Size; }
    const EngineString& GetPath() const { return m_Path; }

private:
    uint8_t* m_Data = nullptr;
    uint64_t m_Size = 0;
    EngineString m_Path;
};

// The three resource-image slots of a serialized file.
constexpr int32_t kResourceImageSlotCount = 3;
