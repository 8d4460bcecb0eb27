/*
 * Exercises the script-side canvas, canvas group, canvas renderer and rect transform utility calls
 * through object handles and checks their answers against the engine objects behind those handles.
 * The fixture installs a test screen, a recording device and color space sources before the base
 * set-up runs, then takes them away after the base tear-down. Vertex data is sent from one list
 * into separate streams and back again, so both directions check each other. Failures are compared
 * as exception text, where a null argument and a destroyed object leave different messages. The
 * before-render event is observed through a static call counter that the fixture resets for each
 * test.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/image/TextureFormat.h"
#include "Runtime/foundation/math/ColorSpace.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/FakeColorSpaceSources.h"
#include "Runtime/testsupport/engine/TestScreenManager.h"
#include "Runtime/testsupport/gfx_device/RecordingGfxDevice.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/text/canvas/Canvas.h"
#include "Runtime/text/canvas/CanvasGroup.h"
#include "Runtime/text/canvas/CanvasManager.h"
#include "Runtime/text/canvas/CanvasRenderer.h"
#include "Runtime/textures/Texture2D.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/cameras/Camera.h"
#include "script_api/canvas/Canvas.h"
#include "script_api/canvas/CanvasRenderer.h"
#include "script_api/canvas/RectTransformUtility.h"
#include "script_api/materials/Materials.h"
#include "script_api/textures/Textures.h"
#include "support/HierarchyFixture.h"

#include <gmock/gmock.h>

#include <cstring>
#include <functional>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// A script class whose static method counts the calls of the before-render event.
struct RenderHandler : ScriptingObject
{
    // Static, so the count outlives a single test; the fixture's SetUp puts it back to zero.
    static inline int s_Calls = 0;
    static void Record() { ++s_Calls; }
};

// The names given here are looked up again as plain strings by the fixture's Handler(), so a
// rename has to be made in both places.
void RegisterHandlerImage(script_runtime::ImageBuilder& image)
{
    image.Class<RenderHandler, ScriptingObject>("Tests", "RenderHandler")
        .Method<&RenderHandler::Record>("Record");
}

// The streams of a vertex list, each list starting empty.
struct Streams
{
    ScriptingList<api::Vector3>* positions;
    ScriptingList<api::Color32>* colors;
    ScriptingList<api::Vector2>* uv0s;
    ScriptingList<api::Vector2>* uv1s;
    ScriptingList<api::Vector3>* normals;
    ScriptingList<api::Vector4>* tangents;
    // After a split this holds one entry per source vertex; when vertices are built from the
    // streams, its length rather than that of the other lists decides how many come out.
    ScriptingList<int32_t>* indices;
};

// Canvases, canvas groups and canvas renderers reached through their handles, on an 800 x 600 screen over
// the recording device.
class CanvasApiTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        screen.Get().width = 800;
        screen.Get().height = 600;
        // The device and the color space sources go in before the base set-up and come out after
        // the base tear-down, so whatever the base class creates or destroys runs while both are
        // in place.
        SetGfxDevice(&device);
        ServiceSlot<const ColorSpaceSources>::Install(&colorSpace);
        HierarchyTest::SetUp();
        RenderHandler::s_Calls = 0;
    }
    void TearDown() override
    {
        // The event belongs to the class and not to an object, so handlers added by a test are
        // dropped here, before the base class tears down what they refer to.
        api::Canvas::beforeCanvasRender = nullptr;
        HierarchyTest::TearDown();
        ServiceSlot<const ColorSpaceSources>::Install(nullptr);
        SetGfxDevice(nullptr);
    }
    void RegisterFurtherClasses() override
    {
        RegisterTextureClass();
        RegisterTexture2DClass();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterCameraClass();
        RegisterCanvasClass();
        RegisterCanvasGroupClass();
        RegisterCanvasRendererClass();
    }
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        // The image name is the key Handler() passes to FindImage.
        return {{"CanvasTests.dll", &RegisterHandlerImage}};
    }

    // Reset runs before the component is attached, so the game object receives it with its default
    // values already set. Components whose values come from a stream don't go through here, as the
    // raycast test shows.
    template <typename T> static T& Add(GameObject& gameObject)
    {
        T* component = Produce<T>();
        component->Reset();
        gameObject.AddComponentInternal(component);
        return *component;
    }
    // A root overlay canvas, listed once its game object is active.
    static Canvas& NewOverlayCanvas(const char* name)
    {
        GameObject& gameObject = *NewTransform<RectTransform>(name)->GetGameObject();
        // The object is switched off while the canvas is added and its mode is set, so activation
        // at the end meets a canvas that is already in overlay mode.
        gameObject.SetActive(false);
        Canvas& canvas = Add<Canvas>(gameObject);
        canvas.SetRenderMode(RenderMode::Overlay);
        gameObject.SetActive(true);
        return canvas;
    }
    // A game object with a rect transform below the parent, at its origin.
    static GameObject& Child(const char* name, GameObject& parent)
    {
        return *NewTransform<RectTransform>(name, parent.GetTransformComponent())->GetGameObject();
    }
    // The capacity is only the length of the backing array; the list's size stays 0 until
    // something is added. A capacity of 0 still gives the list an array object, which Contents()
    // relies on because it reads through items without a null check.
    template <typename Element> static ScriptingList<Element>* NewList(uint64_t capacity)
    {
        auto* list = script_runtime::New<ScriptingList<Element>>();
        list->items = static_cast<ScriptingArrayOf<Element>*>(
            script_runtime::AllocateArray(script_runtime::ClassOf<Element>(), capacity));
        return list;
    }
    // The array is allocated at the final length, so adding the vertices never has to grow it.
    static ScriptingList<api::UIVertex>* VertexList(const std::vector<api::UIVertex>& vertices)
    {
        ScriptingList<api::UIVertex>* list = NewList<api::UIVertex>(vertices.size());
        for (const api::UIVertex& vertex : vertices)
            list->Add(vertex);
        return list;
    }
    static Streams EmptyStreams()
    {
        return Streams{NewList<api::Vector3>(0), NewList<api::Color32>(0), NewList<api::Vector2>(0),
                       NewList<api::Vector2>(0), NewList<api::Vector3>(0), NewList<api::Vector4>(0),
                       NewList<int32_t>(0)};
    }
    // Each call makes a new delegate over the same static method, with a null target because
    // Record needs no instance. Two results are therefore separate objects that call the same
    // method.
    static api::CanvasRenderCallback* Handler()
    {
        ScriptingClass* handlerClass =
            ScriptingClassFromName(script_runtime::FindImage("CanvasTests.dll"), "Tests", "RenderHandler");
        return static_cast<api::CanvasRenderCallback*>(
            api::Delegate::Create(script_runtime::ClassOf<api::CanvasRenderCallback>(), nullptr,
                                  ScriptingClassFindMethod(handlerClass, "Record", 0)));
    }

    // SetUp hands out the addresses of the device and the color space sources, so they have to
    // live until TearDown has cleared both; as fixture members they do.
    ScopedTestScreen screen;
    RecordingGfxDevice device;
    FakeColorSpaceSources colorSpace;
};

// Six vertices whose every field differs from the others'.
std::vector<api::UIVertex> DistinctVertices(int count)
{
    std::vector<api::UIVertex> vertices;
    for (int i = 0; i < count; ++i)
    {
        const float f = static_cast<float>(i);
        const auto b = static_cast<uint8_t>(i);
        // The initializers follow the field order of UIVertex, with the normal before the color,
        // which is not the argument order of the split and create calls. For i = 2 the position is
        // (2, 2.1, 2.2), the color (2, 12, 22, 255), the fourth field (4, 6), the fifth (8, 10)
        // and the tangent (2, -2, 1, -1), so swapped streams or misplaced vertices show up. The
        // byte casts keep their values up to i = 235; at 236 the third color byte wraps to 0.
        vertices.push_back(api::UIVertex{{f, f + 0.1f, f + 0.2f},
                                         {-f, 1.0f, 0.5f},
                                         {b, static_cast<uint8_t>(b + 10), static_cast<uint8_t>(b + 20), 255},
                                         {f * 2.0f, f * 3.0f},
                                         {f * 4.0f, f * 5.0f},
                                         {f, -f, f * 0.5f, -1.0f}});
    }
    return vertices;
}

template <typename Element> std::vector<Element> Contents(ScriptingList<Element>* list)
{
    // Copies only the first size elements, so spare capacity behind them never enters a
    // comparison.
    return std::vector<Element>(list->items->Elements(), list->items->Elements() + list->size);
}

bool SameVertices(const std::vector<api::UIVertex>& a, const std::vector<api::UIVertex>& b)
{
    // The sizes are compared first, which keeps memcmp from reading past the shorter vector. The
    // comparison is by bytes, so 0.0 and -0.0 count as different; that suits data that is only
    // copied, not computed.
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(api::UIVertex)) == 0;
}

TEST_F(CanvasApiTest, EveryCanvasBindingResolvesToItsNative)
{
    int count = 0;
    for (std::span<api::NamedBindingSlot> table :
         {api::CanvasBindingSlots(), api::CanvasRendererBindingSlots(),
          api::RectTransformUtilityBindingSlots()})
        for (api::NamedBindingSlot& slot : table)
        {
            // The slot's name is added to the message because one loop covers three tables and a
            // bare null would not tell which binding is absent.
            EXPECT_NE(ResolveBinding(slot.fullName), nullptr) << slot.fullName;
            ++count;
        }
    // The total is fixed so that a slot dropped from a table fails the test even though all the
    // remaining ones resolve. It has to be changed together with the tables.
    EXPECT_EQ(count, 46);
}

TEST_F(CanvasApiTest, ADestroyedComponentRaisesANullReferenceWithAnEmptyMessage)
{
    Canvas& canvas = NewOverlayCanvas("Root");
    // The handles are taken while the components are alive, because the test needs script objects
    // that outlast their engine objects.
    auto* canvasHandle = HandleOf<api::Canvas>(&canvas);
    auto* group = HandleOf<api::CanvasGroup>(&Add<CanvasGroup>(*canvas.GetGameObject()));
    auto* renderer = HandleOf<api::CanvasRenderer>(&Add<CanvasRenderer>(*canvas.GetGameObject()));
    // A live renderer takes a null material and texture.
    renderer->SetMaterial(static_cast<api::Material*>(nullptr), static_cast<api::Texture*>(nullptr));
    // One material slot appears even though the material passed was null.
    EXPECT_EQ(renderer->get_materialCount(), 1);

    // Destroying the game object takes the canvas, the group and the renderer with it, so a single
    // call leaves all three handles without an engine object.
    DestroyObjectImmediate(canvas.GetGameObject(), false);
    const std::function<void()> calls[] = {
        [&] { canvasHandle->get_renderMode(); },
        [&] { canvasHandle->set_sortingOrder(3); },
        [&] { canvasHandle->get_worldCamera(); },
        [&] { group->get_alpha(); },
        [&] {
            group->AcceptsRaycast(api::Vector2{0.0f, 0.0f}, nullptr);
        },
        [&] { renderer->get_cull(); },
        [&] { renderer->SetMaterial(static_cast<api::Material*>(nullptr), 0); },
    };
    // Nothing follows the colon and space: a destroyed object gives an empty message, while a null
    // list argument gives "(null)" in the stream tests. In the last call the literal 0 selects the
    // overload that takes a material index, not the one that takes a texture.
    for (const std::function<void()>& call : calls)
        EXPECT_EQ(RaisedBy(call), "System.NullReferenceException: ");
}

TEST_F(CanvasApiTest, NestedCanvasesAnswerTheirRootsValuesAndTheSettersGoThroughTheCanvas)
{
    Canvas& root = NewOverlayCanvas("Root");
    Canvas& nestedCanvas = Add<Canvas>(Child("Nested", *root.GetGameObject()));
    auto* top = HandleOf<api::Canvas>(&root);
    auto* nested = HandleOf<api::Canvas>(&nestedCanvas);

    // The order is kept in 16 signed bits, so 40000 wraps to 40000 - 65536 = -25536, and the
    // nested canvas reports the wrapped value too.
    top->set_sortingOrder(40000);
    EXPECT_EQ(top->get_sortingOrder(), -25536);
    EXPECT_EQ(nested->get_sortingOrder(), -25536);
    // Zero is raised to the smallest scale accepted, 0.0001.
    top->set_scaleFactor(0.0f);
    EXPECT_EQ(top->get_scaleFactor(), 0.0001f);
    EXPECT_EQ(nested->get_scaleFactor(), 0.0001f);
    top->set_referencePixelsPerUnit(64.0f);
    EXPECT_EQ(nested->get_referencePixelsPerUnit(), 64.0f);
    EXPECT_TRUE(top->get_isRootCanvas());
    EXPECT_FALSE(nested->get_isRootCanvas());
    // The nested canvas is drawn inside its root, not listed on its own.
    EXPECT_EQ(top->get_renderOrder(), 0);
    EXPECT_EQ(nested->get_renderOrder(), 1);
    EXPECT_FALSE(nested->get_overrideSorting());
    // The override flag changes at once, but the order read right after it is still 1.
    nested->set_overrideSorting(true);
    EXPECT_EQ(nested->get_renderOrder(), 1);
    EXPECT_TRUE(nested->get_overrideSorting());

    // Camera mode counts as overlay until the root's camera resolves.
    nested->set_renderMode(api::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(top->get_renderMode(), api::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(top->get_worldCamera(), nullptr);
    ::Camera& camera = Add<::Camera>(*NewTransform("Eye")->GetGameObject());
    // Only the root is given a camera, by instance ID. The nested canvas then answers both the
    // camera mode and the camera itself. Handles are compared as pointers, which works because
    // asking for the handle of the same object twice gives the same script object.
    root.SetWorldCameraID(camera.GetInstanceID());
    EXPECT_EQ(nested->get_renderMode(), api::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(nested->get_worldCamera(), HandleOf<api::Camera>(&camera));

    top->set_pixelPerfect(true);
    EXPECT_TRUE(nested->get_pixelPerfect());
    api::Material* material = api::Canvas::GetDefaultCanvasMaterial();
    ASSERT_NE(material, nullptr);
    // A second request returns the same script object, so callers share one default material.
    EXPECT_EQ(api::Canvas::GetDefaultCanvasMaterial(), material);
    EXPECT_STREQ(static_cast<Material*>(ScriptingObjectGetCachedPtr(material))->GetName(),
                 "Default UI Material");
}

TEST_F(CanvasApiTest, AGroupsRaycastFilterAnswersBlocksRaycastsWhateverItIsAsked)
{
    Canvas& canvas = NewOverlayCanvas("Root");
    auto* group = HandleOf<api::CanvasGroup>(&Add<CanvasGroup>(*canvas.GetGameObject()));
    // Alpha is limited to 1 at the top, so 2 is stored as 1.
    group->set_alpha(2.0f);
    EXPECT_EQ(group->get_alpha(), 1.0f);
    EXPECT_TRUE(group->get_interactable());
    EXPECT_FALSE(group->get_ignoreParentGroups());
    auto* camera = HandleOf<api::Camera>(&Add<::Camera>(*NewTransform("Eye")->GetGameObject()));
    // The point is far outside the 800 x 600 screen and a camera is passed, yet the answer is
    // still the group's own flag.
    EXPECT_TRUE(group->AcceptsRaycast(api::Vector2{-5.0f, 1e9f}, camera));
    EXPECT_TRUE(group->AcceptsRaycast(api::Vector2{0.0f, 0.0f}, nullptr));

    // A group stored as not blocking raycasts answers false, also through the filter interface.
    StreamBytes stored(false);
    // The values have to stand in the order in which the group reads them, alignment included,
    // since the stream holds no names to match them by.
    stored.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
    stored.Add<float>(0.5f).Add<uint8_t>(1).Add<uint8_t>(0).Add<uint8_t>(0).Align();
    CanvasGroup* unblocking = Produce<CanvasGroup>();
    // Requiring that every byte is consumed catches a layout that is longer or shorter than what
    // the group reads, before its flags are used.
    ASSERT_EQ(ReadFromBytes<StreamReadTransfer>(*unblocking, stored.Bytes()), stored.Bytes().size());
    // Attached directly and not through Add(), which would produce a fresh component and reset it;
    // this one has to keep the values just read.
    NewTransform<RectTransform>("Passive")->GetGameObject()->AddComponentInternal(unblocking);
    auto* passive = HandleOf<api::CanvasGroup>(unblocking);
    EXPECT_FALSE(passive->AcceptsRaycast(api::Vector2{1.0f, 1.0f}, camera));

    // The lookup yields the interface's method, which has no body of its own.
    // ScriptingObjectGetVirtualMethod turns it into the handle's implementation before the call
    // below.
    ScriptingMethod filter = ScriptingClassFindMethod(ApiClass("OxlenEngine", "ICanvasRaycastFilter"),
                                                      "IsRaycastLocationValid", 2);
    ASSERT_NE(filter, nullptr);
    api::Vector2 point{3.0f, 4.0f};
    for (api::CanvasGroup* handle : {group, passive})
    {
        // A value type is passed by the address of its data and a reference as the object pointer
        // itself, so the point goes in as &point and the absent camera as null.
        void* arguments[] = {&point, nullptr};
        ScriptingObject* exception = nullptr;
        ScriptingObject* answer = ScriptingMethodInvoke(ScriptingObjectGetVirtualMethod(handle, filter),
                                                        handle, arguments, &exception);
        // This has to stop the test, because after an exception there is no boxed result to unbox.
        ASSERT_EQ(exception, nullptr);
        EXPECT_EQ(script_runtime::Unbox<bool>(answer), handle->get_blocksRaycasts());
    }
}

TEST_F(CanvasApiTest, SettingAMaterialWithATextureKeepsAtLeastOneMaterialAndReplacesTheFirst)
{
    Canvas& canvas = NewOverlayCanvas("Root");
    CanvasRenderer& engineRenderer = Add<CanvasRenderer>(Child("Image", *canvas.GetGameObject()));
    auto* renderer = HandleOf<api::CanvasRenderer>(&engineRenderer);
    Material* first = Produce<Material>();
    Material* second = Produce<Material>();
    Texture2D* texture = Produce<Texture2D>();
    ASSERT_TRUE(texture->InitTexture(2, 2, kTexFormatRGBA32, 0, 1, -1, 0));

    // The renderer starts without materials, so this call has to create slot 0 as well as fill it.
    renderer->SetMaterial(HandleOf<api::Material>(first), HandleOf<api::Texture>(texture));
    EXPECT_EQ(renderer->get_materialCount(), 1);
    EXPECT_EQ(engineRenderer.GetMaterialID(0), first->GetInstanceID());
    EXPECT_EQ(engineRenderer.GetTextureID(), texture->GetTextureID());

    // The slots go from (first, none, none) to (first, none, first) and then to (second, none,
    // first). Setting a material together with a texture writes slot 0 only and does not shrink
    // the count back to 1; a slot never filled answers ID 0.
    renderer->set_materialCount(3);
    renderer->SetMaterial(HandleOf<api::Material>(first), 2);
    renderer->SetMaterial(HandleOf<api::Material>(second), HandleOf<api::Texture>(texture));
    EXPECT_EQ(renderer->get_materialCount(), 3);
    EXPECT_EQ(engineRenderer.GetMaterialID(0), second->GetInstanceID());
    EXPECT_EQ(engineRenderer.GetMaterialID(1), 0);
    EXPECT_EQ(engineRenderer.GetMaterialID(2), first->GetInstanceID());

    renderer->SetColor(api::Color{0.25f, 0.5f, 0.75f, 1.0f});
    const api::Color color = renderer->GetColor();
    // Comparing vectors checks all four channels in one assertion. The values are exact in binary,
    // so no tolerance is needed.
    EXPECT_EQ((std::vector<float>{color.r, color.g, color.b, color.a}),
              (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f}));
    // Not yet in the canvas's instructions it has no depth; once written there it has not moved until its
    // transform does.
    EXPECT_EQ(renderer->get_absoluteDepth(), -1);
    canvas.UpdateBatches(false);
    EXPECT_EQ(renderer->get_absoluteDepth(), engineRenderer.GetMainSlot().absoluteDepth);
    EXPECT_NE(renderer->get_absoluteDepth(), -1);
    EXPECT_FALSE(renderer->get_hasMoved());
    // Moved through the engine's transform, so the flag has to come from the transform's change
    // and not from a call on the renderer's handle.
    engineRenderer.GetGameObject()->GetTransformComponent()->SetLocalPosition(Vector3f(3.0f, 0.0f, 0.0f));
    EXPECT_TRUE(renderer->get_hasMoved());
}

TEST_F(CanvasApiTest, SplitStreamsRebuildTheSameVerticesThroughTheirIndices)
{
    const std::vector<api::UIVertex> six = DistinctVertices(6);
    ScriptingList<api::UIVertex>* vertices = VertexList(six);
    Streams streams = EmptyStreams();
    api::CanvasRenderer::SplitUIVertexStreams(vertices, streams.positions, streams.colors, streams.uv0s,
                                              streams.uv1s, streams.normals, streams.tangents,
                                              streams.indices);
    // The split does not merge vertices: n vertices give the indices 0 to n - 1.
    EXPECT_THAT(Contents(streams.indices), ::testing::ElementsAre(0, 1, 2, 3, 4, 5));
    for (size_t i = 0; i < six.size(); ++i)
    {
        // Contents() returns a temporary copy, and its address is valid only until the end of the
        // full expression, so the comparison has to happen inside this one statement.
        EXPECT_EQ(std::memcmp(&Contents(streams.positions)[i], &six[i].position, sizeof(api::Vector3)), 0);
        EXPECT_EQ(std::memcmp(&Contents(streams.normals)[i], &six[i].normal, sizeof(api::Vector3)), 0);
        EXPECT_EQ(std::memcmp(&Contents(streams.colors)[i], &six[i].color, sizeof(api::Color32)), 0);
        EXPECT_EQ(std::memcmp(&Contents(streams.uv1s)[i], &six[i].uv1, sizeof(api::Vector2)), 0);
        EXPECT_EQ(std::memcmp(&Contents(streams.tangents)[i], &six[i].tangent, sizeof(api::Vector4)), 0);
    }

    // Starts with an empty array, so the call has to supply storage for all six vertices itself.
    ScriptingList<api::UIVertex>* rebuilt = NewList<api::UIVertex>(0);
    api::CanvasRenderer::CreateUIVertexStream(rebuilt, streams.positions, streams.colors, streams.uv0s,
                                              streams.uv1s, streams.normals, streams.tangents,
                                              streams.indices);
    EXPECT_TRUE(SameVertices(Contents(rebuilt), six));

    // One vertex per index entry: the indices pick and repeat vertices.
    for (int32_t index : {5, 0, 0})
        streams.indices->Add(index);
    // The indices were 0 to 5 followed by 5, 0, 0; without the first they are 1, 2, 3, 4, 5, 5, 0,
    // 0. Eight entries over six stored vertices give eight results, and the six already in the
    // rebuilt list are replaced, not added to.
    streams.indices->RemoveAt(0);
    api::CanvasRenderer::CreateUIVertexStream(rebuilt, streams.positions, streams.colors, streams.uv0s,
                                              streams.uv1s, streams.normals, streams.tangents,
                                              streams.indices);
    EXPECT_TRUE(
        SameVertices(Contents(rebuilt), {six[1], six[2], six[3], six[4], six[5], six[5], six[0], six[0]}));
}

TEST_F(CanvasApiTest, AListLongEnoughKeepsItsArrayAndAShortOneGetsOneOfExactlyTheCount)
{
    ScriptingList<api::UIVertex>* vertices = VertexList(DistinctVertices(3));
    // Ten places are enough for three indices, so this array must survive the call. The 7 already
    // in it is overwritten, and the size becomes 3 instead of 4.
    ScriptingList<int32_t>* indices = NewList<int32_t>(10);
    indices->Add(7);
    ScriptingArrayOf<int32_t>* kept = indices->items;
    const int32_t version = indices->version;
    // Two places are too few for three vertices, so this list gets a new array.
    ScriptingList<api::Vector3>* positions = NewList<api::Vector3>(2);
    api::CanvasRenderer::SplitUIVertexStreams(vertices, positions, NewList<api::Color32>(0),
                                              NewList<api::Vector2>(0), NewList<api::Vector2>(0),
                                              NewList<api::Vector3>(0), NewList<api::Vector4>(0), indices);
    EXPECT_EQ(indices->items, kept);
    // The version goes up once per call, not once per element written.
    EXPECT_EQ(indices->version, version + 1);
    EXPECT_THAT(Contents(indices), ::testing::ElementsAre(0, 1, 2));
    // Exactly 3, with no spare room of the kind that repeated adding may leave.
    EXPECT_EQ(positions->items->length, 3u);
    EXPECT_EQ(positions->size, 3);
    EXPECT_EQ(positions->version, 1);
}

TEST_F(CanvasApiTest, ANullListOrAnIndexOutsideTheStreamsIsRefusedBeforeAnythingIsWritten)
{
    const std::vector<api::UIVertex> six = DistinctVertices(6);
    ScriptingList<api::UIVertex>* vertices = VertexList(six);
    Streams streams = EmptyStreams();
    // Only the normals are null, and they come after four valid lists. Had the lists been checked
    // one by one while being filled, the positions would already have changed; their size and
    // version below show that they have not.
    EXPECT_EQ(RaisedBy(
                  [&]
                  {
                      api::CanvasRenderer::SplitUIVertexStreamsInternal(
                          vertices, streams.positions, streams.colors, streams.uv0s, streams.uv1s, nullptr,
                          streams.tangents);
                  }),
              "System.NullReferenceException: (null)");
    EXPECT_EQ(streams.positions->size, 0);
    EXPECT_EQ(streams.positions->version, 0);
    EXPECT_EQ(RaisedBy([&] { api::CanvasRenderer::SplitIndiciesStreamsInternal(vertices, nullptr); }),
              "System.NullReferenceException: (null)");

    // Fills the streams properly, with six vertices and the indices 0 to 5, so that the bad index
    // added next is the only thing wrong with them.
    api::CanvasRenderer::SplitUIVertexStreams(vertices, streams.positions, streams.colors, streams.uv0s,
                                              streams.uv1s, streams.normals, streams.tangents,
                                              streams.indices);
    // Read after the split and before the failing calls, so the comparison at the end covers those
    // calls alone.
    const int32_t version = vertices->version;
    // With six vertices the valid indices are 0 to 5, so these are the nearest values outside on
    // either side.
    for (int32_t outside : {6, -1})
    {
        // Placed last, behind six valid indices: a check made while writing would have rewritten
        // six vertices before reaching it. The target is the source list itself, so such writes
        // would show in its version.
        streams.indices->Add(outside);
        EXPECT_THAT(RaisedBy(
                        [&]
                        {
                            api::CanvasRenderer::CreateUIVertexStream(
                                vertices, streams.positions, streams.colors, streams.uv0s, streams.uv1s,
                                streams.normals, streams.tangents, streams.indices);
                        }),
                    ::testing::StartsWith("System.ArgumentException: Vertex stream index " +
                                          std::to_string(outside) + " "));
        // Taken off again so that the next round, and the null index list after it, start from
        // valid indices.
        streams.indices->RemoveAt(streams.indices->size - 1);
    }
    EXPECT_EQ(RaisedBy(
                  [&]
                  {
                      api::CanvasRenderer::CreateUIVertexStream(vertices, streams.positions, streams.colors,
                                                                streams.uv0s, streams.uv1s, streams.normals,
                                                                streams.tangents, nullptr);
                  }),
              "System.NullReferenceException: (null)");
    EXPECT_EQ(vertices->version, version);
    EXPECT_TRUE(SameVertices(Contents(vertices), six));
}

TEST_F(CanvasApiTest, TheBeforeRenderEventRunsItsHandlersWhenTheEngineAsks)
{
    // Found by name, as the canvas manager finds it; without a handler it does nothing.
    ScriptingMethod send =
        ScriptingClassFindMethod(ApiClass("OxlenEngine", "Canvas"), "SendWillRenderCanvases", 0);
    ASSERT_NE(send, nullptr);
    ScriptingObject* exception = nullptr;
    // The method is static and takes nothing, so both the instance and the argument array are
    // null.
    ScriptingMethodInvoke(send, nullptr, nullptr, &exception);
    EXPECT_EQ(exception, nullptr);
    EXPECT_EQ(RenderHandler::s_Calls, 0);

    api::CanvasRenderCallback* handler = Handler();
    api::Canvas::add_beforeCanvasRender(handler);
    // A second delegate over the same method; both entries run, so one send adds two to the
    // counter.
    api::Canvas::add_beforeCanvasRender(Handler());
    ScriptingMethodInvoke(send, nullptr, nullptr, &exception);
    EXPECT_EQ(RenderHandler::s_Calls, 2);
    // The two delegates call the same method, so one handler is left whichever entry is removed.
    // The forced update then raises the event once more and takes the count from 2 to 3.
    api::Canvas::remove_beforeCanvasRender(handler);
    api::Canvas::ForceCanvasUpdate();
    EXPECT_EQ(RenderHandler::s_Calls, 3);
}

TEST_F(CanvasApiTest, ScreenPointsBecomeRaysAndPointsOnARectsPlane)
{
    // Without a camera the ray starts at the screen point itself, 100 units in front of the z = 0
    // plane, and runs along +z. The tolerance of 0 is possible because nothing is projected.
    const api::Ray flat = api::RectTransformUtility::ScreenPointToRay(nullptr, api::Vector2{10.0f, 20.0f});
    EXPECT_TRUE(Near(flat.m_Origin, Vector3f(10.0f, 20.0f, -100.0f), 0.0f));
    EXPECT_TRUE(Near(flat.m_Direction, Vector3f(0.0f, 0.0f, 1.0f), 0.0f));
    ::Camera& engineCamera = Add<::Camera>(*NewTransform("Eye")->GetGameObject());
    auto* camera = HandleOf<api::Camera>(&engineCamera);
    const api::Ray seen = api::RectTransformUtility::ScreenPointToRay(camera, api::Vector2{100.0f, 50.0f});
    // The engine camera's own ray is the reference, so this checks that the handle and the point
    // reach it unchanged and does not repeat the projection math.
    const Ray expected = engineCamera.ScreenPointToRay(Vector2f(100.0f, 50.0f));
    EXPECT_TRUE(Near(seen.m_Origin, expected.origin));
    EXPECT_TRUE(Near(seen.m_Direction, expected.direction));

    // A rect at (5, 5, 10) facing the screen: the flat ray through (7, 8) meets it 2 right of and 3 above its
    // position.
    RectTransform* panel = NewTransform<RectTransform>("Panel");
    panel->SetPosition(Vector3f(5.0f, 5.0f, 10.0f));
    auto* rect = HandleOf<api::RectTransform>(panel);
    api::Vector3 world{};
    api::Vector2 local{};
    ASSERT_TRUE(
        api::RectTransformUtility::ScreenPointToWorldInRect(rect, api::Vector2{7.0f, 8.0f}, nullptr, world));
    // The ray starts at z = -100 and meets the plane at z = 10 after 110 units, which leaves x and
    // y as they were.
    EXPECT_TRUE(Near(world, Vector3f(7.0f, 8.0f, 10.0f)));
    ASSERT_TRUE(
        api::RectTransformUtility::ScreenPointToLocalInRect(rect, api::Vector2{7.0f, 8.0f}, nullptr, local));
    EXPECT_NEAR(local.x, 2.0f, 1e-4f);
    EXPECT_NEAR(local.y, 3.0f, 1e-4f);

    // Behind the ray's origin the plane is not met.
    panel->SetPosition(Vector3f(5.0f, 5.0f, -200.0f));
    EXPECT_FALSE(
        api::RectTransformUtility::ScreenPointToWorldInRect(rect, api::Vector2{7.0f, 8.0f}, nullptr, world));
    // The earlier hit left (7, 8, 10) here, so a zero shows that a miss clears the output instead
    // of leaving the old point in it.
    EXPECT_TRUE(Near(world, Vector3f(0.0f, 0.0f, 0.0f), 0.0f));
    EXPECT_FALSE(
        api::RectTransformUtility::ScreenPointToLocalInRect(rect, api::Vector2{7.0f, 8.0f}, nullptr, local));
    EXPECT_EQ((std::vector<float>{local.x, local.y}), (std::vector<float>{0.0f, 0.0f}));
    // A null rect raises here, whereas the containment and flip calls accept one.
    EXPECT_EQ(RaisedBy(
                  [&] {
                      api::RectTransformUtility::ScreenPointToWorldInRect(nullptr, api::Vector2{7.0f, 8.0f},
                                                                          nullptr, world);
                  }),
              "System.NullReferenceException: ");
}

TEST_F(CanvasApiTest, TheContainmentAndSnappingBindingsReachTheUtility)
{
    Canvas& canvas = NewOverlayCanvas("Root");
    canvas.SetScaleFactor(2.0f);
    auto* canvasHandle = HandleOf<api::Canvas>(&canvas);
    RectTransform* element = NewTransform<RectTransform>("Element", canvas.GetTransform());
    element->SetSizeDelta(Vector2f(10.3f, 4.0f));
    auto* rect = HandleOf<api::RectTransform>(element);

    // With a scale factor of 2 the pixel grid lies every 0.5 canvas units: 10.3 * 2 = 20.6 rounds
    // to 21, and 21 / 2 = 10.5.
    const api::Vector2 snapped =
        api::RectTransformUtility::PixelAdjustPoint(api::Vector2{10.3f, 0.0f}, rect, canvasHandle);
    EXPECT_FLOAT_EQ(snapped.x, 10.5f);
    // Its edges at canvas x -5.15 and 5.15 snap to -5 and 5.
    const api::Rect adjusted = api::RectTransformUtility::PixelAdjustRect(rect, canvasHandle);
    // The left edge becomes -5.15 * 2 = -10.3, rounded to -10 and divided back to -5. The right
    // edge mirrors it, so the width is 5 - (-5) = 10 instead of 10.3.
    EXPECT_FLOAT_EQ(adjusted.x, -5.0f);
    EXPECT_FLOAT_EQ(adjusted.width, 10.0f);
    const api::Rect none = api::RectTransformUtility::PixelAdjustRect(nullptr, canvasHandle);
    EXPECT_EQ((std::vector<float>{none.x, none.y, none.width, none.height}), (std::vector<float>(4, 0.0f)));

    // Without a camera the world corners, about 400 -+ 10.3 and 300 -+ 4, are screen points: a point on the
    // right edge counts as inside.
    const float rightEdge = element->GetLocalToWorldMatrix().MultiplyPoint3(Vector3f(5.15f, 0.0f, 0.0f)).x;
    EXPECT_TRUE(api::RectTransformUtility::RectangleContainsScreenPoint(rect, api::Vector2{rightEdge, 300.0f},
                                                                        nullptr));
    // The right edge lies at about 400 + 5.15 * 2 = 410.3, so 411 is just outside it.
    EXPECT_FALSE(
        api::RectTransformUtility::RectangleContainsScreenPoint(rect, api::Vector2{411.0f, 300.0f}, nullptr));
    // The center of the screen would lie inside the element; with a null rect the answer is false
    // and nothing is raised.
    EXPECT_FALSE(api::RectTransformUtility::RectangleContainsScreenPoint(
        nullptr, api::Vector2{400.0f, 300.0f}, nullptr));
}

TEST_F(CanvasApiTest, FlippingOnAnAxisMirrorsTheLayoutAndTwiceRestoresIt)
{
    RectTransform* panel = NewTransform<RectTransform>("Panel");
    RectTransform* child = NewTransform<RectTransform>("Child", panel);
    // A child with an ordinary transform has no layout to flip, so the recursive flip has to pass
    // over it.
    NewTransform("Plain", panel);
    for (RectTransform* rect : {panel, child})
    {
        rect->SetAnchorMin(Vector2f(0.1f, 0.2f));
        rect->SetAnchorMax(Vector2f(0.3f, 0.6f));
        rect->SetPivot(Vector2f(0.25f, 0.75f));
        rect->SetAnchoredPosition(Vector2f(5.0f, -7.0f));
        rect->SetSizeDelta(Vector2f(40.0f, 30.0f));
    }
    auto layout = [](RectTransform* rect)
    {
        // The positions in this vector are used as indices below: 0 and 1 are the anchors, 2 the
        // pivot, 3 the anchored position and 4 the size.
        return std::vector<Vector2f>{rect->GetAnchorMin(), rect->GetAnchorMax(), rect->GetPivot(),
                                     rect->GetAnchoredPosition(), rect->GetSizeDelta()};
    };
    const std::vector<Vector2f> before = layout(panel);
    auto* handle = HandleOf<api::RectTransform>(panel);

    // Keeping the positioning flips only the rect's pivot; its children are flipped fully.
    api::RectTransformUtility::FlipLayoutOnAxis(handle, 0, true, true);
    EXPECT_EQ(layout(panel),
              (std::vector<Vector2f>{before[0], before[1], {0.75f, 0.75f}, before[3], before[4]}));
    std::vector<Vector2f> flippedChild = layout(child);
    // Mirroring x also swaps the anchors, which keeps the minimum below the maximum: the new
    // minimum is 1 - 0.3 = 0.7 and the new maximum 1 - 0.1 = 0.9. The pivot becomes 1 - 0.25 =
    // 0.75, the anchored x changes sign, and y is untouched.
    EXPECT_NEAR(flippedChild[0].x, 0.7f, 1e-6f);
    EXPECT_NEAR(flippedChild[1].x, 0.9f, 1e-6f);
    EXPECT_EQ(flippedChild[2], Vector2f(0.75f, 0.75f));
    EXPECT_EQ(flippedChild[3], Vector2f(-5.0f, -7.0f));
    api::RectTransformUtility::FlipLayoutOnAxis(handle, 0, true, true);
    // The panel can be compared exactly because only its pivot went through 0.25, 0.75 and back,
    // which are exact in binary. The child's anchors such as 0.1 and 0.3 are rounded when
    // subtracted from 1, so they get a tolerance.
    EXPECT_EQ(layout(panel), before);
    std::vector<Vector2f> restored = layout(child);
    for (size_t i = 0; i < before.size(); ++i)
    {
        EXPECT_NEAR(restored[i].x, before[i].x, 1e-6f) << i;
        EXPECT_NEAR(restored[i].y, before[i].y, 1e-6f) << i;
    }

    api::RectTransformUtility::FlipLayoutAxes(handle, false, false);
    // Each pair has its x and y exchanged, for example (5, -7) becomes (-7, 5). No arithmetic is
    // involved, so the comparison is exact.
    EXPECT_EQ(layout(panel), (std::vector<Vector2f>{
                                 {0.2f, 0.1f}, {0.6f, 0.3f}, {0.75f, 0.25f}, {-7.0f, 5.0f}, {30.0f, 40.0f}}));
    // A null rect is accepted without raising, and the call only has to return.
    api::RectTransformUtility::FlipLayoutOnAxis(nullptr, 1, false, true);
}
} // namespace
