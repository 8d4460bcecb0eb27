// The renderers' animation bindings through the module's binding cache: material slots (type 21), material
// property components (type 22) and blend-shape weights (type 20).
#include "AnimationTestFixture.h"
#include "AnimatorClipSupport.h"
#include "Runtime/Mono/TextAsset.h"
#include "Runtime/animation/animator/Animator.h"
#include "Runtime/animation/animator/AnimatorCurveBindings.h"
#include "Runtime/animation/animator/ClipSetBindings.h"
#include "Runtime/animation/binding/AnimationBindingCache.h"
#include "Runtime/animation/module/AnimationModule.h"
#include "Runtime/animation/vantor/memory/VantorAllocator.h"
#include "Runtime/animation/vantor/values/ValueArrayOperations.h"
#include "Runtime/foundation/hash/CRC32.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/meshes/mesh/Mesh.h"
#include "Runtime/meshes/renderers/BlendshapePropertyBinding.h"
#include "Runtime/meshes/renderers/SkinnedMeshRenderer.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/rendering/renderer/RendererAnimationBinding.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/blocks/MaterialPropertyBlock.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/shaders/ProgramDeviceDouble.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
// The full CRC-32 of a name.
uint32_t ChannelNameHash(const char* text)
{
    // The length leaves out the terminating zero, so the hash covers just the characters. The
    // tests use it for property names, blend-shape channel names and transform paths alike, and
    // compare it with what the handlers put into a binding's attribute.
    return CRC32Done(CRC32Update(CRC32Begin(), text, std::strlen(text)));
}

// A renderer whose realtime lightmap index a test sets.
class LightmappedTestRenderer : public Renderer
{
    OXLEN_CLASS_WITH_ID(LightmappedTestRenderer, Renderer, 316, false)

public:
    LightmappedTestRenderer(MemoryLabel label, ObjectCreationMode mode) : Renderer(kRendererMesh, label, mode)
    {
    }
    void Render(int32_t, const VertexInputMap&) override {}
    // Writes the renderer's dynamic lightmap index directly, without a lightmap behind it. The
    // emission test uses it to put one renderer on each side of the limit for realtime lightmapped
    // renderers.
    void SetRealtimeLightmap(uint16_t index) { m_LightmapIndexDynamic = index; }
};

// The emission colours handed to the realtime GI, with their renderers.
class RecordingGIManager final : public IEnlighten
{
public:
    bool SetEmissionColor(Renderer& renderer, const ColorRGBA& color) override
    {
        // Keeps the renderer's address and a copy of the colour in call order, so a test can check
        // how often a colour was handed over as well as its values at that moment.
        handed.emplace_back(&renderer, color);
        return true;
    }
    bool RequestAlbedoUpdate(int32_t) override { return false; }
    void RequestAllAlbedoUpdates() override {}
    void LoadSceneGIData(int32_t) override {}
    void UpdateSystems(const char*) override {}
    std::vector<std::pair<Renderer*, ColorRGBA>> handed;
};

// The module and the shaders started before the classes initialise, as the engine's start does, on a device
// that makes a program of every text; materials and shaders, meshes and skinned mesh renderers registered.
class RendererBindingTest : public LegacyAnimationTest
{
protected:
    static constexpr int32_t kRendererClass = 25;

    void SetUp() override
    {
        // The order matters. The module has to exist when the base fixture's SetUp initialises the
        // classes, because they register their handlers with the module's binding cache then.
        // RendererBindingWithoutModuleTest swaps these two steps and finds the cache empty.
        SetGfxDevice(&programs);
        StartShaders();
        CreateAnimationModule();
        LegacyAnimationTest::SetUp();
    }
    void TearDown() override
    {
        // The manager is a local of the test body and is gone by now, even when an ASSERT left the
        // test early, so the global pointer is cleared before anything else runs. The other steps
        // undo SetUp in reverse order.
        SetEnlightenRuntimeManager(nullptr);
        LegacyAnimationTest::TearDown();
        DestroyAnimationModule();
        StopShaders();
        SetGfxDevice(nullptr);
    }
    void RegisterClasses() override
    {
        // The base fixture's classes come first. The controller, director player and Animator
        // classes at the end are needed by the tests that reach a renderer through an Animator.
        LegacyAnimationTest::RegisterClasses();
        RegisterClassOf<LightmappedTestRenderer>();
        RegisterTextAssetClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterMeshClass();
        RegisterSkinnedMeshRendererClass();
        RegisterAnimatorControllerTestClasses();
        RegisterDirectorPlayerClass();
        RegisterAnimatorClass();
    }
    // Needs a created animation module, as the pointer is dereferenced without a check.
    static AnimationBindingCache& Cache() { return *GetAnimationBindingCache(); }

