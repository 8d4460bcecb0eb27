#include "Runtime/player/pvrtc/PVRTCDecompression.h"

#include <algorithm>

namespace
{
constexpr int32_t kBlockHeight = 4;
constexpr int32_t kMinimumGridSize = 2;
constexpr size_t kWordSize = 8;

// The modulation weights, in eighths, of the 2-bit values of the normal and the punch-through mode.
constexpr int32_t kNormalWeights[4] = {0, 3, 5, 8};
constexpr int32_t kPunchThroughWeights[4] = {0, 4, 4, 8};
constexpr uint32_t kPunchThroughValue = 2;

// One colour of a word, 5 bits per colour channel and 4 bits of alpha.
struct Colour5554
{
    int32_t red;
    int32_t green;
    int32_t blue;
    int32_t alpha;
};

struct Word
{
    uint32_t modulation;
    uint32_t colours;

    // Bit 0 of the colour data: punch-through at 4 bits per pixel, interpolated modulation at 2.
    bool HasModeFlag() const { return (colours & 1) != 0; }

    // The low half: opaque R5 G5 B4 (above the mode flag), or translucent A3 R4 G4 B3.
    Colour5554 GetColourA() const
    {
        const uint32_t bits = colours & 0xFFFF;
        if ((bits & 0x8000) != 0)
        {
            const int32_t blue = static_cast<int32_t>((bits >> 1) & 0xF);
            return {static_cast<int32_t>((bits >> 10) & 0x1F), static_cast<int32_t>((bits >> 5) & 0x1F),
                    (blue << 1) | (blue >> 3), 0xF};
        }
        const int32_t red = static_cast<int32_t>((bits >> 8) & 0xF);
        const int32_t green = static_cast<int32_t>((bits >> 4) & 0xF);
        const int32_t blue = static_cast<int32_t>((bits >> 1) & 0x7);
        return {(red << 1) | (red >> 3), (green << 1) | (green >> 3), (blue << 2) | (blue >> 1),
                static_cast<int32_t>((bits >> 12) & 0x7) << 1};
    }

