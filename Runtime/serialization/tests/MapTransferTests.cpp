/*
 * Checks how std::map members pass through the transfer classes: written as a count and entries in
 * key order, read back natively, byte-swapped and guided by a type tree, and visited for
 * references. One Transfer method on Maps drives all of these paths, so the order of its calls is
 * the order of the stored data. SampleMaps gives the object and SampleBytes gives the same content
 * as hand-built bytes, so writer and readers are each held against an independent form. NumberMap
 * is the smaller case, used for duplicate keys and for counts that do not fit the data.
 */
#include "Runtime/serialization/transfer/PPtrTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Only serves as the target type of PPtr; no MapFont is ever created, so the references are
// compared by instance ID alone.
struct MapFont
{
    static constexpr const char* kClassName = "Font";
};

// Orders references by instance ID, never by the object they resolve to.
struct ByInstanceID
{
    bool operator()(const PPtr<MapFont>& a, const PPtr<MapFont>& b) const
    {
        // Two references with the same ID count as one key, since neither is less than the other.
        return a.GetInstanceID() < b.GetInstanceID();
    }
};

PPtr<MapFont> FontReference(int32_t instanceID)
{
    PPtr<MapFont> reference;
    reference.SetInstanceID(instanceID);
    return reference;
}

// Maps keyed by strings, by numbers and by references, and a map nested in a map's value.
struct Maps
{
    std::map<EngineString, int32_t> m_Counts;
    std::map<int32_t, PPtr<MapFont>> m_Fonts;
    std::map<PPtr<MapFont>, float, ByInstanceID> m_Sizes;
    std::map<int16_t, std::map<uint8_t, EngineString>> m_Nested;
    // Comes after all maps in the stream: a reader that takes too many or too few bytes for a map
    // gets something other than the expected 77 here.
    int32_t m_After = 0;

    static const char* GetTypeString() { return "Maps"; }
    // SampleBytes repeats this order by hand, so a member added or moved here has to be added or
    // moved there too.
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Counts, "m_Counts");
        transfer.Transfer(m_Fonts, "m_Fonts");
        transfer.Transfer(m_Sizes, "m_Sizes");
        transfer.Transfer(m_Nested, "m_Nested");
        transfer.Transfer(m_After, "m_After");
    }

    // Folds key and reference into one number per entry, in map order. The sample's entries -1 to
    // -30 and 7 to -20 give -1030 and 6980.
    std::vector<int32_t> FontIDs() const
    {
        std::vector<int32_t> ids;
        for (const auto& [key, font] : m_Fonts)
            ids.push_back(key * 1000 + font.GetInstanceID());
        return ids;
    }
    // Keeps the map's own order, so comparing two results also compares how the keys are sorted.
    std::vector<std::pair<int32_t, float>> SizeEntries() const
    {
        std::vector<std::pair<int32_t, float>> entries;
        for (const auto& [font, size] : m_Sizes)
            entries.emplace_back(font.GetInstanceID(), size);
        return entries;
    }
};

Maps SampleMaps()
{
    Maps maps;
    // The initializers list the larger key first here and in the maps below, so the sorted order
    // in the stored bytes can only come from the maps themselves.
    maps.m_Counts = {{"pear", 3}, {"apple", -1}};
    maps.m_Fonts = {{7, FontReference(-20)}, {-1, FontReference(-30)}};
    maps.m_Sizes = {{FontReference(-4), 12.5f}, {FontReference(-8), 9.0f}};
    // Key -3 has an empty inner map, which must come back as an entry with an empty value and not
    // vanish.
    maps.m_Nested = {{2, {{1, "one"}}}, {-3, {}}};
    maps.m_After = 77;
    return maps;
}

void ExpectSameMaps(const Maps& read, const Maps& expected, const char* kind)
{
    EXPECT_EQ(read.m_Counts, expected.m_Counts) << kind;
    // Fonts and sizes are compared through their ID lists, the other maps directly.
    EXPECT_EQ(read.FontIDs(), expected.FontIDs()) << kind;
    EXPECT_EQ(read.SizeEntries(), expected.SizeEntries()) << kind;
    EXPECT_EQ(read.m_Nested, expected.m_Nested) << kind;
    EXPECT_EQ(read.m_After, expected.m_After) << kind;
}

