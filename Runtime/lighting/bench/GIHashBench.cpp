// CollectGILights and ComputeLightHash of 64 lights (point, spot and directional, every bake mode), against
// a loop written here that walks the same light list with the same checks, packs each light's fields by hand
// into plain records of the hashed bytes and hashes them with SpookyHash in the same steps. Built with the
// benchmarks, run by hand: build-bench/Runtime/lighting/oxlen_gi_hash_bench (by default 3 repetitions,
// interleaved, medians compared). Target: the library at most 1.5x the loop.
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/hash/SpookyHash.h"
#include "Runtime/foundation/math/Quaternion.h"
#include "Runtime/lighting/gi/GIChangeHashes.h"
#include "Runtime/lighting/lights/Light.h"
#include "Runtime/lighting/lights/LightList.h"
#include "Runtime/lighting/probes/Hash128Order.h"
#include "Runtime/lighting/settings/RenderSettings.h"
#include "Runtime/lighting/startup/LightingStartup.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/startup/SerializationStartup.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/textures/Cubemap.h"
#include "Runtime/textures/Texture.h"
#include "Runtime/textures/Texture2D.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace
{
constexpr int32_t kHashBenchLightCount = 64;
constexpr int32_t kHashBenchMask = Light::kBakedAndRealtime | Light::kRealtimeOnly;

void RegisterHashBenchClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextureClass();
    RegisterTexture2DClass();
    RegisterCubemapClass();
    RegisterMaterialClass();
    RegisterRenderSettingsClass();
    RegisterLightClass();
}

void MakeHashBenchLights()
{
    // The render settings go into their slot before the first light is made; main empties the slot
    // again before the object model stops.
    SetManagerInSlot(kRenderSettingsSlot, Produce<RenderSettings>());
    // Types and modes are both picked by index % 3, so each type comes with one mode: light 0 is a
    // realtime-only point, light 1 a baked-and-realtime spot, light 2 a baked-only directional. Of
    // the 64 lights 22 are points, 21 spots and 21 directionals.
    const int32_t types[3] = {Light::kPoint, Light::kSpot, Light::kDirectional};
    const int32_t modes[3] = {Light::kRealtimeOnly, Light::kBakedAndRealtime, Light::kBakedOnlyMode};
    for (int32_t index = 0; index < kHashBenchLightCount; ++index)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->Reset();
        Transform* transform = Produce<Transform>();
        transform->Reset();
        gameObject->AddComponentInternal(transform);
        transform->SetPosition(Vector3f(float(index % 8) * 3.0f, 2.0f, -float(index / 8)));
        // The two values are the sine and cosine of 22.5 degrees, so the quaternion has unit
        // length.
        transform->SetRotation(Quaternionf(0.0f, 0.38268343f, 0.0f, 0.9238795f));
        Light* light = Produce<Light>();
        light->Reset();
        light->SetType(types[index % 3]);
        light->SetLightmapping(modes[index % 3]);
        // Ranges run from 4 to 67 with no two alike, so lights that match in their other fields
        // still hash differently.
        light->SetRange(4.0f + float(index));
        gameObject->AddComponentInternal(light);
        gameObject->Activate();
    }
}

void HashWithTheLibrary(benchmark::State& state)
{
    // Both vectors live outside the timed loop, and clear keeps the capacity, so an iteration does
    // not pay for allocating them again.
    std::vector<Light*> lights;
    lights.reserve(kHashBenchLightCount);
    std::vector<Hash128> hashes(kHashBenchLightCount);
    for (auto _ : state)
    {
        lights.clear();
        const size_t count = CollectGILightsByMask(lights, kHashBenchMask);
        for (size_t index = 0; index < count; ++index)
            hashes[index] = ComputeLightHash(*lights[index]);
        benchmark::DoNotOptimize(hashes.data());
    }
    // Counts the 64 lights of the scene whether or not they pass the mask. HashInLoop counts the
    // same way, so the two rates can be compared.
    state.SetItemsProcessed(state.iterations() * kHashBenchLightCount);
}

// The bytes hashed after the matrix, as one record.
struct PackedLightTail
{
    float range;
    float spotAngle;
    float colour[4];
    float intensity;
    float bounce;
    int32_t shadowType;
    int32_t zeros[2];
    int64_t wideZero;
};
static_assert(sizeof(PackedLightTail) == 56);