    // A material of a shader with the properties block and one pass.
    static Material* MakeMaterial(const std::string& properties)
    {
        // The text is pasted unchanged into the Properties block, so it has to be in shader
        // syntax, such as _Glow ("G", Float) = 0.25. The default given there becomes the
        // material's value, which a curve reads as long as the renderer's block lacks the
        // property.
        auto* shader = Produce<Shader>();
        shader->SetScript(("Shader \"Test\" { Properties { " + properties +
                           " } SubShader { Pass { Program \"vp\" { SubProgram { \"plain\" } } "
                           "Program \"fp\" { SubProgram { \"plain\" } } } } }")
                              .c_str(),
                          false);
        return Material::CreateMaterial(shader, 0);
    }
    LightmappedTestRenderer& MakeRenderer(std::initializer_list<Material*> materials)
    {
        // The name counts: the Animator tests hash "Painted" as the path from the rig to this
        // object.
        GameObject& gameObject = MakeGameObject("Painted");
        auto* renderer = Produce<LightmappedTestRenderer>();
        gameObject.AddComponentInternal(renderer);
        // The count comes before the slots are filled, since a slot at or beyond the count takes
        // no material. The list order is the slot order: {first, second} puts first in slot 0 and
        // second in slot 1. A null entry leaves the ID 0 in its slot.
        renderer->SetMaterialCount(static_cast<int32_t>(materials.size()));
        int32_t slot = 0;
        for (Material* material : materials)
            renderer->SetMaterial(material != nullptr ? material->GetInstanceID() : 0, slot++);
        return *renderer;
    }
    // The curve's binding made by the type's handler and bound on the renderer's game object; the bind's
    // answer, kCurveNotBound when the handler refused the path.
    static int32_t Bind(int32_t customType, int32_t classID, const char* path, bool objectCurve,
                        Component& renderer, CurveTarget& target)
    {
        // The handler derives the attribute from the path text; class, custom type and curve kind
        // are filled in here. No transform path is set, because the bind starts at the renderer's
        // own transform.
        CurveBinding binding;
        binding.classID = static_cast<uint16_t>(classID);
        binding.customType = static_cast<uint8_t>(customType);
        binding.isObjectCurve = objectCurve ? 1 : 0;
        // A refused path returns before the bind, so the caller's target is left as it was.
        if (!Cache().GetHandler(customType)->GenerateBinding(path, objectCurve, binding))
            return kCurveNotBound;
        Transform& bound = *renderer.GetGameObject()->GetTransformComponent();
        return objectCurve ? BindObjectCurve(Cache(), binding, bound, target)
                           : BindFloatCurve(Cache(), binding, bound, target);
    }
    static int32_t ID(const char* name) { return GetFastPropertyID(name); }

    // A member, because the global device pointer refers to it from SetUp until the end of
    // TearDown.
    Prismatica::ProgramDevice programs;
};

