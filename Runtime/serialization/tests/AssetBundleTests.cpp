/*
 * Tests asset bundles from stored file to loaded asset. The fixture writes a small bundle through
 * the persistent manager, restarts it and reads the bundle back; the tests then check name lookup,
 * loading with preload sets and the order of preload lists. Others read hand-made older layouts,
 * check the naming rules for archives and serialized files, and follow a streamed scene's path
 * from the bundle's sources until these are released. Tests that create a cached folder lock close
 * the download caches at their end.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/objects/classes/ClassDerivation.h"
#include "Runtime/serialization/bundles/AssetBundle.h"
#include "Runtime/serialization/bundles/AssetBundleManager.h"
#include "Runtime/serialization/downloadcache/CachedFolderLock.h"
#include "Runtime/serialization/downloadcache/DownloadCacheManager.h"
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/serialization/webstream/WebStreamDecoder.h"
#include "Runtime/testsupport/FakeScriptTypeService.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "support/PersistentManagerFixture.h"
#include "tools/webstream/WebStreamWriter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Carries the class ID of a script, so the bundle code sorts it as one, yet remains a
// CountingAsset whose awakeOrder the tests can compare with that of other assets.
class BundleScriptStandIn : public CountingAsset
{
    OXLEN_CLASS_WITH_ID(BundleScriptStandIn, CountingAsset, ClassID::MonoScript, false)

public:
    BundleScriptStandIn(MemoryLabel label, ObjectCreationMode mode) : CountingAsset(label, mode) {}
};

class AssetBundleTest : public PersistentManagerTest
{
protected:
    void SetUp() override
    {
        PersistentManagerTest::SetUp();
        RegisterObjectModelTransfer<BundleScriptStandIn>();
        ServiceSlot<ScriptTypeService>::Install(&m_Scripts);
    }
    void TearDown() override
    {
        // The slot points at a member of this fixture, so it is emptied before the fixture goes
        // away.
        ServiceSlot<ScriptTypeService>::Install(nullptr);
        PersistentManagerTest::TearDown();
    }
    void RegisterFixtureClasses() override
    {
        PersistentManagerTest::RegisterFixtureClasses();
        RegisterClassOf<BundleScriptStandIn>();
        RegisterAssetBundleClass();
    }

    // The first two arguments describe a range of the preload table: start and length. A null
    // asset becomes instance ID 0.
    static AssetInfo Info(int32_t index, int32_t size, Object* asset)
    {
        AssetInfo info;
        info.preloadIndex = index;
        info.preloadSize = size;
        info.asset.SetInstanceID(asset != nullptr ? asset->GetInstanceID() : 0);
        return info;
    }

    ScriptingObject* TypeOf(int32_t classID) { return m_Scripts.TypeOfEngineClass(classID); }

    // Translates a path ID in the file "bundle" into an instance ID, so expectations can use the
    // small numbers given to Write.
    int32_t IDOf(int64_t pathID)
    {
        return Manager().InstanceIDForPathAndPathID(Path("bundle").c_str(), pathID);
    }

    // A bundle file: the bundle at 1; icon.png (2) needing the script (4) and dependency (5); icon.prefab (3)
    // with no preload set; two sub-assets (6, 7) under one key.
    AssetBundle* WriteAndLoadBundle()
    {
        auto* bundle = Produce<AssetBundle>();
        CountingAsset* png = NewAsset("png");
        CountingAsset* prefab = NewAsset("prefab");
        auto* script = Produce<BundleScriptStandIn>();
        CountingAsset* dependency = NewAsset("dependency");
        CountingAsset* firstSub = NewAsset("first sub");
        CountingAsset* secondSub = NewAsset("second sub");
        bundle->GetPreloadTable().resize(2);
        // The dependency stands before the script on purpose: table order alone would awake it
        // first, so the script-first expectation really tests the sorting.
        bundle->GetPreloadTable()[0].SetInstanceID(dependency->GetInstanceID());
        bundle->GetPreloadTable()[1].SetInstanceID(script->GetInstanceID());
        // Start 0 and length 2 cover both table entries; the length of 0 below means no preload
        // set at all.
        bundle->AddAsset("assets/ui/icon.png", Info(0, 2, png));
        bundle->AddAsset("assets/ui/icon.prefab", Info(0, 0, prefab));
        bundle->AddAsset("assets/subs.fbx", Info(0, 0, firstSub));
        bundle->AddAsset("assets/subs.fbx", Info(5, 9, secondSub)); // a range past the table is clamped
        bundle->SetMainAsset(Info(0, 0, png));
        bundle->SetAssetBundleName("ui");
        bundle->AddDependency("shared");
        Write("bundle", {{1, bundle},
                         {2, png},
                         {3, prefab},
                         {4, script},
                         {5, dependency},
                         {6, firstSub},
                         {7, secondSub}});
        // After the restart the bundle is reached by its path ID, so the tests see what was read
        // from the file and not the object built above. The result is null if that fails, which
        // callers assert.
        RestartManager();
        return dynamic_cast<AssetBundle*>(DereferencePPtr(IDOf(1)));
    }

    FakeScriptTypeService m_Scripts;
};

TEST_F(AssetBundleTest, ABundleRoundTripsAndFindsEntriesByFullOrShortName)
{
    AssetBundle* bundle = WriteAndLoadBundle();
    ASSERT_NE(bundle, nullptr);
    EXPECT_EQ(bundle->GetHideFlags(), AssetBundle::kHideFlags);
    EXPECT_EQ(bundle->GetRuntimeCompatibility(), 1u);
    EXPECT_STREQ(bundle->GetAssetBundleName(), "ui");
    ASSERT_EQ(bundle->GetDependencies().size(), 1u);
    EXPECT_STREQ(bundle->GetDependencies()[0].c_str(), "shared");
    EXPECT_EQ(bundle->GetMainAsset().asset.GetInstanceID(), IDOf(2));
    EXPECT_TRUE(bundle->IgnoreInUnusedAssetScan());

    // Two entries share the short name "icon" and the png is the one expected. A full path matches
    // in any letter case and with backslashes, while a partial path such as "ui/icon" matches
    // nothing.
    struct Case
    {
        const char* name;
        int64_t pathID; // 0: nothing found
    } cases[] = {
        {"icon", 2}, {"icon.prefab", 3}, {"Assets\\UI\\Icon.PNG", 2}, {"ui/icon", 0}, {"missing", 0}};
    for (const Case& c : cases)
    {
        AssetBundle::Range range = bundle->FindContainerRange(c.name);
        if (c.pathID == 0)
        {
            // Not found is an empty range, where both ends are equal.
            EXPECT_EQ(range.first, range.second) << c.name;
            continue;
        }
        ASSERT_EQ(std::distance(range.first, range.second), 1) << c.name;
        EXPECT_EQ(range.first->second.asset.GetInstanceID(), IDOf(c.pathID)) << c.name;
    }
}

TEST_F(AssetBundleTest, LoadingAnAssetLoadsItsPreloadSetScriptsFirst)
{
    AssetBundle* bundle = WriteAndLoadBundle();
    ASSERT_NE(bundle, nullptr);
    const int32_t asset = CountingAsset::kClassID;
    const int32_t script = ClassID::MonoScript;

    EXPECT_EQ(bundle->LoadAsset("icon.prefab", TypeOf(script)), nullptr);
    EXPECT_NE(Registered(IDOf(3)), nullptr) << "loaded, but of another type: not the answer";
    Object* prefab = bundle->LoadAsset("icon.prefab", TypeOf(asset));
    ASSERT_NE(prefab, nullptr);
    // Must be checked before "icon" is loaded below, because that load brings the dependency in.
    EXPECT_EQ(Registered(IDOf(5)), nullptr) << "an empty preload set loads only the asset";

    Object* png = bundle->LoadAsset("icon", TypeOf(asset));
    ASSERT_NE(png, nullptr);
    auto* loadedScript = dynamic_cast<CountingAsset*>(Registered(IDOf(4)));
    auto* loadedDependency = dynamic_cast<CountingAsset*>(Registered(IDOf(5)));
    ASSERT_NE(loadedScript, nullptr);
    ASSERT_NE(loadedDependency, nullptr);
    EXPECT_LT(loadedScript->awakeOrder, loadedDependency->awakeOrder);

    std::vector<Object*> subs;
    bundle->LoadAssetWithSubAssets("subs", TypeOf(asset), subs);
    ASSERT_EQ(subs.size(), 2u);
    EXPECT_STREQ(subs[0]->GetName(), "first sub");
    EXPECT_STREQ(subs[1]->GetName(), "second sub");
    std::vector<Object*> all;
    bundle->LoadAssetWithSubAssets("", TypeOf(asset), all);
    // The four are the container's entries: the png, the prefab and the two sub-assets. The script
    // and the dependency stand only in the preload table.
    EXPECT_EQ(all.size(), 4u);
}

// Covers the three behaviours of SortPreloadList: plain sorting, the scripts-only form and the
// expansion through named dependencies.
TEST_F(AssetBundleTest, PreloadListsSortScriptsFirstThenByFileAndExpandThroughDependencies)
{
    auto* script = Produce<BundleScriptStandIn>();
    Write("two", {{5, script}});
    RestartManager();
    // File "one" is registered first (index 0), "two" second; "one" need not exist.
    const int32_t one9 = Manager().InstanceIDForPathAndPathID("one", 9);
    // Created after path ID 9 of the same file, so an order by creation would differ from the
    // expected order by path ID.
    const int32_t one3 = Manager().InstanceIDForPathAndPathID("one", 3);
    const int32_t two1 = Manager().InstanceIDForPathAndPathID(Path("two").c_str(), 1);
    const int32_t scriptID = Manager().InstanceIDForPathAndPathID(Path("two").c_str(), 5);

    AssetBundleManager manager;
    // The script leads although its file comes second; then follow the unknown ID, file "one" with
    // path IDs 3, 3 and 9, and last file "two" with path ID 1.
    std::vector<int32_t> ids = {two1, one9, scriptID, one3, 777777, one3};
    manager.SortPreloadList({}, ids, false);
    EXPECT_EQ(ids, (std::vector<int32_t>{scriptID, 777777, one3, one3, one9, two1}))
        << "an unknown ID sorts as file 0; an ID twice stays twice";

    ids = {one3, one3, scriptID};
    // With the last argument true only scripts remain: both copies of one3 are dropped and the
    // list shrinks from three IDs to one.
    manager.SortPreloadList({}, ids, true);
    EXPECT_EQ(ids, std::vector<int32_t>{scriptID});

    // With dependency names each ID once, expanded through the first bundle holding it as an asset.
    auto* shared = Produce<AssetBundle>();
    auto* asset = NewAsset("shared asset");
    shared->GetPreloadTable().resize(1);
    shared->GetPreloadTable()[0].SetInstanceID(one9);
    // The range of one entry at 0 ties the asset to one9, which the expansion below has to add.
    shared->AddAsset("shared/asset", Info(0, 1, asset));
    manager.AddBundleByName("shared", *shared);
    manager.AddBundleByName("another", *Produce<AssetBundle>());
    EXPECT_EQ(manager.FindBundleByName("shared"), shared);
    // A prefix of a registered name is no match.
    EXPECT_EQ(manager.FindBundleByName("shar"), nullptr);
    ids = {one3, asset->GetInstanceID(), one3};
    // The name "missing" has no bundle and is passed over. The asset is found in "shared" and
    // pulls in one9, while the repeated one3 is kept once: three IDs in, three different ones out.
    manager.SortPreloadList({"missing", "shared"}, ids, false);
    EXPECT_EQ(ids, (std::vector<int32_t>{asset->GetInstanceID(), one3, one9}));
}

// Older stored layouts of the bundle, as older data holds them.
template <typename Value> struct StoredMap
{
    // A plain vector, so entries are written in the given order and a key may occur twice.
    std::vector<std::pair<EngineString, Value>> entries;
};
} // namespace

// Gives the vector the stored type name "map", which is how older bundles describe their
// container. A specialization must stand in the namespace of its primary template, so the
// anonymous namespace is closed around it.
template <typename Value> struct SerializeTraits<StoredMap<Value>>
{
    static constexpr bool kIsBasicType = false;
    static const char* GetTypeString() { return "map"; }
    template <typename TransferFunction>
    static void Transfer(StoredMap<Value>& data, TransferFunction& transfer)
    {
        transfer.TransferSTLStyleArray(data.entries);
    }
};

namespace
{
// Reports itself as an AssetBundle so that its stored form passes for one. It has no runtime
// compatibility field, and the test checks what the reader makes of that.
struct BundleVersion2
{
    EngineString m_Name = "old";
    std::vector<PPtr<Object>> m_PreloadTable;
    StoredMap<AssetInfo> m_Container;
    AssetInfo m_MainAsset;
    EngineString m_AssetBundleName = "old bundle";
    std::vector<EngineString> m_Dependencies;
    bool m_IsStreamedSceneAssetBundle = true;

    static const char* GetTypeString() { return "AssetBundle"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_PreloadTable, "m_PreloadTable");
        transfer.Transfer(m_Container, "m_Container");
        transfer.Transfer(m_MainAsset, "m_MainAsset");
        transfer.Transfer(m_AssetBundleName, "m_AssetBundleName");
        transfer.Transfer(m_Dependencies, "m_Dependencies");
        transfer.Transfer(m_IsStreamedSceneAssetBundle, "m_IsStreamedSceneAssetBundle");
        // Pads after the single bool, as the stored layout requires.
        transfer.Align();
    }
};

// Here the container and the main asset hold bare references instead of AssetInfo, so there are no
// preload ranges to read, and neither a bundle name nor dependencies exist.
struct BundleVersion1
{
    EngineString m_Name = "oldest";
    StoredMap<PPtr<Object>> m_Container;
    PPtr<Object> m_MainAsset;

    static const char* GetTypeString() { return "AssetBundle"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(1);
        transfer.Transfer(m_Name, "m_Name");
        transfer.Transfer(m_Container, "m_Container");
        transfer.Transfer(m_MainAsset, "m_MainAsset");
    }
};

// Makes a reference from a bare ID; the tests only compare the IDs, so no object has to exist
// behind them.
PPtr<Object> Reference(int32_t instanceID)
{
    PPtr<Object> reference;
    reference.SetInstanceID(instanceID);
    return reference;
}

// Writes each older layout with its own type tree, then reads the bytes into a current AssetBundle
// guided by that tree.
TEST_F(AssetBundleTest, OlderStoredVersionsReadThroughTheGuidedRead)
{
    BundleVersion2 version2;
    version2.m_Container.entries.push_back({"assets/a.png", Info(0, 0, nullptr)});
    version2.m_Container.entries.back().second.asset = Reference(-40);
    StoredForm form2 = MakeStoredForm(version2);
    AssetBundle read2(kMemBaseObject, kCreateObjectDefault);
    ReadGuided(read2, form2.tree, form2.bytes);
    EXPECT_EQ(read2.GetRuntimeCompatibility(), 0u) << "absent from version 2; a new bundle has 1";
    EXPECT_STREQ(read2.GetAssetBundleName(), "old bundle");
    EXPECT_TRUE(read2.IsStreamedSceneAssetBundle());
    ASSERT_EQ(std::distance(read2.GetAllAssetsRange().first, read2.GetAllAssetsRange().second), 1);

    BundleVersion1 version1;
    // Two references under one key check that the conversion keeps both and in stored order, which
    // the list {-50, -52} confirms below.
    version1.m_Container.entries.push_back({"assets/b.png", Reference(-50)});
    version1.m_Container.entries.push_back({"assets/b.png", Reference(-52)});
    version1.m_MainAsset = Reference(-54);
    StoredForm form1 = MakeStoredForm(version1);
    AssetBundle read1(kMemBaseObject, kCreateObjectDefault);
    // Set before the read to show that a field missing from the stored form keeps its value.
    // Runtime compatibility is missing too but is expected to become 0, so it is treated
    // differently.
    read1.SetAssetBundleName("kept");
    ReadGuided(read1, form1.tree, form1.bytes);
    std::vector<int32_t> assets;
    for (auto entry = read1.GetAllAssetsRange().first; entry != read1.GetAllAssetsRange().second; ++entry)
    {
        // A bare reference has to turn into an entry with an empty preload range.
        EXPECT_EQ(entry->second.preloadIndex, 0);
        EXPECT_EQ(entry->second.preloadSize, 0);
        assets.push_back(entry->second.asset.GetInstanceID());
    }
    EXPECT_EQ(assets, (std::vector<int32_t>{-50, -52}));
    EXPECT_EQ(read1.GetMainAsset().asset.GetInstanceID(), -54);
    EXPECT_EQ(read1.GetMainAsset().preloadSize, 0);
    EXPECT_STREQ(read1.GetName(), "oldest");
    EXPECT_STREQ(read1.GetAssetBundleName(), "kept") << "absent from version 1";
    EXPECT_EQ(read1.GetRuntimeCompatibility(), 0u);
}

TEST_F(AssetBundleTest, AStreamedSceneIsFoundInTheArchiveOfItsBundlesCachedFolder)
{
    const std::string folder = Path("cached-entry");
    ASSERT_TRUE(MakeFolder(folder.c_str()));
    auto* bundle = Produce<AssetBundle>();
    std::vector<EngineString> files = {"CAB-1234", "CAB-1234.resS"};
    // The lock file exists for as long as the bundle holds this source. The first file name,
    // CAB-1234, supplies the archive folder in the scene path expected below.
    bundle->SetCachedFolderSource(OXLEN_NEW(CachedFolderLock, kMemFile, EngineString(folder.c_str()), files));
    EXPECT_TRUE(FileExists((folder + "/__lock").c_str()));
    AssetBundleManager manager;
    manager.AddSceneBundle("Level1", *bundle);
    EXPECT_EQ(manager.GetStreamedScenePath("Level1"), EngineString("archive:/CAB-1234/BuildPlayer-Level1"));
    // A scene that was never added gives an empty path, just as a known one does once its bundle
    // has no source.
    EXPECT_EQ(manager.GetStreamedScenePath("Level2"), EngineString());

    bundle->ReleaseSources();
    EXPECT_FALSE(FileExists((folder + "/__lock").c_str()));
    EXPECT_EQ(manager.GetStreamedScenePath("Level1"), EngineString()) << "no origin left";
    // The lock set the download cache up (in the tests' temporary home); its index thread ends with it.
    GetDownloadCacheManager().CloseCaches();
}

TEST(AssetBundleNamingTest, ArchiveFoldersAndSerializedFileNames)
{
    // The extension is dropped before the slash is added. The prefix counts in exact letter case,
    // so "cab-123" has no folder, and neither has a name inside a subfolder.
    struct FolderCase
    {
        const char* file;
        const char* folder;
    } folders[] = {{"BuildPlayer-Level1.bundle", "BuildPlayer-Level1/"},
                   {"sub/CAB-77", ""},
                   {"cab-123", ""},
                   {"CAB-123", "CAB-123/"},
                   {"CustomAssetBundle-9", "CustomAssetBundle-9/"}};
    for (const FolderCase& c : folders)
        EXPECT_EQ(GetArchiveFolderName(c.file), EngineString(c.folder)) << c.file;
    EXPECT_EQ(GetArchivePathForBundleFile("CAB-1234"), EngineString("archive:/CAB-1234/"));

    // A name without an extension counts as serialized, and the dot in "dir.v2" is not taken for
    // one because it belongs to a folder. Extensions are compared in exact case, so ".ASSETS"
    // fails.
    struct FileCase
    {
        const char* path;
        bool serialized;
    } files[] = {{"CAB-abc", true}, {"level0.assets", true}, {"x.sharedAssets", true},
                 {"x.bin", false},  {"x.ASSETS", false},     {"dir.v2/level0", true}};
    for (const FileCase& c : files)
        EXPECT_EQ(IsSerializedFileName(c.path), c.serialized) << c.path;
}
TEST_F(AssetBundleTest,
       AStreamedSceneOfAnInMemoryWebStreamIsNamedAfterTheStreamsFirstFileAndReleasedWithTheBundle)
{
    // The count is compared with this starting value at the end, so decoders listed by something
    // else do not disturb the test.
    const size_t decodersBefore = GetListedWebStreamDecoderCount();
    WebStreamWriteOptions options;
    options.compressed = false;
    const std::vector<uint8_t> bytes = {'d', 'a', 't', 'a'};
    const std::vector<uint8_t> stream =
        WriteWebStream({{"CAB-77/CAB-77", bytes}, {"CAB-77/CAB-77.resS", bytes}}, options);
    Hash128 version{};
    auto* decoder = OXLEN_NEW(WebStreamDecoder, kMemFile, EngineString(), version, 0u);
    decoder->Feed(stream.data(), stream.size(), true);
    // Lets the decoding finish, so that the failure check below sees the final state.
    decoder->WaitAndUpdate();
    ASSERT_FALSE(decoder->IsFailed()) << decoder->GetError();

    const std::string folder = Path("cached-entry");
    ASSERT_TRUE(MakeFolder(folder.c_str()));
    auto* bundle = Produce<AssetBundle>();
    // The bundle gets a second source with another name, CAB-1234, so the path shows which of the
    // two was chosen.
    bundle->SetCachedFolderSource(OXLEN_NEW(CachedFolderLock, kMemFile, EngineString(folder.c_str()),
                                            std::vector<EngineString>{"CAB-1234"}));
    bundle->SetWebStreamSource(decoder);
    // Only after the bundle has taken its own reference may the creator's be given up; the other
    // way round the decoder would be destroyed before use.
    decoder->Release();
    AssetBundleManager manager;
    manager.AddSceneBundle("Arena", *bundle);
    // The web stream comes before the cache entry.
    const EngineString path = manager.GetStreamedScenePath("Arena");
    // Compares just the last 18 characters, the length of "/BuildPlayer-Arena"; what precedes them
    // is only required to contain CAB-77, the folder of the stream's first file.
    EXPECT_EQ(path.substr(path.size() - std::string("/BuildPlayer-Arena").size()), "/BuildPlayer-Arena")
        << path;
    EXPECT_NE(path.find("CAB-77"), EngineString::npos) << path;

    // The bundle held the last reference: releasing its sources destroys the decoder.
    bundle->ReleaseSources();
    EXPECT_EQ(GetListedWebStreamDecoderCount(), decodersBefore);
    EXPECT_EQ(manager.GetStreamedScenePath("Arena"), EngineString());
    ShutdownWebStreamDecoders();
    GetDownloadCacheManager().CloseCaches();
}
} // namespace
