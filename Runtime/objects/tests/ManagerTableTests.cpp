/*
 * Loads game managers from a fake main data file or creates them from code, and checks which slot
 * of the manager table each one lands in. Managers made by the macro log their reset and awake
 * calls, so CallLog tells a created manager from a loaded one. A test first fills the "mainData"
 * list through the fixture's helpers, then calls a load function and reads the table through slot
 * queries. The two functions that load from that file answer with a string, which is empty on
 * success.
 */
#include "Runtime/objects/managers/GameManager.h"
#include "Runtime/objects/managers/ManagerLoading.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// Stand-ins for managers of other subsystems, under their class IDs and names; they log their set-up. The
// tag manager is the real one.
#define OXLEN_TEST_MANAGER(Name, Base)                                                                       \
    class Name : public Base                                                                                 \
    {                                                                                                        \
        OXLEN_CLASS(Name, Base)                                                                              \
        using Base::Base;                                                                                    \
        void Reset() override { CallLog().push_back(std::string(kClassName) + " reset"); }                   \
        void AwakeFromLoad(AwakeFromLoadMode mode) override                                                  \
        {                                                                                                    \
            CallLog().push_back(std::string(kClassName) + " awake " + std::to_string(mode));                 \
        }                                                                                                    \
    };

// The first six are global managers and the last two level managers. The split matters in the
// scene test, where DestroyLevelManagers empties the slots of the last two and leaves
// PlayerSettings in place.
OXLEN_TEST_MANAGER(PlayerSettings, GlobalGameManager)
OXLEN_TEST_MANAGER(InputManager, GlobalGameManager)
OXLEN_TEST_MANAGER(BuildSettings, GlobalGameManager)
OXLEN_TEST_MANAGER(GraphicsSettings, GlobalGameManager)
OXLEN_TEST_MANAGER(QualitySettings, GlobalGameManager)
OXLEN_TEST_MANAGER(RuntimeInitializeOnLoadManager, GlobalGameManager)
OXLEN_TEST_MANAGER(RenderSettings, LevelGameManager)
OXLEN_TEST_MANAGER(LightmapSettings, LevelGameManager)

#undef OXLEN_TEST_MANAGER

class ManagerTableTest : public ObjectModelTest
{
protected:
    void RegisterFixtureClasses() override
    {
        RegisterClassOf<PlayerSettings>();
        RegisterClassOf<InputManager>();
        RegisterClassOf<BuildSettings>();
        RegisterClassOf<GraphicsSettings>();
        RegisterClassOf<QualitySettings>();
        RegisterClassOf<RuntimeInitializeOnLoadManager>();
        RegisterClassOf<RenderSettings>();
        RegisterClassOf<LightmapSettings>();
    }

    void SetUp() override
    {
        ObjectModelTest::SetUp();
        // The load calls of the test body use the installed service after SetUp has returned, so
        // it has to be a member of the fixture and not a local.
        ServiceSlot<PersistentManagerFiles>::Install(&files);
    }

    // A manager of the main data file under the given positive instance ID.
    void AddToMainData(int32_t classID, int32_t instanceID)
    {
        ProduceObject(classID, instanceID, kMemBaseObject, kCreateObjectDefault);
        // The entry must carry the same ID and class as the object just produced, because the
        // tests expect the slot to hold the object with this ID.
        files.files["mainData"].push_back({instanceID, classID});
    }

    // Every preloaded and global manager class of the fixture in the main data file.
    void FillMainData()
    {
        // The ID is raised before each use, so the eight managers get 4, 6, 8 and so on up to 18:
        // PlayerSettings 4, InputManager 6, TagManager 8.
        int32_t instanceID = 2;
        for (int32_t classID : {ClassID::PlayerSettings, ClassID::InputManager, ClassID::TagManager,
                                ClassID::BuildSettings, ClassID::GraphicsSettings, ClassID::QualitySettings,
                                ClassID::RuntimeInitializeOnLoadManager, ClassID::DelayedCallManager})
            AddToMainData(classID, instanceID += 2);
    }