TEST_F(RendererBindingTest, SlotCurvesSwapMaterialsWithinTheMaterialCountOnly)
{
    Material* first = MakeMaterial("");
    Material* second = MakeMaterial("");
    Material* swapped = MakeMaterial("");
    LightmappedTestRenderer& renderer = MakeRenderer({first, second});
    // The slot is the number between the brackets, with spaces around it allowed. A negative
    // number wraps to unsigned: -2 becomes 2^32 - 2 = 0xFFFFFFFE and still parses, while -1 is
    // refused. A float curve, a missing closing bracket and a misspelt array name are refused too.
    const struct
    {
        const char* path;
        bool objectCurve;
        bool parsed;
        uint32_t slot;
    } cases[] = {
        {"m_Materials.Array.data[1]", true, true, 1},
        {"m_Materials.Array.data[2]", true, true, 2},
        {"m_Materials.Array.data[ 7 ]", true, true, 7},
        {"m_Materials.Array.data[-2]", true, true, 0xFFFFFFFEu},
        {"m_Materials.Array.data[-1]", true, false, 0},
        {"m_Materials.Array.data[1]", false, false, 0},
        {"m_Materials.Array.data[1", true, false, 0},
        {"m_Material.Array.data[1]", true, false, 0},
    };
    for (const auto& test : cases)
    {
        CurveBinding binding;
        EXPECT_EQ(Cache().GetHandler(21)->GenerateBinding(test.path, test.objectCurve, binding), test.parsed)
            << test.path;
        // The attribute is compared just for accepted paths; a refused row has no slot to expect.
        if (test.parsed)
        {
            EXPECT_EQ(binding.attribute, test.slot) << test.path;
        }
    }

    CurveTarget slot1;
    // For a slot curve the answer of a successful bind is the custom type, 21, and the target's
    // kind has the same value. Float curves answer kCurveBoundToFloat instead.
    ASSERT_EQ(Bind(21, kRendererClass, "m_Materials.Array.data[1]", true, renderer, slot1), 21);
    EXPECT_EQ(slot1.kind, 21);
    EXPECT_EQ(slot1.target, &renderer);
    EXPECT_EQ(GetCurveObject(slot1), second->GetInstanceID());
    // The write replaces the material of slot 1 on the renderer itself; slot 0 has to keep its
    // own.
    SetCurveObject(slot1, swapped->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialID(1), swapped->GetInstanceID());
    EXPECT_EQ(renderer.GetMaterialID(0), first->GetInstanceID());

    // Slots beyond the two, a negative one among them, change nothing and read 0.
    for (const char* path : {"m_Materials.Array.data[2]", "m_Materials.Array.data[-2]"})
    {
        CurveTarget beyond;
        // Binding succeeds even for a slot the renderer lacks. The slot is held against the
        // material count when the curve is read or written, so a write must neither grow the count
        // nor spill into slot 1.
        ASSERT_EQ(Bind(21, kRendererClass, path, true, renderer, beyond), 21) << path;
        SetCurveObject(beyond, first->GetInstanceID());
        EXPECT_EQ(GetCurveObject(beyond), 0) << path;
        EXPECT_EQ(renderer.GetMaterialCount(), 2);
        EXPECT_EQ(renderer.GetMaterialID(1), swapped->GetInstanceID());
    }
}

TEST_F(RendererBindingTest, MaterialPathsChooseKindAndComponentAndBindTheInternedName)
{
    // The attribute packs three parts: bits 0 to 27 hold the low bits of the name's hash, bits 28
    // and 29 the component, bits 30 and 31 the kind. For material._Color.a that is component 3 and
    // kind 1, so the top four bits are 1 * 4 + 3 = 7; for material._Glow they are 2 * 4 + 0 = 8.
    constexpr uint32_t kVector = 0;
    constexpr uint32_t kColor = 1;
    constexpr uint32_t kFloat = 2;
    // The suffix picks the kind: a colour letter gives a colour, x or z a vector, and no suffix a
    // float with component 0. An unknown letter, two letters or nothing after the dot is refused,
    // as are an object curve and a prefix other than "material.".
    const struct
    {
        const char* path;
        bool objectCurve;
        bool parsed;
        const char* name;
        uint32_t component;
        uint32_t kind;
    } cases[] = {
        {"material._Color.a", false, true, "_Color", 3, kColor},
        {"material._Color.g", false, true, "_Color", 1, kColor},
        {"material._Offset.z", false, true, "_Offset", 2, kVector},
        {"material._Offset.x", false, true, "_Offset", 0, kVector},
        {"material._Glow", false, true, "_Glow", 0, kFloat},
        {"material._Color.q", false, false, "", 0, 0},
        {"material._Color.rg", false, false, "", 0, 0},
        {"material._Color.", false, false, "", 0, 0},
        {"material._Color.r", true, false, "", 0, 0},
        {"materials._Color.r", false, false, "", 0, 0},
    };
    // The renderer has no materials at all, which shows that binding a property does not depend on
    // a material that holds it.
    LightmappedTestRenderer& renderer = MakeRenderer({});
    for (const auto& test : cases)
    {
        CurveBinding binding;
        EXPECT_EQ(Cache().GetHandler(22)->GenerateBinding(test.path, test.objectCurve, binding), test.parsed)
            << test.path;
        if (!test.parsed)
            continue;
        // Just 28 bits of the hash are compared, since component and kind take the place of the
        // upper four.
        EXPECT_EQ(binding.attribute & 0x0FFFFFFFu, ChannelNameHash(test.name) & 0x0FFFFFFFu) << test.path;
        EXPECT_EQ((binding.attribute >> 28) & 3u, test.component) << test.path;
        EXPECT_EQ(binding.attribute >> 30, test.kind) << test.path;

        CurveTarget target;
        // GenerateBinding was given an empty binding here, unlike in Bind, so the class to look
        // for and the handler's type are set before the bind.
        binding.classID = kRendererClass;
        binding.customType = 22;
        ASSERT_EQ(
            BindFloatCurve(Cache(), binding, *renderer.GetGameObject()->GetTransformComponent(), target),
            kCurveBoundToFloat)
            << test.path;
        // Parsing interned the name: the bound attribute holds its name id.
        EXPECT_EQ(static_cast<int32_t>(target.handlerData & 0x0FFFFFFFu), ID(test.name)) << test.path;
        // The bind exchanges the low 28 bits, from hash to name id, and carries the component and
        // kind over unchanged: the 7 of material._Color.a is still 7 in the bound target.
        EXPECT_EQ(static_cast<uint32_t>(target.handlerData) >> 28, binding.attribute >> 28) << test.path;
    }

    // A material path's binding type named for a component that is no renderer binds nothing.
    CurveTarget onTransform;
    // The game object does have a Transform, so the component exists; it is refused because it is
    // no renderer.
    EXPECT_EQ(Bind(22, ClassID::Transform, "material._Glow", false, renderer, onTransform), kCurveNotBound);
    EXPECT_EQ(Bind(21, ClassID::Transform, "m_Materials.Array.data[0]", true, renderer, onTransform),
              kCurveNotBound);
    // Both refused binds went to the same target, and neither may leave it half filled.
    EXPECT_EQ(onTransform.kind, kCurveTargetUnbound);
}

