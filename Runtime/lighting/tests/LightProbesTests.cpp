/*
 * Tests stored light probes from serialized bytes up to the lighting a single probe returns.
 * StoredProbes writes one small asset by hand, and ExpectStoredProbes checks the loaded object
 * against the same numbers, so the two have to change together. Several tests load that asset and
 * then edit its arrays in place to reach a bad or shortened state. The rest cover arrays used
 * straight from a resource image, hash lookup after an explicit build, realtime terms added to
 * baked records, and gamma conversion.
 */
#include "LightingFixture.h"

#include "Runtime/foundation/files/CurrentFolder.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/serialization/cache/ResourceImage.h"
#include "Runtime/testsupport/FakeFileHandler.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace
{
using LightProbesTest = LightingTest;

// Fills the hash from two 64-bit words, low byte first, whatever the byte order of the machine.
// HashOf(0xFF, 5) sets bytes[0] to 0xFF and bytes[8] to 5, while 0x0100000000000000 as the first
// word sets only bytes[7].
Hash128 HashOf(uint64_t first, uint64_t second)
{
    Hash128 hash;
    for (int byte = 0; byte < 8; ++byte)
    {
        hash.bytes[byte] = static_cast<uint8_t>(first >> (8 * byte));
        hash.bytes[8 + byte] = static_cast<uint8_t>(second >> (8 * byte));
    }
    return hash;
}

// The stored form of an asset named "probes" with one outer cell over probes 0, 1, 2 (its matrix stored as
// 1 .. 12 in name order, its neighbours the cell itself, or `neighbor` for the first), three positions and
// hull rays, two probe sets, a map of two entries out of hash order and three baked records (record i's
// coefficient j is 100 i + j).
std::vector<uint8_t> StoredProbes(bool bigEndian, int32_t neighbor = 0)
{
    // The stream carries no field names, so the sections below must follow the order in which the
    // asset is read, each array preceded by its element count. The byte order is fixed here for
    // the counts and floats alike.
    StreamBytes bytes(bigEndian);
    bytes.AddString("probes");
    bytes.Add<int32_t>(1);
    // The fourth corner of -1 is what makes this an outer cell; ExpectStoredProbes checks that
    // through IsOuter.
    for (int32_t index : {0, 1, 2, -1})
        bytes.Add<int32_t>(index);
    for (int32_t cell : {neighbor, 0, 0, 0})
        bytes.Add<int32_t>(cell);
    for (int value = 1; value <= 12; ++value)
        bytes.Add<float>(static_cast<float>(value));
    bytes.Add<int32_t>(3);
    for (int i = 0; i < 9; ++i)
        bytes.Add<float>(static_cast<float>(i));
    const auto addHash = [&](uint8_t first)
    {
        // The first byte tells the hashes apart and the others hold their own index. With first =
        // 9 the bytes are 9, 1, 2, up to 15, so a shifted or reversed read shows up at bytes[0] or
        // bytes[15].
        for (int byte = 0; byte < 16; ++byte)
            bytes.Add<uint8_t>(byte == 0 ? first : static_cast<uint8_t>(byte));
    };
    bytes.Add<int32_t>(2);
    for (const auto& [first, offset] : {std::pair{9, 1}, {3, 0}})
    {
        addHash(static_cast<uint8_t>(first));
        bytes.Add<int32_t>(offset).Add<int32_t>(1);
    }
    bytes.Add<int32_t>(3);
    // Positions start at 10 so that they cannot be mistaken for the hull rays, which start at 0.
    // Position 1 is (13, 14, 15).
    for (int i = 0; i < 9; ++i)
        bytes.Add<float>(static_cast<float>(10 + i));
    bytes.Add<int32_t>(2);
    for (const auto& [first, value] : {std::pair{7, 70}, {2, 20}})
    {
        addHash(static_cast<uint8_t>(first));
        bytes.Add<int32_t>(value);
    }
    bytes.Add<int32_t>(3);
    for (int record = 0; record < 3; ++record)
        for (int coefficient = 0; coefficient < 27; ++coefficient)
            bytes.Add<float>(static_cast<float>(100 * record + coefficient));
    return bytes.Bytes();
}

// Compares a loaded asset with the numbers StoredProbes wrote. The ASSERT lines guard the indexing
// that follows them, but a failed one returns only from this helper; the calling test runs on.
void ExpectStoredProbes(const LightProbes& probes)
{
    EXPECT_STREQ(probes.GetName(), "probes");
    ASSERT_EQ(probes.GetTetrahedra().size(), 1u);
    const Tetrahedron& cell = probes.GetTetrahedra()[0];
    EXPECT_TRUE(cell.IsOuter());
    // The stored order runs along the rows, so the element at row r and column c holds 4 r + c +
    // 1: (0, 1) is 2 and (1, 0) is 5. In memory the matrix lies column by column, which is why
    // m_Data begins 1, 5, 9.
    EXPECT_EQ(cell.matrix.Get(0, 1), 2.0f);
    EXPECT_EQ(cell.matrix.Get(1, 0), 5.0f);
    EXPECT_THAT(cell.matrix.m_Data, ::testing::ElementsAre(1, 5, 9, 2, 6, 10, 3, 7, 11, 4, 8, 12));
    const LightProbeData& data = probes.GetData();
    EXPECT_EQ(data.m_Tetrahedralization.m_HullRays[2].z, 8.0f);
    ASSERT_EQ(data.m_ProbeSets.size(), 2u);
    EXPECT_EQ(data.m_ProbeSets[0].m_Hash.bytes[0], 9);
    EXPECT_EQ(data.m_ProbeSets[1].m_Hash.bytes[15], 15);
    EXPECT_EQ(probes.GetProbeCount(), 3);
    EXPECT_EQ(data.m_Positions[1].y, 14.0f);
    // The map keeps its stored order.
    ASSERT_EQ(data.m_NonTetrahedralizedProbeSetIndexMap.entries.size(), 2u);
    EXPECT_EQ(data.m_NonTetrahedralizedProbeSetIndexMap.entries[0].first.bytes[0], 7);
    EXPECT_EQ(data.m_NonTetrahedralizedProbeSetIndexMap.entries[1].second, 20);
    ASSERT_EQ(probes.GetBakedCoefficients().size(), 3u);
    // Record 2, coefficient 26: 100 * 2 + 26 = 226, the last float of the stream. A wrong size in
    // an earlier section would shift it.
    EXPECT_EQ(probes.GetBakedCoefficients()[2].sh[26], 226.0f);
}
} // namespace

