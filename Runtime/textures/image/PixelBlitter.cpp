/*
 * Copies, converts, scales, clears and flips pixel images row by row. Blit picks the route: equal
 * layouts copy bytes, float layouts go to BlitFloatImage, integer pairs use a compile-time table
 * of row converters, and size changes go to Scale. Scale works in one layout, converting source
 * rows on the way in through ConvertedRows and finished rows on the way out where the layouts
 * differ. Its positions are 16.16 fixed point, and its row kernels share one signature so that it
 * can choose among them by pointer.
 */
#include "Runtime/textures/image/PixelBlitter.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/image/PixelWords.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/textures/image/FloatImageBlitter.h"
#include "Runtime/textures/image/ScalingSteps.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <type_traits>
#include <utility>

namespace
{
// Where a channel sits in a pixel read as an integer. Every user tests for width 0 first, since
// the shift means nothing then.
struct ChannelField
{
    uint32_t shift;
    uint32_t width; // 0: the layout lacks the channel
};

// The set bits of the mask must be adjacent, as only their lowest position and their count are
// kept: 0x07E0 gives shift 5 and width 6.
constexpr ChannelField FieldOf(uint32_t mask)
{
    return mask == 0 ? ChannelField{0, 0}
                     : ChannelField{static_cast<uint32_t>(std::countr_zero(mask)),
                                    static_cast<uint32_t>(std::popcount(mask))};
}

constexpr ChannelField Field(int layout, int channel)
{
    return FieldOf(kPixelLayouts[layout].channels[channel]);
}

// Float layouts and YUV422 have no bit fields that a converter could move, so their table entries
// become null and callers have to test for that.
constexpr bool IsConvertible(int layout)
{
    return kPixelLayouts[layout].kind == kLayoutInteger || kPixelLayouts[layout].kind == kLayoutAlphaOnly
               ? layout != kLayoutYUV422
               : false;
}

static_assert(std::endian::native == std::endian::little, "pixels are read as little-endian integers");

// Three-byte pixels are put together byte by byte, because a four-byte read would run past the end
// of the last pixel. The other sizes use memcpy, so the address needs no alignment.
template <uint32_t Bytes> inline uint32_t ReadPixel(const uint8_t* bytes)
{
    if constexpr (Bytes == 3)
        return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
               static_cast<uint32_t>(bytes[2]) << 16;
    else
    {
        using Word =
            std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;
        Word word;
        std::memcpy(&word, bytes, Bytes);
        return word;
    }
}

// Writes exactly Bytes bytes, so the pixel after a three-byte one is left alone.
template <uint32_t Bytes> inline void WritePixel(uint8_t* bytes, uint32_t value)
{
    if constexpr (Bytes == 3)
    {
        bytes[0] = static_cast<uint8_t>(value);
        bytes[1] = static_cast<uint8_t>(value >> 8);
        bytes[2] = static_cast<uint8_t>(value >> 16);
    }
    else
    {
        using Word =
            std::conditional_t<Bytes == 1, uint8_t, std::conditional_t<Bytes == 2, uint16_t, uint32_t>>;
        const Word word = static_cast<Word>(value);
        std::memcpy(bytes, &word, Bytes);
    }
}

// A channel value of the given width widened to 8 bits by repeating its bits.
template <uint32_t Width> constexpr uint32_t Widen(uint32_t value)
{
    // Repeating the bits maps the largest value to 255 and zero to 0: 4-bit 0xA becomes 0xAA, and
    // 5-bit 16 becomes 128 | 4 = 132. A plain shift would turn full white into 248.
    if constexpr (Width == 4)
        return value * 17;
    else if constexpr (Width == 5)
        return (value << 3) | (value >> 2);
    else if constexpr (Width == 6)
        return (value << 2) | (value >> 4);
    else
        return value;
}

// Channel c of source layout S as an 8-bit value: absent colour reads 0, absent alpha 255.
template <int S, int C> inline uint32_t ReadChannel(uint32_t pixel)
{
    constexpr ChannelField field = Field(S, C);
    if constexpr (field.width == 0)
        return C == 3 ? 255u : 0u;
    else
        return Widen<field.width>((pixel >> field.shift) & ((1u << field.width) - 1));
}

// Keeps the top bits and drops the rest without rounding: 200 in a 5-bit field is stored as 25. A
// value that Widen made comes back unchanged, so a channel survives a trip through 8 bits.
template <int D, int C> inline uint32_t PlaceChannel(uint32_t value)
{
    constexpr ChannelField field = Field(D, C);
    if constexpr (field.width == 0)
        return 0;
    else
        return (value >> (8 - field.width)) << field.shift;
}

// Channels 0 to 3 are red, green, blue and alpha in every layout, whatever their position in
// memory. The placed fields do not overlap, so OR is enough to join them.
template <int S, int D> inline uint32_t ConvertPixel(uint32_t pixel)
{
    return PlaceChannel<D, 0>(ReadChannel<S, 0>(pixel)) | PlaceChannel<D, 1>(ReadChannel<S, 1>(pixel)) |
           PlaceChannel<D, 2>(ReadChannel<S, 2>(pixel)) | PlaceChannel<D, 3>(ReadChannel<S, 3>(pixel));
}

// Each pixel is read before it is written, going forward. Converting in place from the same start
// address therefore works only if the destination pixel is no larger than the source pixel.
template <int S, int D> void ConvertPixels(uint8_t* destination, const uint8_t* source, size_t count)
{
    constexpr uint32_t sourceBytes = kPixelLayouts[S].BytesPerPixel();
    constexpr uint32_t destinationBytes = kPixelLayouts[D].BytesPerPixel();
    for (size_t index = 0; index < count; ++index)
        WritePixel<destinationBytes>(
            destination + index * destinationBytes,
            ConvertPixel<S, D>(ReadPixel<sourceBytes>(source + index * sourceBytes)));
}

using RowConverter = void (*)(uint8_t*, const uint8_t*, size_t);

// The constexpr test also keeps ConvertPixels from being instantiated for layouts that ReadPixel
// and WritePixel cannot handle.
template <int S, int D> constexpr RowConverter MakeConverter()
{
    if constexpr (IsConvertible(S) && IsConvertible(D))
        return &ConvertPixels<S, D>;
    else
        return nullptr;
}

// One table row, holding the converters from source S to each destination. The table is therefore
// indexed with the source first, and swapping the indexes would silently pick the reverse
// conversion.
template <int S, size_t... D>
constexpr std::array<RowConverter, kPixelLayoutCount> ConvertersFrom(std::index_sequence<D...>)
{
    return {MakeConverter<S, static_cast<int>(D)>()...};
}

template <size_t... S>
constexpr std::array<std::array<RowConverter, kPixelLayoutCount>, kPixelLayoutCount>
AllConverters(std::index_sequence<S...>)
{
    return {ConvertersFrom<static_cast<int>(S)>(std::make_index_sequence<kPixelLayoutCount>())...};
}

// Every ordered pair of integer layouts converts in one pass; each gives exactly the bytes of the path
// through BGRA32, which widens every channel to 8 bits and narrows it once.
constexpr auto kConverters = AllConverters(std::make_index_sequence<kPixelLayoutCount>());

// The bits of the bilinear weights: 8, 5 for RGB565 (its 6-bit green too), 4 for the 4444 layouts.
template <int W> constexpr uint32_t WeightBits()
{
    if constexpr (W == kLayoutRGB565)
        return 5;
    else if constexpr (W == kLayoutARGB4444 || W == kLayoutRGBA4444)
        return 4;
    else
        return 8;
}

// Blends one channel of four neighbouring pixels, first across and then down, truncating after
// each step. The weights of a pair add up to 1 << K, so equal inputs come out unchanged. With K =
// 5 and wx = 16, the values 10 and 21 give (160 + 336) >> 5 = 15.
template <int W, int C, uint32_t K>
inline uint32_t BlendChannel(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11, uint32_t wx, uint32_t wy)
{
    constexpr ChannelField field = Field(W, C);
    if constexpr (field.width == 0)
        return 0;
    else
    {
        constexpr uint32_t mask = (1u << field.width) - 1;
        const auto at = [](uint32_t pixel) { return (pixel >> field.shift) & mask; };
        const uint32_t h0 = (at(p00) * ((1u << K) - wx) + at(p10) * wx) >> K;
        const uint32_t h1 = (at(p01) * ((1u << K) - wx) + at(p11) * wx) >> K;
        return ((h0 * ((1u << K) - wy) + h1 * wy) >> K) << field.shift;
    }
}

// Layouts whose channels are all whole bytes blend byte by byte: every byte is one channel.
template <uint32_t Bytes>
void BilinearByteRow(uint8_t* destination, size_t width, const uint8_t* row0, const uint8_t* row1,
                     size_t sourceWidth, uint32_t startX, uint32_t stepX, uint32_t fractionY)
{
    // The weight is the top 8 bits of the fraction and runs from 0 to 255, so the second row never
    // gets the full 256.
    const uint32_t wy = fractionY >> 8;
    const uint32_t wy0 = 256 - wy;
    uint32_t x = startX;
    for (size_t index = 0; index < width; ++index, x += stepX)
    {
        const size_t left = (x >> 16) * Bytes;
        // The last pixel of the row is its own right neighbour, which keeps the read inside the
        // source.
        const size_t right = (x >> 16) + 1 < sourceWidth ? left + Bytes : left;
        const uint32_t wx = (x & 0xFFFFu) >> 8;
        const uint32_t wx0 = 256 - wx;
        uint8_t* out = destination + index * Bytes;
        for (uint32_t byte = 0; byte < Bytes; ++byte)
        {
            // The horizontal result is cut to 8 bits before the vertical blend. BlendChannel
            // truncates at the same two places, and moving either shift would change the output by
            // one in some pixels.
            const uint32_t h0 = (row0[left + byte] * wx0 + row0[right + byte] * wx) >> 8;
            const uint32_t h1 = (row1[left + byte] * wx0 + row1[right + byte] * wx) >> 8;
            out[byte] = static_cast<uint8_t>((h0 * wy0 + h1 * wy) >> 8);
        }
    }
}

// The same where the row halves exactly (positions 0.5, 2.5, ...): every horizontal weight is 128 of 256, so
// each pair of neighbours averages with one truncation.
template <uint32_t Bytes>
void HalvingByteRow(uint8_t* destination, size_t width, const uint8_t* row0, const uint8_t* row1, size_t,
                    uint32_t, uint32_t, uint32_t fractionY)
{
    const uint32_t wy = fractionY >> 8;
    const uint32_t wy0 = 256 - wy;
    // Weight 128 means that the row lies exactly halfway between the two source rows, so the
    // vertical blend is a plain average as well.
    if (wy == 128 && Bytes == 4)
    {
        // Halving vertically too, four bytes at once: floor((a + b) / 2) of every byte is
        // (a AND b) + ((a XOR b) >> 1), the shifted bits kept inside their bytes.
        const auto average = [](uint32_t a, uint32_t b) { return (a & b) + (((a ^ b) & 0xFEFEFEFEu) >> 1); };
        for (size_t index = 0; index < width; ++index)
        {
            // Output pixel i reads source pixels 2i and 2i + 1 with no clamp at the right edge, so
            // the source row must hold at least twice the output width.
            const size_t left = 2 * index * Bytes;
            // For the bytes 5 and 8 this gives 0 + (13 >> 1) = 6, the same as (5 * 128 + 8 * 128)
            // >> 8 in the general kernel. The mask clears the low bit of 13, which would otherwise
            // fall into the byte below.
            const uint32_t top = average(ReadPixel<4>(row0 + left), ReadPixel<4>(row0 + left + 4));
            const uint32_t bottom = average(ReadPixel<4>(row1 + left), ReadPixel<4>(row1 + left + 4));
            WritePixel<4>(destination + index * 4, average(top, bottom));
        }
        return;
    }
    if (wy == 128)
    {
        // Halving vertically too: the two row averages average again.
        for (size_t index = 0; index < width; ++index)
            for (uint32_t byte = 0; byte < Bytes; ++byte)
            {
                const size_t left = 2 * index * Bytes + byte;
                const uint32_t h0 = (row0[left] + row0[left + Bytes]) >> 1;
                const uint32_t h1 = (row1[left] + row1[left + Bytes]) >> 1;
                destination[index * Bytes + byte] = static_cast<uint8_t>((h0 + h1) >> 1);
            }
        return;
    }
    // Only the width halves exactly here, so the vertical blend keeps its full weights.
    for (size_t index = 0; index < width; ++index)
    {
        const size_t left = 2 * index * Bytes;
        uint8_t* out = destination + index * Bytes;
        for (uint32_t byte = 0; byte < Bytes; ++byte)
        {
            const uint32_t h0 = (row0[left + byte] + row0[left + Bytes + byte]) >> 1;
            const uint32_t h1 = (row1[left + byte] + row1[left + Bytes + byte]) >> 1;
            out[byte] = static_cast<uint8_t>((h0 * wy0 + h1 * wy) >> 8);
        }
    }
}

// Serves the packed 16-bit layouts, whose channels share bytes and so cannot be blended byte by
// byte. Whole pixels are read, each field is blended on its own and the fields are joined again.
template <int W>
void BilinearRow(uint8_t* destination, size_t width, const uint8_t* row0, const uint8_t* row1,
                 size_t sourceWidth, uint32_t startX, uint32_t stepX, uint32_t fractionY)
{
    constexpr uint32_t bytes = kPixelLayouts[W].BytesPerPixel();
    constexpr uint32_t k = WeightBits<W>();
    // Keeps the top k bits of the 16-bit fraction: one half, 0x8000, becomes 16 of 32 for RGB565
    // and 8 of 16 for the 4444 layouts.
    const uint32_t wy = fractionY >> (16 - k);
    uint32_t x = startX;
    for (size_t index = 0; index < width; ++index, x += stepX)
    {
        const size_t left = x >> 16;
        const size_t right = left + 1 < sourceWidth ? left + 1 : left;
        const uint32_t wx = (x & 0xFFFFu) >> (16 - k);
        const uint32_t p00 = ReadPixel<bytes>(row0 + left * bytes);
        const uint32_t p10 = ReadPixel<bytes>(row0 + right * bytes);
        const uint32_t p01 = ReadPixel<bytes>(row1 + left * bytes);
        const uint32_t p11 = ReadPixel<bytes>(row1 + right * bytes);
        WritePixel<bytes>(destination + index * bytes, BlendChannel<W, 0, k>(p00, p10, p01, p11, wx, wy) |
                                                           BlendChannel<W, 1, k>(p00, p10, p01, p11, wx, wy) |
                                                           BlendChannel<W, 2, k>(p00, p10, p01, p11, wx, wy) |
                                                           BlendChannel<W, 3, k>(p00, p10, p01, p11, wx, wy));
    }
}

using BilinearRowFunction = void (*)(uint8_t*, size_t, const uint8_t*, const uint8_t*, size_t, uint32_t,
                                     uint32_t, uint32_t);

// The working layouts of bilinear scaling, in the order they are preferred.
constexpr PixelLayoutIndex kBilinearLayouts[] = {
    kLayoutBGRA32, kLayoutRGBA32, kLayoutARGB32,   kLayoutABGR32,   kLayoutBGR24,
    kLayoutRGB24,  kLayoutRGB565, kLayoutARGB4444, kLayoutRGBA4444, kLayoutAlpha8};

// The kernel of the 8-bit layouts for a row that halves exactly; null for other layouts.
BilinearRowFunction HalvingRowOf(PixelLayoutIndex layout)
{
    switch (layout)
    {
    case kLayoutBGRA32:
    case kLayoutRGBA32:
    case kLayoutARGB32:
    case kLayoutABGR32:
        return &HalvingByteRow<4>;
    case kLayoutBGR24:
    case kLayoutRGB24:
        return &HalvingByteRow<3>;
    case kLayoutAlpha8:
        return &HalvingByteRow<1>;
    // The packed layouts have no halving kernel, and Scale then keeps the general one.
    default:
        return nullptr;
    }
}

// Every layout in kBilinearLayouts needs a case here. One without would return null, and Scale
// would take its point-sampling branch for a bilinear request.
BilinearRowFunction BilinearRowOf(PixelLayoutIndex layout)
{
    switch (layout)
    {
    case kLayoutBGRA32:
    case kLayoutRGBA32:
    case kLayoutARGB32:
    case kLayoutABGR32:
        return &BilinearByteRow<4>;
    case kLayoutBGR24:
    case kLayoutRGB24:
        return &BilinearByteRow<3>;
    case kLayoutAlpha8:
        return &BilinearByteRow<1>;
    case kLayoutRGB565:
        return &BilinearRow<kLayoutRGB565>;
    case kLayoutARGB4444:
        return &BilinearRow<kLayoutARGB4444>;
    case kLayoutRGBA4444:
        return &BilinearRow<kLayoutRGBA4444>;
    default:
        return nullptr;
    }
}

// The order of the list decides, not the direction of the blit: BGR24 to RGBA32 works in RGBA32,
// so the source rows are converted and the output is written directly. If neither layout is
// listed, both sides go through BGRA32.
PixelLayoutIndex BilinearWorkingLayout(PixelLayoutIndex destination, PixelLayoutIndex source)
{
    for (PixelLayoutIndex layout : kBilinearLayouts)
        if (layout == source || layout == destination)
            return layout;
    return kLayoutBGRA32;
}

uint32_t BytesOf(PixelLayoutIndex layout)
{
    return kPixelLayouts[layout].BytesPerPixel();
}

// A row buffer of (width + 1) pixels under the engine's array label.
dynamic_array<uint8_t> RowBuffer(size_t width, PixelLayoutIndex layout)
{
    dynamic_array<uint8_t> buffer(kMemNewDelete);
    buffer.resize((width + 1) * BytesOf(layout));
    return buffer;
}

// Source rows converted into the working layout; the two most recent stay converted.
class ConvertedRows
{
public:
    // The source is held by reference and has to outlive this object. Both buffers are allocated
    // even when the layouts match and Row never uses them.
    ConvertedRows(const BlitterImage& source, PixelLayoutIndex working)
        : m_Source(source), m_Working(working), m_First(RowBuffer(source.width, working)),
          m_Second(RowBuffer(source.width, working))
    {
    }

