/*
 * Checks the hardware statistics report from its text helpers up to the finished web request. A
 * recording factory takes the place of the real one, so nothing goes over the network and tests
 * can inspect the URL, body and headers. The fixture supplies fixed facts, while values of the
 * running machine are read through the same helpers the test compares with. The "StatsDone"
 * preference decides whether a report may go out, so it is cleared around each test.
 */
#include "Runtime/platform_ios/HardwareStatsReport.h"

#include "Platform/CommonCrypto/Md5Digest.h"
#include "Platform/Device/DeviceFacts.h"
#include "Runtime/foundation/commandline/PlayerCommandLine.h"
#include "Runtime/foundation/preferences/PreferenceValues.h"
#include "Runtime/platform_ios/DeviceFactsText.h"
#include "Runtime/platform_ios/IPhoneScreenState.h"
#include "Runtime/platform_ios/PlayerPreferences.h"
#include "Runtime/platform_ios/web/WebRequestFactory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace
{
// Holds copies, so a request can be inspected after the sender's buffers are gone.
struct MadeRequest
{
    std::string url;
    std::string body;
    WebHeaderMap headers;
};

class RecordingFactory : public WebRequestFactory
{
public:
    // The returned address serves as a non-null token only: a later push_back may move the
    // elements, so it must not be dereferenced.
    WWW* CreateWebRequest(const char* url, const void* body, int32_t bodyLength, const WebHeaderMap& headers,
                          bool, uint64_t, uint64_t, uint32_t) override
    {
        made.push_back({url, std::string(static_cast<const char*>(body), bodyLength), headers});
        // The request is only ever handed back to this factory.
        return reinterpret_cast<WWW*>(&made.back());
    }
    void ReleaseWebRequest(WWW*) override { ++released; }

    std::vector<MadeRequest> made;
    int released = 0;
};

constexpr const char* kTestSalt = "0123456789abcdef0123456789ab";

// Two lowercase digits per byte, with a leading zero where needed: 0x0a becomes "0a". The third
// char of the buffer is for the terminator.
std::string Md5Hex(const std::string& bytes)
{
    Md5DigestBytes digest{};
    ComputeMd5Digest(bytes.data(), bytes.size(), digest);
    std::string hex;
    char pair[3];
    for (uint8_t byte : digest)
    {
        std::snprintf(pair, sizeof(pair), "%02x", byte);
        hex += pair;
    }
    return hex;
}

std::string Escaped(const std::string& text)
{
    return EscapeReportValue(text.c_str()).c_str();
}

class HardwareStatsReportTest : public testing::Test
{
protected:
    // A leftover "StatsDone" or command line option would suppress the report, so both are reset
    // before the facts are filled in.
    void SetUp() override
    {
        InstallPlayerPreferencesStore();
        DeletePrefsKey("StatsDone");
        SetCommandLine({"player"});
        facts.submitAnalytics = true;
        facts.bundleIdentifier = "com.example:game";
        facts.buildVersion = "1.4";
        facts.caps.rendererName = "Apple A8 GPU";
        facts.caps.vendorName = "Apple Inc.";
        facts.caps.versionText = "OpenGL ES 3.0 Apple A8 GPU - 77.14";
        facts.caps.driverText = "Apple A8 GPU - 77.14";
        // The fraction shows that the report cuts rather than rounds: the body says vram=255.
        facts.caps.videoMemoryMB = 255.9f;
        ResetIPhoneScreenState();
        UpdateSurfaceSize(750, 1334, 1);
    }
    void TearDown() override
    {
        DeletePrefsKey("StatsDone");
        ResetIPhoneScreenState();
        SetCommandLine({"player"});
    }

    // The pointer array is kept in a member so that it outlives the call to SetupCommandLine.
    void SetCommandLine(std::vector<const char*> arguments)
    {
        m_Arguments = std::move(arguments);
        SetupCommandLine(static_cast<int>(m_Arguments.size()), m_Arguments.data());
    }

    // Expects exactly one request in the factory, so a test can call it only once.
    std::string SentBody()
    {
        HardwareStatsRequestHolder holder;
        SendHardwareStatsReport(holder, facts, HardwareStatsSettings{"https://stats.test", kTestSalt});
        EXPECT_EQ(factory.made.size(), 1u);
        return factory.made.empty() ? std::string() : factory.made.back().body;
    }

    HardwareStatsFacts facts;
    RecordingFactory factory;
    // Declared after the factory, so it is destroyed first and the service slot never points at a
    // dead factory.
    ScopedService<WebRequestFactory> installedFactory{&factory};

private:
    std::vector<const char*> m_Arguments;
};
} // namespace

