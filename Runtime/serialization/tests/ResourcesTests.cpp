#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/serialization/resources/ResourceLoading.h"
#include "Runtime/serialization/resources/ResourceManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/FakeScriptTypeService.h"
#include "support/PersistentManagerFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Engine classes not built yet, stood in by assets under their class IDs.
class ScriptAssetStandIn : public CountingAsset
{
    // The class answers to MonoScript's ID, which is what makes the dependency load treat it as a
    // script.
    OXLEN_CLASS_WITH_ID(ScriptAssetStandIn, CountingAsset, ClassID::MonoScript, false)

public:
    ScriptAssetStandIn(MemoryLabel label, ObjectCreationMode mode) : CountingAsset(label, mode) {}
};

class FontStandIn : public CountingAsset
{
    OXLEN_CLASS_WITH_ID(FontStandIn, CountingAsset, ClassID::Font, false)

public:
    FontStandIn(MemoryLabel label, ObjectCreationMode mode) : CountingAsset(label, mode) {}
};

class TextureStandIn : public CountingAsset
{
    OXLEN_CLASS_WITH_ID(TextureStandIn, CountingAsset, ClassID::Texture2D, false)

public:
    TextureStandIn(MemoryLabel label, ObjectCreationMode mode) : CountingAsset(label, mode) {}
};

class ResourcesTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterObjectModelTransfer<ScriptAssetStandIn>();
        RegisterObjectModelTransfer<FontStandIn>();
        RegisterObjectModelTransfer<TextureStandIn>();
    }
    void RegisterFixtureClasses() override
    {
        PersistentManagerTest::RegisterFixtureClasses();
        RegisterClassOf<ScriptAssetStandIn>();
        RegisterClassOf<FontStandIn>();
        RegisterClassOf<TextureStandIn>();
        RegisterResourceManagerClass();
    }

    template <typename T> T* NewNamed(const char* name)
    {
        T* object = Produce<T>();
        object->SetName(name);
        return object;
    }

    // Gives the instance ID that the current manager assigns to an object in a test file, so it is
    // called after the restart.
    int32_t IDOf(const char* file, int64_t pathID)
    {
        return Manager().InstanceIDForPathAndPathID(Path(file).c_str(), pathID);
    }
};

TEST_F(ResourcesTest, TheContainerIsFoundByTheLowerCasedPathInStoredOrderAfterARoundTrip)
{
    CountingAsset* lowerCased = NewAsset("lower");
    CountingAsset* upperCased = NewAsset("upper");
    TextureStandIn* texture = NewNamed<TextureStandIn>("texture");
    CountingAsset* material = NewAsset("material");
    ResourceManager* resources = Produce<ResourceManager>();
    // Two keys that differ in case alone. Lookup lowers the path asked for but not the stored key,
    // so the entry with capitals is never matched and "Textures/Logo" finds the lower-cased one,
    // path ID 2.
    resources->AddResource("Textures/Logo", upperCased->GetInstanceID());
    resources->AddResource("textures/logo", lowerCased->GetInstanceID());
    // Two entries under one key; they must come back in the order they were added, the texture
    // before the material.
    resources->AddResource("ui/skin", texture->GetInstanceID());
    resources->AddResource("ui/skin", material->GetInstanceID());
    resources->AddDependencies(material->GetInstanceID(), {texture->GetInstanceID()});
    resources->AddDependencies(lowerCased->GetInstanceID(), {upperCased->GetInstanceID()});
    Write("mainData", {{1, resources}, {2, lowerCased}, {3, upperCased}, {4, texture}, {5, material}});
    RestartManager();

    auto* read = dynamic_cast<ResourceManager*>(DereferencePPtr(IDOf("mainData", 1)));
    ASSERT_NE(read, nullptr);
    ResourceManager::Range logo = read->FindResources("Textures/Logo");
    ASSERT_EQ(std::distance(logo.first, logo.second), 1);
    EXPECT_EQ(logo.first->second.GetInstanceID(), IDOf("mainData", 2));
    EXPECT_EQ(read->FindResources("TEXTURES/LOGO").first, logo.first);

    ResourceManager::Range skin = read->FindResources("UI/Skin");
    std::vector<int32_t> order;
    for (auto entry = skin.first; entry != skin.second; ++entry)
        order.push_back(entry->second.GetInstanceID());
    EXPECT_EQ(order, (std::vector<int32_t>{IDOf("mainData", 4), IDOf("mainData", 5)}));

    // Sorted by object after the read, whatever order the IDs were given in.
    const std::vector<ResourceManagerDependency>& dependents = read->GetDependentAssets();
    ASSERT_EQ(dependents.size(), 2u);
    // The dependency lists are compared by order of ID alone, so the test does not rely on which
    // object gets the smaller one.
    EXPECT_LT(dependents[0].m_Object.GetInstanceID(), dependents[1].m_Object.GetInstanceID());
    EXPECT_TRUE(read->IgnoreInUnusedAssetScan());
}

