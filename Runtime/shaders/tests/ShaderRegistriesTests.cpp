/*
 * Checks the numbering of shader keywords and tags and the services through which rendering
 * reaches the shader library. The fixture starts the library before each test and stops it
 * afterwards, because the registries are shared by the whole process and hand out numbers in order
 * of first use. Expected numbers therefore depend on the order of the calls within a test, and
 * inserting a lookup shifts those after it. Several tests also stop and restart the library
 * themselves, to show that names added by use are forgotten while built-in ones return.
 */
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/startup/StartupCallbacks.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/GlobalShaderStateServices.h"
#include "Runtime/rendering/services/LightAndShadowPassServices.h"
#include "Runtime/rendering/services/MaterialValueServices.h"
#include "Runtime/rendering/services/PropertyBlockServices.h"
#include "Runtime/rendering/services/RenderQueueMaterialServices.h"
#include "Runtime/rendering/services/ShaderPassServices.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/shaders/properties/FastPropertyName.h"
#include "Runtime/shaders/properties/GlobalShaderState.h"
#include "Runtime/shaders/properties/ShaderKeywordRegistry.h"
#include "Runtime/shaders/properties/ShaderKeywordSet.h"
#include "Runtime/shaders/startup/ShadersStartup.h"
#include "Runtime/testsupport/ReportCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace
{
// The registries as the shaders' start leaves them, with the once-set of reports (made by the start-up
// callbacks) empty.
class ShaderRegistriesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RunStartupCallbacks();
        // Has to follow the start-up callbacks, which make the set being emptied. A message
        // already noted there by an earlier test would not be reported again, and the test of the
        // keyword limit counts on its report.
        ClearLogMessagesOnce();
        StartShaders();
    }
    void TearDown() override
    {
        StopShaders();
        ClearLogMessagesOnce();
    }
};
} // namespace

TEST_F(ShaderRegistriesTest, BuiltinKeywordsHoldFixedIndexesAndNewNamesFollowInOrderOfUse)
{
    struct Case
    {
        const char* name;
        int32_t index;
    };
    // The order of the rows matters: MY_FIRST takes the first index after the built-in ones, 31,
    // and gets it again when asked later. Case counts, so "spot" is a new keyword at 32 and not
    // SPOT at 0. The empty name is a keyword like others and takes 33, whereas null below gets -1
    // and takes no index.
    const Case cases[] = {
        {"SPOT", 0},          {"SHADOWS_NATIVE", 11},     {"FOG_EXP2", 22},
        {"OXLEN_HDR_ON", 28}, {"LOD_FADE_CROSSFADE", 30}, {"MY_FIRST", 31},
        {"spot", 32},         {"MY_FIRST", 31},           {"", 33},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetOrCreateShaderKeyword(c.name), c.index) << c.name;
    EXPECT_EQ(GetOrCreateShaderKeyword(nullptr), -1);

    // A restart drops MY_FIRST and the others added above, so the next new name starts at 31
    // again.
    StopShaders();
    StartShaders();
    EXPECT_EQ(GetOrCreateShaderKeyword("LOD_FADE_PERCENTAGE"), 29);
    EXPECT_EQ(GetOrCreateShaderKeyword("ANOTHER"), 31);
}

