// Small-block allocate/free through the labelled entry points beside glibc's malloc/free and mimalloc's
// mi_malloc/mi_free on the same patterns: one 32-byte block at a time, and a batch of 256 blocks of mixed
// sizes released in reverse, on 1, 4 and 8 threads at once, and batches allocated on 4 threads and freed on 4
// others. Ratio rows against the peers close the output.
//
// mimalloc's library exports malloc and free itself, so linked into this program it would be the whole
// process's malloc (the "malloc" rows would measure mimalloc), and loaded with dlopen its thread-local heap
// is reached through the dynamic TLS call (twice its time). So each peer runs in a process of its own: this
// program runs glibc's malloc and the engine, then runs itself again with mimalloc preloaded for the mimalloc
// rows and takes their times from it. Each process prints which library its malloc comes from.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/foundation/threads/Thread.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

namespace
{
constexpr int kBatch = 256;

size_t BatchSize(int index)
{
    return 16 + static_cast<size_t>(index * 37) % 256;
}

struct CLibrary
{
    static void* Allocate(size_t size) { return std::malloc(size); }
    static void Free(void* block) { std::free(block); }
};

// The environment variable that makes the program the mimalloc peer's process; its value is the file the
// times go to.
constexpr const char* kPeerTimesVariable = "OXLEN_MIMALLOC_PEER_TIMES";
constexpr const char* kMimallocLibrary = "libmimalloc.so.2";

// mi_malloc and mi_free of the preloaded library, in the peer's process only.
void* (*g_MiMalloc)(size_t) = nullptr;
void (*g_MiFree)(void*) = nullptr;

// The file of the library whose malloc the process calls.
const char* MallocLibrary()
{
    Dl_info info;
    if (dladdr(dlsym(RTLD_DEFAULT, "malloc"), &info) == 0 || info.dli_fname == nullptr)
        return "unknown";
    return info.dli_fname;
}

// Runs this program again with mimalloc preloaded and the same arguments, and records the times of its
// runs. Answers false when it could not run.
bool RunMimallocPeer(char** argv, bench_ratios::CollectingReporter& reporter)
{
    char timesPath[] = "/tmp/oxlen_mimalloc_peer_XXXXXX";
    const int timesFile = mkstemp(timesPath);
    if (timesFile < 0)
        return false;
    close(timesFile);
    std::vector<std::string> environment = {std::string("LD_PRELOAD=") + kMimallocLibrary,
                                            std::string(kPeerTimesVariable) + "=" + timesPath};
    for (char** variable = environ; *variable != nullptr; ++variable)
        if (std::strncmp(*variable, "LD_PRELOAD=", 11) != 0)
            environment.push_back(*variable);
    std::vector<char*> environmentPointers;
    for (std::string& variable : environment)
        environmentPointers.push_back(variable.data());
    environmentPointers.push_back(nullptr);

    std::fflush(stdout);
    pid_t child = 0;
    int status = 0;
    const bool ran =
        posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environmentPointers.data()) == 0 &&
        waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (ran)
        if (std::FILE* times = std::fopen(timesPath, "r"))
        {
            char name[256];
            double time = 0;
            while (std::fscanf(times, "%255[^\t]\t%lf\n", name, &time) == 2)
                reporter.Record(name, time);
            std::fclose(times);
        }
    std::remove(timesPath);
    return ran;
}

struct Mimalloc
{
    static void* Allocate(size_t size) { return g_MiMalloc(size); }
    static void Free(void* block) { g_MiFree(block); }
};

template <MemoryLabel Label> struct Labelled
{
    static void* Allocate(size_t size) { return OXLEN_MALLOC(Label, size); }
    static void Free(void* block) { FreeLabelled(block, Label); }
};

// mimalloc's runs take place in the peer's process only, and only they do there.
template <typename Heap> bool Unavailable(benchmark::State& state)
{
    const bool peerProcess = g_MiMalloc != nullptr;
    if (std::is_same_v<Heap, Mimalloc> == peerProcess)
        return false;
    state.SkipWithError(peerProcess ? "measured in the first process" : "measured in a process of its own");
    return true;
}

template <typename Heap> void SingleBlock(benchmark::State& state)
{
    if (Unavailable<Heap>(state))
        return;
    for (auto _ : state)
    {
        void* block = Heap::Allocate(32);
        benchmark::DoNotOptimize(block);
        Heap::Free(block);
    }
    state.SetItemsProcessed(state.iterations());
}

