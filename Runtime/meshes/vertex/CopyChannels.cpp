/*
 * Copies vertex channels between two vertex data objects that may differ in stream layout, format
 * and dimension. For each requested channel the destination has, a cursor of start pointers and
 * strides is built, then either the bytes are copied or each component is converted through float.
 * Components the source cannot supply become zero. The array variant wraps the caller's memory as
 * a one-channel vertex data and takes the same path.
 */
#include "Runtime/meshes/vertex/CopyChannels.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/math/HalfFloat.h"
#include "Runtime/meshes/vertex/VertexData.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{
// Maps 127 to 1 and -127 to -1; -128 comes out slightly below -1, as nothing clamps it.
constexpr float kByteToFloat = 0.007874016f;

// One channel of every vertex: where its first vertex starts and how far apart its vertices are.
struct ChannelCursor
{
    const uint8_t* source;
    uint32_t sourceStride;
    uint8_t* destination;
    uint32_t destinationStride;
    uint32_t count;
};

// Channels of 4, 8 and 12 bytes in both: whole 32-bit words.
void CopyWords(const ChannelCursor& cursor, uint32_t words)
{
    const uint8_t* source = cursor.source;
    uint8_t* destination = cursor.destination;
    for (uint32_t vertex = 0; vertex < cursor.count; ++vertex)
    {
        // Room for three words, which is why the caller sends only sizes up to 12 bytes here.
        uint32_t values[3];
        std::memcpy(values, source, words * sizeof(uint32_t));
        std::memcpy(destination, values, words * sizeof(uint32_t));
        source += cursor.sourceStride;
        destination += cursor.destinationStride;
    }
}

void CopySameFormat(const ChannelCursor& cursor, uint32_t sourceSize, uint32_t destinationSize)
{
    // A channel of 4 floats has 16 bytes and so takes the general loop below, as do sizes that are
    // not whole words.
    if (sourceSize == destinationSize && sourceSize % 4 == 0 && sourceSize <= 12)
    {
        CopyWords(cursor, sourceSize / 4);
        return;
    }
    // From 2 floats to 4, 8 bytes are copied and 8 zeroed; from 3 to 2, 8 are copied and nothing
    // is left to zero. A source size of 0 zeroes the whole destination element.
    const uint32_t copied = std::min(sourceSize, destinationSize);
    const uint8_t* source = cursor.source;
    uint8_t* destination = cursor.destination;
    for (uint32_t vertex = 0; vertex < cursor.count; ++vertex)
    {
        std::memcpy(destination, source, copied);
        std::memset(destination + copied, 0, destinationSize - copied);
        source += cursor.sourceStride;
        destination += cursor.destinationStride;
    }
}

float ToFloat(uint8_t format, const uint8_t* component)
{
    switch (format)
    {
    case kChannelFormatFloat16:
    {
        uint16_t half;
        // Copied out through memcpy because a component's address need not be aligned for its
        // type.
        std::memcpy(&half, component, sizeof(half));
        return HalfToFloat(half);
    }
    case kChannelFormatColor:
        return static_cast<float>(*component) / 255.0f;
    default:
        // Only the signed byte format gets here, since IsSupportedConversion lets no other source
        // through.
        return static_cast<float>(static_cast<int8_t>(*component)) * kByteToFloat;
    }
}

uint8_t FloatToColor(float value)
{
    // Written as a negated comparison so that NaN, which fails every comparison, also gives 0.
    if (!(value >= 0.0f))
        return 0;
    if (value > 1.0f)
        return 255;
    // Adding a half before truncating rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
    return static_cast<uint8_t>(value * 255.0f + 0.5f);
}

int8_t FloatToByte(float value)
{
    // NaN fails the comparison too and is treated as -1. The lowest result is therefore -127, and
    // -128 is not produced.
    if (!(value >= -1.0f))
        value = -1.0f;
    if (value > 1.0f)
        return 127;
    // The floor is needed for negative values, where a cast alone would round toward zero: -0.3
    // gives -38.1 + 0.5 = -37.6, floored to -38, while truncation would give -37.
    return static_cast<int8_t>(std::floor(value * 127.0f + 0.5f));
}

