/*
 * Converts between UTF-8 and UTF-16 in buffers supplied by the caller. Two sequence functions do
 * the work, moving a source and a target cursor forward by whole characters and returning why they
 * stopped. The two whole-text functions wrap them and turn the cursors into a count and the result
 * into a bool. Nothing is allocated and no terminating zero is added, so callers must rely on the
 * count.
 */
#include "Runtime/foundation/text/UnicodeConversion.h"

namespace
{
// Number of continuation bytes that follow a lead byte.
constexpr uint8_t kTrailingBytesForUTF8[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, //
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, //
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, //
};

// Subtracted after accumulating a sequence, by its number of continuation bytes.
constexpr uint64_t kOffsetsFromUTF8[6] = {0x0ULL,       0x3080ULL,     0xE2080ULL,
                                          0x3C82080ULL, 0xFA082080ULL, 0x82082080ULL};

// The lead byte's marker bits, by total byte count.
constexpr uint8_t kFirstByteMark[7] = {0x00, 0x00, 0xC0, 0xE0, 0xF0, 0xF8, 0xFC};

constexpr uint32_t kHighSurrogateStart = 0xD800;
constexpr uint32_t kHighSurrogateEnd = 0xDBFF;
constexpr uint32_t kLowSurrogateStart = 0xDC00;
constexpr uint32_t kLowSurrogateEnd = 0xDFFF;
// Characters up to here take one UTF-16 unit, those above it a surrogate pair.
constexpr uint32_t kLastBasicCharacter = 0xFFFF;

// Checks one sequence from its last byte back to its first, each case falling through to the
// shorter one. The caller must make sure that all the bytes are readable. Lengths of five and six
// reach the default and are refused.
bool IsLegalUTF8(const uint8_t* sequence, int length)
{
    switch (length)
    {
    case 4:
        if (sequence[3] < 0x80 || sequence[3] > 0xBF)
            return false;
        [[fallthrough]];
    case 3:
        if (sequence[2] < 0x80 || sequence[2] > 0xBF)
            return false;
        [[fallthrough]];
    case 2:
    {
        const uint8_t second = sequence[1];
        // The upper limit is the same for most lead bytes and is tested once; the switch then adds
        // the tighter limits of four special leads.
        if (second > 0xBF)
            return false;
        switch (sequence[0])
        {
        // A smaller second byte would be an over-long form: E0 80 AF would decode to U+002F, which
        // fits in one byte.
        case 0xE0:
            if (second < 0xA0)
                return false;
            break;
        // From A0 on the result would be a surrogate: ED A0 80 would be U+D800.
        case 0xED:
            if (second > 0x9F)
                return false;
            break;
        // A smaller second byte would give a character below U+10000, which fits in three bytes.
        case 0xF0:
            if (second < 0x90)
                return false;
            break;
        // A larger second byte would pass U+10FFFF, the last character.
        case 0xF4:
            if (second > 0x8F)
                return false;
            break;
        default:
            if (second < 0x80)
                return false;
        }
    }
        [[fallthrough]];
    case 1:
        // Bytes 80 to BF cannot start a sequence, C0 and C1 could only begin over-long forms of
        // ASCII, and leads from F5 on would lie above U+10FFFF.
        return sequence[0] < 0x80 || (sequence[0] >= 0xC2 && sequence[0] <= 0xF4);
    default:
        return false;
    }
}
} // namespace

// On every return the source stands at the first character not converted and the target just
// behind the last unit written, so a caller can tell how far the conversion got.
UnicodeConversionResult ConvertUTF8SequenceToUTF16(const uint8_t*& source, const uint8_t* sourceEnd,
                                                   char16_t*& target, char16_t* targetEnd)
{
    while (source < sourceEnd)
    {
        // An ASCII byte is its own unit: most texts are mostly ASCII, so it skips the sequence checks.
        if (*source < 0x80)
        {
            if (target >= targetEnd)
                return kConversionTargetFull;
            *target++ = static_cast<char16_t>(*source++);
            continue;
        }
        const int trailing = kTrailingBytesForUTF8[*source];
        // The distance includes the lead byte, hence the >=: E2 82 has two bytes left but needs
        // two after the lead. This must precede the legality check, which reads all the bytes of
        // the sequence.
        if (trailing >= sourceEnd - source)
            return kConversionSourceExhausted;
        if (!IsLegalUTF8(source, trailing + 1))
            return kConversionSourceIllegal;

        // Legal sequences are at most four bytes long and decode to U+0000..U+10FFFF outside the surrogates.
        uint64_t value = 0;
        // Adds the bytes with their marker bits still in place and removes all the markers in one
        // subtraction. For C3 A9: 0xC3 << 6 is 0x30C0, plus 0xA9 is 0x3169, minus 0x3080 leaves
        // 0xE9.
        for (int index = 0; index <= trailing; ++index)
        {
            value += source[index];
            if (index < trailing)
                value <<= 6;
        }
        const uint32_t character = static_cast<uint32_t>(value - kOffsetsFromUTF8[trailing]);

        if (character <= kLastBasicCharacter)
        {
            if (target >= targetEnd)
                return kConversionTargetFull;
            *target++ = static_cast<char16_t>(character);
        }
        else
        {
            // Both halves must fit, or neither is written.
            if (targetEnd - target < 2)
                return kConversionTargetFull;
            // The 20 bits above 0x10000 are split in two tens: U+1F600 leaves 0xF600, whose upper
            // part 0x3D gives D83D and lower part 0x200 gives DE00.
            const uint32_t offset = character - 0x10000;
            *target++ = static_cast<char16_t>(kHighSurrogateStart + (offset >> 10));
            *target++ = static_cast<char16_t>(kLowSurrogateStart + (offset & 0x3FF));
        }
        // Moves on only once the character is written, so a full target leaves it unread.
        source += trailing + 1;
    }
    return kConversionDone;
}

