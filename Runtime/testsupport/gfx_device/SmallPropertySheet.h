/*
 * Packs property values into one byte buffer and keeps a map from kind and name to the offset of
 * each. A reader looks up the offset first, then reads at that place in the buffer or has a
 * texture binding made from it.
 */
#pragma once
#include "Runtime/gfx_device/ShaderPropertySheetView.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

// A property sheet with values at fixed offsets, in the order they were put; a texture entry is its
// dimension and its texture id.
class SmallPropertySheet : public ShaderPropertySheetView
{
public:
    void Put(ShaderPropertyKind kind, int32_t nameId, const void* value, size_t size)
    {
        // The offset is the size before growing: a 4-byte value and then a 16-byte one land at 0
        // and 4. Putting a key again appends and moves its offset to the new bytes.
        m_Offsets[{kind, nameId}] = static_cast<int32_t>(m_Values.size());
        m_Values.resize(m_Values.size() + size);
        std::memcpy(m_Values.data() + m_Values.size() - size, value, size);
    }
    void PutTexture(int32_t nameId, int32_t dimension, int32_t textureID)
    {
        const int32_t texture[2] = {dimension, textureID};
        Put(ShaderPropertyKind::kTexture, nameId, texture, sizeof(texture));
    }

    int32_t FindPropertyOffset(ShaderPropertyKind kind, int32_t nameId) const override
    {
        const auto found = m_Offsets.find({kind, nameId});
        return found == m_Offsets.end() ? -1 : found->second;
    }
    // Valid until the next Put, which may move the buffer.
    const uint8_t* GetValueBuffer() const override { return m_Values.data(); }
    bool PrepareTextureBinding(int32_t offset, int32_t dimension, int32_t textureUnit, int32_t samplerIndex,
                               ProgramTextureBinding& binding) const override
    {
        int32_t texture[2];
        // Copied because the offset need not be aligned for int32_t.
        std::memcpy(texture, m_Values.data() + offset, sizeof(texture));
        // Dimension 5 takes a texture of any dimension.
        if (dimension != 5 && texture[0] != dimension)
            return false;
        binding = {textureUnit, samplerIndex, texture[1]};
        return true;
    }

private:
    std::map<std::pair<ShaderPropertyKind, int32_t>, int32_t> m_Offsets;
    std::vector<uint8_t> m_Values;
};