// The stored form of SampleMaps, built by hand: each map a count and its entries in key order.
std::vector<uint8_t> SampleBytes(bool bigEndian)
{
    StreamBytes bytes(bigEndian);
    bytes.Add<int32_t>(2).AddString("apple").Add<int32_t>(-1).AddString("pear").Add<int32_t>(3);
    // A reference takes twelve bytes here: the instance ID as 32 bits, then a 64-bit path ID that
    // is zero. The entry for key -1 comes before the one for 7, the reverse of how SampleMaps
    // lists them.
    bytes.Add<int32_t>(2).Add<int32_t>(-1).Add<int32_t>(-30).Add<int64_t>(0);
    bytes.Add<int32_t>(7).Add<int32_t>(-20).Add<int64_t>(0);
    // In this map the reference is the key, so its two numbers come before the float. -8 sorts
    // before -4.
    bytes.Add<int32_t>(2).Add<int32_t>(-8).Add<int64_t>(0).Add<float>(9.0f);
    bytes.Add<int32_t>(-4).Add<int64_t>(0).Add<float>(12.5f);
    // Each outer key is followed by the count of its inner map: -3 with 0 entries, then 2 with 1
    // entry, whose key and string come next.
    bytes.Add<int32_t>(2).Add<int16_t>(-3).Add<int32_t>(0).Add<int16_t>(2).Add<int32_t>(1);
    bytes.Add<uint8_t>(1).AddString("one");
    bytes.Add<int32_t>(77);
    return bytes.Bytes();
}

TEST(MapTransfers, MapsAreStoredAsArraysOfPairsInKeyOrderAndReadBackInEveryKind)
{
    Maps maps = SampleMaps();
    StoredForm form = MakeStoredForm(maps);
    // The writer is checked against the hand-built bytes first; the reads below can then use
    // form.bytes as known good input.
    EXPECT_EQ(form.bytes, SampleBytes(false));

    TypeTreeIterator counts = form.tree.Root().Children();
    EXPECT_STREQ(counts.GetType(), "map");
    TypeTreeIterator array = counts.Children();
    EXPECT_STREQ(array.GetType(), "Array");
    // The first child of an Array node is its size, so Next steps on to the node that describes
    // one element.
    TypeTreeIterator entry = array.Children().Next();
    EXPECT_STREQ(entry.GetType(), "pair");
    EXPECT_STREQ(entry.Children().GetName(), "first");
    EXPECT_STREQ(entry.Children().GetType(), "string");
    EXPECT_STREQ(entry.Children().Next().GetName(), "second");

    ConsoleCapture console;
    // Readers replace whatever the maps held.
    auto stale = []
    {
        // Holds keys that the sample lacks, so an entry surviving a read would make the comparison
        // fail.
        Maps stale;
        stale.m_Counts = {{"zzz", 9}};
        stale.m_Sizes = {{FontReference(-100), 1.0f}};
        return stale;
    };
    Maps plain = stale();
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(plain, form.bytes, 8), form.bytes.size());
    ExpectSameMaps(plain, maps, "plain");
    Maps swapped = stale();
    // The big-endian input is built by hand rather than by swapping form.bytes, but has the same
    // length, so form.bytes.size() is the right count for both.
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(swapped, SampleBytes(true), 8), form.bytes.size());
    ExpectSameMaps(swapped, maps, "swapped");
    for (bool otherOrder : {false, true})
    {
        Maps guided = stale();
        // For the other byte order the bytes and the option must change together; the tree stays
        // the same because it describes types and not byte order.
        ReadGuided(guided, form.tree, otherOrder ? SwappedStoredBytes(form) : form.bytes,
                   otherOrder ? kTransferSwapEndianess : kNoTransferOptions, 8);
        ExpectSameMaps(guided, maps, otherOrder ? "guided swapped" : "guided");
    }
    // Covers all four reads above: well-formed data must not make any of them log.
    EXPECT_TRUE(console.Texts().empty()) << console.All();
}

// One map of numbers to numbers.
struct NumberMap
{
    std::map<int32_t, int32_t> m_Values;
    static const char* GetTypeString() { return "NumberMap"; }
    template <typename TransferFunction> void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Values, "m_Values");
    }
};

