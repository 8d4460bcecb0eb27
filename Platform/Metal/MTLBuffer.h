#pragma once
#include "Platform/Foundation/ReferenceCounted.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// Buffers of the Metal layer: memory shared by the CPU and the GPU, made from bytes or zero-filled.
class MTLBuffer : public ReferenceCounted
{
public:
    // A buffer of the length holding a copy of the bytes, or zeros without them.
    MTLBuffer(const void* bytes, size_t length);
    ~MTLBuffer() override;

    void* Contents() { return m_Bytes.data(); }
    const void* Contents() const { return m_Bytes.data(); }
    size_t Length() const { return m_Bytes.size(); }
    const std::string& Label() const { return m_Label; }
    void SetLabel(std::string label) { m_Label = std::move(label); }

    // Buffers alive in the process (tests check that released ones are gone).
    static int LiveCount();

private:
    std::vector<uint8_t> m_Bytes;
    std::string m_Label;
};