TEST_F(RendererBindingTest, WritesGoToTheRenderersBlockAndReadsFallBackToItsMaterials)
{
    // The two materials share _Color with different values, so the read of red shows the slot
    // order: 0.5 from slot 0, not 0.1 from slot 1. _Glow and _Offset are missing from slot 0 and
    // have to be found in slot 1.
    Material* plain = MakeMaterial("_Color (\"C\", Color) = (0.5, 0.5, 0.5, 1)");
    Material* glowing =
        MakeMaterial("_Glow (\"G\", Float) = 0.25 _Color (\"C\", Color) = (0.1, 0.2, 0.3, 0.4) "
                     "_Offset (\"O\", Vector) = (1, 2, 3, 4)");
    LightmappedTestRenderer& renderer = MakeRenderer({plain, glowing});
    CurveTarget glow;
    CurveTarget offsetZ;
    CurveTarget red;
    CurveTarget missing;
    ASSERT_EQ(Bind(22, kRendererClass, "material._Glow", false, renderer, glow), kCurveBoundToFloat);
    ASSERT_EQ(Bind(22, kRendererClass, "material._Offset.z", false, renderer, offsetZ), kCurveBoundToFloat);
    ASSERT_EQ(Bind(22, kRendererClass, "material._Color.r", false, renderer, red), kCurveBoundToFloat);
    // A property that neither material has still binds; reading it gives 0.
    ASSERT_EQ(Bind(22, kRendererClass, "material._Missing", false, renderer, missing), kCurveBoundToFloat);

    // Without a block: the first material holding the property.
    EXPECT_EQ(GetCurveFloat(glow), 0.25f);
    EXPECT_EQ(GetCurveFloat(offsetZ), 3.0f);
    EXPECT_EQ(GetCurveFloat(red), 0.5f);
    EXPECT_EQ(GetCurveFloat(missing), 0.0f);
    // Reading must not create a block as a side effect; the first write does that.
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);

    EXPECT_FALSE(SetCurveFloat(red, 0.75f));
    EXPECT_FALSE(SetCurveFloat(glow, 2.0f));
    MaterialPropertyBlock* block = renderer.GetCustomProperties();
    ASSERT_NE(block, nullptr);
    // Writing r alone creates a vector entry for the whole colour. Its other components do not
    // come from the material: g is 0 afterwards, although the material has 0.5.
    const float* stored = block->GetVector(FastPropertyName{ID("_Color")});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored[0], 0.75f);
    EXPECT_EQ(stored[1], 0.0f) << "a new entry starts at 0";
    // The hash is computed afresh on a copy, so the comparison cannot refresh the hash stored in
    // the renderer's own block and hide a stale one.
    EXPECT_EQ(block->GetHash(), MaterialPropertyBlock(*block).ComputeHash()) << "the hash follows the values";
    EXPECT_NE(block->GetHash(), GetEmptyPropertyBlockHash());
    EXPECT_EQ(GetCurveFloat(red), 0.75f);
    EXPECT_EQ(GetCurveFloat(glow), 2.0f);
    // The shared materials keep their values; a property the block lacks still reads from them.
    EXPECT_EQ(plain->GetColor(ID("_Color")), ColorRGBA(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(glowing->GetFloat(ID("_Glow")), 0.25f);
    EXPECT_EQ(GetCurveFloat(offsetZ), 3.0f);

    // A component write of a property stored as a float is refused, the float kept.
    CurveTarget glowX;
    // Same name and so the same name id as glow, but the suffix makes it a vector curve, while the
    // block already stores _Glow as a float. The bind does not notice; the clash shows at the
    // write.
    ASSERT_EQ(Bind(22, kRendererClass, "material._Glow.x", false, renderer, glowX), kCurveBoundToFloat);
    {
        ReportCapture reports;
        SetCurveFloat(glowX, 9.0f);
        reports.ExpectReports({"The material property is different from already stored property."});
    }
    EXPECT_EQ(GetCurveFloat(glow), 2.0f);
    EXPECT_EQ(GetCurveFloat(glowX), 0.0f) << "neither the block nor a material holds a vector _Glow";
}

TEST_F(RendererBindingTest, TheEmissionsBComponentGoesToTheRealtimeGIOfARealtimeLightmappedRenderer)
{
    RecordingGIManager gi;
    SetEnlightenRuntimeManager(&gi);
    LightmappedTestRenderer& lit = MakeRenderer({MakeMaterial("")});
    LightmappedTestRenderer& unlit = MakeRenderer({MakeMaterial("")});
    // Neighbouring indices on both sides of the limit: a renderer with 65533 has its emission
    // handed over, one with 65534 does not.
    lit.SetRealtimeLightmap(65533);
    unlit.SetRealtimeLightmap(65534);
    const char* const components[] = {"r", "g", "b", "a"};
    CurveTarget emission[4];
    CurveTarget unlitBlue;
    CurveTarget otherBlue;
    CurveTarget emissionZ;
    // The array index equals the component, so emission[2] is the b curve.
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Bind(22, kRendererClass, (std::string("material._EmissionColor.") + components[i]).c_str(),
                       false, lit, emission[i]),
                  kCurveBoundToFloat);
    ASSERT_EQ(Bind(22, kRendererClass, "material._EmissionColor.b", false, unlit, unlitBlue),
              kCurveBoundToFloat);
    ASSERT_EQ(Bind(22, kRendererClass, "material._Color.b", false, lit, otherBlue), kCurveBoundToFloat);

    // None of these writes may reach the manager: r, g and a of the emission, b on the renderer
    // without a realtime lightmap, and b of another property.
    SetCurveFloat(emission[0], 0.25f);
    SetCurveFloat(emission[1], 0.5f);
    SetCurveFloat(emission[3], 1.0f);
    SetCurveFloat(unlitBlue, 0.5f);
    SetCurveFloat(otherBlue, 0.5f);
    EXPECT_TRUE(gi.handed.empty());
    // The write of b hands over the colour the block holds at that moment. That is why r, g and a
    // were written first: the manager sees 0.25, 0.5 and 1 along with the new b.
    SetCurveFloat(emission[2], 0.75f);
    SetCurveFloat(emission[2], 0.125f);
    ASSERT_EQ(gi.handed.size(), 2u) << "each write of b";
    EXPECT_EQ(gi.handed[0].first, &lit);
    EXPECT_EQ(gi.handed[0].second, ColorRGBA(0.25f, 0.5f, 0.75f, 1.0f));
    EXPECT_EQ(gi.handed[1].second, ColorRGBA(0.25f, 0.5f, 0.125f, 1.0f));

    // In linear colour space the block holds the linear value and the GI gets it back in gamma space.
    FakeColorSpaceSources linear;
    // The slot keeps a pointer to a local, so it is emptied again right after the one write that
    // needs linear space. The last writes of this test run without it.
    ServiceSlot<const ColorSpaceSources>::Install(&linear);
    SetCurveFloat(emission[2], 0.5f);
    ServiceSlot<const ColorSpaceSources>::Install(nullptr);
    EXPECT_EQ(lit.GetCustomProperties()->GetVector(FastPropertyName{ID("_EmissionColor")})[2],
              GammaToLinearSpace(0.5f));
    ASSERT_EQ(gi.handed.size(), 3u);
    // The value went to linear space and back, so it is compared with a small tolerance rather
    // than exactly.
    EXPECT_NEAR(gi.handed[2].second.b, 0.5f, 1e-5f);

    // Without a manager nothing is handed over, and the block still takes the value.
    SetEnlightenRuntimeManager(nullptr);
    SetCurveFloat(emission[2], 0.5f);
    EXPECT_EQ(GetCurveFloat(emission[2]), 0.5f);
    EXPECT_EQ(gi.handed.size(), 3u);
}