TEST_F(LightProbesTest, TheStoredFormReadsInBothByteOrdersAndThroughItsTree)
{
    ReportCapture reports;
    const std::vector<uint8_t> bytes = StoredProbes(false);
    // 80 bytes a cell, 24 a probe set, 20 a map entry, 108 a baked record, no alignment.
    EXPECT_EQ(bytes.size(), 12u + 4 + 80 + 4 + 36 + 4 + 48 + 4 + 36 + 4 + 40 + 4 + 3 * 108);
    LightProbes* plain = Produce<LightProbes>();
    // The returned count has to equal the whole stream, which catches a read that gets the checked
    // values right but stops early.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*plain, bytes), bytes.size());
    ExpectStoredProbes(*plain);
    // Writing back must give the same bytes, so loading may not sort the probe sets or the map,
    // both of which are stored out of hash order.
    EXPECT_EQ(WriteToBytes(*plain), bytes);

    const std::vector<uint8_t> swapped = StoredProbes(true);
    LightProbes* fromSwapped = Produce<LightProbes>();
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*fromSwapped, swapped), swapped.size());
    ExpectStoredProbes(*fromSwapped);

    StoredForm form = MakeStoredForm(*plain);
    EXPECT_EQ(form.tree.Root().GetNode().m_Version, 1);
    // The tree built from the plain object guides reads of both byte orders, so it describes the
    // layout and not the endianness; that comes in through the option. Each pass fills a new
    // object, so no value can be left over from an earlier read.
    for (bool bigEndian : {false, true})
    {
        LightProbes* guided = Produce<LightProbes>();
        ReadGuided(*guided, form.tree, bigEndian ? swapped : bytes,
                   bigEndian ? kTransferSwapEndianess : kNoTransferOptions);
        ExpectStoredProbes(*guided);
    }
    EXPECT_TRUE(reports.ExpectNoReports());
}

