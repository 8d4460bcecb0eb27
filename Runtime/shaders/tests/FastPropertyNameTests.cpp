/*
 * Checks the registry that turns shader property names into integer ids and back. Built-in names
 * have ids tagged in the top two bits, other names are numbered upwards from 0, and -1 means no
 * id. The fixture starts the shaders around each test; several tests stop and restart them to see
 * what happens to names initialised in between, which wait in a list of limited size until the
 * start numbers them. The counter is not reset by a restart, so the tests compare ids with each
 * other, and the absolute first ids are checked in a separate process.
 */
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace
{
class FastPropertyNameTest : public ::testing::Test
{
protected:
    void SetUp() override { StartShaders(); }
    void TearDown() override { StopShaders(); }
};

FastPropertyName Named(const char* name)
{
    FastPropertyName id;
    id.Init(name);
    return id;
}

TEST_F(FastPropertyNameTest, BuiltinNamesTakeTaggedIdsAndAliasesNameTheirRow)
{
    struct Case
    {
        const char* name;
        uint32_t id;
        const char* canonical;
    };
    const Case cases[] = {
        {"oxlen_SHAr", 0x4000003Fu, "oxlen_SHAr"},
        {"oxlen_LightColor0", 0x40000000u, "oxlen_LightColor0"},
        {"glstate_light1_position", 0x40000009u, "oxlen_LightPosition1"},
        {"glstate_light3_attenuation", 0x4000001Bu, "oxlen_LightAtten3"},
        {"_World2Shadow", 0x80000005u, "_World2Shadow"},
        {"oxlen_World2Shadow0", 0x80000005u, "_World2Shadow"},
        {"oxlen_World2Shadow3", 0x80000008u, "_World2Shadow3"},
        {"white", 0xC0000000u, "white"},
        {"_PlanarReflectionTex2", 0xC0000017u, "_PlanarReflectionTex2"},
    };
    for (const Case& c : cases)
    {
        const FastPropertyName id = Named(c.name);
        // Compared as unsigned because ids from 0x80000000 up are negative in the signed index.
        EXPECT_EQ(static_cast<uint32_t>(id.index), c.id) << c.name;
        // An alias shares the id of its row, so the spelling asked for is lost:
        // oxlen_World2Shadow0 gets 0x80000005 and reads back as _World2Shadow.
        EXPECT_STREQ(id.GetName(), c.canonical) << c.name;
        EXPECT_EQ(GetFastPropertyID(c.name), id.index) << c.name;
    }
}

TEST_F(FastPropertyNameTest, PerObjectMatrixNamesAndOtherNamesAreOrdinary)
{
    // Lookup is case-sensitive, so White is not the built-in white, and oxlen_LightColor8 has no
    // built-in row. Both are numbered like any other name.
    for (const char* name : {"glstate_matrix_mvp", "_Object2World", "_World2Object", "_MainTex", "",
                             "oxlen_LightColor8", "White"})
    {
        const FastPropertyName id = Named(name);
        EXPECT_FALSE(id.IsBuiltin()) << name;
        EXPECT_GE(id.index, 0) << name;
        EXPECT_STREQ(id.GetName(), name);
    }
}

TEST_F(FastPropertyNameTest, ANullNameHasNoId)
{
    FastPropertyName id = Named("_Set");
    // Initialising with null clears the id that _Set had given instead of keeping it.
    id.Init(nullptr);
    EXPECT_EQ(id.index, -1);
}

TEST_F(FastPropertyNameTest, OrdinaryIdsAreDenseAndARepeatKeepsItsId)
{
    const int32_t first = GetFastPropertyID("_DenseFirst");
    const int32_t second = GetFastPropertyID("_DenseSecond");
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(GetFastPropertyID("_DenseFirst"), first);
    // The repeated _DenseFirst used up no number, so the third name directly follows the second.
    EXPECT_EQ(GetFastPropertyID("_DenseThird"), second + 1);
}

TEST_F(FastPropertyNameTest, IdsWithoutANameReadNoninit)
{
    const int32_t given = GetFastPropertyID("_LastGiven");
    // These are no id, the first number not yet given, and the highest value below the tag bits.
    for (int32_t index : {-1, given + 1, 0x3FFFFFFF})
    {
        FastPropertyName id;
        id.index = index;
        EXPECT_STREQ(id.GetName(), "<noninit>") << index;
    }
}

TEST_F(FastPropertyNameTest, HashIsTheLowBitsOfTheStandardCrc)
{
    // The standard CRC-32 of "abc" is 0x352441C2; its low 28 bits are 0x052441C2.
    EXPECT_EQ(ComputeFastPropertyNameHash("abc"), 0x052441C2u);
    EXPECT_EQ(ComputeFastPropertyNameHash(""), 0u);
    EXPECT_EQ(ComputeFastPropertyNameHash("_MainTex"), 0x0D6A83C9u);
}

TEST_F(FastPropertyNameTest, HashFindsTheLastNameInByteOrder)
{
    // The two names share the hash 0x0FC87D9A; the later in byte order wins whatever the interning order.
    const int32_t later = GetFastPropertyID("_Prop4420602");
    GetFastPropertyID("_Prop3985819");
    FastPropertyName id;
    id.InitByNameHash(0x0FC87D9Au);
    EXPECT_EQ(id.index, later);

    GetFastPropertyID("white");
    id.InitByNameHash(ComputeFastPropertyNameHash("white"));
    EXPECT_EQ(static_cast<uint32_t>(id.index), 0xC0000000u);
    // Computing a hash does not intern the name, so nothing is found, and the index left over from
    // white is replaced by -1.
    id.InitByNameHash(ComputeFastPropertyNameHash("_NeverInterned"));
    EXPECT_EQ(id.index, -1);
}

TEST_F(FastPropertyNameTest, NamesInternedBeforeTheStartAreNumberedFirstAfterIt)
{
    StopShaders();
    FastPropertyName first;
    FastPropertyName second;
    first.Init("_PendingFirst");
    second.Init("_PendingSecond");
    EXPECT_EQ(first.index, -1);
    EXPECT_EQ(second.index, -1);
    FastPropertyName byHash;
    byHash.InitByNameHash(ComputeFastPropertyNameHash("_PendingFirst"));
    // A waiting name cannot be found by its hash either.
    EXPECT_EQ(byHash.index, -1);
    // The start writes the ids into first and second themselves, so an object whose name is
    // waiting must stay at its address until then.
    StartShaders();

    const int32_t later = GetFastPropertyID("_AfterStart");
    EXPECT_STREQ(first.GetName(), "_PendingFirst");
    EXPECT_STREQ(second.GetName(), "_PendingSecond");
    EXPECT_EQ(second.index, first.index + 1);
    EXPECT_GT(later, second.index);
}

TEST_F(FastPropertyNameTest, AnIdAskedForBeforeTheStartIsReportedAndKeepsNothingPending)
{
    StopShaders();
    {
        ReportCapture reports;
        // This call returns a bare number, which could not be filled in later as a
        // FastPropertyName can. It therefore reports and returns -1 instead of putting the name on
        // the waiting list.
        EXPECT_EQ(GetFastPropertyID("_AskedEarly"), -1);
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text,
                  "Shader property ids are asked for before the shaders have started");
    }
    FastPropertyName pending;
    pending.Init("_PendingAfterAsk");
    StartShaders();
    EXPECT_STREQ(pending.GetName(), "_PendingAfterAsk");
    EXPECT_EQ(GetFastPropertyID("_PendingAfterAsk"), pending.index);
}

