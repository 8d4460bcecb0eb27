/*
 * Keeps one GL uniform buffer and one CPU shadow per pair of name and size. Register grows two
 * vectors in step, so a position found among the keys also addresses the entries; FindAndBind
 * hands that index out and Update writes through it into the shadow. GL sees the bytes only in
 * Flush, which has to run before the draw that reads them. Clear makes every index given out
 * earlier invalid.
 */
#include "Runtime/gfx_device/opengles/ConstantBufferSetGLES.h"

#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

#include <algorithm>
#include <cstring>

namespace
{
constexpr int32_t kUniformBufferTarget = 10;
// Uploads go through the copy-write binding, which leaves the uniform bindings alone.
constexpr int32_t kUploadTarget = 2;
} // namespace

void ConstantBufferSetGLES::Register(CallLayerGLES& callLayer, int32_t nameID, int32_t size)
{
    const uint32_t key = Key(nameID, size);
    if (std::find(m_Keys.begin(), m_Keys.end(), key) != m_Keys.end())
        return;
    Entry entry;
    // The buffer is created without data, but a new entry starts dirty, so the first Flush uploads
    // these zeros.
    entry.shadow.assign(static_cast<size_t>(size), 0);
    entry.buffer =
        callLayer.CreateBuffer(kUniformBufferTarget, static_cast<size_t>(size), nullptr, GL_DYNAMIC_DRAW);
    m_Entries.push_back(std::move(entry));
    m_Keys.push_back(key);
}

int32_t ConstantBufferSetGLES::FindAndBind(int32_t nameID, int32_t slot, int32_t size)
{
    const auto found = std::find(m_Keys.begin(), m_Keys.end(), Key(nameID, size));
    if (found == m_Keys.end())
        return -1;
    const auto index = static_cast<size_t>(found - m_Keys.begin());
    // A negative slot keeps whatever slot an earlier call gave the entry.
    if (slot >= 0)
        m_Entries[index].slot = static_cast<int16_t>(slot);
    return static_cast<int32_t>(index);
}

void ConstantBufferSetGLES::Update(int32_t index, size_t offset, const void* data, size_t length)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Entries.size())
        return;
    Entry& entry = m_Entries[static_cast<size_t>(index)];
    // Subtracting only after the first test keeps the unsigned arithmetic from wrapping: in a
    // 64-byte shadow, offset 48 with length 32 fails as 32 > 16, and offset 80 is refused before
    // 64 - 80 is formed.
    if (offset > entry.shadow.size() || length > entry.shadow.size() - offset)
        return;
    uint8_t* destination = entry.shadow.data() + offset;
    if (std::memcmp(destination, data, length) == 0)
        return;
    std::memcpy(destination, data, length);
    entry.dirty = true;
}

void ConstantBufferSetGLES::Flush(CallLayerGLES& callLayer)
{
    for (Entry& entry : m_Entries)
    {
        if (entry.dirty)
        {
            callLayer.BufferSubData(entry.buffer, kUploadTarget, 0, entry.shadow.size(), entry.shadow.data());
            entry.dirty = false;
        }
        // Clean entries are bound again too.
        if (entry.slot >= 0)
            callLayer.BindUniformBufferBase(entry.slot, entry.buffer);
    }
}

void ConstantBufferSetGLES::Clear(CallLayerGLES& callLayer)
{
    for (Entry& entry : m_Entries)
        callLayer.DeleteBuffer(entry.buffer);
    m_Entries.clear();
    m_Keys.clear();
}