TEST_F(LightProbesTest, ItsTreeNamesTheCellsFieldsAndTheHarmonicsInTheirOrder)
{
    LightProbes* probes = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*probes, StoredProbes(false));
    TypeTree tree;
    BuildStoredTree(*probes, tree);
    std::vector<std::string> names;
    for (size_t position = 0; position < tree.NodeCount(); ++position)
    {
        TypeTreeIterator node(&tree, position);
        names.push_back(std::string(node.GetName()) + " " + node.GetType());
    }
    // A missing name gives names.size(). The checks for "+ 1" then fail by themselves, but an "is
    // before" check would accept a missing right-hand name, so the last expectation tests presence
    // outright.
    const auto at = [&](const std::string& name)
    { return std::find(names.begin(), names.end(), name) - names.begin(); };
    EXPECT_LT(at("neighbors[3] int"), at("matrix Matrix3x4f"));
    EXPECT_EQ(at("e01 float"), at("e00 float") + 1);
    EXPECT_EQ(at("e10 float"), at("e03 float") + 1);
    EXPECT_LT(at("m_NonTetrahedralizedProbeSetIndexMap map"), at("m_BakedCoefficients vector"));
    EXPECT_LT(at("first Hash128"), at("m_BakedCoefficients vector"));
    EXPECT_EQ(at("sh[ 1] float"), at("sh[ 0] float") + 1);
    EXPECT_LT(static_cast<size_t>(at("sh[26] float")), names.size());
}

TEST_F(LightProbesTest, CellsThatLeaveTheArraysAreReportedOnceAndDropped)
{
    // The capture spans the whole test, and its count is checked only at the end. The four bad
    // reads add one report each, while reading the intact `source` must add none.
    ReportCapture reports;
    // A neighbour outside the cells, in every read.
    std::vector<uint8_t> bytes = StoredProbes(false, 1);
    LightProbes* probes = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*probes, bytes);
    EXPECT_TRUE(probes->GetTetrahedra().empty());
    // Only the cells are dropped. The positions stay, so the probe count is still 3.
    EXPECT_EQ(probes->GetProbeCount(), 3);
    ASSERT_TRUE(
        reports.ExpectReports({"The light probes' cells or baked lighting do not match their probes"}));
    EXPECT_EQ(reports.Reports().back().instanceID, probes->GetInstanceID());

    // A corner past the probes, and a corner of an outer cell without a hull ray.
    LightProbes* source = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*source, StoredProbes(false));
    // The asset has probes 0 to 2, so corner 3 is one past the end. Reading accepts `source` first
    // and the damage is done in memory; writing it out and reading it into a new object is what
    // runs the check.
    source->GetData().m_Tetrahedralization.m_Tetrahedra[0].indices[2] = 3;
    LightProbes* farCorner = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*farCorner, WriteToBytes(*source));
    EXPECT_TRUE(farCorner->GetTetrahedra().empty());
    // The corner is put back before the rays are cut, so that each read has a single cause of
    // failure. With two rays, corner 2 of the outer cell has none.
    source->GetData().m_Tetrahedralization.m_Tetrahedra[0].indices[2] = 2;
    source->GetData().m_Tetrahedralization.m_HullRays.resize(2);
    LightProbes* noRay = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*noRay, WriteToBytes(*source));
    EXPECT_TRUE(noRay->GetTetrahedra().empty());
    // A baked record short.
    source->GetData().m_Tetrahedralization.m_HullRays.resize(3);
    source->GetBakedCoefficients().resize(2);
    LightProbes* shortBaked = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*shortBaked, WriteToBytes(*source));
    EXPECT_TRUE(shortBaked->GetTetrahedra().empty());
    EXPECT_TRUE(reports.ExpectReportCount(4));
}

