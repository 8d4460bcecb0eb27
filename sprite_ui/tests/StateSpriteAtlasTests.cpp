/*
 * Checks how state sprites collect their source textures and frames for an atlas, how they derive
 * a default pixel size, and which material they hand out for packing. A scripting object plays the
 * editor's part: the tests put textures into its static map, wrap its methods in delegates and
 * pass those as hooks. Its call log then shows which lookups were made and in what order. Map and
 * log outlive a single test, so the set-up empties them before each one.
 */
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "sprite_ui/sprites/AssetHooks.h"
#include "sprite_ui/sprites/ChildStateSprite.h"
#include "sprite_ui/sprites/SpriteBatchManager.h"
#include "sprite_ui/sprites/SpriteTexts.h"
#include "support/StateSpriteFixture.h"

#include <gmock/gmock.h>

#include <map>
#include <string>
#include <vector>

namespace
{
using namespace SpriteUI;
using ::testing::ElementsAre;

// The editor's assets for the atlas members: an identifier's path is "<id>.png", a path's identifier
// "id:<path>", and the textures are those the test put at their paths. Records the hooks' calls in order.
struct AssetStore : ScriptingObject
{
    // A function-local static behind a reference, so a test can fill the map without an instance
    // while the delegates reach the same map through the bound object.
    static std::map<std::string, OxlenEngine::Object*>& Textures()
    {
        static std::map<std::string, OxlenEngine::Object*> textures;
        return textures;
    }
    static std::vector<std::string>& Calls()
    {
        static std::vector<std::string> calls;
        return calls;
    }
    // The result is a std::string of its own, so it can be logged or used as a map key after the
    // converted text is gone.
    static std::string Text(ScriptingString* text) { return ScriptingStringToUtf8(text).c_str(); }

    ScriptingString* PathOf(ScriptingString* guid)
    {
        Calls().push_back("path " + Text(guid));
        return ScriptingStringNew((Text(guid) + ".png").c_str());
    }
    ScriptingString* GuidOf(ScriptingString* path)
    {
        Calls().push_back("id " + Text(path));
        return ScriptingStringNew(("id:" + Text(path)).c_str());
    }
    // The call is logged before the lookup, so a path without a texture still appears in the log
    // and then answers null. The second argument is ignored, which lets the asset hook and the
    // texture hook share this method.
    OxlenEngine::Object* Load(ScriptingString* path, ScriptingObject*)
    {
        Calls().push_back("load " + Text(path));
        auto found = Textures().find(Text(path));
        return found != Textures().end() ? found->second : nullptr;
    }
};

void RegisterAtlasTestImage(script_runtime::ImageBuilder& image)
{
    // The base class is given only this one function, so it has to register the state sprite image
    // as well as the store.
    RegisterStateSpriteTestImage(image);
    image.Class<AssetStore, ScriptingObject>("Tests", "AssetStore")
        .Method<&AssetStore::PathOf>("PathOf")
        .Method<&AssetStore::GuidOf>("GuidOf")
        .Method<&AssetStore::Load>("Load");
}

class StateSpriteAtlasTest : public StateSpriteTest
{
protected:
    StateSpriteAtlasTest() : StateSpriteTest(&RegisterAtlasTestImage) {}

    void SetUp() override
    {
        StateSpriteTest::SetUp();
        AssetStore::Textures().clear();
        AssetStore::Calls().clear();
        store = script_runtime::New<AssetStore>();
    }

