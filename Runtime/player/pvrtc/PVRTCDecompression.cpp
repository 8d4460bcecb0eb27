#include "Runtime/player/pvrtc/PVRTCDecompression.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

// The image is decoded row by row. Each word's colours are decoded once into a small cache of grid rows;
// for an image row, the two grid rows whose block centres lie above and below it are blended once per
// column, and a pixel then only blends its two columns horizontally. Words are found through per-column and
// per-row parts of their Morton index, whose bits never overlap.
namespace
{
constexpr int32_t kBlockHeight = 4;
constexpr int32_t kMinimumGridSize = 2;
constexpr size_t kWordSize = 8;
constexpr size_t kPixelSize = 4;

// The modulation weights, in eighths, of the 2-bit values of the normal and the punch-through mode.
constexpr uint8_t kNormalWeights[4] = {0, 3, 5, 8};
constexpr uint8_t kPunchThroughWeights[4] = {0, 4, 4, 8};
constexpr uint32_t kPunchThroughValue = 2;

// Eight 16-bit lanes: red, green, blue and alpha of two pixels, or of one colour twice. Every value computed
// in them stays below 2048.
typedef uint16_t Lanes __attribute__((vector_size(16)));
typedef uint8_t PixelPair __attribute__((vector_size(8)));

// One word of the grid with its two colours at 5 bits per colour channel and 4 bits of alpha.
struct DecodedWord
{
    Lanes colourA;
    Lanes colourB;
    uint32_t modulation;
    // Bit 0 of the colour data: punch-through at 4 bits per pixel, interpolated modulation at 2.
    bool modeFlag;
};

Lanes Twice(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha)
{
    const auto r = static_cast<uint16_t>(red);
    const auto g = static_cast<uint16_t>(green);
    const auto b = static_cast<uint16_t>(blue);
    const auto a = static_cast<uint16_t>(alpha);
    return Lanes{r, g, b, a, r, g, b, a};
}

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

// Colour A, the low half: opaque R5 G5 B4 (above the mode flag), or translucent A3 R4 G4 B3.
Lanes DecodeColourA(uint32_t bits)
{
    if ((bits & 0x8000) != 0)
    {
        const uint32_t blue = (bits >> 1) & 0xF;
        return Twice((bits >> 10) & 0x1F, (bits >> 5) & 0x1F, (blue << 1) | (blue >> 3), 0xF);
    }
    const uint32_t red = (bits >> 8) & 0xF;
    const uint32_t green = (bits >> 4) & 0xF;
    const uint32_t blue = (bits >> 1) & 0x7;
    return Twice((red << 1) | (red >> 3), (green << 1) | (green >> 3), (blue << 2) | (blue >> 1),
                 ((bits >> 12) & 0x7) << 1);
}

// Colour B, the high half: opaque R5 G5 B5, or translucent A3 R4 G4 B4.
Lanes DecodeColourB(uint32_t bits)
{
    if ((bits & 0x8000) != 0)
        return Twice((bits >> 10) & 0x1F, (bits >> 5) & 0x1F, bits & 0x1F, 0xF);
    const uint32_t red = (bits >> 8) & 0xF;
    const uint32_t green = (bits >> 4) & 0xF;
    const uint32_t blue = bits & 0xF;
    return Twice((red << 1) | (red >> 3), (green << 1) | (green >> 3), (blue << 1) | (blue >> 3),
                 ((bits >> 12) & 0x7) << 1);
}

// The low 32 bits of a value moved to the even bits of the result.
uint64_t SpreadBits(uint32_t value)
{
    uint64_t bits = value;
    bits = (bits | bits << 16) & 0x0000FFFF0000FFFFull;
    bits = (bits | bits << 8) & 0x00FF00FF00FF00FFull;
    bits = (bits | bits << 4) & 0x0F0F0F0F0F0F0F0Full;
    bits = (bits | bits << 2) & 0x3333333333333333ull;
    bits = (bits | bits << 1) & 0x5555555555555555ull;
    return bits;
}

// The word index of grid position (x, y): the bits of y in the even bits and those of x in the odd bits, for
// as many bits as the smaller dimension needs, then the remaining high bits of the larger coordinate. The
// index is the column's part or'd with the row's.
class MortonOrder
{
public:
    MortonOrder(uint32_t gridWidth, uint32_t gridHeight)
        : m_InterleavedBits(std::bit_width(std::min(gridWidth, gridHeight) - 1)),
          m_WidthIsLarger(gridHeight < gridWidth)
    {
    }