TEST_F(LightProbesTest, ARedirectedArrayIsUsedInPlaceFromTheResourceImage)
{
    ResetCurrentFolder();
    CreateFileSystem();
    FakeFileHandler files("res:");
    GetFileSystem()->Mount(&files);
    std::string image(24, '\0');
    // Six floats make two positions of 12 bytes each and fill the 24-byte image exactly.
    const float positions[6] = {1, 2, 3, 4, 5, 6};
    std::memcpy(image.data() + 0, positions, sizeof(positions));
    files.files["res:/image"] = image;
    {
        ResourceImage resource("res:/image", false);
        StreamBytes bytes;
        // A redirected array is stored as a count and a byte offset into the image, not as
        // elements. The first pair is two elements at 0, the second two elements at 2, which is no
        // multiple of a float's 4 bytes.
        bytes.Add<int32_t>(2).Add<uint32_t>(0).Add<int32_t>(2).Add<uint32_t>(2);
        BlockedBytes blocks(bytes.Bytes(), 256);
        MemoryCacherReadBlocks cacher = blocks.Cacher();
        StreamReadTransfer transfer(kNoTransferOptions, kMemTempAlloc);
        // The redirect index 1 used below refers to this slot, the only one holding an image.
        ResourceImage* images[kResourceImageSlotCount] = {nullptr, &resource, nullptr};
        transfer.GetCachedReader().Init(&cacher, 0, bytes.Bytes().size());
        transfer.GetCachedReader().AttachResourceImages(images);
        ReportCapture reports;
        LightProbeData data;
        transfer.SetResourceImageRedirect(1);
        transfer.Transfer(data.m_Positions, "m_Positions");
        ASSERT_EQ(data.m_Positions.size(), 2u);
        // The array borrows the image's memory instead of copying it. `data` is declared after
        // `resource` and so is destroyed first, which keeps the pointer valid for the array's
        // whole life.
        EXPECT_FALSE(data.m_Positions.owns_data());
        EXPECT_EQ(static_cast<const void*>(data.m_Positions.data()), resource.GetData());
        EXPECT_EQ(data.m_Positions[1].z, 6.0f);
        // An offset off the elements' alignment is refused.
        transfer.SetResourceImageRedirect(1);
        transfer.Transfer(data.m_Tetrahedralization.m_HullRays, "m_HullRays");
        EXPECT_TRUE(data.m_Tetrahedralization.m_HullRays.empty());
        EXPECT_TRUE(reports.ExpectReportCount(1));
        transfer.GetCachedReader().End();
    }
    // Teardown runs in the reverse order of the setup, after the inner scope has released the
    // image that came from this handler.
    GetFileSystem()->Unmount(&files);
    DestroyFileSystem();
    ResetCurrentFolder();
}

TEST_F(LightProbesTest, ProbeSetsAreFoundByHashInWordOrderAndEqualHashesStay)
{
    LightProbes* probes = Produce<LightProbes>();
    EXPECT_EQ(probes->FindProbeSetOffset(HashOf(1, 0)), -1);
    // The first word decides before the second; a byte high in the first word outweighs a low one.
    const Hash128 high = HashOf(0x0100000000000000ull, 0);
    const Hash128 low = HashOf(0xFF, 5);
    // Two entries share the hash `low`, with offsets 20 and 40. Both stay in the table and the
    // lookup may return either, so callers must not rely on which one.
    probes->GetData().m_ProbeSets = {ProbeSetIndex{high, 10, 1}, ProbeSetIndex{low, 20, 1},
                                     ProbeSetIndex{HashOf(0xFF, 4), 30, 1}, ProbeSetIndex{low, 40, 1}};
    EXPECT_EQ(probes->FindProbeSetOffset(low), -1) << "not built yet";
    probes->BuildProbeSetLookup();
    EXPECT_EQ(probes->FindProbeSetOffset(high), 10);
    EXPECT_EQ(probes->FindProbeSetOffset(HashOf(0xFF, 4)), 30);
    EXPECT_THAT(probes->FindProbeSetOffset(low), ::testing::AnyOf(20, 40));
    // Differs from stored hashes only in the second word, so a lookup comparing just the first
    // word would wrongly find something.
    EXPECT_EQ(probes->FindProbeSetOffset(HashOf(0xFF, 6)), -1);
    // Each build starts again.
    probes->GetData().m_ProbeSets.clear();
    probes->BuildProbeSetLookup();
    EXPECT_EQ(probes->FindProbeSetOffset(high), -1);
}

