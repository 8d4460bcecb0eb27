#pragma once
#include "Runtime/foundation/strings/EngineString.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The parsed header of a web bundle stream ("OxlenWeb": LZMA-compressed body; "OxlenRaw": stored body).
// Numbers are big-endian unsigned 32-bit, texts NUL-terminated.
struct WebStreamHeader
{
    bool compressed = false;
    uint32_t streamVersion = 0;
    EngineString versionText1;
    EngineString versionText2;
    uint32_t unnamedValue = 0;
    // Bytes from the start of the stream to the first body byte.
    uint32_t headerSize = 0;
    uint32_t levelsBeforeStreaming = 0;
    // Per level: a first offset the decoder does not use, then the level's end offset in body bytes.
    std::vector<std::pair<uint32_t, uint32_t>> levels;
    // The whole stream's size, header included (version 2 and later; 0 before).
    uint32_t completeFileSize = 0;
    bool parsed = false;
};

enum WebStreamHeaderResult : int32_t
{
    kWebStreamHeaderParsed = 0,
    kWebStreamHeaderNeedsMoreBytes = 1,
    kWebStreamHeaderInvalid = 2,
};

// Parses the header from the bytes [begin, end): parsed, more bytes needed, or not a web stream.
WebStreamHeaderResult ParseWebStreamHeader(WebStreamHeader& header, const uint8_t* begin, const uint8_t* end);