    uint64_t ColumnPart(uint32_t x) const
    {
        return SpreadBits(x & Mask()) << 1 | (m_WidthIsLarger ? High(x) : 0);
    }
    uint64_t RowPart(uint32_t y) const { return SpreadBits(y & Mask()) | (m_WidthIsLarger ? 0 : High(y)); }

private:
    uint32_t Mask() const { return static_cast<uint32_t>((uint64_t{1} << m_InterleavedBits) - 1); }
    uint64_t High(uint32_t coordinate) const
    {
        return static_cast<uint64_t>(coordinate >> m_InterleavedBits) << (2 * m_InterleavedBits);
    }

    int m_InterleavedBits;
    bool m_WidthIsLarger;
};

// Decoded grid rows, the last three decoded kept. An image row needs two neighbouring grid rows, and rows
// are asked for in order, so each grid row is decoded once (row 0 a second time at the bottom edge).
class GridRowCache
{
public:
    GridRowCache(const uint8_t* words, const MortonOrder& order, uint32_t gridWidth)
        : m_Words(words), m_Order(order), m_GridWidth(gridWidth), m_ColumnParts(gridWidth),
          m_Decoded(static_cast<size_t>(kSlots) * gridWidth)
    {
        for (uint32_t x = 0; x < gridWidth; ++x)
            m_ColumnParts[x] = order.ColumnPart(x);
        std::fill(std::begin(m_RowOfSlot), std::end(m_RowOfSlot), UINT32_MAX);
    }

    const DecodedWord* Row(uint32_t y)
    {
        for (int slot = 0; slot < kSlots; ++slot)
            if (m_RowOfSlot[slot] == y)
                return SlotStart(slot);
        const int slot = m_NextSlot;
        m_NextSlot = (m_NextSlot + 1) % kSlots;
        m_RowOfSlot[slot] = y;
        DecodedWord* row = SlotStart(slot);
        const uint64_t rowPart = m_Order.RowPart(y);
        for (uint32_t x = 0; x < m_GridWidth; ++x)
        {
            const uint8_t* word = m_Words + (m_ColumnParts[x] | rowPart) * kWordSize;
            const uint32_t colours = ReadLittleEndian32(word + 4);
            row[x].modulation = ReadLittleEndian32(word);
            row[x].modeFlag = (colours & 1) != 0;
            row[x].colourA = DecodeColourA(colours & 0xFFFF);
            row[x].colourB = DecodeColourB(colours >> 16);
        }
        return row;
    }

private:
    static constexpr int kSlots = 3;

    DecodedWord* SlotStart(int slot) { return m_Decoded.data() + static_cast<size_t>(slot) * m_GridWidth; }

