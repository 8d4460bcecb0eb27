#pragma once
#include <cstdint>
#include <vector>

class CallLayerGLES;

// The last value a program sent to each of its uniform locations, as four 32-bit words: an upload whose words
// match the cache's, bit for bit, makes no GL call. Every entry starts with all bits set, so that the first
// upload to a location always reaches GL. Matrices are not cached.
class UniformCacheGLES
{
public:
    // Entries for the locations 0 to the highest one.
    void Create(int32_t highestLocation);
    void Clear() { m_Entries.clear(); }

    // Sends the first `columns` (1 to 4; other counts send nothing) values to the location unless the cache
    // holds them: as integers (each float truncated toward zero) or as floats.
    void Set(CallLayerGLES& callLayer, bool integer, int32_t location, const float* values, int32_t columns);

    int32_t Count() const { return static_cast<int32_t>(m_Entries.size()); }

private:
    struct Entry
    {
        uint32_t words[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
    };
    std::vector<Entry> m_Entries;
};