    // Searches the registered methods by name and binds the match to the current store, so the
    // names must agree with those given at registration. An unknown name gives null, which
    // Aggregate accepts as a missing hook, so a misspelt name would show up as lookups that don't
    // happen.
    template <typename D> D* Hook(const char* method)
    {
        for (ScriptingMethodInfo* info : script_runtime::ClassOf<AssetStore>()->methods)
            if (info->name == method)
                return static_cast<D*>(
                    OxlenEngine::Delegate::Create(script_runtime::ClassOf<D>(), store, info));
        return nullptr;
    }
    GUIDToAssetPathDelegate* PathHook() { return Hook<GUIDToAssetPathDelegate>("PathOf"); }
    AssetPathToGUIDDelegate* GuidHook() { return Hook<AssetPathToGUIDDelegate>("GuidOf"); }
    LoadAssetAtPathDelegate* AssetHook() { return Hook<LoadAssetAtPathDelegate>("Load"); }
    LoadTextureAtPathDelegate* TextureHook() { return Hook<LoadTextureAtPathDelegate>("Load"); }

    // A second call with the same path replaces the earlier texture. The default sides differ, so
    // swapped width and height would give a different result.
    OxlenEngine::Object* TextureAt(const char* path, int32_t width = 64, int32_t height = 32)
    {
        OxlenEngine::Object* texture = meshes.NewTexture(width, height);
        AssetStore::Textures()[path] = texture;
        return texture;
    }
    static ScriptingArrayOf<ScriptingString*>* Texts(const std::vector<const char*>& texts)
    {
        auto* array = NewKitArray<ScriptingString*>(texts.size());
        for (size_t i = 0; i < texts.size(); ++i)
            (*array)[i] = script_runtime::NewStringFromUtf8(texts[i]);
        return array;
    }
    static std::vector<std::string> Strings(ScriptingArrayOf<ScriptingString*>* texts)
    {
        std::vector<std::string> strings;
        for (uint64_t i = 0; i < texts->length; ++i)
            strings.push_back((*texts)[i] != nullptr ? AssetStore::Text((*texts)[i]) : "<none>");
        return strings;
    }