TEST_F(FastPropertyNameTest, APendingNameBeyondTheListsCapacityIsReportedAndKeepsNoId)
{
    StopShaders();
    constexpr size_t kCapacity = 512;
    std::vector<std::string> names;
    // The bound is inclusive, giving 513 names: indices 0 to 511 fill the list and 512 is the one
    // too many.
    for (size_t i = 0; i <= kCapacity; ++i)
        names.push_back("_Pending" + std::to_string(i));
    // Sized before the first Init, because a growing vector would move the ids that the start has
    // yet to write to.
    std::vector<FastPropertyName> ids(names.size());
    {
        ReportCapture reports;
        for (size_t i = 0; i < names.size(); ++i)
            ids[i].Init(names[i].c_str());
        ASSERT_TRUE(reports.ExpectReportCount(1));
        EXPECT_EQ(reports.Reports()[0].text, "Too many shader property names interned before start-up");
    }
    StartShaders();
    EXPECT_STREQ(ids[0].GetName(), "_Pending0");
    EXPECT_STREQ(ids[kCapacity - 1].GetName(), "_Pending511");
    EXPECT_EQ(ids[kCapacity].index, -1);
}

TEST_F(FastPropertyNameTest, IdsAreNeverGivenTwiceAcrossARestart)
{
    const int32_t before = GetFastPropertyID("_BeforeRestart");
    StopShaders();
    StartShaders();
    const FastPropertyName after = Named("_AfterRestart");
    // The counter goes on after a restart, so an id kept from before can never name a newer
    // property; it reads as having no name.
    EXPECT_GT(after.index, before);
    EXPECT_STREQ(after.GetName(), "_AfterRestart");
    FastPropertyName old;
    old.index = before;
    EXPECT_STREQ(old.GetName(), "<noninit>");
}

// The ordinary-id counter starts at 0 once per process: these checks run in a process of their own, on the
// registry alone (the shaders' start interns names of its own), with no name interned before its start.
void CheckFirstIdsOfAFreshProcess()
{
    InitializeFastPropertyNames();
    // The && chain runs left to right, which settles the interning order. The repeat of _First and
    // the built-in oxlen_SHAr take no ordinary number, so _Third gets 2.
    const bool fresh = GetFastPropertyID("_First") == 0 && GetFastPropertyID("_Second") == 1 &&
                       GetFastPropertyID("_First") == 0 && GetFastPropertyID("oxlen_SHAr") == 0x4000003F &&
                       GetFastPropertyID("_Third") == 2;
    CleanupFastPropertyNames();
    // _Exit ends the child at once, without static destructors, and the exit code carries the
    // result to the parent.
    std::_Exit(fresh ? 0 : 1);
}

TEST(FastPropertyNameFreshProcessTest, FirstOrdinaryNamesTakeZeroThenOne)
{
    // The threadsafe style runs the test binary afresh for the child. A plain fork would inherit a
    // counter already moved on by earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(CheckFirstIdsOfAFreshProcess(), ::testing::ExitedWithCode(0), "");
}
} // namespace
