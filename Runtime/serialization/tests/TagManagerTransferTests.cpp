/*
 * Checks how TagManager loads, stores and describes its tags, layers and sorting layers. Most
 * tests build a stream by hand with TagManagerBytes, read it into the fixture's manager, then ask
 * the manager for names and numbers or write it back and compare bytes. The later tests go through
 * StoredTagManager, which describes data in another layout, so the guided read has to match fields
 * by name and version. Lookups by name and by number are checked separately, since a name
 * registered twice answers them differently.
 */
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The tag manager runs through the transfer record of class 78, as a loaded manager does; the tests use
// plain instances of it.
struct SortingLayer
{
    std::string name;
    uint32_t uniqueID;
};

// A layer's position is its number, so the empty strings at 3, 6 and 7 hold the places of unnamed
// built-in layers and can't be dropped.
const std::vector<std::string> kBuiltinLayers = {
    "Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI", "", ""};

// The 32 layer names: the built-in ones, then the given user layers from 8 on, the rest empty.
std::vector<std::string> LayersWith(const std::vector<std::string>& userLayers)
{
    std::vector<std::string> layers = kBuiltinLayers;
    layers.insert(layers.end(), userLayers.begin(), userLayers.end());
    // Pads a short list with empty names and would cut off user layers past the last number.
    // LayersWith({"Enemies"}) gives the eight built-in names, "Enemies" at 8 and empty names from
    // 9 to 31.
    layers.resize(TagManager::kLayerCount);
    return layers;
}

// The stream form, built by hand: the tag list, the layer list, then the sorting layers.
std::vector<uint8_t> TagManagerBytes(const std::vector<std::string>& tags,
                                     const std::vector<std::string>& layers,
                                     const std::vector<SortingLayer>& sortingLayers, bool bigEndian = false)
{
    // Each list starts with its 32-bit count. The lists have no names or markers between them, so
    // their order here has to be the order in which the manager transfers them.
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(static_cast<int32_t>(tags.size()));
    for (const std::string& tag : tags)
        bytes.AddString(tag);
    bytes.Add<int32_t>(static_cast<int32_t>(layers.size()));
    for (const std::string& layer : layers)
        bytes.AddString(layer);
    bytes.Add<int32_t>(static_cast<int32_t>(sortingLayers.size()));
    for (const SortingLayer& layer : sortingLayers)
        bytes.AddString(layer.name).Add<uint32_t>(layer.uniqueID);
    return bytes.Bytes();
}

std::vector<SortingLayer> SortingLayersOf(const TagManager& manager)
{
    std::vector<SortingLayer> layers;
    for (const SortingLayerEntry& entry : manager.GetSortingLayers())
        layers.push_back({std::string(entry.name), entry.uniqueID});
    return layers;
}

MATCHER_P2(IsSortingLayer, name, uniqueID, "")
{
    // The cast lets tests pass plain int literals, which would otherwise be compared with an
    // unsigned ID.
    return arg.name == name && arg.uniqueID == static_cast<uint32_t>(uniqueID);
}

// The console lines' first lines (the reported messages).
std::vector<std::string> Reports(const ConsoleCapture& console)
{
    std::vector<std::string> reports;
    // For a line without a newline find returns npos, and substr then takes the whole text.
    for (const ConsoleCapture::Line& line : console.Texts())
        reports.push_back(line.text.substr(0, line.text.find('\n')));
    return reports;
}

// Each test gets a fresh fixture and so a manager of its own; nothing read in one test reaches the
// next.
class TagManagerTransferTest : public ::testing::Test
{
protected:
    TagManager manager{kMemBaseObject, kCreateObjectDefault};
};

TEST_F(TagManagerTransferTest, UserTagsAreNumberedFrom20000AndWrittenBackByNumber)
{
    // Traced through: the first "A" takes 20000, the empty name is skipped, "B" takes 20001, and
    // the second "A" is reported but still takes 20002. The lookup by name keeps the first number,
    // while 20002 also gives back "A".
    const std::vector<uint8_t> stored =
        TagManagerBytes({"A", "", "B", "A"}, LayersWith({}), {{"Default", 0}});
    ConsoleCapture console;
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(manager, stored), stored.size());

    EXPECT_THAT(Reports(console), ElementsAre("Default GameObject Tag: A already registered"));
    EXPECT_EQ(manager.GetTagNumberFromName("A"), 20000);
    EXPECT_EQ(manager.GetTagNumberFromName("B"), 20001);
    EXPECT_EQ(manager.GetTagNameFromNumber(20002), "A");
    // A number without a tag gives an empty name.
    EXPECT_EQ(manager.GetTagNameFromNumber(20003), "");
    EXPECT_EQ(manager.GetTagNumberFromName("MainCamera"), 5);

    // Built-in tags are never written; the empty name took no number.
    EXPECT_EQ(WriteToBytes(manager), TagManagerBytes({"A", "B", "A"}, LayersWith({}), {{"Default", 0}}));
}

