// 10,000 objects of a class of about 20 scalars, two strings and an array of 1,000 floats, read from one
// stream with the type-tree-guided read over a stored tree equal to the running one, beside the plain read of
// the same bytes; and the float array alone both ways (the guided read takes it as one block).
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/serialization/cache/BlockMemoryCacheWriter.h"
#include "Runtime/serialization/cache/MemoryCacherReadBlocks.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/StreamWriteTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeReadTransfer.h"
#include "Runtime/serialization/typetree/CommonStringPool.h"
#include "Runtime/serialization/typetree/TypeTree.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace
{
// The stream is built with this count and its total length is divided by it, so writing and both
// read loops must use the same constant.
constexpr int kObjectCount = 10000;

// Apart from the array, each member keeps its initializer, so every run writes the same bytes. The
// scalars come to 72 bytes; the array adds 4,000 bytes of floats and makes up most of the object.
struct Sample
{
    int32_t m_A = 1, m_B = 2, m_C = 3, m_D = 4, m_E = 5;
    float m_F = 1, m_G = 2, m_H = 3, m_I = 4, m_J = 5;
    uint8_t m_K = 1, m_L = 2, m_M = 3, m_N = 4;
    int16_t m_O = 5, m_P = 6;
    double m_Q = 7;
    int64_t m_R = 8;
    uint32_t m_S = 9, m_T = 10;
    EngineString m_Name = "a sample object";
    EngineString m_Path = "Assets/Samples/sample.asset";
    dynamic_array<float> m_Values;

    static const char* GetTypeString() { return "Sample"; }
    // The order of these calls is the order of the data in the stream. The plain read has no tree
    // to go by, so it depends on writer and reader running this same list. The names matter to the
    // tree builder and to the guided read, which work from a description of the members.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_A, "m_A");
        transfer.Transfer(m_B, "m_B");
        transfer.Transfer(m_C, "m_C");
        transfer.Transfer(m_D, "m_D");
        transfer.Transfer(m_E, "m_E");
        transfer.Transfer(m_F, "m_F");
        transfer.Transfer(m_G, "m_G");
        transfer.Transfer(m_H, "m_H");
        transfer.Transfer(m_I, "m_I");
        transfer.Transfer(m_J, "m_J");
        transfer.Transfer(m_K, "m_K");
        transfer.Transfer(m_L, "m_L");
        transfer.Transfer(m_M, "m_M");
        transfer.Transfer(m_N, "m_N");
        transfer.Transfer(m_O, "m_O");
        transfer.Transfer(m_P, "m_P");
        transfer.Transfer(m_Q, "m_Q");
        transfer.Transfer(m_R, "m_R");
        transfer.Transfer(m_S, "m_S");
        transfer.Transfer(m_T, "m_T");
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Path, "m_Path");
        transfer.Transfer(m_Values, "m_Values");
    }
};

// Shares the member name m_Values with Sample because MakeSample and both benchmarks reach for it
// by that name in whatever type they are given.
struct FloatsOnly
{
    dynamic_array<float> m_Values;
    static const char* GetTypeString() { return "FloatsOnly"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Values, "m_Values");
    }
};

// The objects written one after the other into memory blocks, and the stored tree of one.
template <typename T> struct Stream
{
    // One sample is written again and again, so all objects have the same length and the division
    // gives the exact size of one. The readers rely on this when they find object i at i *
    // objectSize; samples of differing lengths would need a table of offsets. The length is taken
    // only after CompleteWriting.
    explicit Stream(T& sample) : writer(kMemTempAlloc)
    {
        StreamWriteTransfer write(kNoTransferOptions);
        write.GetCachedWriter().InitWrite(writer);
        for (int i = 0; i < kObjectCount; ++i)
            sample.Transfer(write);
        write.GetCachedWriter().CompleteWriting();
        objectSize = writer.GetFileLength() / kObjectCount;
        // The tree is built with the same options and the same Transfer function as the data,
        // which is what makes it describe the written bytes member for member.
        TypeTreeBuildTransfer build(kNoTransferOptions, tree, &sample, sizeof(sample));
        build.TransferRoot(sample, T::GetTypeString());
    }

    // Describes the writer's own blocks to a reader, so the benchmarks read from memory. In both
    // of them the Stream is declared before the cacher and therefore outlives it.
    MemoryCacherReadBlocks Cacher()
    {
        return {writer.GetCacheBlocks(), writer.GetFileLength(), writer.GetCacheSize()};
    }

    BlockMemoryCacheWriter writer;
    size_t objectSize = 0;
    TypeTree tree;
};

