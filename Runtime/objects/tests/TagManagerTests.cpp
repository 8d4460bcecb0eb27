/*
 * Tests the two-way lookups of tags and layers, number to name and name to number, together with
 * the sorting layers and the slot through which the manager is found globally. Each test produces
 * its own manager, most of them through a helper that also resets it, and then looks in both
 * directions, because the two maps can disagree after a clash. Tests about reports set up a
 * console capture around the calls of interest, so the place where the capture is created decides
 * which lines count.
 */
#include "Runtime/objects/classes/ClassRecord.h"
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
class TagManagerTest : public ObjectModelTest
{
protected:
    // A registered manager holding its defaults.
    TagManager& MakeManager()
    {
        // Produce alone leaves the tags and layers empty; Reset fills in the defaults that the
        // tests rely on.
        TagManager* manager = Produce<TagManager>();
        manager->Reset();
        return *manager;
    }

    // The console lines' first lines (the reported messages), after their levels.
    static std::vector<std::string> Reports(const ConsoleCapture& console)
    {
        std::vector<std::string> reports;
        for (const ConsoleCapture::Line& line : console.Texts())
        {
            // Without a newline find gives npos, and substr then keeps the whole text.
            std::string text = line.text.substr(0, line.text.find('\n'));
            // One trailing space is dropped, so the text "Tag \nmore" at level 3 becomes "3 Tag".
            if (!text.empty() && text.back() == ' ')
                text.pop_back();
            reports.push_back(std::to_string(line.level) + " " + text);
        }
        return reports;
    }
};

TEST_F(TagManagerTest, ResetRegistersTheBuiltinTagsAndLayersQuietly)
{
    // Created before the manager, so that a report made by Reset itself would be caught.
    ConsoleCapture console;
    TagManager& manager = MakeManager();
    EXPECT_THAT(console.Texts(), IsEmpty());

    const std::pair<uint32_t, const char*> tags[] = {
        {0, "Untagged"}, {1, "Respawn"},    {2, "Finish"}, {3, "EditorOnly"},
        {4, ""},         {5, "MainCamera"}, {6, "Player"}, {7, "GameController"}};
    for (const auto& [number, name] : tags)
    {
        EXPECT_EQ(manager.GetTagNameFromNumber(number), name) << number;
        if (*name != '\0')
        {
            EXPECT_EQ(manager.GetTagNumberFromName(name), static_cast<int32_t>(number)) << name;
        }
    }
    // Number 4 holds an empty name, yet the empty name does not lead back to 4; it stays free
    // until it is registered explicitly.
    EXPECT_EQ(manager.GetTagNumberFromName(""), -1);
    EXPECT_EQ(manager.GetTagNumberFromName("player"), -1);
    EXPECT_EQ(manager.GetTagNameFromNumber(20000), "");

    const char* const layers[] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};
    for (int32_t index = 0; index < TagManager::kLayerCount; ++index)
    {
        const char* name = index < 8 ? layers[index] : "";
        EXPECT_EQ(manager.GetLayerName(index), name) << index;
        if (*name != '\0')
        {
            EXPECT_EQ(manager.GetLayerFromName(name), index) << name;
        }
    }
    EXPECT_EQ(manager.GetLayerFromName(""), -1);

    ASSERT_EQ(manager.GetSortingLayers().size(), 1u);
    EXPECT_EQ(manager.GetSortingLayers()[0].name, "Default");
    EXPECT_EQ(manager.GetSortingLayers()[0].uniqueID, 0u);
    EXPECT_EQ(manager.GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(manager.GetSortingLayerUniqueIDFromName("Default"), 0u);
    EXPECT_EQ(manager.GetSortingLayerValueFromUniqueID(0), 0);
    EXPECT_TRUE(manager.IsSortingLayerUniqueIDValid(0));
    EXPECT_FALSE(manager.IsSortingLayerUniqueIDValid(1));
}

TEST_F(TagManagerTest, ConstructionAloneSetsNoDefaults)
{
    TagManager* manager = Produce<TagManager>();
    // Before Reset the lookups answer -1, an empty name and an empty list instead of failing, so a
    // forgotten Reset shows up as missing defaults, not as an error.
    EXPECT_EQ(manager->GetTagNumberFromName("Untagged"), -1);
    EXPECT_EQ(manager->GetLayerName(0), "");
    EXPECT_TRUE(manager->GetSortingLayers().empty());
}

