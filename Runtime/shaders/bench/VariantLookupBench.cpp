// The per-draw variant lookup: 1,000,000 FindSubProgram calls answered from the variant cache, spread over
// the 64 keyword sets of a program with 64 variants (a forward-lit shader's), against std::unordered_map
// lookups of the same 128-bit keys. Built by the normal build, run by hand:
// build/Runtime/shaders/oxlen_variant_lookup_bench. The map loop checks once that both find the same
// sub-programs. Target: FindSubProgram within 1.5x of the map.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <unordered_map>
#include <vector>

namespace
{
constexpr int32_t kLookups = 1000000;
constexpr int32_t kVariants = 64;

class BenchGpuProgram final : public GpuProgram
{
public:
    void Apply() override {}
};

// Makes a supported program from every text and destroys sub-programs as the real device does.
class BenchDevice final : public RecordingGfxDevice
{
public:
    GpuProgram* CreateGpuProgram(const char*, GpuProgramBindings&) override
    {
        return OXLEN_NEW(BenchGpuProgram, kMemShader);
    }
    void DestroySubProgram(Prismatica::SubProgram* program) override
    {
        program->~SubProgram();
        OXLEN_FREE(kMemShader, program);
    }
};

// The 64 variants of a forward-lit shader over the built-in keywords: the light kind (SPOT, DIRECTIONAL,
// POINT or POINT_COOKIE), SHADOWS_OFF or SHADOWS_SCREEN, LIGHTMAP_OFF or LIGHTMAP_ON, DIRLIGHTMAP_OFF or
// DIRLIGHTMAP_COMBINED, and FOG_LINEAR or no fog.
ShaderKeywordSet VariantKeywords(int32_t i)
{
    constexpr int32_t kLights[] = {0, 1, 3, 4};
    ShaderKeywordSet set;
    set.Enable(kLights[i & 3]);
    set.Enable((i & 4) != 0 ? 7 : 5);
    set.Enable((i & 8) != 0 ? 14 : 13);
    set.Enable((i & 16) != 0 ? 16 : 15);
    if ((i & 32) != 0)
        set.Enable(20);
    return set;
}

// The order of the lookups: the 64 sets in a fixed random order, repeated.
std::vector<ShaderKeywordSet> MakeRequests()
{
    std::mt19937 random(97);
    std::uniform_int_distribution<int32_t> pick(0, kVariants - 1);
    std::vector<ShaderKeywordSet> requests(kLookups);
    for (ShaderKeywordSet& request : requests)
        request = VariantKeywords(pick(random));
    return requests;
}

struct KeyHash
{
    size_t operator()(const ShaderKeywordSet& keywords) const
    {
        return std::hash<uint64_t>()(keywords.Word(0) * 0x9E3779B97F4A7C15ull ^ keywords.Word(1));
    }
};

class ProgramFixture
{
public:
    ProgramFixture()
    {
        SetGfxDevice(&m_Device);
        program = OXLEN_NEW(Prismatica::Program, kMemShader, kVariants, 1);
        for (int32_t i = 0; i < kVariants; ++i)
        {
            auto* subProgram = OXLEN_NEW(Prismatica::SubProgram, kMemShader, "program", nullptr);
            subProgram->keywords = VariantKeywords(i);
            program->AddSubProgram(subProgram);
        }
        // Every later lookup is a cache hit.
        for (int32_t i = 0; i < kVariants; ++i)
            Find(VariantKeywords(i));
    }
    ~ProgramFixture()
    {
        program->Release();
        SetGfxDevice(nullptr);
    }

    Prismatica::SubProgram* Find(const ShaderKeywordSet& requested)
    {
        ShaderKeywordSet used;
        int32_t status = 0;
        return program->FindSubProgram(requested, used, status);
    }

    Prismatica::Program* program;

private:
    BenchDevice m_Device;
};

void FindSubProgram(benchmark::State& state)
{
    const std::vector<ShaderKeywordSet> requests = MakeRequests();
    ProgramFixture fixture;
    for (auto _ : state)
    {
        for (const ShaderKeywordSet& request : requests)
            benchmark::DoNotOptimize(fixture.Find(request));
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(FindSubProgram)->Unit(benchmark::kMillisecond);

void UnorderedMap(benchmark::State& state)
{
    const std::vector<ShaderKeywordSet> requests = MakeRequests();
    ProgramFixture fixture;
    std::unordered_map<ShaderKeywordSet, Prismatica::SubProgram*, KeyHash> map;
    for (int32_t i = 0; i < kVariants; ++i)
        map.emplace(VariantKeywords(i), fixture.program->SubPrograms()[static_cast<size_t>(i)]);
    for (const ShaderKeywordSet& request : requests)
    {
        if (map.find(request)->second != fixture.Find(request))
        {
            std::fprintf(stderr, "the map and FindSubProgram differ\n");
            std::exit(1);
        }
    }
    for (auto _ : state)
    {
        for (const ShaderKeywordSet& request : requests)
            benchmark::DoNotOptimize(map.find(request)->second);
    }
    state.SetItemsProcessed(state.iterations() * kLookups);
}
BENCHMARK(UnorderedMap)->Unit(benchmark::kMillisecond);
} // namespace

int main(int argc, char** argv)
{
    bench_ratios::RunAndPrintRatios(&argc, argv, {{"FindSubProgram", "UnorderedMap", 1.5}});
    return 0;
}