TEST_F(TagManagerTransferTest, AStoredBuiltinNameKeepsItsNumberAndOnlyUserLayersAreTaken)
{
    // The first eight stored names are replaced with names that differ from the built-in ones, so
    // the test can tell whether the manager took them from the data.
    std::vector<std::string> layers = LayersWith({"Enemies", "", "Player Layer"});
    for (int32_t index = 0; index < 8; ++index)
        layers[index] = "Stored " + std::to_string(index);

    ConsoleCapture console;
    ReadFromBytes<StreamReadTransfer>(manager, TagManagerBytes({"Player", "Boss"}, layers, {{"Default", 0}}));

    EXPECT_THAT(Reports(console), ElementsAre("Default GameObject Tag: Player already registered"));
    // The built-in number wins the lookup by name, yet the stored copy still uses up 20000. That
    // is why "Boss" comes out as 20001, and why the numbers of later tags don't shift.
    EXPECT_EQ(manager.GetTagNumberFromName("Player"), 6);
    EXPECT_EQ(manager.GetTagNameFromNumber(20000), "Player");
    EXPECT_EQ(manager.GetTagNumberFromName("Boss"), 20001);
    for (int32_t index = 0; index < 8; ++index)
        EXPECT_EQ(manager.GetLayerName(index), kBuiltinLayers[index].c_str()) << index;
    // The stored name isn't merely hidden behind the built-in one: it can't be found at all.
    EXPECT_EQ(manager.GetLayerFromName("Stored 3"), -1);
    EXPECT_EQ(manager.GetLayerFromName("Enemies"), 8);
    EXPECT_EQ(manager.GetLayerName(10), "Player Layer");
    // The empty name maps to the lowest unnamed user layer.
    EXPECT_EQ(manager.GetLayerFromName(""), 9);
}

TEST_F(TagManagerTransferTest, SortingLayerValuesCountFromTheDefaultLayer)
{
    ReadFromBytes<StreamReadTransfer>(
        manager, TagManagerBytes({}, LayersWith({}), {{"Back", 7}, {"Default", 0}, {"Front", 9}}));

    // A layer's value is its index less the default layer's index: "Back" is 0 - 1 = -1, "Default"
    // 1 - 1 = 0 and "Front" 2 - 1 = 1. The unknown ID 42 also gives 0, so the value alone can't
    // tell it from the default layer; IsSortingLayerUniqueIDValid can.
    EXPECT_EQ(manager.GetDefaultSortingLayerIndex(), 1);
    const std::pair<uint32_t, int32_t> values[] = {{7, -1}, {0, 0}, {9, 1}, {42, 0}};
    for (const auto& [uniqueID, value] : values)
        EXPECT_EQ(manager.GetSortingLayerValueFromUniqueID(uniqueID), value) << uniqueID;
    EXPECT_TRUE(manager.IsSortingLayerUniqueIDValid(9));
    EXPECT_FALSE(manager.IsSortingLayerUniqueIDValid(42));
    EXPECT_EQ(manager.GetSortingLayerUniqueIDFromName("Front"), 9u);
    // Names must match in full and in case. A name that isn't found gives 0, which is the default
    // layer's ID as well.
    EXPECT_EQ(manager.GetSortingLayerUniqueIDFromName("front"), 0u);
    EXPECT_EQ(manager.GetSortingLayerUniqueIDFromName("Fron"), 0u);
    EXPECT_EQ(manager.GetSortingLayerUniqueIDFromName(""), 0u);
}

TEST_F(TagManagerTransferTest, ADefaultSortingLayerIsPutFirstWhenTheDataLacksIt)
{
    ReadFromBytes<StreamReadTransfer>(manager,
                                      TagManagerBytes({}, LayersWith({}), {{"Back", 7}, {"Front", 9}}));

    // The added layer pushes the stored ones back by one place but keeps their order, so "Front"
    // moves from index 1 to 2 and its value becomes 2 - 0 = 2.
    EXPECT_THAT(SortingLayersOf(manager), ElementsAre(IsSortingLayer("Default", 0), IsSortingLayer("Back", 7),
                                                      IsSortingLayer("Front", 9)));
    EXPECT_EQ(manager.GetDefaultSortingLayerIndex(), 0);
    EXPECT_EQ(manager.GetSortingLayerValueFromUniqueID(9), 2);
    EXPECT_TRUE(manager.IsSortingLayerUniqueIDValid(0));
}

