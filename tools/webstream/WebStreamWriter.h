#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes web bundle streams: a big-endian header, then the body (a file table of names, start offsets and
// sizes, then the files' bytes), stored as it is ("OxlenRaw") or as one LZMA stream with its 13-byte header
// ("OxlenWeb").
struct WebStreamFile
{
    std::string name;
    std::vector<uint8_t> bytes;
};

struct WebStreamWriteOptions
{
    bool compressed = true;
    // 0 to 3: version 2 adds the complete size, version 3 one more word.
    uint32_t version = 3;
    std::string versionText1 = "streamed";
    std::string versionText2 = "1.0";
    // Levels end at these body offsets; empty gives one level ending with the body.
    std::vector<uint32_t> levelEnds;
    uint32_t levelsBeforeStreaming = 1;
    // The LZMA dictionary size (8 MB, the size the engine's decoder shares); a smaller body takes a smaller
    // one.
    uint32_t dictionarySize = 1u << 23;
    // The LZMA level, 0 (fastest) to 9.
    int compressionLevel = 5;
    // The match finder's hash width, 2 to 4: 2 keeps its tables small for many small streams.
    int matchFinderHashBytes = 4;
};

// The body: the file table and the files' bytes in order.
std::vector<uint8_t> WriteWebStreamBody(const std::vector<WebStreamFile>& files);

// The body offset at which each file ends, in order.
std::vector<uint32_t> WebStreamFileEnds(const std::vector<WebStreamFile>& files);

// The whole stream. Empty when the LZMA encoder fails.
std::vector<uint8_t> WriteWebStream(const std::vector<WebStreamFile>& files,
                                    const WebStreamWriteOptions& options);

// The whole stream around a body given as it is (for streams whose body is not a well-formed file table).
std::vector<uint8_t> WriteWebStreamWithBody(const std::vector<uint8_t>& body,
                                            const WebStreamWriteOptions& options);