template <typename T> T MakeSample()
{
    T sample;
    // 1,000 floats of 4 bytes make 4,000 bytes an object, or about 40 MB over the 10,000 objects
    // of a stream.
    sample.m_Values.resize(1000);
    for (int i = 0; i < 1000; ++i)
        sample.m_Values[i] = static_cast<float>(i);
    return sample;
}

// Making the sample, the stream and the cacher stays outside the timed loop. One destination
// object is overwritten by every read, so its construction is not timed either.
template <typename T> void PlainRead(benchmark::State& state)
{
    CommonStringPool::Create();
    T sample = MakeSample<T>();
    Stream<T> stream(sample);
    MemoryCacherReadBlocks cacher = stream.Cacher();
    T read;
    for (auto _ : state)
    {
        for (int i = 0; i < kObjectCount; ++i)
        {
            StreamReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
            // Each object gets a window of its own: with i = 3 it starts at 3 * objectSize and is
            // objectSize long. The product is computed as size_t because objectSize is one.
            transfer.GetCachedReader().Init(&cacher, i * stream.objectSize, stream.objectSize);
            read.Transfer(transfer);
            transfer.GetCachedReader().End();
        }
        // Makes the result count as used, so the compiler cannot drop the reads.
        benchmark::DoNotOptimize(read.m_Values.data());
    }
    // Items are objects, not passes: 5 iterations count as 50,000, which gives a rate in objects
    // per second.
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

template <typename T> void GuidedRead(benchmark::State& state)
{
    CommonStringPool::Create();
    T sample = MakeSample<T>();
    Stream<T> stream(sample);
    MemoryCacherReadBlocks cacher = stream.Cacher();
    T read;
    for (auto _ : state)
    {
        for (int i = 0; i < kObjectCount; ++i)
        {
            // A transfer is made and set up for every object, so the cost of Setup is part of the
            // measured time, just as the plain loop includes making its own transfer.
            TypeTreeReadTransfer transfer;
            // Setup receives the same start and length as the reader's Init below; the two must
            // name the same window. The read then starts from the root of the tree through
            // TransferRoot, where the plain loop calls Transfer directly.
            transfer.Setup(kNoTransferOptions, stream.tree.Root(), i * stream.objectSize, stream.objectSize,
                           kMemTempAlloc);
            transfer.GetCachedReader().Init(&cacher, i * stream.objectSize, stream.objectSize);
            transfer.TransferRoot(read, T::GetTypeString());
            transfer.GetCachedReader().End();
        }
        benchmark::DoNotOptimize(read.m_Values.data());
    }
    state.SetItemsProcessed(state.iterations() * kObjectCount);
}

// The text inside the macro becomes the benchmark's name, and main pairs the results by these
// names. Renaming a function or a type here means changing the strings there too.
BENCHMARK(PlainRead<Sample>)->Unit(benchmark::kMillisecond);
BENCHMARK(GuidedRead<Sample>)->Unit(benchmark::kMillisecond);
BENCHMARK(PlainRead<FloatsOnly>)->Unit(benchmark::kMillisecond);
BENCHMARK(GuidedRead<FloatsOnly>)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    // No target is set; the ratios are printed as figures.
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"GuidedRead<Sample>", "PlainRead<Sample>", 0},
                                     {"GuidedRead<FloatsOnly>", "PlainRead<FloatsOnly>", 0}});
    return 0;
}