TEST_F(TagManagerTransferTest, EveryReadStartsFromTheDefaults)
{
    const std::vector<uint8_t> first =
        TagManagerBytes({"Old"}, LayersWith({"Old Layer"}), {{"Old Sorting", 3}, {"Default", 0}});
    // The second data set leaves user layer 8 unnamed and names layer 9, so a name kept from the
    // first read at 8 would show up in the written bytes.
    const std::vector<uint8_t> second =
        TagManagerBytes({"New"}, LayersWith({"", "New Layer"}), {{"Default", 0}});

    ReadFromBytes<StreamReadTransfer>(manager, first);
    ReadFromBytes<StreamReadTransfer>(manager, second);
    // -1 is the answer for a tag or layer name that isn't registered.
    EXPECT_EQ(manager.GetTagNumberFromName("Old"), -1);
    EXPECT_EQ(manager.GetLayerFromName("Old Layer"), -1);
    EXPECT_FALSE(manager.IsSortingLayerUniqueIDValid(3));
    EXPECT_EQ(WriteToBytes(manager), second);

    // A manager that has read just the second data writes the same bytes, so the earlier read
    // leaves no trace in the stored form.
    TagManager once(kMemBaseObject, kCreateObjectDefault);
    ReadFromBytes<StreamReadTransfer>(once, second);
    EXPECT_EQ(WriteToBytes(once), second);
}

TEST_F(TagManagerTransferTest, TheSwappedReadTakesTheOtherByteOrder)
{
    // The ID has four different bytes, so reading it unswapped would give 0x04030201 and the
    // lookup below would miss it. The default layer's 0 looks the same in both orders and couldn't
    // show that.
    const std::vector<SortingLayer> sortingLayers = {{"Back", 0x01020304}, {"Default", 0}};
    const std::vector<std::string> layers = LayersWith({"Enemies"});
    ReadFromBytes<SwappedStreamReadTransfer>(manager,
                                             TagManagerBytes({"A", "B"}, layers, sortingLayers, true));

    EXPECT_EQ(manager.GetTagNumberFromName("B"), 20001);
    EXPECT_EQ(manager.GetLayerFromName("Enemies"), 8);
    EXPECT_EQ(manager.GetSortingLayerValueFromUniqueID(0x01020304), -1);
    // The write is expected in little-endian order, the default of TagManagerBytes: the byte order
    // of the data read isn't kept.
    EXPECT_EQ(WriteToBytes(manager), TagManagerBytes({"A", "B"}, layers, sortingLayers));
}

TEST_F(TagManagerTransferTest, AShortLayerListRegistersOnlyTheLayersItHolds)
{
    std::vector<std::string> layers = LayersWith({"Enemies", "Ground"});
    // Keeps the names 0 to 8, so "Enemies" at 8 is the last one stored and "Ground" at 9 is cut
    // off.
    layers.resize(9);
    ReadFromBytes<StreamReadTransfer>(manager, TagManagerBytes({}, layers, {{"Default", 0}}));

    EXPECT_EQ(manager.GetLayerFromName("Enemies"), 8);
    EXPECT_EQ(manager.GetLayerFromName("Ground"), -1);
    // Layers 9 to 31 weren't in the data and so weren't registered, not even under the empty name.
    // With a full list the lowest unnamed user layer would answer here.
    EXPECT_EQ(manager.GetLayerFromName(""), -1);
    // The short list isn't written back as it came: all 32 names are written, with empty ones for
    // the layers that were absent.
    EXPECT_EQ(WriteToBytes(manager), TagManagerBytes({}, LayersWith({"Enemies"}), {{"Default", 0}}));
}