TEST_F(RendererBindingTest, BlendShapeCurvesBindChannelsByNameHashAndGrowTheWeights)
{
    Mesh* mesh = Produce<Mesh>();
    for (const char* name : {"Smile", "Blink", "Frown"})
    {
        // The bind finds a channel by its stored hash, so the hash has to be filled in along with
        // the name. The position in the list becomes the weight index: Smile 0, Blink 1, Frown 2.
        MeshBlendShapeChannel channel;
        channel.name.Set(name, kMemGeometry);
        channel.nameHash = ChannelNameHash(name);
        mesh->GetBlendShapeData().channels.push_back(channel);
    }
    GameObject& gameObject = MakeGameObject("Face");
    auto* renderer = Produce<SkinnedMeshRenderer>();
    gameObject.AddComponentInternal(renderer);
    renderer->SetSharedMesh(mesh);
    constexpr int32_t kSkinnedClass = SkinnedMeshRenderer::kClassID;

    CurveBinding parsed;
    // Here the attribute is the full 32-bit hash of the channel name, without component or kind
    // bits. The prefix is case-sensitive, and object curves are refused.
    ASSERT_TRUE(Cache().GetHandler(20)->GenerateBinding("blendShape.Blink", false, parsed));
    EXPECT_EQ(parsed.attribute, ChannelNameHash("Blink"));
    EXPECT_FALSE(Cache().GetHandler(20)->GenerateBinding("blendShape.Blink", true, parsed));
    EXPECT_FALSE(Cache().GetHandler(20)->GenerateBinding("blendshape.Blink", false, parsed));

    CurveTarget unknown;
    // The path parses, but no channel of the mesh has this hash. The search then answers
    // 0xFFFFFFFF, which is -1 as a signed number, and the target stays unbound.
    EXPECT_EQ(Bind(20, kSkinnedClass, "blendShape.Wink", false, *renderer, unknown),
              static_cast<int32_t>(0xFFFFFFFFu));
    EXPECT_EQ(unknown.kind, kCurveTargetUnbound);

    CurveTarget frown;
    ASSERT_EQ(Bind(20, kSkinnedClass, "blendShape.Frown", false, *renderer, frown), kCurveBoundToFloat);
    // The bound target holds the channel's index, no longer its hash.
    EXPECT_EQ(frown.handlerData, 2u);
    EXPECT_EQ(GetCurveFloat(frown), 0.0f) << "no weight set yet";
    // The renderer has no weights yet, so a write to index 2 has to make room for it first.
    SetCurveFloat(frown, 40.0f);
    EXPECT_EQ(renderer->GetBlendShapeWeight(2), 40.0f);
    EXPECT_EQ(GetCurveFloat(frown), 40.0f);

    const IAnimationBinding& handler = *Cache().GetHandler(20);
    // The handler translates both ways between the serialized path, which counts channels, and the
    // curve's attribute, which names them.
    EXPECT_EQ(handler.PropertyPathFromAttribute(frown), "m_BlendShapeWeights.Array.data[2]");
    EXPECT_EQ(handler.AttributeFromPropertyPath(*renderer, "m_BlendShapeWeights.Array.data[2]"),
              "blendShape.Frown");
    // What cannot be translated gives an empty string: a negative index, another array, or a
    // component that is no skinned mesh renderer.
    EXPECT_EQ(handler.AttributeFromPropertyPath(*renderer, "m_BlendShapeWeights.Array.data[-1]"), "");
    EXPECT_EQ(handler.AttributeFromPropertyPath(*renderer, "m_Weights.Array.data[0]"), "");
    EXPECT_EQ(handler.AttributeFromPropertyPath(*gameObject.GetTransformComponent(),
                                                "m_BlendShapeWeights.Array.data[0]"),
              "");
    // With Frown removed two channels are left and index 2 lies past the end. The name is looked
    // up in the mesh at the time of the call, so the path that worked above now gives nothing.
    mesh->GetBlendShapeData().channels.pop_back();
    EXPECT_EQ(handler.AttributeFromPropertyPath(*renderer, "m_BlendShapeWeights.Array.data[2]"), "");
}

