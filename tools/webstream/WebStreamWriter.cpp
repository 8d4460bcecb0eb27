/*
 * Builds a web stream in memory in two stages: WriteWebStreamBody lays out the file table and the
 * files' bytes, then WriteWebStreamWithBody puts the body, compressed or as it is, behind a
 * big-endian header. WebStreamFileEnds works out the offsets before any byte is written, so its
 * idea of the table's size must match what the body writer emits. Sizes that depend on the
 * finished header are first written as zero and patched in place. An encoder failure travels up
 * from CompressBody as an empty vector.
 */
#include "tools/webstream/WebStreamWriter.h"

#include <lzma/LzmaEnc.h>

#include <algorithm>
#include <cstdlib>

namespace
{
// The highest byte goes first: 0x01020304 is stored as 01 02 03 04.
void AddBigEndian(std::vector<uint8_t>& out, uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<uint8_t>(value >> shift));
}

void AddText(std::vector<uint8_t>& out, const std::string& text)
{
    out.insert(out.end(), text.begin(), text.end());
    out.push_back(0);
}

void* EncoderAlloc(void*, size_t size)
{
    return std::malloc(size);
}

void EncoderFree(void*, void* address)
{
    std::free(address);
}

// The 13-byte LZMA header (5 property bytes, the 64-bit little-endian size), then the compressed data.
std::vector<uint8_t> CompressBody(const std::vector<uint8_t>& body, const WebStreamWriteOptions& options)
{
    CLzmaEncProps props;
    LzmaEncProps_Init(&props);
    props.level = options.compressionLevel;
    props.dictSize = options.dictionarySize;
    props.numThreads = 1;
    props.numHashBytes = options.matchFinderHashBytes;
    // A small body needs no larger dictionary (nor the match finder's tables for one).
    props.reduceSize = static_cast<UInt32>(std::min<size_t>(body.size(), 0xFFFFFFFFu));
    ISzAlloc alloc = {&EncoderAlloc, &EncoderFree};

    // Leaves room for data that grows when compressed: a body of 300 bytes gets 13 + 300 + 100 +
    // 256 = 669.
    std::vector<uint8_t> out(13 + body.size() + body.size() / 3 + 256);
    // Both sizes go in as the room available and come back as the bytes written. The properties
    // must fill exactly 5 bytes, because the size field starts right behind them.
    SizeT propsSize = 5;
    SizeT compressedSize = out.size() - 13;
    SRes result = LzmaEncode(out.data() + 13, &compressedSize, body.data(), body.size(), &props, out.data(),
                             &propsSize, 0, nullptr, &alloc, &alloc);
    if (result != SZ_OK || propsSize != 5)
        return {};
    // The encoder is told to write no end mark, so a decoder needs this size to know where to
    // stop. The lowest byte goes first: 300 becomes 2C 01 and six zeros.
    uint64_t size = body.size();
    for (int i = 0; i < 8; ++i)
        out[5 + i] = static_cast<uint8_t>(size >> (8 * i));
    out.resize(13 + compressedSize);
    return out;
}
} // namespace

std::vector<uint32_t> WebStreamFileEnds(const std::vector<WebStreamFile>& files)
{
    // The table is a 4-byte count, then for each file its name, a closing zero and two 4-byte
    // words. One file "a" of 10 bytes gives 4 + 1 + 1 + 8 = 14, so it ends at 24.
    uint32_t tableSize = 4;
    for (const WebStreamFile& file : files)
        tableSize += static_cast<uint32_t>(file.name.size()) + 1 + 8;
    std::vector<uint32_t> ends;
    uint32_t offset = tableSize;
    for (const WebStreamFile& file : files)
    {
        offset += static_cast<uint32_t>(file.bytes.size());
        ends.push_back(offset);
    }
    return ends;
}

std::vector<uint8_t> WriteWebStreamBody(const std::vector<WebStreamFile>& files)
{
    std::vector<uint32_t> ends = WebStreamFileEnds(files);
    std::vector<uint8_t> body;
    AddBigEndian(body, static_cast<uint32_t>(files.size()));
    for (size_t i = 0; i < files.size(); ++i)
    {
        AddText(body, files[i].name);
        // The start is the end less the size, 24 - 10 = 14 for that file.
        AddBigEndian(body, ends[i] - static_cast<uint32_t>(files[i].bytes.size()));
        AddBigEndian(body, static_cast<uint32_t>(files[i].bytes.size()));
    }
    for (const WebStreamFile& file : files)
        body.insert(body.end(), file.bytes.begin(), file.bytes.end());
    return body;
}

std::vector<uint8_t> WriteWebStreamWithBody(const std::vector<uint8_t>& body,
                                            const WebStreamWriteOptions& options)
{
    std::vector<uint8_t> storedBody = options.compressed ? CompressBody(body, options) : body;
    // Only a compressed body is tested, since an uncompressed one may rightly be empty.
    if (options.compressed && storedBody.empty())
        return {};
    std::vector<uint32_t> levelEnds = options.levelEnds;
    // Level ends count bytes of the uncompressed body, so this uses body and not storedBody.
    if (levelEnds.empty())
        levelEnds.push_back(static_cast<uint32_t>(body.size()));

    std::vector<uint8_t> header;
    AddText(header, options.compressed ? "OxlenWeb" : "OxlenRaw");
    AddBigEndian(header, options.version);
    AddText(header, options.versionText1);
    AddText(header, options.versionText2);
    AddBigEndian(header, 0);
    size_t headerSizeAt = header.size();
    AddBigEndian(header, 0);
    AddBigEndian(header, options.levelsBeforeStreaming);
    AddBigEndian(header, static_cast<uint32_t>(levelEnds.size()));
    for (uint32_t end : levelEnds)
    {
        AddBigEndian(header, 0);
        AddBigEndian(header, end);
    }
    // Below version 2 no word is added at this position, so the patch further down must keep the
    // same version check.
    size_t completeSizeAt = header.size();
    if (options.version >= 2)
        AddBigEndian(header, 0);
    if (options.version >= 3)
        AddBigEndian(header, 0);

    // Taken once the last header word is in; a field appended later would not be counted.
    uint32_t headerSize = static_cast<uint32_t>(header.size());
    for (int i = 0; i < 4; ++i)
        header[headerSizeAt + i] = static_cast<uint8_t>(headerSize >> (24 - 8 * i));
    if (options.version >= 2)
    {
        // Counts the body as stored: a header of 100 bytes and 500 compressed bytes give 600,
        // whatever the body's full size.
        uint32_t completeSize = headerSize + static_cast<uint32_t>(storedBody.size());
        for (int i = 0; i < 4; ++i)
            header[completeSizeAt + i] = static_cast<uint8_t>(completeSize >> (24 - 8 * i));
    }
    header.insert(header.end(), storedBody.begin(), storedBody.end());
    return header;
}

std::vector<uint8_t> WriteWebStream(const std::vector<WebStreamFile>& files,
                                    const WebStreamWriteOptions& options)
{
    return WriteWebStreamWithBody(WriteWebStreamBody(files), options);
}
