// A 32 MB body of "OxlenWeb" (four files of text-like data) fed in 128 KB pieces through the decoder into
// "mem:", beside one LZMA decode of the same compressed body in memory.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "Runtime/serialization/webstream/WebStreamHeader.h"
#include "tools/webstream/WebStreamWriter.h"

#include <benchmark/benchmark.h>

#include <lzma/LzmaDec.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// 8u << 20 is 8,388,608 bytes, so the four files of the fixture hold 33,554,432 together.
constexpr size_t kFileSize = 8u << 20;
constexpr size_t kPieceSize = 131072;

// Words drawn from a small vocabulary: compresses about as well as serialized data does.
std::vector<uint8_t> TextLikeBytes(size_t size, uint32_t seed)
{
    // The modulus 10 below is the number of entries here; the two have to change together.
    static const char* const kWords[] = {"m_Name ", "Transform ",       "0.25 ", "GameObject ",
                                         "vector ", "m_LocalPosition ", "1 ",    "-3.5 ",
                                         "Array ",  "PPtr<Material> "};
    std::vector<uint8_t> bytes;
    bytes.reserve(size);
    while (bytes.size() < size)
    {
        // The unsigned product wraps at 32 bits, so a given seed produces the same bytes on every
        // run and the timings stay comparable.
        seed = seed * 1664525u + 1013904223u;
        // The word is picked by the top byte, since the low bits of such a generator repeat after
        // short periods. A top byte of 43 gives 43 % 10 = 3, which is "GameObject ".
        const char* word = kWords[(seed >> 24) % 10];
        for (const char* c = word; *c != 0 && bytes.size() < size; ++c)
            bytes.push_back(static_cast<uint8_t>(*c));
        // About one word in 32 (8 of the 256 low-byte values) is followed by an arbitrary byte,
        // which breaks up the plain repetition of the vocabulary.
        if ((seed & 0xFF) < 8)
            bytes.push_back(static_cast<uint8_t>(seed >> 8));
    }
    // The inner loop stops at the size, even in the middle of a word, but the extra byte can still
    // be added after that. The resize cuts this one byte off again.
    bytes.resize(size);
    return bytes;
}

struct Fixture
{
    Fixture()
    {
        CreateFileSystem();
        std::vector<WebStreamFile> files;
        // Seeds 1 to 4 give each file its own text.
        for (uint32_t i = 0; i < 4; ++i)
            files.push_back({"CAB-bench/file" + std::to_string(i), TextLikeBytes(kFileSize, i + 1)});
        WebStreamWriteOptions options;
        options.compressionLevel = 1;
        stream = WriteWebStream(files, options);
        WebStreamHeader header;
        ParseWebStreamHeader(header, stream.data(), stream.data() + stream.size());
        // bodyOffset is where the compressed body starts within the stream, while bodySize is the
        // length of the body before compression, which is the amount a decoder has to produce.
        bodyOffset = header.headerSize;
        bodySize = WriteWebStreamBody(files).size();
    }
    std::vector<uint8_t> stream;
    size_t bodyOffset = 0;
    size_t bodySize = 0;
};

// Generating and compressing the files is slow, so it happens once, on the first call. Both
// benchmarks call this before their timed loop, which keeps the cost out of the figures.
Fixture& GetFixture()
{
    static Fixture fixture;
    return fixture;
}

void BM_DecoderIntoMemory(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    for (auto _ : state)
    {
        Hash128 noVersion{};
        WebStreamDecoder* decoder = OXLEN_NEW(WebStreamDecoder, kMemFile, "", noVersion, 0);
        for (size_t start = 0; start < fixture.stream.size(); start += kPieceSize)
        {
            // The last piece may be shorter, and it alone is fed with the final flag set. A stream
            // of 300,000 bytes goes in as 131,072, 131,072 and 37,856 bytes, and only the third
            // reaches the end.
            size_t count = std::min(kPieceSize, fixture.stream.size() - start);
            decoder->Feed(fixture.stream.data() + start, count, start + count == fixture.stream.size());
        }
        // The state is asked for only after this wait; the end of feeding does not by itself mean
        // that the decoder is finished.
        decoder->WaitAndUpdate();
        if (!decoder->IsDone() || decoder->IsFailed())
            state.SkipWithError("the stream did not decode");
        decoder->Release();
    }
    // The rate counts uncompressed bytes, as in the other benchmark, so the two can be compared
    // directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.bodySize));
    state.counters["stream_bytes"] = static_cast<double>(fixture.stream.size());
}

// The LZMA library passes its allocator object as the first argument. It is unused because malloc
// and free need no state.
void* Alloc(void*, size_t size)
{
    return std::malloc(size);
}
void Free(void*, void* address)
{
    std::free(address);
}

void BM_OneDecodeInMemory(benchmark::State& state)
{
    Fixture& fixture = GetFixture();
    std::vector<uint8_t> output(fixture.bodySize);
    ISzAlloc alloc = {&Alloc, &Free};
    const uint8_t* body = fixture.stream.data() + fixture.bodyOffset;
    for (auto _ : state)
    {
        CLzmaDec decoder;
        // Clears the decoder's buffer pointers, which LzmaDec_Allocate inspects before it
        // allocates.
        LzmaDec_Construct(&decoder);
        LzmaDec_Allocate(&decoder, body, LZMA_PROPS_SIZE, &alloc);
        LzmaDec_Init(&decoder);
        SizeT outputSize = output.size();
        // The coded data starts 13 bytes into the body, so this subtraction and the body + 13
        // below must agree. Both sizes are set anew in each pass because the call overwrites them
        // with the amounts it really produced and consumed.
        SizeT inputSize = fixture.stream.size() - fixture.bodyOffset - 13;
        ELzmaStatus status;
        // SZ_OK alone can also mean that the input ran out early, so the produced size is compared
        // as well.
        if (LzmaDec_DecodeToBuf(&decoder, output.data(), &outputSize, body + 13, &inputSize, LZMA_FINISH_END,
                                &status) != SZ_OK ||
            outputSize != output.size())
            state.SkipWithError("the body did not decode");
        LzmaDec_Free(&decoder, &alloc);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * fixture.bodySize));
}
} // namespace

// Wall time also covers work done outside the calling thread. UseRealTime appends "/real_time" to
// the registered name, which is why the names in main carry that suffix.
BENCHMARK(BM_DecoderIntoMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OneDecodeInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();
int main(int argc, char** argv)
{
    // No target is set; the ratio is printed as a figure.
    bench_ratios::RunAndPrintRatios(
        &argc, argv, {{"BM_DecoderIntoMemory/real_time", "BM_OneDecodeInMemory/real_time", 0}});
    return 0;
}