TEST_F(RendererBindingTest, TheClassesCleanUpsLeaveNoHandlerOfTheirTypes)
{
    // Checked first, so that the nulls further down mean removed handlers and not handlers that
    // were missing from the start.
    for (const int32_t type : {20, 21, 22})
        EXPECT_NE(Cache().GetHandler(type), nullptr) << type;
    FreeRendererAnimationBindings();
    FreeBlendShapeAnimationBinding();
    for (const int32_t type : {20, 21, 22})
        EXPECT_EQ(Cache().GetHandler(type), nullptr) << type;
    // A registration also records a class. None may remain for the renderer class, besides the
    // handlers being gone.
    for (const AnimationBindingCache::Registration& registration : Cache().GetRegistrations())
        EXPECT_NE(registration.classID, kRendererClass);
}

// The module made only after the classes initialised: they found none and registered nothing.

TEST_F(RendererBindingTest, ASkinnedRendererBindsToTheAnimatorAboveItAndLetsGoWhenItClears)
{
    GameObject& rig = MakeGameObject("Rig");
    GameObject& skin = MakeGameObject("Skin", &rig);
    auto* renderer = Produce<SkinnedMeshRenderer>();
    skin.AddComponentInternal(renderer);
    renderer->SetSharedMesh(Produce<Mesh>());
    auto* animator = Produce<Animator>();
    animator->Reset();
    rig.AddComponentInternal(animator);
    renderer->BindToAnimator();
    EXPECT_TRUE(renderer->HasAnimatorBinding()) << "the Animator above the renderer is found";

    // A second Animator, on the renderer's own game object and so nearer than the rig's.
    auto* own = Produce<Animator>();
    own->Reset();
    skin.AddComponentInternal(own);
    renderer->BindToAnimator();
    EXPECT_TRUE(renderer->HasAnimatorBinding());
    // Clearing this Animator ends the binding, which shows that the second bind moved from the
    // rig's Animator to the nearer one.
    own->Clear();
    EXPECT_FALSE(renderer->HasAnimatorBinding()) << "event 3 drops the binding";
}