    const uint8_t* m_Words;
    const MortonOrder& m_Order;
    uint32_t m_GridWidth;
    std::vector<uint64_t> m_ColumnParts;
    std::vector<DecodedWord> m_Decoded;
    uint32_t m_RowOfSlot[kSlots];
    int m_NextSlot = 0;
};

// The weights that 2-bit-per-pixel words store for the pixels of one image row: one bit per pixel (0 or 8)
// without the mode flag; with it, 2-bit values at the pixels where x + y is even, in row order, whose low
// bits that carry the interpolation mode take their high bit's value instead. The other pixels of such a
// word get the value at their pair's position (only their own word's interpolation reads them otherwise).
void StoreTwoBitWeights(const DecodedWord* ownWords, uint32_t gridWidth, int32_t localY, uint8_t* weights)
{
    for (uint32_t column = 0; column < gridWidth; ++column)
    {
        const DecodedWord& word = ownWords[column];
        uint8_t* out = weights + static_cast<size_t>(column) * 8;
        if (!word.modeFlag)
        {
            const uint32_t bits = word.modulation >> (localY * 8);
            for (int32_t x = 0; x < 8; ++x)
                out[x] = ((bits >> x) & 1) != 0 ? 8 : 0;
            continue;
        }
        uint32_t bits = word.modulation;
        if ((bits & 1) != 0)
            bits = (bits & ~(1u << 20)) | ((bits >> 1) & (1u << 20));
        bits = (bits & ~1u) | ((bits >> 1) & 1u);
        bits >>= localY * 8;
        for (int32_t x = 0; x < 8; ++x)
            out[x] = kNormalWeights[(bits >> (2 * (x / 2))) & 3];
    }
}

// Interpolated 2-bit-per-pixel words: bit 0 (the low bit of the first stored value) clear averages four
// neighbours; set, bit 20 (the low bit of the stored value at x 4, y 2) picks vertical (set) or horizontal
// (clear) neighbours. Neighbours wrap round the image.
void InterpolateTwoBitWeights(const DecodedWord* ownWords, int32_t localY, const uint8_t* above,
                              const uint8_t* stored, const uint8_t* below, uint32_t imageWidth,
                              uint8_t* weights)
{
    for (uint32_t x = 0; x < imageWidth; ++x)
    {
        const DecodedWord& word = ownWords[x / 8];
        if (!word.modeFlag || ((static_cast<int32_t>(x) ^ localY) & 1) == 0)
        {
            weights[x] = stored[x];
            continue;
        }
        const int32_t horizontal =
            stored[x == 0 ? imageWidth - 1 : x - 1] + stored[x + 1 == imageWidth ? 0 : x + 1];
        const int32_t vertical = above[x] + below[x];
        if ((word.modulation & 1) == 0)
            weights[x] = static_cast<uint8_t>((horizontal + vertical + 2) / 4);
        else if ((word.modulation & (1u << 20)) != 0)
            weights[x] = static_cast<uint8_t>((vertical + 1) / 2);
        else
            weights[x] = static_cast<uint8_t>((horizontal + 1) / 2);
    }
}

// Per column of an image row: 4 × the upper word's colour + the row's distance below the upper centres ×
// (lower − upper), for colour A and colour B (each twice).
struct BlendedColumn
{
    Lanes colourA;
    Lanes colourB;
};

// Widens 16 (4 bits per pixel) or 32 (2 bits per pixel) times an interpolated channel to 8 bits by bit
// replication: a 5-bit channel c becomes (c << 3) | (c >> 2), a 4-bit alpha a becomes (a << 4) | a, that is
// (v >> (shift - 3)) + (v >> (shift + 2)) for colour and (v >> (shift - 4)) + (v >> shift) for alpha, the
// alpha lanes multiplied by 2 and by 4 first so that all lanes shift alike.
template <int32_t BlockWidth> Lanes Widen(Lanes value)
{
    constexpr int shift = BlockWidth == 8 ? 5 : 4;
    constexpr Lanes kFirstScale = {1, 1, 1, 2, 1, 1, 1, 2};
    constexpr Lanes kSecondScale = {1, 1, 1, 4, 1, 1, 1, 4};
    return ((value * kFirstScale) >> (shift - 3)) + ((value * kSecondScale) >> (shift + 2));
}

// Two pixels, x and x + 1 pixels right of the left column's block centre: both colours interpolated between
// the two columns and widened, then modulated with the pixels' weights (four lanes each) and their alpha
// masked.
template <int32_t BlockWidth>
void ShadePixelPair(const BlendedColumn& left, const BlendedColumn& right, uint16_t x,
                    const uint16_t* weights, const uint16_t* alphaMasks, uint8_t* pixels)
{
    const auto next = static_cast<uint16_t>(x + 1);
    const Lanes toRight = {x, x, x, x, next, next, next, next};
    const Lanes toLeft = static_cast<uint16_t>(BlockWidth) - toRight;
    const Lanes colourA = Widen<BlockWidth>(toLeft * left.colourA + toRight * right.colourA);
    const Lanes colourB = Widen<BlockWidth>(toLeft * left.colourB + toRight * right.colourB);
    Lanes weight;
    Lanes alphaMask;
    std::memcpy(&weight, weights, sizeof(weight));
    std::memcpy(&alphaMask, alphaMasks, sizeof(alphaMask));
    const Lanes modulated = ((colourA * (8 - weight) + colourB * weight) >> 3) & alphaMask;
    const PixelPair bytes = __builtin_convertvector(modulated, PixelPair);
    std::memcpy(pixels, &bytes, sizeof(bytes));
}

class PVRTCImage
{
public:
    PVRTCImage(const uint8_t* words, bool twoBitsPerPixel, uint32_t gridWidth, uint32_t gridHeight)
        : m_TwoBitsPerPixel(twoBitsPerPixel), m_GridWidth(gridWidth), m_GridHeight(gridHeight),
          m_ImageWidth(gridWidth * (twoBitsPerPixel ? 8 : 4)), m_ImageHeight(gridHeight * kBlockHeight),
          m_Order(gridWidth, gridHeight), m_Rows(words, m_Order, gridWidth), m_Blended(gridWidth),
          m_WeightLanes(static_cast<size_t>(m_ImageWidth) * 4), m_AlphaMaskLanes(m_WeightLanes.size(), 0xFFFF)
    {
        if (twoBitsPerPixel)
        {
            m_Weights.resize(m_ImageWidth);
            for (std::vector<uint8_t>& stored : m_StoredWeights)
                stored.resize(m_ImageWidth);
        }
    }