    AssetStore* store = nullptr;
};

TEST_F(StateSpriteAtlasTest, AggregationCollectsEachIdentifiersTextureAndFrameThenTheStaticFrame)
{
    FrameAnimDef* walk = Definition("Walk", 2);
    walk->frameGuids = Texts({"w0", "w1"});
    // The store has no textures at these paths, so using them instead of the identifiers would
    // leave null entries and fail the comparison below.
    walk->framePaths = Texts({"old0.png", "old1.png"});
    FrameAnimDef* jump = Definition("Jump", 2);
    jump->frameGuids = Texts({"j0", "j1"});
    StateSprite* sprite = NewStateSprite({walk, jump});
    sprite->staticTextureGuid = script_runtime::NewStringFromUtf8("st");
    std::vector<OxlenEngine::Object*> textures;
    // This is the order expected of the result: the states in list order, the frames within each
    // state, the static texture last.
    for (const char* path : {"w0.png", "w1.png", "j0.png", "j1.png", "st.png"})
        textures.push_back(TextureAt(path));

    sprite->Aggregate(PathHook(), AssetHook(), GuidHook());
    ASSERT_EQ(sprite->sourceTextures->length, 5u);
    ASSERT_EQ(sprite->frameObjects->length, 5u);
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ((*sprite->sourceTextures)[i], textures[i]) << i;
    EXPECT_EQ((*sprite->frameObjects)[0], (*walk->frameObjects)[0]);
    // Walk fills entries 0 and 1 and jump 2 and 3, so entry 3 is jump's second frame.
    EXPECT_EQ((*sprite->frameObjects)[3], (*jump->frameObjects)[1]);
    EXPECT_EQ((*sprite->frameObjects)[4], sprite->staticFrame);
    EXPECT_EQ(walk->framePaths->length, 0u);
    EXPECT_EQ(jump->framePaths->length, 0u);
    EXPECT_EQ(AssetStore::Text(sprite->staticTexturePath), "st.png");
}

TEST_F(StateSpriteAtlasTest, APathOnlyStateGetsIdentifiersFromTheHookAndEmptyPathsAreSkipped)
{
    // The definition starts without frames but gets three paths. Aggregation has to grow its frame
    // objects to three, counting the empty path as well.
    FrameAnimDef* state = Definition("Idle", 0);
    state->framePaths = Texts({"a.png", "", "c.png"});
    StateSprite* sprite = NewStateSprite({state});
    sprite->staticTexturePath = script_runtime::NewStringFromUtf8("s.png");
    TextureAt("a.png");
    TextureAt("c.png");

    sprite->Aggregate(PathHook(), AssetHook(), GuidHook());
    EXPECT_THAT(Strings(state->frameGuids), ElementsAre("id:a.png", "<none>", "id:c.png"));
    ASSERT_EQ(state->frameObjects->length, 3u);
    ASSERT_EQ(sprite->frameObjects->length, 3u);
    // The frame of the empty path is left out of the sprite's list, which therefore holds state
    // frames 0 and 2 and the static frame.
    EXPECT_EQ((*sprite->frameObjects)[1], (*state->frameObjects)[2]);
    EXPECT_EQ(AssetStore::Text(sprite->staticTextureGuid), "id:s.png");
    // An identifier is asked for before its texture is loaded, and the empty path causes neither
    // call. No "path" entry appears, because the paths are given and only the identifiers have to
    // be found.
    EXPECT_THAT(AssetStore::Calls(),
                ElementsAre("id a.png", "load a.png", "id c.png", "load c.png", "id s.png", "load s.png"));

    // Without hooks nothing is called; the frames are still collected.
    AssetStore::Calls().clear();
    sprite->Aggregate(nullptr, nullptr, nullptr);
    EXPECT_TRUE(AssetStore::Calls().empty());
    // Three state frames and the static frame make four: without hooks the frame of the empty path
    // is collected too.
    EXPECT_EQ(sprite->frameObjects->length, 4u);
}

TEST_F(StateSpriteAtlasTest, TheDefaultPixelSizeHalvesTheTextureByTheScaleFactorOrWarnsWithoutAFrame)
{
    StateSprite* sprite = NewStateSprite({});
    EXPECT_EQ(sprite->GetDefaultPixelSize(PathHook(), TextureHook()).x, 0.0f);
    sprite->staticTextureGuid = script_runtime::NewStringFromUtf8("st");
    sprite->staticFrame->scaleFactor = {0.5f, 0.5f};
    TextureAt("st.png", 64, 32);
    // Each side is half the texture's side divided by the scale factor: 64 * 0.5 / 0.5 = 64 and 32
    // * 0.5 / 0.5 = 32.
    ExpectVector(sprite->GetDefaultPixelSize(PathHook(), TextureHook()), {64.0f, 32.0f});

    // The base's algorithm on a child sprite: the default state's first identifier, else the mesh texture.
    GameObject* gameObject = NewGameObject("Child", Vector3f(0.0f, 0.0f, 0.0f));
    auto* child = AddBehaviour<ChildStateSprite>(gameObject, "ChildStateSprite");
    child->Setup(1.0f, 1.0f, meshes.NewMaterial(meshes.NewTexture(200, 100)));
    FrameAnimDef* state = Definition("Idle", 1);
    state->frameGuids = Texts({"c0"});
    child->states = NewKitArray<FrameAnimDef*>(1);
    (*child->states)[0] = state;
    (*state->frameObjects)[0]->scaleFactor = {1.0f, 0.25f};
    TextureAt("c0.png", 64, 32);
    // Each axis has its own factor: 64 * 0.5 / 1 = 32 and 32 * 0.5 / 0.25 = 64.
    ExpectVector(child->GetDefaultPixelSize(PathHook(), TextureHook()), {32.0f, 64.0f});
    // Without hooks the size is a tenth of the mesh texture's 200 by 100, so 20 by 10. The scale
    // factor of 0.25 has no effect on the height here.
    ExpectVector(child->GetDefaultPixelSize(nullptr, nullptr), {0.1f * 200.0f, 0.1f * 100.0f});

    // The identifier is still set, but with no frame object the size is zero and a warning names
    // the game object.
    state->frameObjects = NewKitArray<SpriteFrameObject*>(0);
    ConsoleCapture console;
    ExpectVector(child->GetDefaultPixelSize(PathHook(), TextureHook()), {0.0f, 0.0f});
    EXPECT_TRUE(console.Contains("\"Child\" has no default frame"));

    child->states = NewKitArray<FrameAnimDef*>(0);
    // DefaultFrame is stricter than the size query: with no states it raises instead of giving
    // null.
    EXPECT_NE(RaisedBy([&] { child->DefaultFrame(); }).find("IndexOutOfRangeException"), std::string::npos);
}

TEST_F(StateSpriteAtlasTest, AggregationKeepsOnlyTheLiveTexturesTheAssetHookAnswers)
{
    FrameAnimDef* walk = Definition("Walk", 3);
    walk->frameGuids = Texts({"w0", "w1", "w2"});
    StateSprite* sprite = NewStateSprite({walk});
    OxlenEngine::Object* kept = TextureAt("w0.png");
    // The map keeps pointing at the destroyed texture, so the hook answers with an object that is
    // no longer alive.
    OxlenEngine::Object::DestroyImmediateNow(TextureAt("w1.png"));
    // A material is alive but no texture, the second kind of answer that has to be turned down.
    AssetStore::Textures()["w2.png"] = meshes.NewMaterial(nullptr);

    sprite->Aggregate(PathHook(), AssetHook(), GuidHook());
    // At least three, since the static frame has no texture here and the test leaves open whether
    // it gets an entry.
    ASSERT_GE(sprite->sourceTextures->length, 3u);
    EXPECT_EQ((*sprite->sourceTextures)[0], kept);
    // A rejected answer leaves null in its place instead of closing the gap, so texture and frame
    // indices still match.
    EXPECT_EQ((*sprite->sourceTextures)[1], nullptr);
    EXPECT_EQ((*sprite->sourceTextures)[2], nullptr);
}

TEST_F(StateSpriteAtlasTest, ThePackedMaterialIsTheMeshsOrTheManagersOrNoneWithAnError)
{
    StateSprite* own = NewStateSprite({});
    OxlenEngine::Material* material = meshes.NewMaterial(meshes.NewTexture(8, 8));
    own->Setup(1.0f, 1.0f, material);
    ScriptingString* error = nullptr;
    EXPECT_EQ(own->GetPackedMaterial(error), material);
    // The message is filled in although a material was returned, so the returned pointer, not the
    // text, tells whether there is one.
    EXPECT_EQ(AssetStore::Text(error), std::string(SpriteTexts::kAtlasNameBefore) + "StateSprite" +
                                           SpriteTexts::kNoPackedMaterialAfter);

    // The object stays inactive until the renderer has its shared material, so the manager finds
    // both in place when it is activated.
    GameObject* managerObject = NewGameObject("Manager", Vector3f(0.0f, 0.0f, 0.0f), false);
    OxlenEngine::Component* renderer =
        meshes.AddSkinnedMeshRenderer(HandleOf<OxlenEngine::GameObject>(managerObject));
    OxlenEngine::Object* shared = meshes.NewMaterial(meshes.NewTexture(256, 256));
    meshes.SetSharedMaterial(renderer, shared);
    auto* manager = AddBehaviour<SpriteBatchManager>(managerObject, "SpriteBatchManager");
    managerObject->Activate();
    StateSprite* managed = NewStateSprite({}, false, "Managed");
    managed->managed = true;
    managed->manager = manager;
    EXPECT_EQ(managed->GetPackedMaterial(error), shared);

    // Being managed without a manager is a case of its own: the result is null, and the text
    // differs from the one for an unmanaged sprite.
    managed->manager = nullptr;
    EXPECT_EQ(managed->GetPackedMaterial(error), nullptr);
    EXPECT_EQ(AssetStore::Text(error),
              std::string(SpriteTexts::kAtlasNameBefore) + "Managed" + SpriteTexts::kNoPackManagerAfter);
}
} // namespace
