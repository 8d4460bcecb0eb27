#pragma once
#include "Platform/PhysX/PxIO.h"

#include <cstdint>

// The byte stream cooking writes into and mesh creation reads from: one object that is the kit's output
// stream and its input stream. Made over the caller's bytes it wraps them (not owned) and reads up to their
// size; made without bytes it owns a buffer of the given size (16-byte aligned, label File) that grows as it
// is written: by 4096 bytes for writes of at most 4096, else by twice the write, whenever the write does not
// fit below the capacity. Reads stop at the written length.
class MemoryStream : public physx::PxOutputStream, public physx::PxInputStream
{
public:
    MemoryStream(const void* data, uint32_t size);
    ~MemoryStream() override;
    MemoryStream(const MemoryStream&) = delete;
    MemoryStream& operator=(const MemoryStream&) = delete;

    uint32_t write(const void* src, uint32_t count) override;
    uint32_t read(void* dest, uint32_t count) override;

    const uint8_t* GetData() const { return m_Buffer; }
    uint32_t GetWrittenLength() const { return m_WrittenLength; }
    uint32_t GetCapacity() const { return m_Capacity; }
    uint32_t GetReadPosition() const { return m_ReadPosition; }

private:
    bool m_OwnsBuffer;
    uint32_t m_ReadPosition = 0;
    uint32_t m_WrittenLength = 0;
    uint32_t m_Capacity;
    uint8_t* m_Buffer;
};