    FakePersistentManagerFiles files;
};

TEST_F(ManagerTableTest, SlotsTakeTheClassIDsOfTheirNames)
{
    struct Case
    {
        int32_t slot;
        int32_t classID;
    };
    // A slot answers -1 while no class is registered for it, as with audio, ads and the navigation
    // mesh here. The tag manager has an ID although the macro list lacks it, since its real class
    // is used.
    const Case cases[] = {{kPlayerSettingsSlot, ClassID::PlayerSettings},
                          {kInputManagerSlot, ClassID::InputManager},
                          {kTagManagerSlot, ClassID::TagManager},
                          {kAudioManagerSlot, -1},
                          {kNavMeshAreasSlot, -1},
                          {kAdsSettingsSlot, -1},
                          {kRenderSettingsSlot, ClassID::RenderSettings},
                          {kNavMeshSettingsSlot, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(GetManagerClassID(c.slot), c.classID) << c.slot;
    EXPECT_STREQ(GetManagerClassName(kRuntimeInitializeOnLoadManagerSlot), "RuntimeInitializeOnLoadManager");
    EXPECT_STREQ(GetManagerClassName(kAnalyticsManagerSlot), "OxlenAnalyticsManager");
    EXPECT_EQ(GetManagerClassID(25), -1);
    // Nothing has been loaded yet: a slot can know its class and still hold no manager.
    EXPECT_FALSE(HasManagerInSlot(kPlayerSettingsSlot));
    EXPECT_TRUE(IsWorldPlaying());
}

TEST_F(ManagerTableTest, PreloadingFillsItsSlotsInOrderAndStopsAtTheFirstGap)
{
    AddToMainData(ClassID::PlayerSettings, 4);
    AddToMainData(ClassID::InputManager, 6);
    AddToMainData(ClassID::BuildSettings, 8);
    AddToMainData(ClassID::GraphicsSettings, 10);
    AddToMainData(ClassID::TagManager, 12);
    // PlayerSettings, InputManager, BuildSettings and GraphicsSettings fill places 0 to 3 of the
    // preload sequence. The fifth place finds no object, so the answer names i=4. Managers placed
    // before the gap keep their slots. The tag manager is not part of the sequence and stays out
    // of the table even though the file lists it.
    EXPECT_EQ(LoadPreloadedManagers("mainData"),
              EngineString("Could..... not preload global game manager #11   i=4"));
    EXPECT_EQ(FindManagerInTable(kGraphicsSettingsSlot)->GetInstanceID(), 10);
    EXPECT_FALSE(HasManagerInSlot(kTagManagerSlot));

    AddToMainData(ClassID::QualitySettings, 14);
    AddToMainData(ClassID::RuntimeInitializeOnLoadManager, 16);
    // The same call is repeated on the longer list. Slots filled by the failed attempt do not get
    // in the way, and the two new entries complete the sequence.
    EXPECT_EQ(LoadPreloadedManagers("mainData"), EngineString());
    EXPECT_EQ(GetManagerFromTable(kRuntimeInitializeOnLoadManagerSlot).GetInstanceID(), 16);
}

TEST_F(ManagerTableTest, PreloadingWithoutPlayerSettingsNamesTheFirstSlot)
{
    AddToMainData(ClassID::InputManager, 6);
    // InputManager is in the file, but place 0 has to be filled first, so the answer names i=0 and
    // not i=1.
    EXPECT_EQ(LoadPreloadedManagers("mainData"),
              EngineString("Could..... not preload global game manager #0   i=0"));
}

TEST_F(ManagerTableTest, AMissingGlobalManagerIsCreatedFromCode)
{
    int32_t instanceID = 2;
    // InputManager is the one left out. The others get 4, 6, 8 and so on, which is why the tag
    // manager is expected under ID 6 further down.
    for (int32_t classID :
         {ClassID::PlayerSettings, ClassID::TagManager, ClassID::BuildSettings, ClassID::GraphicsSettings,
          ClassID::QualitySettings, ClassID::RuntimeInitializeOnLoadManager, ClassID::DelayedCallManager})
        AddToMainData(classID, instanceID += 2);
    CallLog().clear();

    ConsoleCapture console;
    // The second argument is a bit mask over slots, as the shifted tag manager bit in a later test
    // shows; here every bit is set.
    EXPECT_EQ(PlayerLoadGlobalManagers("mainData", 0xFFFFFFFFu), EngineString());

    // A missing global manager costs one plain console line but does not fail the load, whose
    // answer stays empty.
    ASSERT_EQ(console.Texts().size(), 1u);
    EXPECT_EQ(console.Texts()[0].text, "Loading manager failed, creating from code 13\n");
    EXPECT_EQ(console.Texts()[0].level, kConsolePlain);
    Object& input = GetManagerFromTable(kInputManagerSlot);
    EXPECT_EQ(input.GetClassID(), ClassID::InputManager);
    EXPECT_STREQ(input.GetName(), "InputManager");
    // Only InputManager logs, reset before awake in mode 0: managers found in the file are placed
    // without either call. The closing line follows once the missing manager has been created.
    EXPECT_THAT(CallLog(),
                ElementsAre("InputManager reset", "InputManager awake 0", "global managers loaded"));
    EXPECT_EQ(FindManagerInTable(kTagManagerSlot)->GetInstanceID(), 6);
    EXPECT_FALSE(HasManagerInSlot(kNavMeshAreasSlot));

    // Later run-time objects continue below the start-up range.
    EXPECT_EQ(
        ProduceObject(ClassID::EditorExtension, 0, kMemBaseObject, kCreateObjectDefault)->GetInstanceID(),
        -10002);
}

TEST_F(ManagerTableTest, DuplicatedGlobalManagersAreListedInTheAnswer)
{
    FillMainData();
    // A second TagManager beside the one in the main data file. Passing ID 0 makes the object take
    // an ID of its own.
    ProduceObject(ClassID::TagManager, 0, kMemBaseObject, kCreateObjectDefault);
    CallLog().clear();

    EXPECT_EQ(PlayerLoadGlobalManagers("mainData", 0xFFFFFFFFu),
              EngineString("PlayerLoadGlobalManagers:  Too many instances of TagManager\n"));
    // With two candidates neither is placed, while InputManager still gets its slot.
    EXPECT_FALSE(HasManagerInSlot(kTagManagerSlot));
    EXPECT_TRUE(HasManagerInSlot(kInputManagerSlot));
    // Even the "global managers loaded" line of a successful load is absent, so the load ends
    // before that step when it finds duplicates.
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(ManagerTableTest, DestroyingAManagerEmptiesItsSlots)
{
    FillMainData();
    ASSERT_EQ(PlayerLoadGlobalManagers("mainData", 1u << kTagManagerSlot), EngineString());
    Object* tagManager = FindManagerInTable(kTagManagerSlot);
    ASSERT_NE(tagManager, nullptr);
    EXPECT_STREQ(tagManager->GetName(), "TagManager");
    // One object now sits in two slots. Destroying it has to empty both; clearing just the first
    // match would leave the other slot pointing at a destroyed object.
    SetManagerInSlot(kMonoManagerSlot, tagManager);

    DestroyObjectInternal(tagManager);
    EXPECT_FALSE(HasManagerInSlot(kTagManagerSlot));
    EXPECT_FALSE(HasManagerInSlot(kMonoManagerSlot));
}

TEST_F(ManagerTableTest, SceneManagersAreWokenPlacedAndReplaced)
{
    FakePostLoadQueue queue;
    RenderSettings* later = static_cast<RenderSettings*>(
        ProduceObject(ClassID::RenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
    RenderSettings* earlier = static_cast<RenderSettings*>(
        ProduceObject(ClassID::RenderSettings, 0, kMemBaseObject, kCreateObjectDefault));
    queue.Add(*later);
    queue.Add(*earlier);
    CallLog().clear();

    ConsoleCapture console;
    LoadLevelManagers(queue);

    // The single line is the warning about the two RenderSettings. Managers created from code add
    // no console line here, unlike in PlayerLoadGlobalManagers.
    EXPECT_THAT(console.Texts().size(), 1u);
    EXPECT_TRUE(console.Contains("Multiple managers are loaded of type: RenderSettings"));
    Object* placed = FindManagerInTable(kRenderSettingsSlot);
    // Of several managers of one type the one at the lowest address is kept, whatever its instance
    // ID. Addresses differ from run to run, so the expected object is worked out with std::min
    // instead of being named.
    EXPECT_EQ(placed, std::min<Object*>(later, earlier));
    // The bucket was woken in instance-ID order and emptied; the missing managers were created from code.
    EXPECT_THAT(CallLog(),
                ElementsAre("queue awake bucket 0 mode 3", "RenderSettings awake 3", "RenderSettings awake 3",
                            "queue clear bucket 0", "PlayerSettings reset", "PlayerSettings awake 0",
                            "InputManager reset", "InputManager awake 0", "GraphicsSettings reset",
                            "GraphicsSettings awake 0", "BuildSettings reset", "BuildSettings awake 0",
                            "QualitySettings reset", "QualitySettings awake 0",
                            "RuntimeInitializeOnLoadManager reset", "RuntimeInitializeOnLoadManager awake 0",
                            "LightmapSettings reset", "LightmapSettings awake 0"));
    EXPECT_TRUE(queue.buckets[0].empty());
    // The tag manager made from code holds its defaults.
    EXPECT_EQ(GetTagManager().GetTagNumberFromName("MainCamera"), 5);

    dynamic_array<int32_t> sceneManagers(kMemTempAlloc);
    // Only the two scene managers are collected, RenderSettings before LightmapSettings. The
    // global managers that the same load put in the table are left out.
    CollectLevelManagerIDs(sceneManagers, true);
    EXPECT_THAT(
        std::vector<int32_t>(sceneManagers.begin(), sceneManagers.end()),
        ElementsAre(placed->GetInstanceID(), FindManagerInTable(kLightmapSettingsSlot)->GetInstanceID()));

    DestroyLevelManagers();
    EXPECT_FALSE(HasManagerInSlot(kRenderSettingsSlot));
    EXPECT_FALSE(HasManagerInSlot(kLightmapSettingsSlot));
    // Global managers outlive the scene, even when LoadLevelManagers was the call that created
    // them.
    EXPECT_TRUE(HasManagerInSlot(kPlayerSettingsSlot));
}

// Before the script runtime registers the runtime-initialise-on-load manager, its slot has no class.
class ManagerTableWithoutScriptManagersTest : public ManagerTableTest
{
protected:
    // This override replaces the base list and does not call it, so
    // RuntimeInitializeOnLoadManager, RenderSettings and LightmapSettings stay unregistered.
    void RegisterFixtureClasses() override
    {
        RegisterClassOf<PlayerSettings>();
        RegisterClassOf<InputManager>();
        RegisterClassOf<BuildSettings>();
        RegisterClassOf<GraphicsSettings>();
        RegisterClassOf<QualitySettings>();
    }
};

TEST_F(ManagerTableWithoutScriptManagersTest, PreloadingSkipsASlotWhoseClassIsNotRegistered)
{
    AddToMainData(ClassID::PlayerSettings, 4);
    AddToMainData(ClassID::InputManager, 6);
    AddToMainData(ClassID::BuildSettings, 8);
    AddToMainData(ClassID::GraphicsSettings, 10);
    AddToMainData(ClassID::QualitySettings, 12);
    // In ManagerTableTest a gap stops the preload because the class is known and only its object
    // is missing. Here the remaining slot has no class at all, so it is passed over and five
    // managers are enough for an empty answer.
    EXPECT_EQ(LoadPreloadedManagers("mainData"), EngineString());
    EXPECT_EQ(GetManagerFromTable(kQualitySettingsSlot).GetInstanceID(), 12);
    EXPECT_FALSE(HasManagerInSlot(kRuntimeInitializeOnLoadManagerSlot));
}
} // namespace