// A blank becomes a plus sign, other escaped bytes become a percent sign and two lowercase hex
// digits. Bytes above 0x7e are escaped one by one, so the two-byte UTF-8 letter gives %c3%a9.
TEST(EscapeReportValue, EscapesBlanksControlsHighBytesAndTheReservedCharacters)
{
    EXPECT_EQ(EscapeReportValue("Apple A8 GPU"), "Apple+A8+GPU");
    EXPECT_EQ(EscapeReportValue("750 x 1334"), "750+x+1334");
    EXPECT_EQ(EscapeReportValue("@&;:<>=?\"'/\\!#%+"), "%40%26%3b%3a%3c%3e%3d%3f%22%27%2f%5c%21%23%25%2b");
    EXPECT_EQ(EscapeReportValue("a\tb\x7f\xc3\xa9~-_.*()$,"), "a%09b%7f%c3%a9~-_.*()$,");
    EXPECT_EQ(EscapeReportValue(""), "");
}

// In "x Apple A8" the driver starts at position 2, so the cut begins at 1 and leaves "x"; at
// position 0 or 1 nothing is cut. Only the first occurrence goes: "ES 3 Mesa and Mesa" keeps its
// second "Mesa".
TEST(RemoveDriverFromVersion, DriverTextAtPositionTwoOrLaterGoesWithTheCharacterBefore)
{
    const struct
    {
        const char* version;
        const char* driver;
        const char* cleaned;
    } cases[] = {
        {"OpenGL ES 3.0 Apple A8 GPU - 77.14", "Apple A8 GPU - 77.14", "OpenGL ES 3.0"},
        {"Apple A8", "Apple A8", "Apple A8"},
        {"xApple A8", "Apple A8", "xApple A8"},
        {"x Apple A8", "Apple A8", "x"},
        {"OpenGL ES 3.0", "", "OpenGL ES 3.0"},
        {"OpenGL ES 3.0", "Mesa", "OpenGL ES 3.0"},
        {"ES 3 Mesa and Mesa", "Mesa", "ES 3 and Mesa"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RemoveDriverFromVersion(c.version, c.driver), c.cleaned) << c.version << " / " << c.driver;
}

// Pins the order and escaping of the fields as well as their values. A null identifier or model
// counts as empty text.
TEST_F(HardwareStatsReportTest, BodyForFixedFacts)
{
    const std::string body = SentBody();
    const std::string os = GetOperatingSystemText();
    const std::string cpu = GetProcessorTypeText();
    const char* uuidText = GetDeviceUniqueIdentifier();
    const std::string uuid = uuidText != nullptr ? uuidText : "";
    const char* modelText = GetDeviceModel();
    // The hash covers the salt followed by the raw, unescaped values with no separators, and uses
    // the version after the driver text has been removed.
    const std::string hash =
        Md5Hex(std::string(kTestSalt) + uuid + os + cpu + "Apple A8 GPU" + "Apple Inc." + "OpenGL ES 3.0");
    const std::string expected =
        "os=" + Escaped(os) + "&cpu=" + Escaped(cpu) +
        "&gfxname=Apple+A8+GPU&gfxvendor=Apple+Inc.&gfxversion=OpenGL+ES+3.0"
        "&gfxdriver=Apple+A8+GPU+-+77.14&cpucount=" +
        std::to_string(GetProcessorCount()) + "&ram=" + std::to_string(GetPhysicalMemoryMB()) +
        "&vram=255&screen=750+x+1334&platform=8&flags=-1073739712&hash=" + hash +
        "&appId=com.example%3agame&uuid=" + uuid + "&model=" + (modelText != nullptr ? modelText : "") +
        "&oxlen=5.2.1p3&build=1.4";
    EXPECT_EQ(body, expected);
    ASSERT_EQ(factory.made.size(), 1u);
    EXPECT_EQ(factory.made[0].url, "https://stats.test/HWStats.cgi");
    EXPECT_EQ(factory.made[0].headers, (WebHeaderMap{{"Content-Type", "application/x-www-form-urlencoded"}}));
}

// With these switches the flags are 50331648 higher than in the fixed body, which is bits 24 and
// 25. The project id comes last, after the build.
TEST_F(HardwareStatsReportTest, CapabilitySwitchesAndProjectId)
{
    facts.caps.switches[0] = 1;
    facts.caps.switches[1] = 1;
    facts.caps.switches[2] = 7;
    facts.cloudProjectId = "proj-1";
    const std::string body = SentBody();
    // The ampersands on both sides make the whole number match, not just part of it.
    EXPECT_NE(body.find("&flags=-1023408064&"), std::string::npos) << body;
    EXPECT_EQ(body.substr(body.size() - std::string("&build=1.4&projectId=proj-1").size()),
              "&build=1.4&projectId=proj-1");
}

// The first send sets "StatsDone", so the second leaves its holder empty. Releasing clears the
// holder, which makes a repeated release harmless: the factory counts one.
TEST_F(HardwareStatsReportTest, SentOnceAndReleased)
{
    HardwareStatsRequestHolder holder;
    const HardwareStatsSettings settings{"https://stats.test", kTestSalt};
    SendHardwareStatsReport(holder, facts, settings);
    EXPECT_NE(holder.request, nullptr);
    EXPECT_TRUE(GetPrefBool("StatsDone", false));
    HardwareStatsRequestHolder second;
    SendHardwareStatsReport(second, facts, settings);
    EXPECT_EQ(second.request, nullptr);
    EXPECT_EQ(factory.made.size(), 1u);
    ReleaseHardwareStatsRequest(holder);
    ReleaseHardwareStatsRequest(holder);
    EXPECT_EQ(holder.request, nullptr);
    EXPECT_EQ(factory.released, 1);
}

// Each case breaks one condition and leaves the others good. A refused report must not set
// "StatsDone", or it could not be sent later.
TEST_F(HardwareStatsReportTest, NotSent)
{
    const struct
    {
        const char* name;
        const char* option;
        bool submitAnalytics;
        HardwareStatsSettings settings;
        bool statsDoneAfter;
    } cases[] = {
        {"batch mode", "-batchmode", true, {"https://stats.test", kTestSalt}, false},
        {"automated", "-automated", true, {"https://stats.test", kTestSalt}, false},
        {"analytics off", nullptr, false, {"https://stats.test", kTestSalt}, false},
        {"no endpoint", nullptr, true, {"", kTestSalt}, false},
        {"no salt", nullptr, true, {"https://stats.test", ""}, false},
    };
    for (const auto& c : cases)
    {
        // Cleared for each case, so a mark left by an earlier one cannot be the reason for the
        // refusal.
        DeletePrefsKey("StatsDone");
        SetCommandLine(c.option != nullptr ? std::vector<const char*>{"player", c.option}
                                           : std::vector<const char*>{"player"});
        facts.submitAnalytics = c.submitAnalytics;
        HardwareStatsRequestHolder holder;
        SendHardwareStatsReport(holder, facts, c.settings);
        EXPECT_EQ(holder.request, nullptr) << c.name;
        EXPECT_EQ(GetPrefBool("StatsDone", false), c.statsDoneAfter) << c.name;
    }
    EXPECT_TRUE(factory.made.empty());

    // Every other condition is good again here, so only the stored mark can hold the report back.
    SetCommandLine({"player"});
    facts.submitAnalytics = true;
    SetPrefBool("StatsDone", true);
    HardwareStatsRequestHolder holder;
    SendHardwareStatsReport(holder, facts, HardwareStatsSettings{"https://stats.test", kTestSalt});
    EXPECT_TRUE(factory.made.empty());
}