    // The high half: opaque R5 G5 B5, or translucent A3 R4 G4 B4.
    Colour5554 GetColourB() const
    {
        const uint32_t bits = colours >> 16;
        if ((bits & 0x8000) != 0)
            return {static_cast<int32_t>((bits >> 10) & 0x1F), static_cast<int32_t>((bits >> 5) & 0x1F),
                    static_cast<int32_t>(bits & 0x1F), 0xF};
        const int32_t red = static_cast<int32_t>((bits >> 8) & 0xF);
        const int32_t green = static_cast<int32_t>((bits >> 4) & 0xF);
        const int32_t blue = static_cast<int32_t>(bits & 0xF);
        return {(red << 1) | (red >> 3), (green << 1) | (green >> 3), (blue << 1) | (blue >> 3),
                static_cast<int32_t>((bits >> 12) & 0x7) << 1};
    }
};

// The word index of grid position (x, y): the bits of y in the even bits and those of x in the odd bits, for
// as many bits as the smaller dimension needs, then the remaining high bits of the larger coordinate.
uint64_t MortonIndex(uint32_t x, uint32_t y, uint32_t gridWidth, uint32_t gridHeight)
{
    const uint32_t smaller = std::min(gridWidth, gridHeight);
    uint64_t index = 0;
    int32_t interleavedBits = 0;
    for (uint32_t bit = 1; bit < smaller; bit <<= 1, ++interleavedBits)
    {
        if ((y & bit) != 0)
            index |= uint64_t{1} << (2 * interleavedBits);
        if ((x & bit) != 0)
            index |= uint64_t{1} << (2 * interleavedBits + 1);
    }
    const uint32_t larger = gridHeight < gridWidth ? x : y;
    return index | (static_cast<uint64_t>(larger >> interleavedBits) << (2 * interleavedBits));
}

uint32_t ReadLittleEndian32(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

class PVRTCImage
{
public:
    PVRTCImage(const uint8_t* words, bool twoBitsPerPixel, uint32_t gridWidth, uint32_t gridHeight)
        : m_Words(words), m_TwoBitsPerPixel(twoBitsPerPixel), m_BlockWidth(twoBitsPerPixel ? 8 : 4),
          m_GridWidth(gridWidth), m_GridHeight(gridHeight)
    {
    }

    // The pixel (x, y) of the grid's image; coordinates wrap round its edges.
    void DecodePixel(int64_t x, int64_t y, uint8_t* rgba) const
    {
        const int64_t imageWidth = static_cast<int64_t>(m_GridWidth) * m_BlockWidth;
        const int64_t imageHeight = static_cast<int64_t>(m_GridHeight) * kBlockHeight;
        x %= imageWidth;
        y %= imageHeight;

        // The words whose block centres surround the pixel: P at the upper left, Q right of it, R below it,
        // S diagonal; the pixel lies (localX, localY) pixels right of and below P's centre.
        const int64_t fromCentreX = (x + imageWidth - m_BlockWidth / 2) % imageWidth;
        const int64_t fromCentreY = (y + imageHeight - kBlockHeight / 2) % imageHeight;
        const uint32_t wordX = static_cast<uint32_t>(fromCentreX / m_BlockWidth);
        const uint32_t wordY = static_cast<uint32_t>(fromCentreY / kBlockHeight);
        const int32_t localX = static_cast<int32_t>(fromCentreX % m_BlockWidth);
        const int32_t localY = static_cast<int32_t>(fromCentreY % kBlockHeight);
        const uint32_t nextX = (wordX + 1) % m_GridWidth;
        const uint32_t nextY = (wordY + 1) % m_GridHeight;
        const Word p = GetWord(wordX, wordY);
        const Word q = GetWord(nextX, wordY);
        const Word r = GetWord(wordX, nextY);
        const Word s = GetWord(nextX, nextY);

        uint8_t colourA[4];
        uint8_t colourB[4];
        Interpolate(p.GetColourA(), q.GetColourA(), r.GetColourA(), s.GetColourA(), localX, localY, colourA);
        Interpolate(p.GetColourB(), q.GetColourB(), r.GetColourB(), s.GetColourB(), localX, localY, colourB);

        bool punchThrough = false;
        const int32_t weight = GetModulationWeight(x, y, punchThrough);
        for (int channel = 0; channel < 4; ++channel)
            rgba[channel] =
                static_cast<uint8_t>((colourA[channel] * (8 - weight) + colourB[channel] * weight) / 8);
        if (punchThrough)
            rgba[3] = 0;
    }

private:
    enum class InterpolationMode
    {
        kHorizontalAndVertical,
        kHorizontal,
        kVertical,
    };

    Word GetWord(uint32_t x, uint32_t y) const
    {
        const uint8_t* word = m_Words + MortonIndex(x, y, m_GridWidth, m_GridHeight) * kWordSize;
        return {ReadLittleEndian32(word), ReadLittleEndian32(word + 4)};
    }

    Word GetWordOfPixel(int64_t x, int64_t y) const
    {
        return GetWord(static_cast<uint32_t>(x / m_BlockWidth), static_cast<uint32_t>(y / kBlockHeight));
    }

    // Bilinear interpolation of the four corner colours at (localX / block width, localY / block height),
    // in fixed point (4 × block width at a corner), widened to 8 bits by bit replication.
    void Interpolate(const Colour5554& p, const Colour5554& q, const Colour5554& r, const Colour5554& s,
                     int32_t localX, int32_t localY, uint8_t* rgba) const
    {
        const int32_t pc[4] = {p.red, p.green, p.blue, p.alpha};
        const int32_t qc[4] = {q.red, q.green, q.blue, q.alpha};
        const int32_t rc[4] = {r.red, r.green, r.blue, r.alpha};
        const int32_t sc[4] = {s.red, s.green, s.blue, s.alpha};
        // The fixed point's scale is 2 to the power of `shift`: 16 at 4 bits per pixel, 32 at 2.
        const int32_t shift = m_TwoBitsPerPixel ? 5 : 4;
        for (int channel = 0; channel < 4; ++channel)
        {
            const int32_t top = m_BlockWidth * pc[channel] + localX * (qc[channel] - pc[channel]);
            const int32_t bottom = m_BlockWidth * rc[channel] + localX * (sc[channel] - rc[channel]);
            const int32_t value = 4 * top + localY * (bottom - top);
            // A 5-bit channel c becomes (c << 3) | (c >> 2), a 4-bit alpha a becomes (a << 4) | a.
            rgba[channel] = static_cast<uint8_t>(channel < 3 ? (value >> (shift - 3)) + (value >> (shift + 2))
                                                             : (value >> (shift - 4)) + (value >> shift));
        }
    }

    // The pixel's modulation weight in eighths, from its own word; interpolated 2-bit-per-pixel values also
    // read their neighbours (wrapping round the grid).
    int32_t GetModulationWeight(int64_t x, int64_t y, bool& punchThrough) const
    {
        const Word word = GetWordOfPixel(x, y);
        const int32_t localX = static_cast<int32_t>(x % m_BlockWidth);
        const int32_t localY = static_cast<int32_t>(y % kBlockHeight);
        if (!m_TwoBitsPerPixel)
        {
            const uint32_t value = (word.modulation >> (2 * (localY * 4 + localX))) & 3;
            if (!word.HasModeFlag())
                return kNormalWeights[value];
            punchThrough = value == kPunchThroughValue;
            return kPunchThroughWeights[value];
        }
        if (!word.HasModeFlag() || ((localX ^ localY) & 1) == 0)
            return GetStoredWeight(word, localX, localY);

        const int64_t imageWidth = static_cast<int64_t>(m_GridWidth) * m_BlockWidth;
        const int64_t imageHeight = static_cast<int64_t>(m_GridHeight) * kBlockHeight;
        const auto neighbourWeight = [&](int64_t dx, int64_t dy)
        {
            const int64_t nx = (x + dx + imageWidth) % imageWidth;
            const int64_t ny = (y + dy + imageHeight) % imageHeight;
            return GetStoredWeight(GetWordOfPixel(nx, ny), static_cast<int32_t>(nx % m_BlockWidth),
                                   static_cast<int32_t>(ny % kBlockHeight));
        };
        const int32_t horizontal = neighbourWeight(-1, 0) + neighbourWeight(1, 0);
        const int32_t vertical = neighbourWeight(0, -1) + neighbourWeight(0, 1);
        switch (GetInterpolationMode(word))
        {
        case InterpolationMode::kHorizontalAndVertical:
            return (horizontal + vertical + 2) / 4;
        case InterpolationMode::kHorizontal:
            return (horizontal + 1) / 2;
        case InterpolationMode::kVertical:
            return (vertical + 1) / 2;
        }
        return 0;
    }

    // Interpolated 2-bit-per-pixel words: bit 0 (the low bit of the first stored value) clear averages four
    // neighbours; set, bit 20 (the low bit of the stored value at x 4, y 2) picks vertical (set) or
    // horizontal (clear) neighbours.
    static InterpolationMode GetInterpolationMode(const Word& word)
    {
        if ((word.modulation & 1) == 0)
            return InterpolationMode::kHorizontalAndVertical;
        return (word.modulation & (1u << 20)) != 0 ? InterpolationMode::kVertical
                                                   : InterpolationMode::kHorizontal;
    }

    // The weight a 2-bit-per-pixel word stores for a pixel: one bit per pixel (0 or 8) without the mode flag;
    // with it, 2-bit values at the pixels where x + y is even, in row order, whose low bits that carry the
    // interpolation mode take their high bit's value instead.
    static int32_t GetStoredWeight(const Word& word, int32_t localX, int32_t localY)
    {
        if (!word.HasModeFlag())
            return ((word.modulation >> (localY * 8 + localX)) & 1) != 0 ? 8 : 0;
        uint32_t bits = word.modulation;
        if ((bits & 1) != 0)
            bits = (bits & ~(1u << 20)) | ((bits >> 1) & (1u << 20));
        bits = (bits & ~1u) | ((bits >> 1) & 1u);
        const int32_t storedIndex = localY * 4 + localX / 2;
        return kNormalWeights[(bits >> (2 * storedIndex)) & 3];
    }

    const uint8_t* m_Words;
    bool m_TwoBitsPerPixel;
    int32_t m_BlockWidth;
    uint32_t m_GridWidth;
    uint32_t m_GridHeight;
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
    const uint64_t wordCount = MortonIndex(gridWidth - 1, gridHeight - 1, gridWidth, gridHeight) + 1;
    if (sourceSize / kWordSize < wordCount)
        return false;
    if (destinationSize / 4 / static_cast<uint64_t>(pitch) < static_cast<uint64_t>(height))
        return false;

    const PVRTCImage image(source, twoBitsPerPixel, gridWidth, gridHeight);
    for (int32_t y = 0; y < height; ++y)
    {
        uint8_t* row = destination + static_cast<size_t>(y) * static_cast<size_t>(pitch) * 4;
        for (int32_t x = 0; x < width; ++x)
            image.DecodePixel(x, y, row + static_cast<size_t>(x) * 4);
    }
    return true;
}