UnicodeConversionResult ConvertUTF16SequenceToUTF8(const char16_t*& source, const char16_t* sourceEnd,
                                                   uint8_t*& target, uint8_t* targetEnd,
                                                   UnicodeConversionMode mode)
{
    while (source < sourceEnd)
    {
        // Reads ahead on a separate cursor; the source itself follows only after the bytes are
        // written, so an early return never consumes half a pair.
        const char16_t* next = source;
        uint32_t character = *next++;
        if (character >= kHighSurrogateStart && character <= kHighSurrogateEnd && next < sourceEnd)
        {
            const uint32_t low = *next;
            if (low >= kLowSurrogateStart && low <= kLowSurrogateEnd)
            {
                // Reverses the split: D83D DE00 gives 0xF400 + 0x200 + 0x10000 = 0x1F600. An
                // unpaired surrogate in lenient mode skips this and is encoded below as a
                // three-byte character.
                character = ((character - kHighSurrogateStart) << 10) + (low - kLowSurrogateStart) + 0x10000;
                ++next;
            }
            else if (mode == kConversionStrict)
                return kConversionSourceIllegal;
        }
        else if (character >= kLowSurrogateStart && character <= kLowSurrogateEnd &&
                 mode == kConversionStrict)
            return kConversionSourceIllegal;

        int byteCount = 4;
        if (character < 0x80)
            byteCount = 1;
        else if (character < 0x800)
            byteCount = 2;
        else if (character < 0x10000)
            byteCount = 3;
        if (targetEnd - target < byteCount)
            return kConversionTargetFull;

        // Fills the bytes from the last to the second with six bits each; what remains goes into
        // the lead byte with its marker. U+20AC gives AC, then 82, and the remaining 2 makes E2.
        for (int index = byteCount - 1; index > 0; --index)
        {
            target[index] = static_cast<uint8_t>(0x80 | (character & 0x3F));
            character >>= 6;
        }
        target[0] = static_cast<uint8_t>(character | kFirstByteMark[byteCount]);
        target += byteCount;
        source = next;
    }
    return kConversionDone;
}

bool ConvertUTF8toUTF16(const char* source, size_t length, char16_t* destination, size_t capacity,
                        size_t& unitCount)
{
    const uint8_t* sourceCursor = reinterpret_cast<const uint8_t*>(source);
    char16_t* targetCursor = destination;
    UnicodeConversionResult result =
        ConvertUTF8SequenceToUTF16(sourceCursor, sourceCursor + length, targetCursor, destination + capacity);
    // Illegal input counts as no text at all, though units converted before it may already be in
    // the destination.
    if (result == kConversionSourceIllegal)
    {
        unitCount = 0;
        return false;
    }
    unitCount = static_cast<size_t>(targetCursor - destination);
    // A sequence cut off at the end is dropped and still counts as success; only a full
    // destination makes this false, with the count telling how much fitted.
    return result != kConversionTargetFull;
}

bool ConvertUTF16toUTF8(const char16_t* source, size_t count, char* destination, size_t capacity,
                        size_t& byteCount)
{
    const char16_t* sourceCursor = source;
    uint8_t* targetCursor = reinterpret_cast<uint8_t*>(destination);
    UnicodeConversionResult result = ConvertUTF16SequenceToUTF8(sourceCursor, source + count, targetCursor,
                                                                targetCursor + capacity, kConversionLenient);
    byteCount = static_cast<size_t>(targetCursor - reinterpret_cast<uint8_t*>(destination));
    // Lenient mode never reports illegal input, so false means that the destination was too small.
    // The count is valid in both cases.
    return result == kConversionDone;
}