TEST_F(ShaderRegistriesTest, KeywordsPastTheLimitShareTheLastIndexAndAreReportedOnce)
{
    // The built-in keywords hold the indexes below 31; the test's own fill the rest.
    std::set<std::string> own;
    // Adds 97 names, which with the 31 built-in ones fill all 128 indexes. The assertion stops the
    // test at the first wrong index, since the rest depends on an exactly full registry.
    for (int32_t index = 31; index < 128; ++index)
    {
        const std::string name = "KW_" + std::to_string(index);
        ASSERT_EQ(GetOrCreateShaderKeyword(name.c_str()), index);
        own.insert(name);
    }

    ReportCapture capture;
    // EXTRA finds no free index and gets the last one, 127, which KW_127 already holds. The second
    // call gives the same answer but adds no second report.
    EXPECT_EQ(GetOrCreateShaderKeyword("EXTRA"), 127);
    EXPECT_EQ(GetOrCreateShaderKeyword("EXTRA"), 127);
    EXPECT_EQ(GetOrCreateShaderKeyword("KW_127"), 127);
    ASSERT_TRUE(capture.ExpectReportCount(1));
    EXPECT_EQ(capture.Reports()[0].mode, kReportError);

    // The report lists every keyword in use, in byte order: the test's own and the 31 built-in ones.
    const std::string prefix =
        "Maximum number (128) of shader keywords exceeded, keyword EXTRA will be ignored.\nYou "
        "will have to delete some shaders or make them use less keywords.\nKeywords used in "
        "project now:";
    const std::string& text = capture.Reports()[0].text;
    ASSERT_EQ(text.rfind(prefix, 0), 0u) << text;
    std::vector<std::string> listed;
    // Each name is preceded by one blank, so start stands on a blank at every round. After the
    // last name find returns npos, which min turns into the end of the text and so ends the loop.
    for (size_t start = prefix.size(); start < text.size();)
    {
        ASSERT_EQ(text[start], ' ') << text;
        const size_t end = std::min(text.find(' ', start + 1), text.size());
        listed.push_back(text.substr(start + 1, end - start - 1));
        start = end;
    }
    ASSERT_EQ(listed.size(), 128u);
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    int32_t builtIn = 0;
    for (const std::string& name : listed)
    {
        if (own.count(name) != 0)
            continue;
        ++builtIn;
        // A name that is not the test's own must be built-in, which its index below 31 proves. In
        // the full registry an unknown name would get 127 and fail here.
        EXPECT_LT(GetOrCreateShaderKeyword(name.c_str()), 31) << name;
    }
    EXPECT_EQ(builtIn, 31);
}

TEST_F(ShaderRegistriesTest, TagTextsShareIdsWithoutAsciiCase)
{
    struct Case
    {
        const char* text;
        int32_t id;
    };
    // Only letters are folded. '@' and '`' differ by the same bit as 'A' and 'a', as do '[' and
    // '{', yet they must stay apart: "a@b" is 13 and "a`b" is 14, while "A@B" is 13 again. The
    // built-in tags hold 0 to 11, so "Opaque" is the first new one at 12.
    const Case cases[] = {
        {"lightmode", 0}, {"ShadowCaster", 1},   {"VERTEX", 3},  {"vertexlmrgbm", 5}, {"TRUE", 6},
        {"Queue", 7},     {"ShadowSupport", 11}, {"Opaque", 12}, {"OPAQUE", 12},      {"a@b", 13},
        {"a`b", 14},      {"A[B", 15},           {"a{b", 16},    {"A@B", 13},         {"", 17},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GetShaderTagID(c.text), c.id) << c.text;
    EXPECT_EQ(GetShaderTagID(nullptr), -1);

    // An id gives back the spelling it was registered with and not the one last asked for: 0 was
    // looked up as "lightmode" and 12 also as "OPAQUE". Ids outside the registry give a fixed text
    // instead of null.
    EXPECT_STREQ(GetShaderTagName(0), "LIGHTMODE");
    EXPECT_STREQ(GetShaderTagName(4), "VertexLM");
    EXPECT_STREQ(GetShaderTagName(6), "true");
    EXPECT_STREQ(GetShaderTagName(12), "Opaque");
    EXPECT_STREQ(GetShaderTagName(9999), "<unknown tag>");
    EXPECT_STREQ(GetShaderTagName(-1), "<unknown tag>");

    StopShaders();
    StartShaders();
    EXPECT_EQ(GetShaderTagID("Transparent"), 12);
}

