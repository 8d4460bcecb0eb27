/*
 * Checks how parsed render state is clamped and turned into blend, depth, raster and stencil
 * states, how those are cached by key, and how a pass judges whether its blending is supported.
 * ConvertPassState makes the first entry; GetDeviceStates and ApplyDeviceStates then resolve
 * property-driven values from a material sheet or the global one. The recording device writes each
 * call as a line of text, so tests clear its calls and compare the lines that follow. Variant
 * hashes are covered too, and one test runs on a real OpenGL ES device.
 */
#include "Runtime/foundation/hash/MurmurHash2.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/gfx_device/GfxDeviceTypes.h"
#include "Runtime/gfx_device/GpuProgram.h"
#include "Runtime/gfx_device/ProgramParameterLayout.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/programs/Program.h"
#include "Runtime/shaders/programs/SubProgram.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/PropertySheet.h"
#include "Runtime/shaders/runtime/Pass.h"
#include "Runtime/shaders/runtime/PassState.h"
#include "Runtime/testsupport/gfx_device/GlesDeviceFixture.h"
#include "ShaderTestFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Prismatica
{
namespace
{

// Does nothing when applied. It gives a sub program a GPU program to point to, so the hash test
// needs no compilation.
class ReadyGpuProgram final : public GpuProgram
{
public:
    void Apply() override {}
};

// A state value tied to a property by its ID; the 0 is the literal part, which the property
// replaces when it has a value.
StateValue PropertyValue(const char* name)
{
    return StateValue{0, GetFastPropertyID(name)};
}

// Uses the recording device of the base fixture; the tests read its `calls`.
class PassStateTest : public ShaderTest
{
protected:
    void TearDown() override
    {
        // The capabilities and the stencil switch are global and changed by some tests, so they
        // are put back for the next one.
        ResetGfxCaps();
        SetPassStencilAllowed(true);
        ShaderTest::TearDown();
    }

    GlobalShaderState& Global() { return *GetGlobalShaderState(); }

    // The device's lines that begin with the name.
    std::vector<std::string> Calls(const std::string& name) const
    {
        // The space is part of the comparison, so a call whose name merely begins with the given
        // one is not returned.
        std::vector<std::string> lines;
        for (const std::string& line : device.calls)
            if (line.compare(0, name.size() + 1, name + " ") == 0)
                lines.push_back(line);
        return lines;
    }

    // Gathers the properties met by the conversions of one test; converting a second state adds to
    // it rather than starting over.
    PassPropertyUses uses;
    ParserTags noTags;
};

TEST_F(PassStateTest, ConvertedDefaultsMakeTheFirstDeviceStates)
{
    PassState state;
    ConvertPassState(state, MakeRootRenderState(), noTags, uses);
    ASSERT_EQ(state.deviceStates.size(), 1u);
    // The entry made by the conversion has key 0, which is also the key computed for an empty
    // property list.
    EXPECT_EQ(state.deviceStates[0].key, 0u);
    // The numbers are the colour mask, source and destination factor for colour and for alpha, the
    // two operations and alpha to mask.
    EXPECT_EQ(Calls("CreateBlendState"), std::vector<std::string>{"CreateBlendState 15 1 0 1 0 0 0 0"});
    // Depth write, then the comparison.
    EXPECT_EQ(Calls("CreateDepthState"), std::vector<std::string>{"CreateDepthState 1 4"});
    // Cull mode, offset units, offset factor.
    EXPECT_EQ(Calls("CreateRasterState"), std::vector<std::string>{"CreateRasterState 2 0 0"});
    // Enabled, read mask, write mask, then comparison, pass, fail and depth-fail for the front
    // face and the same four for the back.
    EXPECT_EQ(Calls("CreateStencilState"),
              std::vector<std::string>{"CreateStencilState 0 255 255 8 0 0 0 8 0 0 0"});
    EXPECT_EQ(state.programID, -1);
    EXPECT_TRUE(state.IsBlendSupported());
}

TEST_F(PassStateTest, CullFromAPropertyIsTruncatedAndClamped)
{
    PassState state;
    ParserRenderState parsed;
    parsed.cull = PropertyValue("_Cull");
    ConvertPassState(state, parsed, noTags, uses);
    PropertySheet material(kMemShader);
    const struct
    {
        float value;
        int32_t cull;
    } cases[] = {{1.7f, 1}, {-3.0f, 0}, {5.0f, 2}};
    // Raised before each use, so the rounds ask for keys 101, 102 and 103, and each makes a new
    // entry. The number itself has no meaning to the cache.
    uint32_t key = 100;
    for (const auto& c : cases)
    {
        device.calls.clear();
        material.SetFloat({GetFastPropertyID("_Cull")}, c.value);
        state.GetDeviceStates(++key, &material, Global());
        // 1.7 loses its fraction and gives 1, -3 is raised to 0, and 5 is lowered to 2.
        EXPECT_EQ(Calls("CreateRasterState"),
                  std::vector<std::string>{"CreateRasterState " + std::to_string(c.cull) + " 0 0"})
            << c.value;
    }
    // A key already cached makes nothing.
    device.calls.clear();
    state.GetDeviceStates(key, &material, Global());
    EXPECT_TRUE(device.calls.empty());
    // The entry from the conversion and one for each of the three keys.
    EXPECT_EQ(state.deviceStates.size(), 4u);
}

TEST_F(PassStateTest, StencilFacesFollowTheBlocksAndTheCullMode)
{
    struct Case
    {
        float cull;
        bool commonSet;
        bool frontSet;
        const char* expected;
    };
    // Equal (3) with replace (2) on pass where a block is set.
    const Case cases[] = {
        {0, true, false, "CreateStencilState 1 255 255 3 2 0 0 3 2 0 0"},
        {1, true, false, "CreateStencilState 1 255 255 8 0 0 0 3 2 0 0"},
        {2, true, false, "CreateStencilState 1 255 255 3 2 0 0 8 0 0 0"},
        {2, true, true, "CreateStencilState 1 255 255 3 2 0 0 8 0 0 0"},
        {0, false, true, "CreateStencilState 1 255 255 5 0 0 0 8 0 0 0"},
        {0, false, false, "CreateStencilState 0 255 255 8 0 0 0 8 0 0 0"},
    };
    // The common block goes to the faces that are not culled: both for cull 0, the back for 1, the
    // front for 2. A face without a block keeps comparison 8 with no operations. In the fourth
    // case the common comparison 3 wins over the front block's 5. With cull off and only the front
    // block set, the back stays at its default, and with no block at all the stencil is off.
    for (const Case& c : cases)
    {
        ParserRenderState parsed;
        parsed.cull = MakeStateValue(c.cull);
        if (c.commonSet)
        {
            parsed.stencilComp = MakeStateValue(3);
            parsed.stencilPass = MakeStateValue(2);
        }
        if (c.frontSet)
            parsed.stencilCompFront = MakeStateValue(5);
        // The conversion itself creates the states, so earlier lines are dropped just before it.
        device.calls.clear();
        PassState state;
        ConvertPassState(state, parsed, noTags, uses);
        EXPECT_EQ(Calls("CreateStencilState"), std::vector<std::string>{c.expected}) << c.cull;
    }

    // Only the comparison set (equal) with cull off: both faces use it, stencil on.
    ParserRenderState parsed;
    parsed.cull = MakeStateValue(0);
    parsed.stencilComp = MakeStateValue(3);
    // The masks are limited to one byte: 300 becomes 255 and -1 becomes 0.
    parsed.stencilReadMask = MakeStateValue(300);
    parsed.stencilWriteMask = MakeStateValue(-1);
    device.calls.clear();
    PassState state;
    ConvertPassState(state, parsed, noTags, uses);
    EXPECT_EQ(Calls("CreateStencilState"),
              std::vector<std::string>{"CreateStencilState 1 255 0 3 0 0 0 3 0 0 0"});
}

TEST_F(PassStateTest, ShadowCasterOffsetOneOneIsDropped)
{
    ParserTags caster;
    // Tags are stored as ID to ID, so both the tag name and its value go through the registry.
    caster[GetShaderTagID("LightMode")] = GetShaderTagID("ShadowCaster");
    struct Case
    {
        float units;
        float factor;
        const ParserTags* tags;
        const char* expected;
    };
    // Only the pair 1 and 1 is dropped, and only on a pass tagged as a shadow caster. The same
    // pass keeps 1 and 2, and an untagged pass keeps 1 and 1. The last case shows that units of
    // -1.5 are cut towards zero, to -1.
    const Case cases[] = {
        {1, 1, &caster, "CreateRasterState 2 0 0"},
        {1, 2, &caster, "CreateRasterState 2 1 2"},
        {1, 1, &noTags, "CreateRasterState 2 1 1"},
        {-1.5f, -1, &noTags, "CreateRasterState 2 -1 -1"},
    };
    for (const Case& c : cases)
    {
        ParserRenderState parsed;
        parsed.offsetUnits = MakeStateValue(c.units);
        parsed.offsetFactor = MakeStateValue(c.factor);
        device.calls.clear();
        PassState state;
        ConvertPassState(state, parsed, *c.tags, uses);
        EXPECT_EQ(Calls("CreateRasterState"), std::vector<std::string>{c.expected}) << c.expected;
    }
}

TEST_F(PassStateTest, StateValuesAreClampedToTheDeviceRanges)
{
    ParserRenderState parsed;
    // Factors end at 10, so 12 becomes 10, and -4 becomes 0. The alpha factors are left at their
    // defaults of 1 and 0.
    parsed.srcBlend = MakeStateValue(12);
    parsed.dstBlend = MakeStateValue(-4);
    // Operations end at 35, so both values of 40 come out as 35.
    parsed.blendOp = MakeStateValue(40);
    parsed.blendOpAlpha = MakeStateValue(40);
    parsed.colorMask = MakeStateValue(31);
    // Any fraction counts as on here: 0.5 gives 1 and is not cut to 0.
    parsed.alphaToMask = MakeStateValue(0.5f);
    // The highest comparison is 8.
    parsed.zTest = MakeStateValue(9);
    parsed.zWrite = MakeStateValue(0);
    PassState state;
    ConvertPassState(state, parsed, noTags, uses);
    EXPECT_EQ(Calls("CreateBlendState"), std::vector<std::string>{"CreateBlendState 15 10 0 1 0 35 35 1"});
    EXPECT_EQ(Calls("CreateDepthState"), std::vector<std::string>{"CreateDepthState 0 8"});
}

TEST_F(PassStateTest, StencilReferencePropertyIsUsedAndAppliedByTheSwitch)
{
    ParserRenderState parsed;
    parsed.stencilRef = PropertyValue("_Ref");
    PassState state;
    ConvertPassState(state, parsed, noTags, uses);
    EXPECT_TRUE(uses.Contains(GetFastPropertyID("_Ref")));
    // One float, so 4 bytes.
    EXPECT_EQ(uses.ByteSize(), 4);
    // A built-in property is not the pass's.
    ParserRenderState builtin;
    builtin.stencilRef = StateValue{0, static_cast<int32_t>(FastPropertyName::kBuiltinVectorTag | 70)};
    PassState other;
    ConvertPassState(other, builtin, noTags, uses);
    EXPECT_EQ(uses.Ids().size(), 1u);

    PropertySheet material(kMemShader);
    // The reference is cut to a whole number: 6.9 is applied as 6.
    material.SetFloat({GetFastPropertyID("_Ref")}, 6.9f);
    device.calls.clear();
    state.ApplyDeviceStates(0, &material, Global());
    EXPECT_EQ(Calls("SetStencilState"), std::vector<std::string>{"SetStencilState null 6"});
    // Four set calls and no create call. The reference is passed along when the stencil state is
    // set and is not part of the state, so changing it needs no new entry.
    EXPECT_EQ(device.calls.size(), 4u);

    SetPassStencilAllowed(false);
    device.calls.clear();
    state.ApplyDeviceStates(0, &material, Global());
    // With the switch off the stencil state is not set, yet the reference is still found in the
    // device's global bits.
    EXPECT_TRUE(Calls("SetStencilState").empty());
    EXPECT_EQ(device.globalStencilRefBits, 6);
}

TEST_F(PassStateTest, CollectedPropertiesFollowTheVisitingOrder)
{
    // The values are filled in a different order from the one expected below, so the result shows
    // the order of the collection and not of the assignments. "_Mask" drives two values and must
    // be listed once.
    ParserRenderState parsed;
    parsed.stencilCompBack = PropertyValue("_StencilComp");
    parsed.zTest = PropertyValue("_ZTest");
    parsed.blendOp = PropertyValue("_Op");
    parsed.colorMask = PropertyValue("_Mask");
    parsed.cull = PropertyValue("_Mask");
    // The reference is neither listed nor counted as unknown, although the defaults lack it,
    // because it does not shape a device state.
    parsed.stencilRef = PropertyValue("_Ref");
    PassState state;
    ConvertPassState(state, parsed, noTags, uses);
    PropertySheet defaults(kMemShader);
    for (const char* name : {"_StencilComp", "_ZTest", "_Op", "_Mask"})
        defaults.SetFloat({GetFastPropertyID(name)}, 0);
    dynamic_array<int32_t> shaderIds;
    shaderIds.push_back(GetFastPropertyID("_Op"));
    // Properties new to the shader's list are appended behind "_Op", which was there already and
    // is not added again.
    state.CollectStateProperties(defaults, shaderIds);
    const std::vector<int32_t> expected = {GetFastPropertyID("_Mask"), GetFastPropertyID("_Op"),
                                           GetFastPropertyID("_ZTest"), GetFastPropertyID("_StencilComp")};
    EXPECT_EQ(std::vector<int32_t>(state.statePropertyIds.begin(), state.statePropertyIds.end()), expected);
    EXPECT_FALSE(state.refersToUnknownProperty);
    EXPECT_EQ(std::vector<int32_t>(shaderIds.begin(), shaderIds.end()),
              (std::vector<int32_t>{GetFastPropertyID("_Op"), GetFastPropertyID("_Mask"),
                                    GetFastPropertyID("_ZTest"), GetFastPropertyID("_StencilComp")}));
}

TEST_F(PassStateTest, StateKeyHashesTheListedValues)
{
    dynamic_array<int32_t> ids;
    // With nothing listed there is nothing to hash, and the key is 0.
    EXPECT_EQ(PassState::ComputeStateKey(ids, nullptr, Global()), 0u);
    // Past the stack buffer (1999 bytes) the values go to the temporary allocator.
    for (int32_t count : {3, 600})
    {
        // Three floats take 12 bytes and fit the stack buffer; 600 take 2400 and do not.
        ids.clear();
        std::vector<float> values;
        PropertySheet material(kMemShader);
        for (int32_t i = 0; i < count; ++i)
        {
            const int32_t id = GetFastPropertyID(("_Key" + std::to_string(i)).c_str());
            ids.push_back(id);
            material.SetFloat({id}, static_cast<float>(i) * 0.5f);
            values.push_back(static_cast<float>(i) * 0.5f);
        }
        // The key must equal the hash of the raw float bytes in the order of the list, so the same
        // values under another order give other input.
        EXPECT_EQ(PassState::ComputeStateKey(ids, &material, Global()),
                  MurmurHash2Standard(values.data(), values.size() * sizeof(float), 0x9747b28c))
            << count;
    }
}

TEST_F(PassStateTest, AGlobalOnlyPropertyMakesAnEntryPerValue)
{
    ParserRenderState parsed;
    parsed.zTest = PropertyValue("_GlobalZTest");
    PassState state;
    ConvertPassState(state, parsed, noTags, uses);
    // Left empty on purpose of the check: a property the defaults do not know can change without
    // the material, so the state is flagged.
    PropertySheet defaults(kMemShader);
    dynamic_array<int32_t> shaderIds;
    state.CollectStateProperties(defaults, shaderIds);
    EXPECT_TRUE(state.refersToUnknownProperty);

    // A new value makes its entry once; the caller's key (0) is not used.
    const FastPropertyName name{GetFastPropertyID("_GlobalZTest")};
    const struct
    {
        float value;
        size_t entries;
        std::vector<std::string> made;
    } steps[] = {{2, 2, {"CreateDepthState 1 2"}}, {2, 2, {}}, {6, 3, {"CreateDepthState 1 6"}}, {2, 3, {}}};
    // The count starts at 1 from the conversion. The value 2 makes the second entry, 6 the third,
    // and going back to 2 finds the second again. The key has to be computed from the current
    // value in each apply, since the caller passes 0 every time.
    for (const auto& step : steps)
    {
        Global().sheet.SetFloat(name, step.value);
        device.calls.clear();
        state.ApplyDeviceStates(0, nullptr, Global());
        EXPECT_EQ(state.deviceStates.size(), step.entries) << step.value;
        EXPECT_EQ(Calls("CreateDepthState"), step.made) << step.value;
    }
}

TEST_F(PassStateTest, AMissingKeyAppliesTheFirstEntry)
{
    // Serves as a recognisable non-null answer for the blend state. It must be set before the
    // conversion, which is when the states are created.
    device.answers.blendState = reinterpret_cast<const BlendState*>(&device);
    PassState state;
    ConvertPassState(state, MakeRootRenderState(), noTags, uses);
    device.calls.clear();
    // No entry has the key 1234. Unlike GetDeviceStates, which makes an entry for a new key, this
    // applies the first one and creates nothing, as the four set calls show.
    state.ApplyDeviceStates(1234, nullptr, Global());
    EXPECT_EQ(device.calls, (std::vector<std::string>{"SetBlendState " + RecordingGfxDevice::Text(&device),
                                                      "SetDepthState null", "SetRasterState null",
                                                      "SetStencilState null 0"}));
}

TEST_F(PassStateTest, BlendSupportFollowsTheCapabilities)
{
    struct Case
    {
        float source, destination, sourceAlpha, destinationAlpha, operation, operationAlpha;
        // Points to the capability a case depends on, so the loop can switch just that one; null
        // means the case needs none.
        bool GfxCaps::*capability;
        bool supported;
    };
    // The third and fourth rows need separate alpha blending because their colour and alpha
    // factors differ. The other rows repeat the same values for both, so that only the capability
    // named in the row matters.
    const Case cases[] = {
        {3, 0, 3, 0, 0, 0, &GfxCaps::hasFullBlendFactors, false},
        {1, 4, 1, 4, 0, 0, &GfxCaps::hasFullBlendFactors, false},
        {5, 10, 1, 0, 0, 0, &GfxCaps::hasSeparateAlphaBlend, false},
        {1, 1, 1, 0, 0, 0, &GfxCaps::hasSeparateAlphaBlend, false},
        {1, 1, 1, 1, 1, 1, &GfxCaps::hasBlendSubtract, false},
        {1, 1, 1, 1, 4, 4, &GfxCaps::hasBlendMinMax, false},
        {1, 1, 1, 1, 7, 7, &GfxCaps::hasBlendLogicOps, false},
        {1, 1, 1, 1, 25, 25, &GfxCaps::hasAdvancedBlend, false},
        {5, 10, 5, 10, 0, 0, nullptr, true},
    };
    for (const Case& c : cases)
    {
        ParserRenderState parsed;
        parsed.srcBlend = MakeStateValue(c.source);
        parsed.dstBlend = MakeStateValue(c.destination);
        parsed.srcBlendAlpha = MakeStateValue(c.sourceAlpha);
        parsed.dstBlendAlpha = MakeStateValue(c.destinationAlpha);
        parsed.blendOp = MakeStateValue(c.operation);
        parsed.blendOpAlpha = MakeStateValue(c.operationAlpha);
        PassState state;
        ConvertPassState(state, parsed, noTags, uses);
        EXPECT_EQ(state.IsBlendSupported(), c.supported) << c.source << " " << c.operation;
        if (c.capability != nullptr)
        {
            // The same state now answers differently without being converted again, so the
            // capabilities are read at each question. The setting is taken back below to keep the
            // cases independent.
            GetGfxCaps().*c.capability = true;
            EXPECT_TRUE(state.IsBlendSupported()) << c.source << " " << c.operation;
            GetGfxCaps().*c.capability = false;
        }
    }

    // An advanced mode in only one of colour and alpha is never supported.
    GfxCaps& caps = GetGfxCaps();
    // Both capabilities are on, so the refusal can come only from mixing: colour uses operation 25
    // while alpha keeps its default of 0.
    caps.hasAdvancedBlend = caps.hasSeparateAlphaBlend = true;
    ParserRenderState parsed;
    parsed.blendOp = MakeStateValue(25);
    PassState advanced;
    ConvertPassState(advanced, parsed, noTags, uses);
    EXPECT_FALSE(advanced.IsBlendSupported());

    // An unusable state supports nothing.
    PassState unusable;
    ConvertPassState(unusable, MakeRootRenderState(), noTags, uses);
    unusable.unusable = true;
    EXPECT_FALSE(unusable.IsBlendSupported());
}

TEST_F(PassStateTest, VariantHashCoversPassKeywordsAndParameterValues)
{
    Pass* pass = OXLEN_NEW(Pass, kMemShader);
    auto* program = OXLEN_NEW(Program, kMemShader, 1, 1);
    auto* subProgram = OXLEN_NEW(SubProgram, kMemShader, "text", &pass->usedProperties);
    subProgram->parameters->AddVectorParam(0, 0, 4, "_Tint", -1, &pass->usedProperties);
    // The parameters are finished after the last one is added and before the hash reads them.
    subProgram->parameters->Finalise();
    subProgram->gpuProgram = OXLEN_NEW(ReadyGpuProgram, kMemShader);
    program->AddSubProgram(subProgram);
    // Put into the slot directly, so the pass takes over the creation reference and no Release
    // follows, unlike with SetProgram.
    pass->state.programs[PassState::kVertexStage] = program;

    PropertySheet material(kMemShader);
    const FastPropertyName tint{GetFastPropertyID("_Tint")};
    material.SetVector(tint, Vector4f(1, 2, 3, 4));
    ShaderKeywordSet keywords;
    const uint32_t first = ComputeVariantHash(*pass, keywords, &material, Global());
    EXPECT_EQ(ComputeVariantHash(*pass, keywords, &material, Global()), first);
    // Only the last component changes, from 4 to 5, which must be enough to change the hash.
    material.SetVector(tint, Vector4f(1, 2, 3, 5));
    const uint32_t changedValue = ComputeVariantHash(*pass, keywords, &material, Global());
    EXPECT_NE(changedValue, first);
    keywords.Enable(40);
    // Compared with the hash just before it, so the keyword is the only difference.
    EXPECT_NE(ComputeVariantHash(*pass, keywords, &material, Global()), changedValue);

    // The pass's program hands its sub program to the device, which ends it.
    pass->Release();
}

// The OpenGL ES device on Mesa as the current device, with the shaders started.
class PassStateGlesTest : public GlesDeviceTest
{
protected:
    void SetUp() override
    {
        GlesDeviceTest::SetUp();
        // Without a usable device `started` stays false, and TearDown skips stopping what was
        // never started.
        if (!IsReady())
            return;
        SetGfxDevice(device.get());
        StartShaders();
        started = true;
    }
    void TearDown() override
    {
        if (started)
        {
            // The shaders are stopped while the device is still current, and the global pointer is
            // cleared before the base class ends the device.
            StopShaders();
            SetGfxDevice(nullptr);
        }
        GlesDeviceTest::TearDown();
    }

    bool started = false;
};

TEST_F(PassStateGlesTest, ALogicalBlendOperationMakesThePassUnsupported)
{
    for (const auto& [operation, supported] : {std::pair{7.0f, false}, std::pair{4.0f, true}})
    {
        Pass* pass = OXLEN_NEW(Pass, kMemShader);
        ParserRenderState parsed;
        // Colour and alpha get the same operation, so a refusal cannot come from a difference
        // between them.
        parsed.blendOp = parsed.blendOpAlpha = MakeStateValue(operation);
        ConvertPassState(pass->state, parsed, pass->tags, pass->usedProperties);
        // The programs hold no variants and are put into the slots directly. SetProgram would mark
        // the state unusable for an empty program, and the pass would then be unsupported whatever
        // its blending.
        pass->state.programs[PassState::kVertexStage] = OXLEN_NEW(Program, kMemShader, 0, 1);
        pass->state.programs[PassState::kFragmentStage] = OXLEN_NEW(Program, kMemShader, 0, 2);
        EXPECT_EQ(pass->IsSupported(), supported) << operation;
        pass->Release();
    }
}

} // namespace
} // namespace Prismatica