    // Returns row y in the working layout, either straight from the source or from a buffer.
    // Callers may hold two rows at once if they ask for y and then y + 1 with y never decreasing,
    // as Scale does. A hit in the second buffer does not reorder the two, so an unrelated row
    // asked for next would overwrite it.
    const uint8_t* Row(size_t y)
    {
        if (m_Source.layout == m_Working)
            return m_Source.Row(y);
        if (m_FirstRow == y)
            return m_First.data();
        if (m_SecondRow == y)
            return m_Second.data();
        // The older row becomes the one to overwrite. After rows 4 and 5, a request for 6 replaces
        // 4 and leaves 5 available for the blend.
        std::swap(m_First, m_Second);
        std::swap(m_FirstRow, m_SecondRow);
        kConverters[m_Source.layout][m_Working](m_First.data(), m_Source.Row(y), m_Source.width);
        m_FirstRow = y;
        return m_First.data();
    }

private:
    // The largest size_t marks a buffer that holds no row yet, so row 0 is not mistaken for a
    // cached one.
    static constexpr size_t kNone = ~size_t{0};
    const BlitterImage& m_Source;
    PixelLayoutIndex m_Working;
    dynamic_array<uint8_t> m_First;
    dynamic_array<uint8_t> m_Second;
    size_t m_FirstRow = kNone;
    size_t m_SecondRow = kNone;
};

// Scales between integer layouts. Point sampling works in the source's layout, so only its output
// may need converting, while bilinear filtering may convert on both sides. Source rows are still
// being read while destination rows are written, so the two images must not overlap.
void Scale(const BlitterImage& destination, const BlitterImage& source, int32_t mode)
{
    const bool bilinear = mode == kPixelBlitBilinear;
    PixelLayoutIndex working = source.layout;
    if (bilinear)
    {
        working = BilinearWorkingLayout(destination.layout, source.layout);
    }
    const bool fromSource = source.layout == working;
    const bool toDestination = destination.layout == working;
    // Tested before any row is touched, since the loops below call the converters without checking
    // for null.
    if ((!fromSource && kConverters[source.layout][working] == nullptr) ||
        (!toDestination && kConverters[working][destination.layout] == nullptr))
        return; // YUV422 converts to nothing

    const AxisSteps across = bilinear ? BilinearSteps(source.width, destination.width)
                                      : PointSteps(source.width, destination.width);
    const AxisSteps down = bilinear ? BilinearSteps(source.height, destination.height)
                                    : PointSteps(source.height, destination.height);
    ConvertedRows rows(source, working);
    dynamic_array<uint8_t> output = RowBuffer(destination.width, working);
    BilinearRowFunction blend = bilinear ? BilinearRowOf(working) : nullptr;
    // A start of 0.5 and a step of 2.0 put each sample midway between two source pixels, which is
    // the one case that the halving kernels compute.
    if (bilinear && across.start == 0x8000u && across.step == 0x20000u && HalvingRowOf(working) != nullptr)
        blend = HalvingRowOf(working);
    const uint32_t bytes = BytesOf(working);

    uint32_t y = down.start;
    for (size_t row = 0; row < destination.height; ++row, y += down.step)
    {
        const size_t first = y >> 16;
        // When the destination has the working layout the kernel writes into it directly;
        // otherwise the row is built in the scratch buffer and converted below.
        uint8_t* target = toDestination ? destination.Row(row) : output.data();
        if (blend != nullptr)
        {
            // The last source row is blended with itself, as there is none after it.
            const size_t second = first + 1 < source.height ? first + 1 : first;
            const uint8_t* row0 = rows.Row(first);
            const uint8_t* row1 = rows.Row(second);
            blend(target, destination.width, row0, row1, source.width, across.start, across.step,
                  y & 0xFFFFu);
        }
        else
        {
            const uint8_t* row0 = rows.Row(first);
            uint32_t x = across.start;
            // The whole part of x picks the source pixel: with start 0x8000 and step 0x18000 the
            // positions 0.5, 2.0 and 3.5 read pixels 0, 2 and 3.
            for (size_t column = 0; column < destination.width; ++column, x += across.step)
                std::memcpy(target + column * bytes, row0 + (x >> 16) * bytes, bytes);
        }
        if (!toDestination)
            kConverters[working][destination.layout](destination.Row(row), output.data(), destination.width);
    }
}
} // namespace

