#pragma once
#include "Runtime/gfx_device/ProgramParameterLayout.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class CallLayerGLES;

// The uniform buffers the device's programs register, each with a shadow copy in memory: values are compared
// before they are copied, and a buffer is uploaded whole before a draw only when it changed.
class ConstantBufferSetGLES
{
public:
    // Keys: the property name id in the low 16 bits, the size in the high 16.
    static uint32_t Key(int32_t nameID, int32_t size) { return ConstantBufferKey(nameID, size); }

    // Adds a zeroed buffer of the size under the name unless one with that key exists.
    void Register(CallLayerGLES& callLayer, int32_t nameID, int32_t size);
    // The index of the name's buffer of the size, or -1; a slot of 0 or more becomes its binding slot.
    int32_t FindAndBind(int32_t nameID, int32_t slot, int32_t size);
    // Copies the bytes at the offset into the shadow copy when they differ, and marks the buffer dirty.
    void Update(int32_t index, size_t offset, const void* data, size_t length);
    // Writes into the copy of a program's buffer (found by its name and size; a binding slot of 0 or more
    // becomes its binding slot); nothing when the set has no such buffer.
    void Write(const ProgramConstantBuffer& buffer, size_t offset, const void* data, size_t length)
    {
        Update(FindAndBind(buffer.nameId, buffer.blockIndex, buffer.size), offset, data, length);
    }
    // Uploads every dirty buffer and binds every buffer with a binding slot.
    void Flush(CallLayerGLES& callLayer);
    // Frees the shadow copies and deletes the buffers.
    void Clear(CallLayerGLES& callLayer);

    size_t Count() const { return m_Entries.size(); }
    bool IsDirty(int32_t index) const { return m_Entries[static_cast<size_t>(index)].dirty; }

private:
    struct Entry
    {
        std::vector<uint8_t> shadow;
        uint32_t buffer = 0;
        int16_t slot = -1;
        bool dirty = true;
    };

    std::vector<uint32_t> m_Keys;
    std::vector<Entry> m_Entries;
};
