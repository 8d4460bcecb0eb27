// Setting a material's values: Material::SetFloat on the 16 floats and Material::SetColor on the 16 colours
// of a shader declaring them (16 properties each), every one saved and in the runtime sheet, against
// assignments of the same values under the same ids into std::unordered_map, and against what a renderer
// that keeps each property's sheet index does: the values written straight at those indices' offsets of the
// material's sheet. Built by the normal build, run by hand:
// build/Runtime/shaders/oxlen_material_property_bench. Target: the material within 2x of either peer.
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/foundation/bench/BenchmarkRatios.h"
#include "Runtime/foundation/math/Vector4.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/startup/ObjectModelStartup.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ObjectModelClasses.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"

#include <array>
#include <string>
#include <unordered_map>

namespace
{
constexpr int32_t kProperties = 16;
constexpr char kPrograms[] =
    "Program \"vp\" { SubProgram { \"plain\" } } Program \"fp\" { SubProgram { \"plain\" } }";

void RegisterClasses(void*)
{
    RegisterObjectModelClasses();
    RegisterTextAssetClass();
    RegisterShaderClass();
    RegisterMaterialClass();
}

// The object model and the shaders started on a device that makes a program of every text, a shader of 16
// properties of the kind and a material of it.
class MaterialSetup
{
public:
    MaterialSetup(const char* kind, const char* defaultValue)
    {
        device.rendererKind = kRendererOpenGLES3;
        SetGfxDevice(&device);
        StartObjectModel(&RegisterClasses, nullptr);
        PostInitializeAllClasses();
        StartShaders();
        std::string properties;
        for (int32_t index = 0; index < kProperties; ++index)
        {
            const std::string name = std::string("_") + kind + std::to_string(index);
            ids[static_cast<size_t>(index)] = GetFastPropertyID(name.c_str());
            properties += name + " (\"P\", " + kind + ") = " + defaultValue + " ";
        }
        Shader* shader = Produce<Shader>();
        const std::string text = std::string("Shader \"Bench\" { Properties { ") + properties +
                                 "} SubShader { Pass { " + kPrograms + " } } }";
        shader->SetScript(text.c_str(), false);
        material = Material::CreateMaterial(shader, 0);
    }
    ~MaterialSetup()
    {
        StopShaders();
        StopObjectModel();
        SetGfxDevice(nullptr);
    }

    Prismatica::ProgramDevice device;
    std::array<int32_t, kProperties> ids{};
    Material* material = nullptr;
};

void MaterialSetFloat(benchmark::State& state)
{
    MaterialSetup setup("Float", "0");
    float value = 0.0f;
    for (auto _ : state)
    {
        for (int32_t id : setup.ids)
            setup.material->SetFloat(id, value);
        value += 1.0f;
    }
    benchmark::DoNotOptimize(setup.material->GetFloat(setup.ids[0]));
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(MaterialSetFloat);

// Assigns the value under each of the setup's ids, changing it after each round.
template <typename Value, typename Change>
void AssignIntoMap(benchmark::State& state, const MaterialSetup& setup, Value value, Change change)
{
    std::unordered_map<int32_t, Value> values;
    for (int32_t id : setup.ids)
        values[id] = Value();
    for (auto _ : state)
    {
        for (int32_t id : setup.ids)
            values[id] = value;
        change(value);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(values);
    state.SetItemsProcessed(state.iterations() * kProperties);
}

void UnorderedMapFloat(benchmark::State& state)
{
    MaterialSetup setup("Float", "0");
    AssignIntoMap(state, setup, 0.0f, [](float& value) { value += 1.0f; });
}
BENCHMARK(UnorderedMapFloat);

// The sheet index of each of the setup's ids, looked up once as a renderer keeping them does.
std::array<int32_t, kProperties> CachedIndices(const MaterialSetup& setup, Prismatica::PropertyKind kind)
{
    std::array<int32_t, kProperties> indices{};
    const Prismatica::PropertySheet* sheet = setup.material->GetOrBuildProperties();
    for (size_t slot = 0; slot < indices.size(); ++slot)
        indices[slot] = sheet->FindIndex(kind, {setup.ids[slot]});
    return indices;
}

void CachedIndexFloat(benchmark::State& state)
{
    MaterialSetup setup("Float", "0");
    const std::array<int32_t, kProperties> indices = CachedIndices(setup, Prismatica::kFloatProperty);
    Prismatica::PropertySheet& sheet = *setup.material->GetOrBuildProperties();
    float value = 0.0f;
    for (auto _ : state)
    {
        for (int32_t index : indices)
            sheet.SetFloatAt(sheet.GetOffset(index), value);
        value += 1.0f;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sheet.GetFloatAt(sheet.GetOffset(indices[0])));
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(CachedIndexFloat);

void MaterialSetColor(benchmark::State& state)
{
    MaterialSetup setup("Color", "(1, 1, 1, 1)");
    ColorRGBA color(0.0f, 0.25f, 0.5f, 1.0f);
    for (auto _ : state)
    {
        for (int32_t id : setup.ids)
            setup.material->SetColor(id, color);
        color.r += 1.0f;
    }
    benchmark::DoNotOptimize(setup.material->GetColor(setup.ids[0]));
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(MaterialSetColor);

void UnorderedMapColor(benchmark::State& state)
{
    MaterialSetup setup("Color", "(1, 1, 1, 1)");
    AssignIntoMap(state, setup, ColorRGBA(0.0f, 0.25f, 0.5f, 1.0f),
                  [](ColorRGBA& color) { color.r += 1.0f; });
}
BENCHMARK(UnorderedMapColor);

void CachedIndexColor(benchmark::State& state)
{
    MaterialSetup setup("Color", "(1, 1, 1, 1)");
    const std::array<int32_t, kProperties> indices = CachedIndices(setup, Prismatica::kVectorProperty);
    Prismatica::PropertySheet& sheet = *setup.material->GetOrBuildProperties();
    Vector4f color(0.0f, 0.25f, 0.5f, 1.0f);
    for (auto _ : state)
    {
        for (int32_t index : indices)
            sheet.SetVectorAt(sheet.GetOffset(index), color);
        color.x += 1.0f;
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(sheet.GetVectorAt(sheet.GetOffset(indices[0])));
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(CachedIndexColor);
} // namespace

int main(int argc, char** argv)
{
    bench_ratios::RunAndPrintRatios(&argc, argv,
                                    {{"MaterialSetFloat", "UnorderedMapFloat", 2.0},
                                     {"MaterialSetColor", "UnorderedMapColor", 2.0},
                                     {"MaterialSetFloat", "CachedIndexFloat", 2.0},
                                     {"MaterialSetColor", "CachedIndexColor", 2.0}});
}