    uint32_t ImageWidth() const { return m_ImageWidth; }
    uint32_t ImageHeight() const { return m_ImageHeight; }

    // Image row y (below the image height), its first `count` pixels (at most the image width).
    void DecodeRow(uint32_t y, uint32_t count, uint8_t* pixels)
    {
        // The grid rows whose block centres lie at or above the row (upper) and below it (lower), and the
        // row's distance below the upper centres.
        const uint32_t fromCentre = (y + m_ImageHeight - kBlockHeight / 2) % m_ImageHeight;
        const uint32_t upperY = fromCentre / kBlockHeight;
        const auto localY = static_cast<uint16_t>(fromCentre % kBlockHeight);
        const auto aboveY = static_cast<uint16_t>(kBlockHeight - localY);
        const DecodedWord* upper = m_Rows.Row(upperY);
        const DecodedWord* lower = m_Rows.Row((upperY + 1) % m_GridHeight);
        // The row's own words are one of the two (the upper ones in the upper half of their blocks).
        const DecodedWord* own = y / kBlockHeight == upperY ? upper : lower;

        for (uint32_t column = 0; column < m_GridWidth; ++column)
        {
            m_Blended[column].colourA = aboveY * upper[column].colourA + localY * lower[column].colourA;
            m_Blended[column].colourB = aboveY * upper[column].colourB + localY * lower[column].colourB;
        }
        if (m_TwoBitsPerPixel)
        {
            ModulateTwoBitRow(y, upperY, upper, lower, own);
            ShadeRow<8>(count, pixels);
        }
        else
        {
            ModulateFourBitRow(y, own);
            ShadeRow<4>(count, pixels);
        }
    }

private:
    void SetWeight(uint32_t x, uint8_t weight)
    {
        std::fill_n(&m_WeightLanes[static_cast<size_t>(x) * 4], 4, weight);
    }

    void ModulateFourBitRow(uint32_t y, const DecodedWord* own)
    {
        const uint32_t localY = y % kBlockHeight;
        for (uint32_t column = 0; column < m_GridWidth; ++column)
        {
            const DecodedWord& word = own[column];
            const uint32_t values = word.modulation >> (8 * localY);
            for (uint32_t x = 0; x < 4; ++x)
            {
                const uint32_t value = (values >> (2 * x)) & 3;
                const uint32_t pixel = column * 4 + x;
                SetWeight(pixel, word.modeFlag ? kPunchThroughWeights[value] : kNormalWeights[value]);
                m_AlphaMaskLanes[pixel * 4 + 3] = word.modeFlag && value == kPunchThroughValue ? 0 : 0xFFFF;
            }
        }
    }

    // Stored weights are kept for the rows above, at and below y; rows come in order from 0, so each step
    // stores one new row. The rows above and below y have their words in the upper or the lower grid row.
    void ModulateTwoBitRow(uint32_t y, uint32_t upperY, const DecodedWord* upper, const DecodedWord* lower,
                           const DecodedWord* own)
    {
        const auto storeRow = [&](uint32_t row, std::vector<uint8_t>& weights)
        {
            StoreTwoBitWeights(row / kBlockHeight == upperY ? upper : lower, m_GridWidth,
                               static_cast<int32_t>(row % kBlockHeight), weights.data());
        };
        if (y == 0)
        {
            storeRow(m_ImageHeight - 1, m_StoredWeights[0]);
            storeRow(0, m_StoredWeights[1]);
        }
        else
        {
            std::swap(m_StoredWeights[0], m_StoredWeights[1]);
            std::swap(m_StoredWeights[1], m_StoredWeights[2]);
        }
        storeRow((y + 1) % m_ImageHeight, m_StoredWeights[2]);
        InterpolateTwoBitWeights(own, static_cast<int32_t>(y % kBlockHeight), m_StoredWeights[0].data(),
                                 m_StoredWeights[1].data(), m_StoredWeights[2].data(), m_ImageWidth,
                                 m_Weights.data());
        for (uint32_t x = 0; x < m_ImageWidth; ++x)
            SetWeight(x, m_Weights[x]);
    }