TEST_F(LightProbesTest, ProbeLightingIsTheBakedRecordPlusTheScaledRealtimeTerms)
{
    LightProbes* probes = Produce<LightProbes>();
    ReadFromBytes<StreamReadTransfer>(*probes, StoredProbes(false));
    dynamic_array<RealtimeProbeCoefficients> realtime(kMemTempAlloc);
    for (int probe = 0; probe < 3; ++probe)
    {
        RealtimeProbeCoefficients record;
        for (int i = 0; i < 12; ++i)
            record.values[i] = static_cast<float>(i + 1);
        realtime.push_back(record);
    }
    // One record for three probes. The setter refuses a buffer whose count differs from the probe
    // count and keeps what it had: null the first time, `realtime` the second.
    dynamic_array<RealtimeProbeCoefficients> wrongCount(kMemTempAlloc);
    wrongCount.push_back(realtime[0]);
    probes->SetRealtimeCoefficients(&wrongCount);
    EXPECT_EQ(probes->GetRealtimeCoefficients(), nullptr);
    // The probes keep the address of the caller's array, not a copy. The array has to outlive its
    // use, and this test detaches it with nullptr further down.
    probes->SetRealtimeCoefficients(&realtime);
    probes->SetRealtimeCoefficients(&wrongCount);
    EXPECT_EQ(probes->GetRealtimeCoefficients(), &realtime) << "a wrong count leaves the old buffer";

    SphericalHarmonicsL2 lighting;
    ASSERT_TRUE(probes->GetProbeCoefficients(1, lighting, 2.0f));
    // Channel c: constant += 2 [4c], y += 2 [4c+2], z += 2 [4c+3], x += 2 [4c+1]; the rest as baked.
    for (int channel = 0; channel < 3; ++channel)
    {
        const float* sh = lighting.sh + 9 * channel;
        const float base = 100.0f + 9.0f * channel;
        // Realtime value i is i + 1, so channel c starts at 4 c + 1. For channel 1, sh[9] is 109 +
        // 2 * 5 = 119 and sh[10] is 110 + 2 * 7 = 124.
        const float first = 4.0f * channel + 1.0f;
        EXPECT_EQ(sh[0], base + 0 + 2 * first) << channel;
        EXPECT_EQ(sh[1], base + 1 + 2 * (first + 2)) << channel;
        EXPECT_EQ(sh[2], base + 2 + 2 * (first + 3)) << channel;
        EXPECT_EQ(sh[3], base + 3 + 2 * (first + 1)) << channel;
        EXPECT_EQ(sh[4], base + 4) << channel;
    }

    // Past the baked records: zero plus the realtime part where the buffer reaches.
    probes->GetBakedCoefficients().resize(2);
    ASSERT_TRUE(probes->GetProbeCoefficients(2, lighting, 1.0f));
    EXPECT_EQ(lighting.sh[0], 1.0f);
    EXPECT_EQ(lighting.sh[3], 2.0f);
    EXPECT_EQ(lighting.sh[26], 0.0f);
    probes->SetRealtimeCoefficients(nullptr);
    probes->GetProbeCoefficients(2, lighting, 1.0f);
    EXPECT_EQ(lighting, SphericalHarmonicsL2());
    // An index of -1 still returns true and overwrites the output with zeros, so the return value
    // does not tell a caller that the probe exists.
    EXPECT_TRUE(probes->GetProbeCoefficients(-1, lighting, 1.0f));
    EXPECT_EQ(lighting, SphericalHarmonicsL2());
}

TEST_F(LightProbesTest, AProbeIsConvertedToGammaOnlyInGammaColourSpace)
{
    LightProbes* probes = Produce<LightProbes>();
    SphericalHarmonicsL2 baked;
    baked.sh[0] = 0.5f;
    probes->GetData().m_Positions.push_back(Vector3f());
    probes->GetBakedCoefficients().push_back(baked);
    SphericalHarmonicsL2 expected = baked;
    ConvertSHLinearToGamma(expected);
    SphericalHarmonicsL2 lighting;
    // The fixture starts in gamma space. The conversion applies to the returned copy: the second
    // read, in linear space, still gets the stored record unchanged.
    probes->GetProbe(0, lighting, 1.0f);
    EXPECT_EQ(lighting, expected);
    UseLinearColorSpace();
    probes->GetProbe(0, lighting, 1.0f);
    EXPECT_EQ(lighting, baked);
}