bool PixelBlitter::ConvertRow(PixelLayoutIndex destinationLayout, uint8_t* destination,
                              PixelLayoutIndex sourceLayout, const uint8_t* source, size_t count)
{
    // This value stands for no layout, so it has to be turned away before it is used as a table
    // index.
    if (destinationLayout == kNoPixelLayout || sourceLayout == kNoPixelLayout)
        return false;
    const RowConverter converter = kConverters[sourceLayout][destinationLayout];
    if (converter == nullptr)
        return false;
    converter(destination, source, count);
    return true;
}

// The order of the tests matters. The byte copy comes first, so it also serves equal float layouts
// and YUV422, which have no converter. The float test comes before the converter table, whose
// float entries are null.
void PixelBlitter::Blit(const BlitterImage& destination, const BlitterImage& source, int32_t mode)
{
    if (destination.IsEmpty() || source.IsEmpty())
        return;
    // The mode counts only when the sizes differ; a bilinear blit between equal sizes is a plain
    // copy or conversion.
    const bool scaling = (destination.width != source.width || destination.height != source.height) &&
                         (mode == kPixelBlitPoint || mode == kPixelBlitBilinear);
    const size_t width = std::min(destination.width, source.width);
    const size_t height = std::min(destination.height, source.height);
    if (destination.layout == source.layout && !scaling)
    {
        // Only the pixels are copied and not the padding at the end of a row. memmove allows
        // source and destination to overlap within a row.
        for (size_t row = 0; row < height; ++row)
            std::memmove(destination.Row(row), source.Row(row), width * BytesOf(source.layout));
        return;
    }
    if (kPixelLayouts[destination.layout].IsFloatKind() || kPixelLayouts[source.layout].IsFloatKind())
    {
        BlitFloatImage(destination, source, mode);
        return;
    }
    if (!scaling)
    {
        const RowConverter converter = kConverters[source.layout][destination.layout];
        if (converter == nullptr)
            return;
        for (size_t row = 0; row < height; ++row)
            converter(destination.Row(row), source.Row(row), width);
        return;
    }
    Scale(destination, source, mode);
}