TEST(MapTransfers, DuplicateKeysKeepTheFirstValueAndImpossibleCountsReadEmpty)
{
    StreamBytes duplicates;
    // After the count come the pairs (5, 1), (5, 2) and (4, 3). The second is dropped because 5 is
    // already present, and 4 is accepted although it arrives after a larger key.
    duplicates.Add<int32_t>(3).Add<int32_t>(5).Add<int32_t>(1).Add<int32_t>(5).Add<int32_t>(2);
    duplicates.Add<int32_t>(4).Add<int32_t>(3);
    NumberMap plain;
    ReadFromBytes<StreamReadTransfer>(plain, duplicates.Bytes());
    EXPECT_EQ(plain.m_Values, (std::map<int32_t, int32_t>{{5, 1}, {4, 3}}));

    NumberMap written;
    written.m_Values = {{5, 1}, {6, 2}};
    StoredForm form = MakeStoredForm(written);
    // The layout is the count at byte 0, key 5 at 4, value 1 at 8, key 6 at 12 and value 2 at 16.
    // Copying four bytes from 4 to 12 turns the second pair into (5, 2), so only (5, 1) may
    // remain.
    std::vector<uint8_t> stored = form.bytes;
    // The stored entries; the guided read sees the duplicate too.
    std::memcpy(stored.data() + 12, stored.data() + 4, 4);
    NumberMap guided;
    ReadGuided(guided, form.tree, stored);
    EXPECT_EQ(guided.m_Values, (std::map<int32_t, int32_t>{{5, 1}}));

    // The data holds two entries in 20 bytes. A count of 3 would need 28 bytes, so it is only one
    // entry too large, while the others are negative and the largest 32-bit value.
    for (int32_t count : {-1, 3, 0x7FFFFFFF})
    {
        std::vector<uint8_t> bytes = form.bytes;
        std::memcpy(bytes.data(), &count, 4);
        // Created anew for each count, so every count has to cause a message of its own.
        ConsoleCapture console;
        NumberMap read;
        // An entry from before the read must go as well: a refused count leaves an empty map, not
        // the old one.
        read.m_Values = {{1, 1}};
        ReadFromBytes<StreamReadTransfer>(read, bytes);
        EXPECT_TRUE(read.m_Values.empty()) << count;
        NumberMap readGuided;
        readGuided.m_Values = {{1, 1}};
        ReadGuided(readGuided, form.tree, bytes);
        EXPECT_TRUE(readGuided.m_Values.empty()) << count;
        EXPECT_FALSE(console.Texts().empty()) << count;
    }
}

// Answers the ID negated.
class NegatingFunctor : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        // Records the ID as it was before the change, which gives the test the order of the
        // visits.
        seen.push_back(instanceID);
        return -instanceID;
    }
    std::vector<int32_t> seen;
};

TEST(MapTransfers, TheReferenceVisitRemapsValuesAndKeysAndKeepsTheMapOrdered)
{
    for (bool writeBack : {false, true})
    {
        Maps maps = SampleMaps();
        NegatingFunctor functor;
        ReferenceRemapTransfer transfer(kNoTransferOptions, functor, writeBack);
        maps.Transfer(transfer);
        // Fonts are visited in key order, -1 then 7, which gives -30 and -20; the keys of m_Sizes
        // follow as -8 and -4. The list is the same in both modes, because write-back only decides
        // whether the answers are stored.
        EXPECT_EQ(functor.seen, (std::vector<int32_t>{-30, -20, -8, -4}));
        Maps expected = SampleMaps();
        // Without write-back the functor's answers are discarded and the maps must equal the
        // untouched sample.
        if (writeBack)
        {
            expected.m_Fonts = {{7, FontReference(20)}, {-1, FontReference(30)}};
            // The negated keys reorder the map.
            expected.m_Sizes = {{FontReference(4), 12.5f}, {FontReference(8), 9.0f}};
            EXPECT_EQ(maps.SizeEntries(), (std::vector<std::pair<int32_t, float>>{{4, 12.5f}, {8, 9.0f}}));
        }
        ExpectSameMaps(maps, expected, writeBack ? "write-back" : "visit only");
    }
}
} // namespace