    // Each block's pixels: the left half between the previous column's and the block's own blended colours,
    // the right half between its own and the next column's (wrapping round the grid). A block cut by the
    // end of the row is shaded whole into a local buffer.
    template <int32_t BlockWidth> void ShadeRow(uint32_t count, uint8_t* pixels)
    {
        constexpr uint32_t half = BlockWidth / 2;
        for (uint32_t column = 0; column * BlockWidth < count; ++column)
        {
            const uint32_t first = column * BlockWidth;
            const BlendedColumn& previous = m_Blended[column == 0 ? m_GridWidth - 1 : column - 1];
            const BlendedColumn& current = m_Blended[column];
            const BlendedColumn& next = m_Blended[column + 1 == m_GridWidth ? 0 : column + 1];
            uint8_t partialBlock[BlockWidth * kPixelSize];
            const bool whole = first + BlockWidth <= count;
            uint8_t* block = whole ? pixels + first * kPixelSize : partialBlock;
            for (uint32_t x = 0; x < BlockWidth; x += 2)
            {
                const size_t lane = (first + x) * 4;
                if (x < half)
                    ShadePixelPair<BlockWidth>(previous, current, static_cast<uint16_t>(x + half),
                                               &m_WeightLanes[lane], &m_AlphaMaskLanes[lane],
                                               block + x * kPixelSize);
                else
                    ShadePixelPair<BlockWidth>(current, next, static_cast<uint16_t>(x - half),
                                               &m_WeightLanes[lane], &m_AlphaMaskLanes[lane],
                                               block + x * kPixelSize);
            }
            if (!whole)
                std::memcpy(pixels + first * kPixelSize, partialBlock, (count - first) * kPixelSize);
        }
    }

    bool m_TwoBitsPerPixel;
    uint32_t m_GridWidth;
    uint32_t m_GridHeight;
    uint32_t m_ImageWidth;
    uint32_t m_ImageHeight;
    MortonOrder m_Order;
    GridRowCache m_Rows;
    std::vector<BlendedColumn> m_Blended;
    // Per pixel of the row, four lanes each: its weight in eighths, and a mask that keeps its colour and its
    // alpha (alpha 0 for a punch-through pixel).
    std::vector<uint16_t> m_WeightLanes;
    std::vector<uint16_t> m_AlphaMaskLanes;
    // 2 bits per pixel: the row's weights, and the stored weights of the rows above, at and below it.
    std::vector<uint8_t> m_Weights;
    std::vector<uint8_t> m_StoredWeights[3];
};
} // namespace

bool DecompressPVRTC(uint32_t format, int32_t width, int32_t height, const uint8_t* source, size_t sourceSize,
                     int32_t pitch, uint8_t* destination, size_t destinationSize)
{
    if (format < kPVRTCFormatRGB2 || format > kPVRTCFormatRGBA4)
        return false;
    if (width <= 0 || height <= 0 || pitch < width || source == nullptr || destination == nullptr)
        return false;

    const bool twoBitsPerPixel = format == kPVRTCFormatRGB2 || format == kPVRTCFormatRGBA2;
    const int32_t blockWidth = twoBitsPerPixel ? 8 : 4;
    const uint32_t gridWidth = static_cast<uint32_t>(std::max(width / blockWidth, kMinimumGridSize));
    const uint32_t gridHeight = static_cast<uint32_t>(std::max(height / kBlockHeight, kMinimumGridSize));
    // Morton indices grow with each coordinate, so the last word of the grid has the highest.
    const MortonOrder order(gridWidth, gridHeight);
    const uint64_t wordCount = (order.ColumnPart(gridWidth - 1) | order.RowPart(gridHeight - 1)) + 1;
    if (sourceSize / kWordSize < wordCount)
        return false;
    if (destinationSize / kPixelSize / static_cast<uint64_t>(pitch) < static_cast<uint64_t>(height))
        return false;

    PVRTCImage image(source, twoBitsPerPixel, gridWidth, gridHeight);
    // Pixels beyond the grid's image wrap round it: a row or column beyond it repeats the one an image
    // size before it. The image is more than half of the size (width / block width blocks, at least 2), so
    // the repeated pixels never overlap the ones they copy.
    const size_t rowBytes = static_cast<size_t>(pitch) * kPixelSize;
    const uint32_t decodedWidth = std::min(static_cast<uint32_t>(width), image.ImageWidth());
    for (uint32_t y = 0; y < static_cast<uint32_t>(height); ++y)
    {
        uint8_t* row = destination + y * rowBytes;
        if (y >= image.ImageHeight())
        {
            std::memcpy(row, row - image.ImageHeight() * rowBytes, static_cast<size_t>(width) * kPixelSize);
            continue;
        }
        image.DecodeRow(y, decodedWidth, row);
        if (static_cast<uint32_t>(width) > decodedWidth)
            std::memcpy(row + decodedWidth * kPixelSize, row, (width - decodedWidth) * kPixelSize);
    }
    return true;
}