TEST_F(TagManagerTest, TheFirstRegistrationWinsAndLaterOnesAreLogged)
{
    TagManager& manager = MakeManager();
    ConsoleCapture console;

    // Number 20000 is new but its name is taken, so number to name gains an entry while "Player"
    // still leads to 6. The next call is the reverse: 5 keeps "MainCamera", and "Boss" now leads
    // to 5.
    manager.RegisterTag(20000, "Player");
    manager.RegisterTag(5, "Boss");
    manager.RegisterTag(20001, "");
    // A second empty name clashes like any other, and 20001 stays the answer for it, but the clash
    // is not reported. The same holds for the layers below, so eight calls give four reports.
    manager.RegisterTag(20002, "");
    manager.RegisterLayer(9, "Water");
    manager.RegisterLayer(0, "Ground");
    manager.RegisterLayer(10, "");
    manager.RegisterLayer(11, "");

    EXPECT_THAT(Reports(console),
                ElementsAre("3 Default GameObject Tag: Player already registered",
                            "3 Default GameObject Tag for name: Boss already registered",
                            "3 Default GameObject BitMask: Water already registered",
                            "3 Default GameObject BitMask for name: Ground already registered"));
    // Each map keeps its first entry and takes what is new to it.
    EXPECT_EQ(manager.GetTagNumberFromName("Player"), 6);
    EXPECT_EQ(manager.GetTagNameFromNumber(20000), "Player");
    EXPECT_EQ(manager.GetTagNumberFromName("Boss"), 5);
    EXPECT_EQ(manager.GetTagNameFromNumber(5), "MainCamera");
    EXPECT_EQ(manager.GetTagNumberFromName(""), 20001);
    EXPECT_EQ(manager.GetLayerFromName("Water"), 4);
    EXPECT_EQ(manager.GetLayerName(9), "Water");
    EXPECT_EQ(manager.GetLayerFromName("Ground"), 0);
    EXPECT_EQ(manager.GetLayerName(0), "Default");
    EXPECT_EQ(manager.GetLayerFromName(""), 10);

    // A reset forgets all of it.
    manager.Reset();
    EXPECT_EQ(manager.GetTagNumberFromName("Boss"), -1);
    EXPECT_EQ(manager.GetLayerName(9), "");
}

TEST_F(TagManagerTest, LayerIndicesOutsideTheThirtyTwoAreReported)
{
    TagManager& manager = MakeManager();
    ConsoleCapture console;
    for (int32_t index : {32, -1, 1000})
        EXPECT_EQ(manager.GetLayerName(index), "") << index;
    // Registering checks the index just as the lookup does, and the name is not kept either. Three
    // lookups and this call make the four reports.
    manager.RegisterLayer(32, "Beyond");
    EXPECT_THAT(Reports(console), ElementsAre("0 Layer index out of bounds", "0 Layer index out of bounds",
                                              "0 Layer index out of bounds", "0 Layer index out of bounds"));
    EXPECT_EQ(manager.GetLayerFromName("Beyond"), -1);
}

TEST_F(TagManagerTest, IsTheGlobalManagerOfSlotTwo)
{
    const ClassRecord* record = FindClassRecord(TagManager::kClassID);
    ASSERT_NE(record, nullptr);
    EXPECT_STREQ(record->name, "TagManager");
    EXPECT_EQ(GetBaseClassID(TagManager::kClassID), GlobalGameManager::kClassID);
    EXPECT_EQ(GetManagerClassID(kTagManagerSlot), TagManager::kClassID);

    TagManager& manager = MakeManager();
    // The global getter answers from the slot, so the manager has to be placed there first.
    SetManagerInSlot(kTagManagerSlot, &manager);
    EXPECT_EQ(&GetTagManager(), &manager);
    EXPECT_STREQ(manager.GetName(), "TagManager");
    // The call is accepted but changes nothing: the reported name stays the class name.
    manager.SetName("Renamed");
    EXPECT_STREQ(manager.GetName(), "TagManager");
    EXPECT_TRUE(manager.IgnoreInUnusedAssetScan());

    // Destroying the manager also empties its slot, so the slot does not keep a pointer to the
    // destroyed object. The local reference must not be used after this.
    DestroyObjectInternal(&manager);
    EXPECT_FALSE(HasManagerInSlot(kTagManagerSlot));
}
} // namespace
