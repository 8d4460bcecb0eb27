#pragma once
#include <cstddef>
#include <cstdint>

// Conversion between UTF-8 (engine text) and UTF-16 (script strings, UTF16String, text rendering).
// The converters never allocate: they write into the caller's destination and stop when it is full.

enum UnicodeConversionResult : int32_t
{
    kConversionDone = 0,
    kConversionSourceExhausted = 1, // the source ends inside a sequence; the partial sequence is not consumed
    kConversionTargetFull = 2,      // the next character does not fit; it is not consumed
    kConversionSourceIllegal = 3,   // the source holds an illegal sequence; it is not consumed
};

enum UnicodeConversionMode : int32_t
{
    kConversionStrict = 0,
    kConversionLenient = 1,
};

// Converts UTF-8 bytes into UTF-16 units. `source` and `target` advance past what was converted.
// Characters above U+FFFF become surrogate pairs. The legality rules refuse over-long forms, encoded
// surrogates and values above U+10FFFF, so no mode is needed in this direction.
UnicodeConversionResult ConvertUTF8SequenceToUTF16(const uint8_t*& source, const uint8_t* sourceEnd,
                                                   char16_t*& target, char16_t* targetEnd);

// Converts UTF-16 units into UTF-8 bytes. `source` and `target` advance past what was converted.
// A lone low surrogate, or a high surrogate followed by something other than a low one, stops a strict
// conversion with kConversionSourceIllegal and is encoded as it is by a lenient one; a high surrogate that
// is the last unit is encoded as it is in both modes.
UnicodeConversionResult ConvertUTF16SequenceToUTF8(const char16_t*& source, const char16_t* sourceEnd,
                                                   uint8_t*& target, uint8_t* targetEnd,
                                                   UnicodeConversionMode mode);

// Converts `length` UTF-8 bytes into at most `capacity` UTF-16 units (lenient).
// True with the number of units written when the whole source was converted (a sequence cut off at the
// end of the source is dropped). False with a count of 0 on illegal input. False with the number of
// units written so far when the destination is full.
bool ConvertUTF8toUTF16(const char* source, size_t length, char16_t* destination, size_t capacity,
                        size_t& unitCount);

// Converts `count` UTF-16 units into at most `capacity` UTF-8 bytes (lenient). 4 bytes per unit always
// suffice. True with the number of bytes written; false with the number of bytes written so far when the
// destination is full.
bool ConvertUTF16toUTF8(const char16_t* source, size_t count, char* destination, size_t capacity,
                        size_t& byteCount);
