#pragma once
#include <cstddef>
#include <cstdint>

namespace Geo
{
// The kit's stream of bytes, which the engine implements over its files. Sizes and positions are in bytes.
class IGeoStream
{
public:
    virtual ~IGeoStream() = default;
    // Elements written: the count, or 0 on failure.
    virtual size_t Write(const void* source, size_t elementSize, size_t count) = 0;
    // The number of whole elements read.
    virtual size_t Read(void* destination, size_t elementSize, size_t count) = 0;
    virtual uint64_t GetPosition() const = 0;
    virtual bool SetPosition(uint64_t position) = 0;
    // The second status the kit asks for; the engine's streams never raise it.
    virtual bool IsEof() const = 0;
    virtual bool IsOk() const = 0;
    // The stream's whole length, so that readers can check sizes they find against what is left.
    virtual uint64_t GetSize() = 0;
};
} // namespace Geo