bool IsSupportedConversion(uint8_t sourceFormat, uint8_t destinationFormat)
{
    // One side of every accepted pair is float. Convert relies on this: when the destination is
    // not float, it reads the source components as floats.
    if (destinationFormat == kChannelFormatFloat)
        return sourceFormat == kChannelFormatFloat16 || sourceFormat == kChannelFormatColor ||
               sourceFormat == kChannelFormatByte;
    return sourceFormat == kChannelFormatFloat &&
           (destinationFormat == kChannelFormatColor || destinationFormat == kChannelFormatByte);
}

// Converts the common components and zeroes the rest of each destination vertex.
void Convert(const ChannelCursor& cursor, const ChannelInfo& source, const ChannelInfo& destination)
{
    const uint32_t converted = std::min(source.dimension, destination.dimension);
    const uint32_t sourceComponent = GetVertexFormatSize(source.format);
    const uint32_t destinationComponent = GetVertexFormatSize(destination.format);
    const uint32_t destinationSize = GetChannelSize(destination);
    const uint8_t* sourceVertex = cursor.source;
    uint8_t* destinationVertex = cursor.destination;
    for (uint32_t vertex = 0; vertex < cursor.count; ++vertex)
    {
        for (uint32_t component = 0; component < converted; ++component)
        {
            const uint8_t* in = sourceVertex + component * sourceComponent;
            uint8_t* out = destinationVertex + component * destinationComponent;
            if (destination.format == kChannelFormatFloat)
            {
                const float value = ToFloat(source.format, in);
                std::memcpy(out, &value, sizeof(value));
                continue;
            }
            float value;
            std::memcpy(&value, in, sizeof(value));
            if (destination.format == kChannelFormatColor)
                *out = FloatToColor(value);
            else
                *out = static_cast<uint8_t>(FloatToByte(value));
        }
        const uint32_t written = converted * destinationComponent;
        // Converting 3 floats to a colour of 4 components writes 3 bytes and sets the fourth to 0.
        std::memset(destinationVertex + written, 0, destinationSize - written);
        sourceVertex += cursor.sourceStride;
        destinationVertex += cursor.destinationStride;
    }
}
} // namespace

void CopyChannels(uint32_t vertexCount, uint32_t channelMask, const VertexData& source,
                  VertexData& destination)
{
    if (source.GetData() == nullptr || destination.GetData() == nullptr)
        return;
    // Bounding by both vertex counts keeps the loops within each buffer, even if the caller asks
    // for more.
    const uint32_t count = std::min({vertexCount, source.GetVertexCount(), destination.GetVertexCount()});
    for (int32_t channel = 0; channel < kShaderChannelCount; ++channel)
    {
        if ((channelMask & ChannelBit(channel)) == 0 || !destination.HasChannel(channel))
            continue;
        const ChannelInfo& from = source.GetChannel(channel);
        const ChannelInfo& to = destination.GetChannel(channel);
        const ChannelCursor cursor = {source.GetChannelData(channel), source.GetChannelStride(channel),
                                      destination.GetChannelData(channel),
                                      destination.GetChannelStride(channel), count};
        // A channel the source lacks goes to the byte copy whatever its format, which fills the
        // destination with zeros instead of reporting an unsupported conversion.
        if (!source.HasChannel(channel) || from.format == to.format)
            CopySameFormat(cursor, GetChannelSize(from), GetChannelSize(to));
        else if (IsSupportedConversion(from.format, to.format))
            Convert(cursor, from, to);
        else
            ErrorString("Unsupported conversion of vertex formats");
    }
}

void CopyChannelToArray(const VertexData& source, int32_t channel, uint8_t format, uint8_t dimension,
                        void* output)
{
    if (source.GetData() == nullptr)
        return;
    VertexData view;
    // The view lies directly over the output, so the copy writes straight into the caller's array.
    // The array must hold the source's vertex count times the size of one element.
    view.InitFromChannelArray(output, source.GetVertexCount(), channel, format, dimension);
    CopyChannels(source.GetVertexCount(), ChannelBit(channel), source, view);
}