TEST_F(ShaderRegistriesTest, KeywordStringsEnableTheirPiecesBetweenBlanks)
{
    struct Case
    {
        const char* text;
        std::vector<int32_t> keywords;
    };
    // New keywords are numbered across the rows: MY_A takes 31 in the fourth. A tab does not
    // separate, so "MY_A\tMY_B" is one keyword with index 32, and "spot" follows at 33.
    const Case cases[] = {
        {"", {}},
        {"   ", {}},
        {"SPOT", {0}},
        {"  FOG_EXP2   SPOT MY_A ", {0, 22, 31}},
        {"MY_A\tMY_B MY_A", {31, 32}},
        {"spot LOD_FADE_CROSSFADE", {30, 33}},
        {nullptr, {}},
    };
    for (const Case& c : cases)
    {
        ShaderKeywordSet set;
        // Must be gone after the call, also for the empty and the null text: the string replaces
        // the set and does not add to it.
        set.Enable(100);
        set.EnableKeywordsFromString(c.text);
        ShaderKeywordSet expected;
        for (int32_t keyword : c.keywords)
            expected.Enable(keyword);
        EXPECT_TRUE(set == expected) << (c.text != nullptr ? c.text : "null");
        EXPECT_EQ(set.Count(), static_cast<int32_t>(c.keywords.size()));
    }
    EXPECT_EQ(GetOrCreateShaderKeyword("MY_A\tMY_B"), 32);
    EXPECT_EQ(GetOrCreateShaderKeyword("spot"), 33);

    // Covers the first and last index and the two on either side of 64, each of which has to count
    // once.
    ShaderKeywordSet wide;
    wide.Enable(0);
    wide.Enable(63);
    wide.Enable(64);
    wide.Enable(127);
    EXPECT_EQ(wide.Count(), 4);
}

TEST_F(ShaderRegistriesTest, RenderingReachesTheKeywordsThroughItsSeams)
{
    // The seven views of the library are filled by its start and emptied by its stop.
    const auto filledSlots = []
    {
        return std::vector<bool>{ServiceSlot<PropertyBlockServices>::Get() != nullptr,
                                 ServiceSlot<MaterialValueServices>::Get() != nullptr,
                                 ServiceSlot<RenderQueueMaterialServices>::Get() != nullptr,
                                 ServiceSlot<ShaderPassServices>::Get() != nullptr,
                                 ServiceSlot<LightAndShadowPassServices>::Get() != nullptr,
                                 ServiceSlot<GlobalShaderStateServices>::Get() != nullptr,
                                 ServiceSlot<BlitServices>::Get() != nullptr};
    };
    ASSERT_EQ(filledSlots(), std::vector<bool>(7, true));
    GlobalShaderStateServices& globals = *ServiceSlot<GlobalShaderStateServices>::Get();
    // The service and the free function share one registry: the name added through the service at
    // 31 is found there by the direct call.
    EXPECT_EQ(globals.GetOrCreateShaderKeyword("OXLEN_HDR_ON"), 28);
    EXPECT_EQ(globals.GetOrCreateShaderKeyword("OXLEN_COLORSPACE_GAMMA"), 31);
    EXPECT_EQ(GetOrCreateShaderKeyword("OXLEN_COLORSPACE_GAMMA"), 31);
    EXPECT_EQ(ServiceSlot<MaterialValueServices>::Get()->GetStandardMaterial(), 0);
    EXPECT_EQ(ServiceSlot<ShaderPassServices>::Get()->GetHiddenShaderMaterial("Hidden/Any"), nullptr);
    Matrix4x4f reflection;
    // Flips the y axis, so the element at (1, 1) is -1, which neither an identity nor a zero
    // matrix would show. It is read back from the global sheet itself and not through the service
    // that wrote it.
    reflection.SetScale(Vector3f(1.0f, -1.0f, 1.0f));
    globals.SetGlobalMatrix("_Reflection", reflection);
    FastPropertyName name;
    name.Init("_Reflection");
    const Prismatica::PropertySheet& global = GetGlobalShaderState()->sheet;
    ASSERT_GE(global.FindMatrix(name), 0);
    EXPECT_EQ(global.GetMatrixAt(global.FindMatrix(name)).Get(1, 1), -1.0f);

    StopShaders();
    EXPECT_EQ(filledSlots(), std::vector<bool>(7, false));
    // Starts the library again because TearDown stops it once more.
    StartShaders();
}