// Builds one mask and one value for the selected channels, then merges them into each pixel, so
// channels that are not selected keep their bits.
void PixelBlitter::Clear(const BlitterImage& image, ColorRGBA32 color, uint32_t channelMask)
{
    if (image.IsEmpty())
        return;
    const PixelLayout& layout = kPixelLayouts[image.layout];
    if (layout.IsFloatKind())
    {
        ErrorString("Clearing float images not supported in player");
        return;
    }
    const uint8_t bytes[4] = {color.r, color.g, color.b, color.a};
    uint32_t writeMask = 0;
    uint32_t value = 0;
    for (int channel = 0; channel < 4; ++channel)
    {
        const uint32_t mask = layout.channels[channel];
        // Bit 0 of the mask selects red, green and blue together, and bit 1 selects alpha.
        const bool selected = (channelMask & (channel == 3 ? 2u : 1u)) != 0;
        if (mask == 0 || !selected)
            continue;
        const ChannelField field = FieldOf(mask);
        writeMask |= mask;
        // The byte is narrowed to its field by dropping low bits: red 200 under mask 0xF800
        // becomes 25 << 11 = 0xC800.
        value |= (static_cast<uint32_t>(bytes[channel]) >> (8 - field.width)) << field.shift;
    }
    const uint32_t size = layout.BytesPerPixel();
    for (size_t row = 0; row < image.height; ++row)
    {
        uint8_t* pixel = image.Row(row);
        for (size_t column = 0; column < image.width; ++column, pixel += size)
            WritePixelWord(pixel, size, (ReadPixelWord(pixel, size) & ~writeMask) | (value & writeMask));
    }
}

void PixelBlitter::FlipY(const BlitterImage& image)
{
    if (image.IsEmpty())
        return;
    const size_t rowLength = image.width * BytesOf(image.layout);
    // Swaps rows from the outside in, stopping at the middle: with 5 rows, 0 trades with 4 and 1
    // with 3, while row 2 stays. Going on past half the height would undo the flip.
    for (size_t row = 0; row < image.height / 2; ++row)
        std::swap_ranges(image.Row(row), image.Row(row) + rowLength, image.Row(image.height - 1 - row));
}