TEST_F(ResourcesTest, ScriptLoadsTakeTheFirstEntryOfTheTypeOrAGameObjectsComponent)
{
    CountingAsset* logo = NewAsset("logo");
    CountingAsset* unreachable = NewAsset("stored with capitals");
    TextureStandIn* texture = NewNamed<TextureStandIn>("texture");
    FontStandIn* font = NewNamed<FontStandIn>("font");
    auto* prefab = Produce<GameObject>();
    auto* transform = Produce<Transform>();
    transform->Reset();
    // The transform is attached so that a load of the prefab by component type has something to
    // find.
    prefab->AddComponentInternal(transform);
    ResourceManager* resources = Produce<ResourceManager>();
    resources->AddResource("textures/logo", logo->GetInstanceID());
    resources->AddResource("Textures/Capitals", unreachable->GetInstanceID());
    resources->AddResource("ui/skin", texture->GetInstanceID());
    resources->AddResource("ui/skin", font->GetInstanceID());
    resources->AddResource("prefabs/hero", prefab->GetInstanceID());
    Write(
        "mainData",
        {{1, resources}, {2, logo}, {3, unreachable}, {4, texture}, {5, font}, {6, prefab}, {7, transform}});
    RestartManager();
    // The loader takes no manager as an argument, so the one read from the file has to be in its
    // slot before the first load.
    SetManagerInSlot(kResourceManagerSlot, DereferencePPtr(IDOf("mainData", 1)));
    FakeScriptTypeService scripts;
    ServiceSlot<ScriptTypeService>::Install(&scripts);

    const int32_t asset = CountingAsset::kClassID;
    const int32_t fontClass = ClassID::Font;
    const int32_t transformClass = ClassID::Transform;
    // Turns a class ID into a script type for the loader, and the script object it returns back
    // into the engine object.
    auto load = [&scripts](const char* path, int32_t classID)
    {
        return FakeScriptTypeService::ObjectOf(
            LoadResourceForScripting(path, scripts.TypeOfEngineClass(classID)));
    };
    ASSERT_NE(load("Textures/Logo", asset), nullptr);
    EXPECT_EQ(load("Textures/Logo", asset)->GetInstanceID(), IDOf("mainData", 2));
    // Stored with capitals and searched for in lower case, so it cannot be found even by its exact
    // key.
    EXPECT_EQ(load("Textures/Capitals", asset), nullptr);
    // Both entries of "ui/skin" fit the path. The texture comes first but is not a font, so the
    // search goes on to the second.
    ASSERT_NE(load("UI/Skin", fontClass), nullptr);
    EXPECT_STREQ(load("UI/Skin", fontClass)->GetName(), "font") << "the texture is tried first";
    // Asked for by the common base class, the texture already matches and the search ends there.
    EXPECT_STREQ(load("UI/Skin", asset)->GetName(), "texture");
    // The entry is a game object, not a transform, so its transform component, path ID 7, is
    // returned in its place.
    ASSERT_NE(load("prefabs/hero", transformClass), nullptr);
    EXPECT_EQ(load("prefabs/hero", transformClass)->GetInstanceID(), IDOf("mainData", 7));
    // Neither the game object nor its component is of the asset class, so the answer is null.
    EXPECT_EQ(load("prefabs/hero", asset), nullptr);
    // A missing type gives null and is reported once, as the null argument "type".
    EXPECT_EQ(LoadResourceForScripting("textures/logo", nullptr), nullptr);
    EXPECT_EQ(scripts.nullArguments, std::vector<std::string>{"type"});

    // The service is a local object, so its slot is emptied before the test ends, as is the
    // manager's.
    ServiceSlot<ScriptTypeService>::Install(nullptr);
    SetManagerInSlot(kResourceManagerSlot, nullptr);
}

TEST_F(ResourcesTest, DependenciesLoadScriptsFirstAndEndOnCycles)
{
    CountingAsset* resource = NewAsset("resource");
    CountingAsset* a = NewAsset("a");
    CountingAsset* b = NewAsset("b");
    ScriptAssetStandIn* script = NewNamed<ScriptAssetStandIn>("script");
    Write("assets", {{1, resource}, {2, a}, {3, b}, {4, script}});
    ResourceManager* resources = Produce<ResourceManager>();
    // Written without dependencies; they are added after the restart, with the IDs the new manager
    // gives.
    Write("mainData", {{1, resources}});
    RestartManager();

    // The resource needs a and the script; a needs b; b needs a.
    auto* read = dynamic_cast<ResourceManager*>(DereferencePPtr(IDOf("mainData", 1)));
    ASSERT_NE(read, nullptr);
    // The script is listed after a, so its earlier awakening below can only come from scripts
    // being loaded first.
    read->AddDependencies(IDOf("assets", 1), {IDOf("assets", 2), IDOf("assets", 4)});
    read->AddDependencies(IDOf("assets", 2), {IDOf("assets", 3)});
    read->AddDependencies(IDOf("assets", 3), {IDOf("assets", 2)});

    // From a the walk reaches b, and b leads back to a. The call must return all the same, with
    // each object visited once.
    read->PreloadDependencies(IDOf("assets", 1));
    // Looks the objects up without loading them, as the null answer for the resource at the end
    // shows, so what is found here was loaded by the call above.
    auto* loadedScript = dynamic_cast<ScriptAssetStandIn*>(Registered(IDOf("assets", 4)));
    auto* loadedA = dynamic_cast<CountingAsset*>(Registered(IDOf("assets", 2)));
    auto* loadedB = dynamic_cast<CountingAsset*>(Registered(IDOf("assets", 3)));
    ASSERT_NE(loadedScript, nullptr);
    ASSERT_NE(loadedA, nullptr);
    ASSERT_NE(loadedB, nullptr);
    // Awake order follows the walk: the script, then a, then b, which is reached through a.
    EXPECT_LT(loadedScript->awakeOrder, loadedA->awakeOrder);
    EXPECT_LT(loadedA->awakeOrder, loadedB->awakeOrder);
    EXPECT_EQ(Registered(IDOf("assets", 1)), nullptr) << "the resource itself is not a dependency";
}

