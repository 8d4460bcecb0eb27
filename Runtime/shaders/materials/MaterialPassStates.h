#pragma once
#include <cstdint>

struct BlendState;
struct DepthState;
struct RasterState;
struct StencilState;

// A material's own store of pass state references (apart from each pass's device state cache): four entries
// of the device's blend, depth, raster and stencil states with their use order. Nothing fills it yet; a
// change of the material's values releases it.
class MaterialPassStates
{
public:
    struct Entry
    {
        const BlendState* blend = nullptr;
        const DepthState* depth = nullptr;
        const RasterState* raster = nullptr;
        const StencilState* stencil = nullptr;
    };
    static constexpr int32_t kEntryCount = 4;

    // Forgets every entry; the use order goes back to 3, 2, 1, 0.
    void Release()
    {
        for (int32_t i = 0; i < kEntryCount; ++i)
        {
            m_Entries[i] = Entry{};
            m_UseOrder[i] = static_cast<uint8_t>(kEntryCount - 1 - i);
        }
    }

private:
    Entry m_Entries[kEntryCount];
    uint8_t m_UseOrder[kEntryCount] = {3, 2, 1, 0};
};
