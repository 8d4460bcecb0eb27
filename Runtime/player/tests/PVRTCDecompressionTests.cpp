#include "Runtime/player/pvrtc/PVRTCDecompression.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using ::testing::ElementsAre;

namespace
{
struct TestWord
{
    uint32_t modulation;
    uint16_t colourA;
    uint16_t colourB;
};

// Colours as a word stores them: opaque with the top bit, translucent with a 3-bit alpha. Colour A's bit 0
// is the mode flag.
constexpr uint16_t OpaqueA(uint32_t red5, uint32_t green5, uint32_t blue4, bool mode = false)
{
    return static_cast<uint16_t>(0x8000 | red5 << 10 | green5 << 5 | blue4 << 1 | (mode ? 1 : 0));
}
constexpr uint16_t TranslucentA(uint32_t alpha3, uint32_t red4, uint32_t green4, uint32_t blue3,
                                bool mode = false)
{
    return static_cast<uint16_t>(alpha3 << 12 | red4 << 8 | green4 << 4 | blue3 << 1 | (mode ? 1 : 0));
}
constexpr uint16_t OpaqueB(uint32_t red5, uint32_t green5, uint32_t blue5)
{
    return static_cast<uint16_t>(0x8000 | red5 << 10 | green5 << 5 | blue5);
}
constexpr uint16_t TranslucentB(uint32_t alpha3, uint32_t red4, uint32_t green4, uint32_t blue4)
{
    return static_cast<uint16_t>(alpha3 << 12 | red4 << 8 | green4 << 4 | blue4);
}

constexpr uint16_t kBlackA = OpaqueA(0, 0, 0);
constexpr uint16_t kBlackPunchThroughA = OpaqueA(0, 0, 0, true);
constexpr uint16_t kWhiteB = OpaqueB(31, 31, 31);

// The words in stored order, little-endian: modulation, then colour A, then colour B.
std::vector<uint8_t> WordBytes(const std::vector<TestWord>& words)
{
    std::vector<uint8_t> bytes;
    for (const TestWord& word : words)
    {
        const uint32_t colours = word.colourA | static_cast<uint32_t>(word.colourB) << 16;
        for (uint32_t value : {word.modulation, colours})
            for (int shift = 0; shift < 32; shift += 8)
                bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
    return bytes;
}

std::vector<uint8_t> UniformGrid(const TestWord& word, size_t wordCount)
{
    return WordBytes(std::vector<TestWord>(wordCount, word));
}

using Pixel = std::array<uint8_t, 4>;

class Image
{
public:
    Image(uint32_t format, int32_t width, int32_t height, const std::vector<uint8_t>& source)
        : m_Width(width), m_Pixels(static_cast<size_t>(width) * height * 4)
    {
        EXPECT_TRUE(DecompressPVRTC(format, width, height, source.data(), source.size(), width,
                                    m_Pixels.data(), m_Pixels.size()));
    }

    Pixel At(int32_t x, int32_t y) const
    {
        const uint8_t* pixel = &m_Pixels[(static_cast<size_t>(y) * m_Width + x) * 4];
        return {pixel[0], pixel[1], pixel[2], pixel[3]};
    }
    uint8_t Red(int32_t x, int32_t y) const { return At(x, y)[0]; }

private:
    int32_t m_Width;
    std::vector<uint8_t> m_Pixels;
};

TEST(PVRTCDecompressionTest, WhenColourAEqualsColourBEveryPixelHasThatColourWhateverTheModulation)
{
    // 5-bit channels widen as (c << 3) | (c >> 2), 4-bit alpha as a × 17; A's 4-bit opaque blue 10 and its
    // 3-bit translucent blue 6 widen to B's 5-bit 21 and 4-bit 13.
    const Pixel opaque = {(22 << 3) | (22 >> 2), (9 << 3) | (9 >> 2), (21 << 3) | (21 >> 2), 255};
    const Pixel translucent = {(21 << 3) | (21 >> 2), (6 << 3) | (6 >> 2), (27 << 3) | (27 >> 2), 170};
    struct Case
    {
        uint32_t format;
        int32_t width;
        uint16_t colourA;
        uint16_t colourB;
        Pixel expected;
    } cases[] = {
        {kPVRTCFormatRGB4, 8, OpaqueA(22, 9, 10), OpaqueB(22, 9, 21), opaque},
        {kPVRTCFormatRGBA4, 8, TranslucentA(5, 10, 3, 6), TranslucentB(5, 10, 3, 13), translucent},
        {kPVRTCFormatRGB2, 16, OpaqueA(22, 9, 10), OpaqueB(22, 9, 21), opaque},
        {kPVRTCFormatRGBA2, 16, TranslucentA(5, 10, 3, 6, true), TranslucentB(5, 10, 3, 13), translucent},
        {kPVRTCFormatRGBA2, 16, OpaqueA(22, 9, 10, true), OpaqueB(22, 9, 21), opaque},
    };
    for (const Case& c : cases)
    {
        const Image image(c.format, c.width, 8, UniformGrid({0x9C3A57E1, c.colourA, c.colourB}, 4));
        for (int32_t y = 0; y < 8; ++y)
            for (int32_t x = 0; x < c.width; ++x)
                ASSERT_EQ(image.At(x, y), c.expected) << "format " << c.format << " at " << x << ", " << y;
    }
}

TEST(PVRTCDecompressionTest, FourBitWeightsOfTheNormalAndThePunchThroughMode)
{
    // Every row holds the values 0, 1, 2, 3 from left to right.
    const Image normal(kPVRTCFormatRGB4, 8, 8, UniformGrid({0xE4E4E4E4, kBlackA, kWhiteB}, 4));
    const Image punchThrough(kPVRTCFormatRGBA4, 8, 8,
                             UniformGrid({0xE4E4E4E4, kBlackPunchThroughA, kWhiteB}, 4));
    const std::array<Pixel, 4> normalPixels = {Pixel{0, 0, 0, 255}, Pixel{95, 95, 95, 255},
                                               Pixel{159, 159, 159, 255}, Pixel{255, 255, 255, 255}};
    const std::array<Pixel, 4> punchThroughPixels = {Pixel{0, 0, 0, 255}, Pixel{127, 127, 127, 255},
                                                     Pixel{127, 127, 127, 0}, Pixel{255, 255, 255, 255}};
    for (int32_t y = 0; y < 8; ++y)
        for (int32_t x = 0; x < 8; ++x)
        {
            EXPECT_EQ(normal.At(x, y), normalPixels[x % 4]) << x << ", " << y;
            EXPECT_EQ(punchThrough.At(x, y), punchThroughPixels[x % 4]) << x << ", " << y;
        }
}

// The rows of a 2-bit-per-pixel image's first block, one character per pixel, by the weight that the red
// channel of a black-to-white word shows.
std::vector<std::string> WeightRows(const Image& image)
{
    const std::map<uint8_t, char> weights = {{0, '0'}, {127, '4'}, {159, '5'}, {223, '7'}, {255, '8'}};
    std::vector<std::string> rows;
    for (int32_t y = 0; y < 4; ++y)
    {
        std::string row;
        for (int32_t x = 0; x < 8; ++x)
        {
            auto weight = weights.find(image.Red(x, y));
            row += weight != weights.end() ? weight->second : '?';
        }
        rows.push_back(row);
    }
    return rows;
}

TEST(PVRTCDecompressionTest, TwoBitDirectModeGivesEachPixelOneBit)
{
    const Image image(kPVRTCFormatRGB2, 16, 8, UniformGrid({0x0F3355AA, kBlackA, kWhiteB}, 4));
    EXPECT_THAT(WeightRows(image), ElementsAre("08080808", "80808080", "88008800", "88880000"));
}

TEST(PVRTCDecompressionTest, TwoBitInterpolatedModesAverageTheNeighboursTheWordNames)
{
    // Stored values (x + y even) are 3 in rows 0 and 2 and 2 in rows 1 and 3: weights 8 and 5. The low bit of
    // the first value picks four neighbours (clear) or two; then the low bit of the value at x 4, y 2 picks
    // vertical (set) or horizontal (clear) ones. Both low bits read as their value's high bit.
    const uint16_t interpolatedBlackA = OpaqueA(0, 0, 0, true);
    struct Case
    {
        const char* mode;
        uint32_t modulation;
        std::vector<std::string> rows;
    } cases[] = {
        {"four neighbours", 0xAAFFAAFE, {"87878787", "75757575", "87878787", "75757575"}},
        {"horizontal", 0xAAEFAAFF, {"88888888", "55555555", "88888888", "55555555"}},
        {"vertical", 0xAAFFAAFF, {"85858585", "85858585", "85858585", "85858585"}},
    };
    for (const Case& c : cases)
    {
        const Image image(kPVRTCFormatRGB2, 16, 8,
                          UniformGrid({c.modulation, interpolatedBlackA, kWhiteB}, 4));
        EXPECT_EQ(WeightRows(image), c.rows) << c.mode;
    }
}

TEST(PVRTCDecompressionTest, ColoursAreInterpolatedBetweenTheCentresOfTheSurroundingBlocks)
{
    // A 2 × 2 grid (stored order (0, 0), (0, 1), (1, 0), (1, 1)) whose red channels are 0, 16, 8 and 24; all
    // modulation 0, so the pixels show colour A. The block centres lie at pixels 2 and 6.
    std::vector<TestWord> words;
    for (uint32_t red : {0u, 16u, 8u, 24u})
        words.push_back({0, OpaqueA(red, 0, 0), kWhiteB});
    const Image image(kPVRTCFormatRGB4, 8, 8, WordBytes(words));

    struct Case
    {
        int32_t x;
        int32_t y;
        uint8_t red;
    } cases[] = {
        {2, 2, 0},             // a centre: its own word's colour
        {6, 2, (8 << 3) | 2},  //
        {2, 6, (16 << 3) | 4}, //
        {6, 6, (24 << 3) | 6}, //
        {4, 2, 33},            // half way from red 0 to red 8: 64 / 16ths, widened as 32 + 1
        {3, 2, 16},            // a quarter of the way: 32 / 16ths
        {0, 0, 99},            // between all four, round the grid's edges: 192 / 16ths, 96 + 3
    };
    for (const Case& c : cases)
        EXPECT_EQ(image.Red(c.x, c.y), c.red) << c.x << ", " << c.y;
}

// The stored index of every word of the grid, read back from an image whose words each encode their own
// index in the weights of their first row's first three pixels (2 bits each, normal 4-bit weights) or first
// six pixels (one bit each, 2-bit direct mode).
std::map<std::pair<int32_t, int32_t>, uint32_t> DecodedWordIndices(uint32_t format, int32_t gridWidth,
                                                                   int32_t gridHeight)
{
    const bool twoBits = format == kPVRTCFormatRGB2;
    const int32_t blockWidth = twoBits ? 8 : 4;
    std::vector<TestWord> words;
    // Modulation bits are in pixel order in both layouts, so the index itself is the modulation data.
    for (uint32_t index = 0; index < static_cast<uint32_t>(gridWidth * gridHeight); ++index)
        words.push_back({index, kBlackA, kWhiteB});
    const Image image(format, gridWidth * blockWidth, gridHeight * 4, WordBytes(words));

    const std::map<uint8_t, uint32_t> values = {{0, 0}, {95, 1}, {159, 2}, {255, 3}};
    std::map<std::pair<int32_t, int32_t>, uint32_t> indices;
    for (int32_t y = 0; y < gridHeight; ++y)
        for (int32_t x = 0; x < gridWidth; ++x)
        {
            uint32_t index = 0;
            for (int pixel = 0; pixel < (twoBits ? 6 : 3); ++pixel)
            {
                const uint32_t value = values.at(image.Red(x * blockWidth + pixel, y * 4));
                index |= twoBits ? (value == 3 ? 1u : 0u) << pixel : value << (2 * pixel);
            }
            indices[{x, y}] = index;
        }
    return indices;
}

TEST(PVRTCDecompressionTest, WordsAreInMortonOrderWithTheLargerCoordinatesHighBitsAbove)
{
    using Position = std::pair<int32_t, int32_t>;
    const std::map<Position, uint32_t> square = {{{0, 0}, 0}, {{0, 1}, 1}, {{1, 0}, 2}, {{1, 1}, 3}};
    EXPECT_EQ(DecodedWordIndices(kPVRTCFormatRGB2, 2, 2), square);
    EXPECT_EQ(DecodedWordIndices(kPVRTCFormatRGB4, 2, 2), square);

    // 16 × 4 words: two interleaved bits of each coordinate, then x's bits 2 and 3 at index bits 4 and 5.
    const std::map<Position, uint32_t> wide = DecodedWordIndices(kPVRTCFormatRGB4, 16, 4);
    const std::pair<Position, uint32_t> samples[] = {
        {{1, 0}, 2}, {{0, 1}, 1}, {{3, 3}, 15}, {{4, 0}, 16}, {{5, 2}, 22}, {{8, 1}, 33}, {{15, 3}, 63},
    };
    for (const auto& [position, index] : samples)
        EXPECT_EQ(wide.at(position), index) << position.first << ", " << position.second;
}

// FNV-1a over the whole destination, the bytes beyond each row's width included.
uint64_t Digest(const std::vector<uint8_t>& bytes)
{
    uint64_t digest = 14695981039346656037ull;
    for (uint8_t byte : bytes)
        digest = (digest ^ byte) * 1099511628211ull;
    return digest;
}

TEST(PVRTCDecompressionTest, RandomWordsDecodeToTheRecordedPixels)
{
    // Digests of the pixels that a decoder working pixel by pixel (four word look-ups and both colours
    // decoded for every pixel) gave for random words, with every mode in them: both pixel sizes, sizes that
    // are not multiples of the block, below the smallest grid and wrapping round it, pitches beyond the
    // width.
    struct Case
    {
        uint32_t format;
        int32_t width;
        int32_t height;
        int32_t pitch;
        uint64_t digest;
    } cases[] = {
        {kPVRTCFormatRGB2, 16, 8, 16, 0xB1F652CA3B34ACDEull},
        {kPVRTCFormatRGBA2, 37, 21, 40, 0xADEADF87284F8C06ull},
        {kPVRTCFormatRGBA2, 200, 60, 203, 0xBF726DE957FC976Bull},
        {kPVRTCFormatRGB2, 9, 70, 9, 0xAFBA1DB80E2E234Full},
        {kPVRTCFormatRGB4, 8, 8, 8, 0x27A941D34C2C8261ull},
        {kPVRTCFormatRGBA4, 37, 21, 40, 0xA589B91D1A2B3893ull},
        {kPVRTCFormatRGBA4, 61, 130, 64, 0xC15E5F5693CE4FD3ull},
        {kPVRTCFormatRGB4, 3, 5, 4, 0x4842499EAA29A244ull},
        {kPVRTCFormatRGBA4, 256, 256, 256, 0x200CD7EA984D7D5Full},
    };
    for (const Case& c : cases)
    {
        std::mt19937 random(c.format * 1000003u + static_cast<uint32_t>(c.width) * 1009u +
                            static_cast<uint32_t>(c.height));
        std::vector<uint8_t> source(static_cast<size_t>(c.width / 4 + 2) * (c.height / 4 + 2) * 16);
        for (uint8_t& byte : source)
            byte = static_cast<uint8_t>(random());
        std::vector<uint8_t> pixels(static_cast<size_t>(c.pitch) * c.height * 4, 0xCD);
        ASSERT_TRUE(DecompressPVRTC(c.format, c.width, c.height, source.data(), source.size(), c.pitch,
                                    pixels.data(), pixels.size()));
        EXPECT_EQ(Digest(pixels), c.digest) << "format " << c.format << ", " << c.width << " x " << c.height;
    }
}

TEST(PVRTCDecompressionTest, SmallImagesReadTheSmallestGridOfTwoByTwoWords)
{
    // 4 × 4 pixels at 4 bits per pixel and 16 × 8 at 2: 2 × 2 words, 32 bytes, and not a byte less.
    const std::vector<uint8_t> grid = UniformGrid({0, kBlackA, kWhiteB}, 4);
    const std::vector<uint8_t> shortGrid(grid.begin(), grid.end() - 1);
    for (const auto& [format, width, height] :
         {std::tuple{kPVRTCFormatRGB4, 4, 4}, std::tuple{kPVRTCFormatRGB2, 16, 8},
          std::tuple{kPVRTCFormatRGB2, 1, 1}})
    {
        std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
        EXPECT_TRUE(DecompressPVRTC(format, width, height, grid.data(), grid.size(), width, pixels.data(),
                                    pixels.size()));
        EXPECT_FALSE(DecompressPVRTC(format, width, height, shortGrid.data(), shortGrid.size(), width,
                                     pixels.data(), pixels.size()));
    }
}

TEST(PVRTCDecompressionTest, BadArgumentsAnswerFalseAndLeaveTheDestinationUntouched)
{
    const std::vector<uint8_t> grid = UniformGrid({0xFFFFFFFF, kBlackA, kWhiteB}, 4);
    constexpr size_t kFullSize = 8 * 8 * 4;
    struct Case
    {
        const char* what;
        uint32_t format;
        int32_t width;
        int32_t height;
        size_t sourceSize;
        int32_t pitch;
        size_t destinationSize;
    } cases[] = {
        {"format 34", 34, 8, 8, grid.size(), 8, kFullSize},
        {"format 29", 29, 8, 8, grid.size(), 8, kFullSize},
        {"short source", kPVRTCFormatRGB4, 8, 8, grid.size() - 8, 8, kFullSize},
        {"short destination", kPVRTCFormatRGB4, 8, 8, grid.size(), 8, kFullSize - 1},
        {"pitch below the width", kPVRTCFormatRGB4, 8, 8, grid.size(), 7, kFullSize},
        {"no width", kPVRTCFormatRGB4, 0, 8, grid.size(), 8, kFullSize},
        {"negative height", kPVRTCFormatRGB4, 8, -4, grid.size(), 8, kFullSize},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> destination(kFullSize, 0xCD);
        EXPECT_FALSE(DecompressPVRTC(c.format, c.width, c.height, grid.data(), c.sourceSize, c.pitch,
                                     destination.data(), c.destinationSize))
            << c.what;
        EXPECT_EQ(destination, std::vector<uint8_t>(kFullSize, 0xCD)) << c.what;
    }
}

TEST(PVRTCDecompressionTest, RowsStartAPitchApartAndThePixelsBeyondTheWidthStay)
{
    const std::vector<uint8_t> grid = UniformGrid({0xFFFFFFFF, kBlackA, kWhiteB}, 4);
    std::vector<uint8_t> destination(6 * 3 * 4, 0xCD);
    ASSERT_TRUE(DecompressPVRTC(kPVRTCFormatRGB4, 4, 3, grid.data(), grid.size(), 6, destination.data(),
                                destination.size()));
    for (size_t pixel = 0; pixel < 6 * 3; ++pixel)
    {
        const uint8_t expected = pixel % 6 < 4 ? 255 : 0xCD;
        EXPECT_EQ(destination[pixel * 4], expected) << pixel;
        EXPECT_EQ(destination[pixel * 4 + 3], expected) << pixel;
    }
}
} // namespace
