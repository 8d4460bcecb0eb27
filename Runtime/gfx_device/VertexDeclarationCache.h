#pragma once
#include "Runtime/foundation/containers/LabelledAllocator.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>

// One vertex channel of a mesh's layout: stream, byte offset, format and dimension.
struct ChannelInfo
{
    uint8_t stream = 0;
    uint8_t offset = 0;
    uint8_t format = 0;
    uint8_t dimension = 0;
    bool operator==(const ChannelInfo&) const = default;
};

// A mesh's layout: one record per vertex channel.
using ChannelLayout = std::array<ChannelInfo, 8>;

// A device's form of a channel layout, which its draws take; each device derives its own.
class VertexDeclaration
{
public:
    virtual ~VertexDeclaration() = default;
};

// The base of the devices' vertex declaration caches: one declaration per layout, compared byte by byte, made
// by the device on the first request (a null result is kept too).
class VertexDeclarationCache
{
public:
    virtual ~VertexDeclarationCache() = default;

    VertexDeclaration* GetVertexDeclaration(const ChannelLayout& layout);
    // Destroys every declaration in key order, then forgets them.
    void Clear();
    size_t Size() const { return m_Declarations.size(); }

protected:
    virtual VertexDeclaration* CreateVertexDeclaration(const ChannelLayout& layout) = 0;
    virtual void DestroyVertexDeclaration(VertexDeclaration* declaration) = 0;

private:
    using Key = std::array<uint8_t, sizeof(ChannelLayout)>;
    // The map's nodes are vertex data.
    std::map<Key, VertexDeclaration*, std::less<Key>,
             StaticLabelAllocator<std::pair<const Key, VertexDeclaration*>, kMemVertexData>>
        m_Declarations;
};