TEST_F(TagManagerTransferTest, TruncatedDataIsReadAsFarAsItGoes)
{
    std::vector<uint8_t> stored =
        TagManagerBytes({"A"}, LayersWith({"Enemies"}), {{"Back", 7}, {"Default", 0}});
    // Stepping back six bytes from the end of a shorter vector would be undefined, so the test
    // stops here if the data is too small.
    ASSERT_GT(stored.size(), 6u);
    // The last entry ends with "Default", one byte of padding and a 4-byte ID. Removing six bytes
    // takes the ID, the padding and the "t", so the data breaks off inside the name, after the
    // tags, the layers and "Back".
    stored.erase(stored.end() - 6, stored.end());
    ConsoleCapture console;
    ReadFromBytes<StreamReadTransfer>(manager, stored);

    // The short data has to be reported, but the tags and layers before the break stay registered.
    EXPECT_FALSE(console.Texts().empty());
    EXPECT_EQ(manager.GetTagNumberFromName("A"), 20000);
    EXPECT_EQ(manager.GetLayerFromName("Enemies"), 8);
    EXPECT_EQ(manager.GetSortingLayerValueFromUniqueID(0), 0);
    // Needed beside the value check above, because an unknown ID would give the value 0 too.
    EXPECT_TRUE(manager.IsSortingLayerUniqueIDValid(0));
}

TEST_F(TagManagerTransferTest, TypeTreeIsVersionTwoWithTheTwoNameListsAndTheSortingLayers)
{
    manager.Reset();
    TypeTree tree;
    // Flags add up down the tree. Under tags and layers, a string's Array has 0x4801: 0x4000 for
    // its alignment, 0x800 from the list and 1 of its own. Under m_SortingLayers, which lacks the
    // 0x800, the same node has 0x4001.
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, &manager, sizeof(manager));
    manager.BuildObjectTypeTree(transfer);

    // Children take their parents' meta flags (TypeTreeBuildTransfer); 0x4000 marks alignment after a
    // node, 0x8000 a node with such a child; a string's "Array" adds 1.
    EXPECT_THAT(DescribeTree(tree), ElementsAre("Base TagManager v2 0x8000 -1",           //
                                                "  tags vector 0x8800 -1",                //
                                                "    Array Array 0x8800 -1",              //
                                                "      size int 0x800 4",                 //
                                                "      data string 0x8800 -1",            //
                                                "        Array Array 0x4801 -1",          //
                                                "          size int 0x801 4",             //
                                                "          data char 0x801 1",            //
                                                "  layers vector 0x8800 -1",              //
                                                "    Array Array 0x8800 -1",              //
                                                "      size int 0x800 4",                 //
                                                "      data string 0x8800 -1",            //
                                                "        Array Array 0x4801 -1",          //
                                                "          size int 0x801 4",             //
                                                "          data char 0x801 1",            //
                                                "  m_SortingLayers vector 0x8000 -1",     //
                                                "    Array Array 0x8000 -1",              //
                                                "      size int 0x0 4",                   //
                                                "      data SortingLayerEntry 0x8000 -1", //
                                                "        name string 0x8000 -1",          //
                                                "          Array Array 0x4001 -1",        //
                                                "            size int 0x1 4",             //
                                                "            data char 0x1 1",            //
                                                "        uniqueID unsigned int 0x4000 4"));
}

// Counts the references handed over and returns each ID unchanged, so the visit itself alters
// nothing.
class TagCountingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        ++calls;
        return instanceID;
    }
    int calls = 0;
};

TEST_F(TagManagerTransferTest, HoldsNoReference)
{
    // The manager is filled first, so the visit passes over a tag and the named layers, and the
    // tag can be looked up again afterwards.
    ReadFromBytes<StreamReadTransfer>(manager, TagManagerBytes({"A"}, LayersWith({}), {{"Default", 0}}));
    TagCountingFunctor functor;
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    manager.RemapObjectReferences(transfer);
    EXPECT_EQ(functor.calls, 0);
    EXPECT_EQ(manager.GetTagNumberFromName("A"), 20000);
}

// The manager's fields in a layout of the test's choosing: the guided read takes them by name. Fields left
// out of the layout are absent from the data.
template <typename SortingEntry> struct StoredTagManager
{
    uint16_t version = 2;
    // Without a value the field is missing from both the layout and the data. That differs from an
    // empty list, which is still a field, with a count of zero.
    std::optional<std::vector<EngineString>> tags;
    // Pairs of field name and layer name, each transferred as a string field of its own, in this
    // order.
    std::vector<std::pair<std::string, EngineString>> layerFields;
    std::optional<std::vector<EngineString>> layers;
    std::vector<SortingEntry> sortingLayers;

    // Gives the stored layout the type name that the manager's own type tree shows, although this
    // is a different C++ type. The two entry types below do the same with "SortingLayerEntry".
    static const char* GetTypeString() { return "TagManager"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        // The version goes into the stored form along with the fields, so a test can pair an old
        // version with any set of fields.
        transfer.SetVersion(version);
        if (tags)
            transfer.Transfer(*tags, "tags");
        for (auto& [name, value] : layerFields)
            transfer.Transfer(value, name.c_str());
        if (layers)
            transfer.Transfer(*layers, "layers");
        transfer.Transfer(sortingLayers, "m_SortingLayers");
    }
};