TEST_F(RendererBindingTest, AnAnimatorsValueDrivesAMaterialColourUntilTheRendererGoes)
{
    GameObject& rig = MakeGameObject("Rig");
    LightmappedTestRenderer& renderer =
        MakeRenderer({MakeMaterial("_Color (\"C\", Color) = (0.5, 0.5, 0.5, 1)")});
    // The renderer becomes a child of the rig, so that its path from there is its own name,
    // "Painted".
    renderer.GetGameObject()->GetTransformComponent()->SetParent(rig.GetTransformComponent(), 0);
    CurveBinding red;
    ASSERT_TRUE(Cache().GetHandler(22)->GenerateBinding("material._Color.r", false, red));
    const uint32_t path = ChannelNameHash("Painted");
    // Two values with the same attribute but different paths: one for the renderer's object, one
    // with path 0 for the rig itself.
    AnimationClip* clip = MakeDenseClip({0.75f, 1.0f}, {0.75f, 1.0f},
                                        {GenericValue(path, red.attribute, kRendererClass, 22),
                                         GenericValue(0, red.attribute, kRendererClass, 22)});
    vantor::memory::VantorAllocator heap{kMemAnimation};
    ClipSetBindings* set = BuildClipSetBindings(&clip, 1, heap);
    ASSERT_NE(set, nullptr);
    AnimatorCurveBindings* bound =
        CreateAnimatorCurveBindings(*set, *rig.GetTransformComponent(), nullptr, true, heap);
    ASSERT_NE(bound, nullptr);
    ASSERT_EQ(bound->m_FloatTargets.size(), 2u);
    // The rig itself has no renderer: that value stays unbound. The renderer's colour is read back.
    const size_t onRenderer = set->m_FloatBindings[0].path == path ? 0 : 1;
    EXPECT_EQ(bound->m_FloatTargets[1 - onRenderer].kind, kCurveTargetUnbound);
    // No block exists yet, so the default is the material's 0.5.
    EXPECT_EQ(bound->m_DefaultValues->m_FloatValues[onRenderer], 0.5f);

    // Made from the value constant of the bindings, so an index into the float targets is also an
    // index into these values.
    vantor::ValueArray* values = vantor::CreateValueArray(*bound->m_ValueConstant, heap);
    values->m_FloatValues[onRenderer] = 0.75f;
    WriteFloatValues(*bound, *values);
    const float* stored = renderer.GetCustomProperties()->GetVector(FastPropertyName{ID("_Color")});
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored[0], 0.75f);

    DestroyObjectImmediate(&renderer, false);
    // Destroying the renderer clears the kind and the pointer in bindings that still exist.
    EXPECT_EQ(bound->m_FloatTargets[onRenderer].kind, kCurveTargetUnbound);
    EXPECT_EQ(bound->m_FloatTargets[onRenderer].target, nullptr);
    // The same write once more with the renderer gone: the unbound target has to be passed over.
    // Then values, bindings and set are released in reverse order of creation, with the allocator
    // that made them.
    WriteFloatValues(*bound, *values);
    vantor::DestroyValueArray(values, heap);
    DestroyAnimatorCurveBindings(bound, heap);
    DestroyClipSetBindings(set, heap);
}

