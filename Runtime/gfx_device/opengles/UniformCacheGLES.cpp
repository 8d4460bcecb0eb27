/*
 * Skips redundant glUniform calls by remembering the last values sent to each location. Create
 * sizes the table, and Set compares, stores and uploads; since glUniform writes to the program in
 * use, the matching program must be current.
 */
#include "Runtime/gfx_device/opengles/UniformCacheGLES.h"

#include "Runtime/foundation/math/FloatToInt.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

#include <cstring>

void UniformCacheGLES::Create(int32_t highestLocation)
{
    // Locations start at 0, so a highest location of 4 needs five entries and -1 leaves none.
    // Earlier cached values are discarded.
    m_Entries.assign(highestLocation >= 0 ? static_cast<size_t>(highestLocation) + 1 : 0, Entry());
}

void UniformCacheGLES::Set(CallLayerGLES& callLayer, bool integer, int32_t location, const float* values,
                           int32_t columns)
{
    if (columns < 1 || columns > 4 || location < 0 || location >= Count())
        return;
    const size_t bytes = static_cast<size_t>(columns) * sizeof(float);
    uint32_t* cached = m_Entries[static_cast<size_t>(location)].words;
    // Compares bits, not numbers: 0.0 and -0.0 count as different, while an identical NaN is
    // skipped.
    if (std::memcmp(cached, values, bytes) == 0)
        return;
    std::memcpy(cached, values, bytes);
    const EntryPointsGLES& gl = callLayer.GL();
    if (!integer)
    {
        switch (columns)
        {
        case 1:
            gl.glUniform1fv(location, 1, values);
            break;
        case 2:
            gl.glUniform2fv(location, 1, values);
            break;
        case 3:
            gl.glUniform3fv(location, 1, values);
            break;
        default:
            gl.glUniform4fv(location, 1, values);
            break;
        }
        return;
    }
    // The cache keeps the unconverted floats, so later calls compare like with like.
    GLint converted[4] = {};
    for (int32_t column = 0; column < columns; ++column)
        converted[column] = TruncateFloatToInt(values[column]);
    switch (columns)
    {
    case 1:
        gl.glUniform1iv(location, 1, converted);
        break;
    case 2:
        gl.glUniform2iv(location, 1, converted);
        break;
    case 3:
        gl.glUniform3iv(location, 1, converted);
        break;
    default:
        gl.glUniform4iv(location, 1, converted);
        break;
    }
}