Hash128 HashByHand(const Light& light)
{
    int32_t quantised[16];
    const Matrix4x4f& matrix = light.GetWorldToLocalMatrix();
    const bool directional = light.GetType() == Light::kDirectional;
    for (int32_t index = 0; index < 16; ++index)
    {
        float value = matrix.m_Data[index];
        // For a directional light the last four values are replaced by 0, 0, 0, 1, so what the
        // matrix holds there does not reach the hash.
        if (directional && index >= 12)
            value = index == 15 ? 1.0f : 0.0f;
        // The cast cuts towards zero after the half is added, so 0.7071 becomes 707 but -0.7071
        // becomes -706. Other rounding here would change the hashes of negative entries and break
        // the match with the library.
        quantised[index] = int32_t(value * 1000.0f + 0.5f);
    }
    // The matrix is hashed by itself from a zero seed; its 16-byte result, not the matrix, then
    // enters the chain after the type.
    uint64_t matrixHash[2] = {0, 0};
    SpookyHash128(quantised, sizeof(quantised), matrixHash[0], matrixHash[1]);
    const ColorRGBA& colour = light.GetColor();
    const PackedLightTail tail = {light.GetRange(),
                                  light.GetSpotAngle(),
                                  {colour.r, colour.g, colour.b, colour.a},
                                  light.GetIntensity(),
                                  light.GetBounceIntensity(),
                                  light.GetShadows().m_Type,
                                  {0, 0},
                                  0};
    const int32_t type = light.GetType();
    uint64_t hash[2] = {0, 0};
    SpookyHash128(&type, sizeof(type), hash[0], hash[1]);
    SpookyHash128(matrixHash, sizeof(matrixHash), hash[0], hash[1]);
    // The steps of the chain, each over its own field.
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&tail);
    const size_t steps[] = {4, 4, 16, 4, 4, 4, 4, 4, 8};
    for (const size_t step : steps)
    {
        // The two hash words go in as the seed and come out as the result, so each step builds on
        // the one before and changing their order changes the hash.
        SpookyHash128(bytes, step, hash[0], hash[1]);
        bytes += step;
    }
    Hash128 result;
    std::memcpy(result.bytes, hash, sizeof(hash));
    return result;
}

// Writes the hashes to the front of the vector in list order and never grows it, so the caller
// must size it for every light that can pass. The light list is dereferenced unchecked and has to
// exist by now.
void CollectAndHashByHand(std::vector<Hash128>& hashes)
{
    size_t count = 0;
    for (Light& light : *GetLightList())
    {
        GameObject* gameObject = light.GetGameObject();
        if (gameObject == nullptr || gameObject->IsBeingDestroyed() || !light.GetEnabled() ||
            !gameObject->IsActiveInHierarchy())
            continue;
        const int32_t bakeMode = light.GetBakeMode();
        // A light passes when its bake mode has no bit outside the mask; sharing one bit with it
        // is not enough.
        if ((bakeMode & kHashBenchMask) != bakeMode)
            continue;
        hashes[count++] = HashByHand(light);
    }
}

void HashInLoop(benchmark::State& state)
{
    std::vector<Hash128> hashes(kHashBenchLightCount);
    for (auto _ : state)
    {
        CollectAndHashByHand(hashes);
        benchmark::DoNotOptimize(hashes.data());
    }
    state.SetItemsProcessed(state.iterations() * kHashBenchLightCount);
}

// Both sides give the same lights the same hashes; false (printed) when they differ.
bool SidesAgree()
{
    std::vector<Light*> lights;
    const size_t count = CollectGILightsByMask(lights, kHashBenchMask);
    std::vector<Hash128> byHand(kHashBenchLightCount);
    CollectAndHashByHand(byHand);
    // Hashes are compared by position, so both walks have to accept the same lights in the same
    // order.
    for (size_t index = 0; index < count; ++index)
        if (!Hash128Equal(ComputeLightHash(*lights[index]), byHand[index]))
        {
            std::printf("the two sides disagree on light %zu\n", index);
            return false;
        }
    // An empty selection counts as a failure, since the benchmarks would then time two walks that
    // hash nothing.
    return count > 0;
}

// The function names become the benchmark names, which main repeats as strings; rename both
// together.
BENCHMARK(HashWithTheLibrary)->Unit(benchmark::kMicrosecond);
BENCHMARK(HashInLoop)->Unit(benchmark::kMicrosecond);
} // namespace

int main(int argc, char** argv)
{
    StartSerialization();
    StartShaders();
    StartLighting();
    StartObjectModel(&RegisterHashBenchClasses);
    PostInitializeAllClasses();
    MakeHashBenchLights();
    // The lights exist by now, and a mismatch ends the program before anything is timed.
    if (!SidesAgree())
        return 1;
    bench_ratios::RunRepeatedAndPrintRatios(argc, argv, {{"HashWithTheLibrary", "HashInLoop", 1.5}});
    SetManagerInSlot(kRenderSettingsSlot, nullptr);
    StopObjectModel();
    StopLighting();
    StopShaders();
    StopSerialization();
    return 0;
}