TEST_F(RendererBindingTest, ADeactivatedAnimatorTakesItsAnimatedValuesOffTheRenderers)
{
    GameObject& rig = MakeGameObject("Rig");
    LightmappedTestRenderer& renderer =
        MakeRenderer({MakeMaterial("_Color (\"C\", Color) = (0.5, 0.5, 0.5, 1)")});
    renderer.GetGameObject()->GetTransformComponent()->SetParent(rig.GetTransformComponent(), 0);
    CurveBinding red;
    CurveBinding green;
    ASSERT_TRUE(Cache().GetHandler(22)->GenerateBinding("material._Color.r", false, red));
    ASSERT_TRUE(Cache().GetHandler(22)->GenerateBinding("material._Color.g", false, green));
    const uint32_t path = ChannelNameHash("Painted");
    AnimationClip* clip = MakeDenseClip({0.75f, 0.25f}, {0.75f, 0.25f},
                                        {GenericValue(path, red.attribute, kRendererClass, 22),
                                         GenericValue(path, green.attribute, kRendererClass, 22)});
    vantor::memory::ChainedAllocator chain(4096);
    auto* controller = Produce<AnimatorController>();
    controller->GetClips() = {clip};
    controller->SetControllerConstant(
        *controllerdescription::BuildControllerConstant(OneClipController(1), chain));
    // Clips and constant are in place before the controller awakes, and it awakes before the
    // Animator gets it.
    controller->AwakeFromLoad(kAwakeLoadedFromFile);
    auto* animator = Produce<Animator>();
    animator->Reset();
    rig.AddComponentInternal(animator);
    animator->SetRuntimeAnimatorController(controller);
    ASSERT_TRUE(animator->EnsureBound());
    // Two values of one renderer: listed once.
    ASSERT_EQ(animator->GetAnimatedRenderers().size(), 1u);
    EXPECT_EQ(animator->GetAnimatedRenderers()[0].GetInstanceID(), renderer.GetInstanceID());

    vantor::memory::VantorAllocator heap{kMemAnimation};
    vantor::ValueArray* values =
        vantor::CreateValueArray(*animator->GetCurveBindings()->m_ValueConstant, heap);
    // Index 0 may be red or green; either one gives the same renderer a block, which is what this
    // test needs.
    values->m_FloatValues[0] = 0.75f;
    WriteFloatValues(*animator->GetCurveBindings(), *values);
    vantor::DestroyValueArray(values, heap);
    ASSERT_NE(renderer.GetCustomProperties(), nullptr);
    // Deactivating removes the renderer's whole block rather than single values, and empties the
    // Animator's list. The block was checked to exist just before, so the null here is the work of
    // this call.
    animator->Deactivate(kDeactivateNormal);
    EXPECT_EQ(renderer.GetCustomProperties(), nullptr);
    EXPECT_TRUE(animator->GetAnimatedRenderers().empty());
}

class RendererBindingWithoutModuleTest : public RendererBindingTest
{
protected:
    // Repeats the parent's steps instead of calling its SetUp, which would create the module too
    // early. The inherited TearDown fits both orders.
    void SetUp() override
    {
        SetGfxDevice(&programs);
        StartShaders();
        LegacyAnimationTest::SetUp();
        CreateAnimationModule();
    }
};

TEST_F(RendererBindingWithoutModuleTest, NoBindingIsRegistered)
{
    for (const int32_t type : {20, 21, 22})
        EXPECT_EQ(Cache().GetHandler(type), nullptr) << type;
    EXPECT_TRUE(Cache().GetRegistrations().empty());
}
} // namespace