template <typename Heap> void Batch(benchmark::State& state)
{
    if (Unavailable<Heap>(state))
        return;
    void* blocks[kBatch];
    for (auto _ : state)
    {
        for (int i = 0; i < kBatch; ++i)
            blocks[i] = Heap::Allocate(BatchSize(i));
        benchmark::DoNotOptimize(blocks);
        for (int i = kBatch - 1; i >= 0; --i)
            Heap::Free(blocks[i]);
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// The batch on several threads at once, each an engine thread with its own temporary stack.
template <typename Heap> void ThreadedBatch(benchmark::State& state)
{
    const bool attach = state.thread_index() != 0 || !Thread::CurrentThreadIsMainThread();
    if (attach)
        GetMemoryManager().AttachThread(0);
    Batch<Heap>(state);
    if (attach)
        GetMemoryManager().DetachThread();
}

// Batches handed from a producing thread to a consuming one: a ring of batches of block pointers.
struct alignas(64) BatchRing
{
    static constexpr uint64_t kSlots = 16;
    std::atomic<uint64_t> written{0};
    alignas(64) std::atomic<uint64_t> read{0};
    alignas(64) void* batches[kSlots][kBatch];
};
constexpr int kProducers = 4;
BatchRing g_Rings[kProducers];

// The processor time the calling thread has used, in nanoseconds.
int64_t ThreadProcessorNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return int64_t{now.tv_sec} * 1000000000 + now.tv_nsec;
}

// Blocks freed on another thread than the one that allocated them: threads 0-3 allocate batches and hand
// them over, threads 4-7 free them (thread i + 4 the batches of thread i). Every thread runs as many
// iterations, so each ring is empty again when a run ends. Beside the wall time, the processor time of the
// allocating and of the freeing loops per block (averaged over their 4 threads): on a loaded machine the
// wall time is mostly the threads waiting for a processor, the loops' own time is the heaps' work.
template <typename Heap> void CrossThreadFree(benchmark::State& state)
{
    const bool attach = state.thread_index() != 0 || !Thread::CurrentThreadIsMainThread();
    if (attach)
        GetMemoryManager().AttachThread(0);
    if (!Unavailable<Heap>(state))
    {
        const bool producer = state.thread_index() < kProducers;
        BatchRing& ring = g_Rings[state.thread_index() % kProducers];
        int64_t loopNanoseconds = 0;
        for (auto _ : state)
        {
            if (producer)
            {
                const uint64_t slot = ring.written.load(std::memory_order_relaxed);
                while (slot - ring.read.load(std::memory_order_acquire) == BatchRing::kSlots)
                    std::this_thread::yield();
                void** blocks = ring.batches[slot % BatchRing::kSlots];
                const int64_t start = ThreadProcessorNanoseconds();
                for (int i = 0; i < kBatch; ++i)
                    blocks[i] = Heap::Allocate(BatchSize(i));
                loopNanoseconds += ThreadProcessorNanoseconds() - start;
                ring.written.store(slot + 1, std::memory_order_release);
            }
            else
            {
                const uint64_t slot = ring.read.load(std::memory_order_relaxed);
                while (ring.written.load(std::memory_order_acquire) == slot)
                    std::this_thread::yield();
                void** blocks = ring.batches[slot % BatchRing::kSlots];
                const int64_t start = ThreadProcessorNanoseconds();
                for (int i = 0; i < kBatch; ++i)
                    Heap::Free(blocks[i]);
                loopNanoseconds += ThreadProcessorNanoseconds() - start;
                ring.read.store(slot + 1, std::memory_order_release);
            }
        }
        state.SetItemsProcessed(state.iterations() * kBatch);
        // Summed over the threads: each of the 4 adds its quarter of the average.
        const double perBlock = static_cast<double>(loopNanoseconds) /
                                static_cast<double>(state.iterations() * kBatch) / kProducers;
        state.counters[producer ? "alloc_cpu_ns" : "free_cpu_ns"] = perBlock;
    }
    if (attach)
        GetMemoryManager().DetachThread();
}

void ThreadCounts(benchmark::internal::Benchmark* benchmark)
{
    benchmark->Threads(1)->Threads(4)->Threads(8)->UseRealTime();
}
} // namespace