TEST_F(ResourcesTest, BuiltinResourcesAnswerByNameAndClass)
{
    // The built-in file's fixed name is pointed at a file of this test. The restart starts with a
    // new manager, so the redirect is set again after it.
    Manager().SetPathRedirect(BuiltinResources::kResourceFile, Path("builtin").c_str());
    // Two objects stand behind the one resource name "Arial.ttf", told apart by class: the font at
    // 10102 and the texture at 10103. Their own names differ from the name they are asked for by.
    Write("builtin", {{10102, NewNamed<FontStandIn>("Arial")},
                      {10103, NewNamed<TextureStandIn>("Arial texture")},
                      {10001, NewNamed<TextureStandIn>("Soft")}});
    RestartManager();
    Manager().SetPathRedirect(BuiltinResources::kResourceFile, Path("builtin").c_str());
    BuiltinResources resources;
    ConsoleCapture console;

    // Before the table is filled only the early names are asked for.
    EXPECT_EQ(resources.GetResource(ClassID::Mesh, "Quad.fbx"), nullptr);
    EXPECT_EQ(console.All(), "");
    EXPECT_EQ(resources.GetResource(ClassID::Texture2D, "Soft.psd"), nullptr);
    EXPECT_TRUE(console.Contains("The resource Soft.psd could not be loaded from the resource file!"));

    resources.InitializeResources();
    ASSERT_EQ(resources.GetEntries().size(), 66u);
    EXPECT_STREQ(resources.GetEntries().front().name, "Arial.ttf");
    EXPECT_EQ(resources.GetEntries().front().classID, ClassID::Material);
    // Class and name together pick the entry. The ID matches the one for the fixed file name and
    // path ID 10102, and nothing has to be loaded to get it.
    EXPECT_EQ(resources.GetResourceInstanceID(ClassID::Font, "Arial.ttf"),
              Manager().InstanceIDForPathAndPathID("library/OXLEN default resources", 10102));

    Object* font = resources.GetResource(ClassID::Font, "Arial.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_STREQ(font->GetName(), "Arial");
    EXPECT_EQ(font->GetHideFlags(), Object::kHideFlagsMask) << "read from the built-in file";
    Object* texture = resources.GetResource(ClassID::Texture2D, "Arial.ttf");
    ASSERT_NE(texture, nullptr);
    EXPECT_STREQ(texture->GetName(), "Arial texture");
    EXPECT_EQ(resources.GetResource(ClassID::Texture2D, "Soft.psd")->GetInstanceID(),
              resources.GetResourceInstanceID(ClassID::Texture2D, "Soft.psd"));

    // Cleared before each expected failure, since the messages repeat the same text and an older
    // one would satisfy the check.
    console.Clear();
    // The name is known but not for this class, which counts as a failed load and is reported.
    EXPECT_EQ(resources.GetResource(ClassID::Shader, "Arial.ttf"), nullptr);
    EXPECT_TRUE(console.Contains("The resource Arial.ttf could not be loaded from the resource file!"));
    console.Clear();
    // The same call was silent before the table was filled; now the name has an entry, so its
    // absence from the file is reported.
    EXPECT_EQ(resources.GetResource(ClassID::Mesh, "Quad.fbx"), nullptr) << "not in the file";
    EXPECT_TRUE(console.Contains("The resource Quad.fbx could not be loaded"));

    // Kept before the objects are destroyed, because the font pointer may not be used afterwards.
    const int32_t fontID = font->GetInstanceID();
    resources.DestroyResources();
    EXPECT_EQ(Registered(fontID), nullptr);
    console.Clear();
    // The same request succeeded above; after DestroyResources it gives null with a report and
    // does not load the font again.
    EXPECT_EQ(resources.GetResource(ClassID::Font, "Arial.ttf"), nullptr);
    EXPECT_TRUE(console.Contains("The resource Arial.ttf could not be loaded from the resource file!"));
}
} // namespace