// Sorting-layer entries stored with only one of their fields.
struct StoredLayerName
{
    EngineString name;
    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
    }
};

struct StoredLayerID
{
    uint32_t uniqueID = 0;
    static const char* GetTypeString() { return "SortingLayerEntry"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(uniqueID, "uniqueID");
    }
};

std::vector<EngineString> EngineStrings(const std::vector<std::string>& texts)
{
    std::vector<EngineString> strings;
    for (const std::string& text : texts)
        strings.emplace_back(text.c_str());
    return strings;
}

// Turns the layout into a type tree and matching bytes, then reads them into the manager guided by
// that tree. For a swapped read the bytes and the transfer option have to change together: with
// just one of them, counts and IDs would be read in the wrong byte order.
template <typename Stored> void ReadStored(TagManager& manager, Stored& stored, bool swapped = false)
{
    StoredForm form = MakeStoredForm(stored);
    ReadGuided(manager, form.tree, swapped ? SwappedStoredBytes(form) : form.bytes,
               swapped ? kTransferSwapEndianess : kNoTransferOptions);
}

TEST_F(TagManagerTransferTest, VersionOneDataNamesEachLayerInAFieldOfItsOwn)
{
    StoredTagManager<SortingLayerEntry> stored;
    stored.version = 1;
    stored.tags = EngineStrings({"Boss"});
    // The number in a field's name is the layer's number, so "User Layer 31" sets layer 31 without
    // the fields between. "Ground" for built-in layer 0 is not taken, and the stored empty name
    // makes 9 the lowest unnamed user layer.
    stored.layerFields = {{"Builtin Layer 0", "Ground"},
                          {"User Layer 8", "Enemies"},
                          {"User Layer 9", ""},
                          {"User Layer 31", "Last"}};
    // A version-2 field in version-1 data is not consulted.
    stored.layers = EngineStrings(LayersWith({"Ignored"}));
    stored.sortingLayers = {{"Default", 0}};
    for (bool swapped : {false, true})
    {
        // A new manager for each byte order, so the second pass can't succeed on what the first
        // one left behind.
        TagManager read(kMemBaseObject, kCreateObjectDefault);
        ReadStored(read, stored, swapped);
        EXPECT_EQ(read.GetTagNumberFromName("Boss"), 20000);
        EXPECT_EQ(read.GetLayerName(0), "Default");
        EXPECT_EQ(read.GetLayerFromName("Enemies"), 8);
        EXPECT_EQ(read.GetLayerFromName(""), 9);
        EXPECT_EQ(read.GetLayerName(31), "Last");
        EXPECT_EQ(read.GetLayerFromName("Ignored"), -1);
    }
}

TEST_F(TagManagerTransferTest, TheGuidedReadTakesOnlyTheFieldsTheDataHolds)
{
    // No tags and no layers: no user tag and no layer, not even the empty name, is registered.
    StoredTagManager<StoredLayerName> namesOnly;
    namesOnly.sortingLayers = {{"Back"}, {"Front"}};
    ConsoleCapture console;
    ReadStored(manager, namesOnly);

    // Missing fields are no error and are passed over without a message.
    EXPECT_THAT(console.Texts(), IsEmpty());
    EXPECT_EQ(manager.GetLayerFromName(""), -1);
    EXPECT_EQ(manager.GetTagNameFromNumber(20000), "");
    // Absent fields of an entry keep what the entry held: the first is the default layer's, the second new.
    EXPECT_THAT(SortingLayersOf(manager), ElementsAre(IsSortingLayer("Back", 0), IsSortingLayer("Front", 1)));

    StoredTagManager<StoredLayerID> withLayers;
    withLayers.layers = EngineStrings(LayersWith({"Enemies"}));
    // The reverse case: the entry has an ID but no name. The name "Default" expected below comes
    // from the defaults restored at the start of the read, not from the "Back" of the previous
    // one.
    withLayers.sortingLayers = {{0}};
    ReadStored(manager, withLayers);
    EXPECT_EQ(manager.GetLayerFromName("Enemies"), 8);
    // With the full list present the unnamed layers are registered again, so the empty name finds
    // 9, the first one after "Enemies".
    EXPECT_EQ(manager.GetLayerFromName(""), 9);
    EXPECT_THAT(SortingLayersOf(manager), ElementsAre(IsSortingLayer("Default", 0)));
}
} // namespace