BENCHMARK(SingleBlock<CLibrary>)->Name("Single/malloc");
BENCHMARK(SingleBlock<Mimalloc>)->Name("Single/mimalloc");
BENCHMARK(SingleBlock<Labelled<kMemDefault>>)->Name("Single/Default(0)");
BENCHMARK(SingleBlock<Labelled<kMemTempAlloc>>)->Name("Single/TempAlloc(97)");
BENCHMARK(SingleBlock<Labelled<kMemTempJobAlloc>>)->Name("Single/TempJobAlloc(99)");
BENCHMARK(Batch<CLibrary>)->Name("Batch256/malloc");
BENCHMARK(Batch<Mimalloc>)->Name("Batch256/mimalloc");
BENCHMARK(Batch<Labelled<kMemDefault>>)->Name("Batch256/Default(0)");
BENCHMARK(Batch<Labelled<kMemTempAlloc>>)->Name("Batch256/TempAlloc(97)");
BENCHMARK(Batch<Labelled<kMemTempJobAlloc>>)->Name("Batch256/TempJobAlloc(99)");
BENCHMARK(ThreadedBatch<CLibrary>)->Name("Threads/malloc")->Apply(ThreadCounts);
BENCHMARK(ThreadedBatch<Mimalloc>)->Name("Threads/mimalloc")->Apply(ThreadCounts);
BENCHMARK(ThreadedBatch<Labelled<kMemDefault>>)->Name("Threads/Default(0)")->Apply(ThreadCounts);
BENCHMARK(ThreadedBatch<Labelled<kMemTempJobAlloc>>)->Name("Threads/TempJobAlloc(99)")->Apply(ThreadCounts);
BENCHMARK(CrossThreadFree<CLibrary>)->Name("CrossThread/malloc")->Threads(2 * kProducers)->UseRealTime();
BENCHMARK(CrossThreadFree<Mimalloc>)->Name("CrossThread/mimalloc")->Threads(2 * kProducers)->UseRealTime();
BENCHMARK(CrossThreadFree<Labelled<kMemDefault>>)
    ->Name("CrossThread/Default(0)")
    ->Threads(2 * kProducers)
    ->UseRealTime();

int main(int argc, char** argv)
{
    // As at engine start-up: the main thread builds the default allocators and gets its 1 MB stack.
    Thread::SetMainThread();
    GetMemoryManager().AttachThread(0);
    const char* peerTimes = std::getenv(kPeerTimesVariable);
    if (peerTimes != nullptr)
    {
        g_MiMalloc = reinterpret_cast<void* (*)(size_t)>(dlsym(RTLD_DEFAULT, "mi_malloc"));
        g_MiFree = reinterpret_cast<void (*)(void*)>(dlsym(RTLD_DEFAULT, "mi_free"));
        if (g_MiMalloc == nullptr || g_MiFree == nullptr)
            return 1;
    }
    std::printf("%s process: malloc comes from %s\n", peerTimes != nullptr ? "mimalloc's" : "The engine's",
                MallocLibrary());
    // The command line as given, for the peer's process (Initialize takes the benchmark flags out of argv).
    std::vector<char*> arguments(argv, argv + argc + 1);
    // Ratios of the engine's time per block to glibc malloc's, with the targets of the general heap
    // (1.5x on one thread, 1.0x at 8 threads), of TempAlloc (a third of malloc) and of TempJobAlloc at 8
    // threads (2x); mimalloc's rows give the same times in its terms.
    const char* threaded = "/real_time/threads:";
    std::vector<bench_ratios::RatioRow> rows = {
        {"Single/Default(0)", "Single/malloc", 1.5},
        {"Single/Default(0)", "Single/mimalloc", 0},
        {"Single/TempAlloc(97)", "Single/malloc", 1.0 / 3.0},
        {"Single/TempJobAlloc(99)", "Single/malloc", 0},
        {"Batch256/Default(0)", "Batch256/malloc", 1.5},
        {"Batch256/TempAlloc(97)", "Batch256/malloc", 0},
        {"Batch256/TempJobAlloc(99)", "Batch256/malloc", 0},
    };
    // Blocks freed by other threads than their own: within 1.2x of mimalloc.
    const std::string crossThread = threaded + std::to_string(2 * kProducers);
    rows.push_back({"CrossThread/Default(0)" + crossThread, "CrossThread/mimalloc" + crossThread, 1.2});
    rows.push_back({"CrossThread/Default(0)" + crossThread, "CrossThread/malloc" + crossThread, 0});
    for (int threads : {1, 4, 8})
    {
        const std::string suffix = threaded + std::to_string(threads);
        rows.push_back({"Threads/Default(0)" + suffix, "Threads/malloc" + suffix, threads == 8 ? 1.0 : 1.5});
        rows.push_back({"Threads/Default(0)" + suffix, "Threads/mimalloc" + suffix, 0});
        rows.push_back(
            {"Threads/TempJobAlloc(99)" + suffix, "Threads/malloc" + suffix, threads == 8 ? 2.0 : 0});
        rows.push_back({"Threads/mimalloc" + suffix, "Threads/malloc" + suffix, 0});
    }
    benchmark::Initialize(&argc, argv);
    bench_ratios::CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    if (peerTimes != nullptr)
    {
        std::FILE* times = std::fopen(peerTimes, "w");
        if (times == nullptr)
            return 1;
        reporter.WriteTimes(times);
        std::fclose(times);
        return 0;
    }
    if (!RunMimallocPeer(arguments.data(), reporter))
        std::printf("mimalloc's process did not run (%s missing?): its rows are left out\n",
                    kMimallocLibrary);
    bench_ratios::PrintRatios(reporter, rows);
    benchmark::Shutdown();
    return 0;
}
