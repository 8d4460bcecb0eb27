/*
 * Runs the analytics tracker against a loopback HTTP server and compares the requests that arrive
 * with the expected query pairs, order and number. A typical test sets mode and accounts, starts
 * the tracker, waits in ServerSaw for a number of requests, lets the loop settle and then checks
 * the exact list. Recorded requests are read through ValueOf, which takes the one-based number of
 * a key and searches the pairs split out by PairsOf. The tracker and its requests keep static
 * state, so the fixture initialises it before each test and points the endpoint at the server.
 */
#include "Classes/Networking/WebRequestBridgeInstallation.h"
#include "Platform/Foundation/RunLoop.h"
#include "Runtime/foundation/files/FileSystem.h"
#include "Runtime/platform_ios/web/PlatformWebRequest.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"
#include "game/services/WebAnalyticsTexts.h"
#include "game/services/WebAnalyticsTracker.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/application/Application.h"
#include "script_api/system/SystemInfo.h"
#include "script_api/web/WWW.h"
#include "support/ServicesFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace
{
using Tracker = Morrowcart::WebAnalyticsTracker;
using Request = Morrowcart::WebAnalyticsRequest;
namespace AnalyticsTexts = Morrowcart::WebAnalyticsTexts;

void RegisterNoAnalyticsClasses(script_runtime::ImageBuilder&) {}

// Key numbers in these tests start at 1 while the table starts at 0, so Key(13) reads entry 12.
// The index must be at least 1. The table of values is indexed directly, from 0: the value
// expected under key 17 is kValues[6].
std::string Key(int index)
{
    return std::string(AnalyticsTexts::kKeys[index - 1]);
}

// The query's pairs of a request, in order.
std::vector<std::pair<std::string, std::string>> PairsOf(const HttpExchange& exchange)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    const size_t query = exchange.path.find('?');
    // The pairs stay in the form in which they were sent, nothing is unescaped.
    // "/collect?a=1&b=x=y&c" gives (a, 1), (b, x=y) and (c, empty text).
    std::string rest = query == std::string::npos ? std::string() : exchange.path.substr(query + 1);
    size_t from = 0;
    // Without the test for an empty rest, a path with no query would yield one pair of empty texts
    // instead of none. A trailing '&' does yield such a pair, since from then equals the size and
    // the loop runs once more.
    while (from <= rest.size() && !rest.empty())
    {
        size_t end = rest.find('&', from);
        if (end == std::string::npos)
            end = rest.size();
        const std::string piece = rest.substr(from, end - from);
        const size_t join = piece.find('=');
        // The split is at the first '=', so a later one stays in the value. A piece without '='
        // becomes a key with an empty value, because substr with npos takes the whole piece.
        pairs.emplace_back(piece.substr(0, join), join == std::string::npos ? "" : piece.substr(join + 1));
        from = end + 1;
        if (end == rest.size())
            break;
    }
    return pairs;
}

// Expected texts go through the engine's own escaping, since ValueOf returns the value as it stood
// in the request.
std::string EscapedText(const std::string& text)
{
    return Morrowcart::Utf8(OxlenEngine::WWW::EscapeURL(Morrowcart::NewString(text)));
}

// Gives the first pair with that key. The marker "(absent)" keeps a missing key apart from a key
// sent with an empty value, which the checks that a page request has no event rely on.
std::string ValueOf(const HttpExchange& exchange, int keyIndex)
{
    for (const auto& [key, value] : PairsOf(exchange))
        if (key == Key(keyIndex))
            return value;
    return "(absent)";
}

// The tracker over a loopback server as its endpoint; the tracker's state as a new process has it. The web
// requests' bridge outlives the script runtime, as the shell's does: the runtime's shut-down gives back the
// requests the tracker still holds.
class WebAnalyticsTrackerTest : public ServicesTest
{
protected:
    WebAnalyticsTrackerTest() : ServicesTest(&RegisterNoAnalyticsClasses) {}

    void SetUp() override
    {
        RunLoop::Main().Reset();
        // The bridge goes in before the base fixture starts and comes out after the base has been
        // torn down, so it is there when the runtime's shut-down gives back held requests.
        InstallWebRequestBridge();
        ServicesTest::SetUp();
        CreateFileSystem();
        Tracker::InitializeStatics();
        // Set before a test can start the tracker, so that the first requests already go to the
        // loopback server.
        Morrowcart::WebAnalyticsSettings::OverrideEndpoint(server.Url("/collect"));
        reports.emplace();
        reports->IgnoreMode(kReportScriptLog, "the tracker logs each request");
    }
    void TearDown() override
    {
        // Does nothing if the test has already dropped the capture to use one of its own.
        reports.reset();
        Morrowcart::WebAnalyticsSettings::OverrideEndpoint("");
        DestroyFileSystem();
        ServicesTest::TearDown();
        UninstallWebRequestBridge();
    }

    // Runs frames until at least count requests have arrived. Because this is a lower bound, a
    // surplus request would go unnoticed here; tests therefore call Settle afterwards and compare
    // the exact size.
    bool ServerSaw(size_t count)
    {
        return RunMainLoopUntil(
            [&]
            {
                RunFrames(1);
                return server.Exchanges().size() >= count;
            });
    }

    // Nothing more arrives for a moment.
    void Settle()
    {
        // The condition is never true, so the loop runs for the full 300 ms; a request still under
        // way has that long to show up in the exact counts.
        RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(300));
    }

    // How many requests Start sends by itself: ten when the reachability code is 0, otherwise
    // sixteen. Tests use it as the offset of their own first request, so they hold with either
    // code.
    static size_t DeviceFactRequests() { return Tracker::ReachabilityCode() == 0 ? 10 : 16; }

    void StartTracker()
    {
        Tracker::SetMode(S("release"));
        Tracker::Init(S("account-a"), S("account-b"));
        Tracker::Start();
    }

    // The server is a member, so it is built before SetUp asks for its address and destroyed after
    // TearDown. Its answer is the same for every request.
    LoopbackHttpServer server{[](const HttpExchange&) { return HttpAnswer{200, "OK", {}, "", true}; }};
    // Optional so that a test can end the capture early and check reports with its own.
    std::optional<ReportCapture> reports;
};

// The hash's absolute value is used, and 10,000,000 is added when it is smaller than that. "ab"
// hashes to 97 * 31 + 98 = 3105 and gives 10,003,105.
TEST_F(WebAnalyticsTrackerTest, VisitorNumbersAreThePositiveHashWithAtLeastEightDigits)
{
    EXPECT_EQ(Request::VisitorNumberOf(u"a"), 10'000'097);
    EXPECT_EQ(Request::VisitorNumberOf(u"ab"), 10'003'105);
    EXPECT_EQ(Request::VisitorNumberOf(u""), 10'000'000);
    // These are the edges of the rule. INT_MIN has no positive counterpart in 32 bits, so its
    // number must be widened before the sign is dropped. 9,999,999 is the last value to be raised,
    // and 10,000,000 the first to stay as it is.
    const std::pair<int32_t, int64_t> hashes[] = {{INT_MIN, 2'147'483'648LL},
                                                  {9'999'999, 19'999'999},
                                                  {-9'999'999, 19'999'999},
                                                  {10'000'000, 10'000'000}};
    for (const auto& [hash, number] : hashes)
        EXPECT_EQ(Request::VisitorNumberOfHash(hash), number) << hash;
    // The 32-bit sum of the difference's parts, widened.
    std::tm later{};
    // A zeroed tm already means January and midnight. One day and one second after the start of
    // 2009 gives 86,400 + 1.
    later.tm_year = 2009 - 1900;
    later.tm_mday = 2;
    later.tm_sec = 1;
    EXPECT_EQ(Request::SecondsSinceReferenceAt(timegm(&later)), 86'401);
    // Far enough ahead to overflow 32 bits: the difference is 2,556,230,401 seconds, which wraps
    // to -1,738,736,895. The expected value goes through uint32_t to get the same wrap.
    later.tm_year = 2090 - 1900;
    const int64_t difference = static_cast<int64_t>(timegm(&later)) - 1'230'768'000LL;
    EXPECT_EQ(Request::SecondsSinceReferenceAt(timegm(&later)),
              static_cast<int32_t>(static_cast<uint32_t>(difference)));
}

TEST_F(WebAnalyticsTrackerTest, NothingGoesOutBeforeStartThenTheDeviceFactsAndTheEvents)
{
    Tracker::SetMode(S("release"));
    Tracker::Init(S("account-a"), S("account-b"));
    // Sent before Start, this event is dropped and not queued: the exact count after Start holds
    // the device facts alone.
    Tracker::TrackEvent(S("Hub"), S("Run"), S("Begin"), S("slot"), 1);
    Settle();
    EXPECT_TRUE(server.Exchanges().empty());
    EXPECT_EQ(Request::account, "account-a");
    const std::string identifier = Morrowcart::Utf8(OxlenEngine::SystemInfo::get_deviceUniqueIdentifier());
    ASSERT_FALSE(identifier.empty());

    Tracker::Start();
    ASSERT_TRUE(ServerSaw(DeviceFactRequests()));
    Settle();
    std::vector<HttpExchange> requests = server.Exchanges();
    ASSERT_EQ(requests.size(), DeviceFactRequests());
    EXPECT_EQ(ValueOf(requests[0], 13), AnalyticsTexts::kLaunchPage);
    EXPECT_EQ(ValueOf(requests[0], 16), "(absent)");
    EXPECT_EQ(ValueOf(requests[1], 13), AnalyticsTexts::kDevicePage);
    // Every request carries the table's pairs in their order, the random number twice.
    for (const HttpExchange& request : requests)
    {
        const auto pairs = PairsOf(request);
        // A fatal check, because the loop below indexes fifteen pairs without looking at the size
        // again.
        ASSERT_GE(pairs.size(), 15u);
        for (int i = 0; i < 15; ++i)
            EXPECT_EQ(pairs[static_cast<size_t>(i)].first, Key(i + 1));
        EXPECT_EQ(ValueOf(request, 1), AnalyticsTexts::kValues[0]);
        EXPECT_EQ(ValueOf(request, 2), ValueOf(request, 11));
        // Keys 2 and 11 carry the same random number, ten digits long and starting with 1. If the
        // pair were missing, stoll would throw on "(absent)" and fail the test.
        const int64_t random = std::stoll(ValueOf(request, 2));
        EXPECT_GE(random, 1'000'000'000);
        EXPECT_LT(random, 2'000'000'000);
        EXPECT_EQ(ValueOf(request, 3), Morrowcart::Utf8(OxlenEngine::WWW::EscapeURL(S(identifier))));
        EXPECT_NE(ValueOf(request, 5).find(AnalyticsTexts::kResolutionSeparator), std::string::npos);
        EXPECT_EQ(ValueOf(request, 14), "account-a");
    }

    // The tracker's page is already "Device" after the device facts, so this event costs one
    // request. The next one names "Hub", a new page, and costs two: first the page without event
    // text, then the event. Hence the counts + 1 and + 3.
    Tracker::TrackEvent(S("Device"), S("Run"), S("Begin"), S(""), 7);
    ASSERT_TRUE(ServerSaw(DeviceFactRequests() + 1));
    Tracker::TrackEvent(S("Hub"), S("Run"), S("Begin"), S("slot 2"), 7);
    ASSERT_TRUE(ServerSaw(DeviceFactRequests() + 3));
    Settle();
    requests = server.Exchanges();
    ASSERT_EQ(requests.size(), DeviceFactRequests() + 3);
    const HttpExchange& sameSite = requests[DeviceFactRequests()];
    // The expected text closes right after the action; neither a label nor the 7 passed in appears
    // in it. The later event with the label "slot 2" does carry its value.
    EXPECT_EQ(ValueOf(sameSite, 16), EscapedText(std::string(AnalyticsTexts::kEventOpen) + "Run" +
                                                 std::string(AnalyticsTexts::kEventSeparator) + "Begin" +
                                                 std::string(AnalyticsTexts::kEventClose)));
    EXPECT_EQ(ValueOf(sameSite, 17), AnalyticsTexts::kValues[6]);
    EXPECT_EQ(ValueOf(requests[DeviceFactRequests() + 1], 13), "Hub");
    EXPECT_EQ(ValueOf(requests[DeviceFactRequests() + 1], 16), "(absent)");
    EXPECT_EQ(ValueOf(requests[DeviceFactRequests() + 2], 16),
              EscapedText(std::string(AnalyticsTexts::kEventOpen) + "Run" +
                          std::string(AnalyticsTexts::kEventSeparator) + "Begin" +
                          std::string(AnalyticsTexts::kEventSeparator) + "slot 2" +
                          std::string(AnalyticsTexts::kEventValueOpen) + "7" +
                          std::string(AnalyticsTexts::kEventClose)));

    // An empty page is the loaded scene's; after Stop nothing goes out.
    Tracker::TrackPage(S(""));
    ASSERT_TRUE(ServerSaw(DeviceFactRequests() + 4));
    EXPECT_EQ(ValueOf(server.Exchanges().back(), 13),
              EscapedText(Morrowcart::Utf8(OxlenEngine::Application::get_loadedLevelName())));
    Tracker::Stop();
    Tracker::TrackEvent(S("Elsewhere"), S("Run"), S("End"), S(""), 0);
    Settle();
    EXPECT_EQ(server.Exchanges().size(), DeviceFactRequests() + 4);
}

TEST_F(WebAnalyticsTrackerTest, ANullTextAnEmptyIdentifierOrNoEndpointSendNothing)
{
    StartTracker();
    ASSERT_TRUE(ServerSaw(DeviceFactRequests()));
    Settle();
    // The null is found before anything is sent: although "Hub" is a new page, the count at the
    // end shows that no page request went out either.
    EXPECT_EQ(RaisedBy([&] { Tracker::TrackEvent(S("Hub"), nullptr, S("Begin"), S(""), 0); }),
              "System.NullReferenceException");
    Request::deviceIdentifier.clear();
    // The fixture's capture ignores script logs, and here the log is the very thing to check, so
    // it has to go before the local capture is made.
    reports.reset();
    {
        ReportCapture capture;
        Tracker::TrackEvent(S("Device"), S("Run"), S("Begin"), S(""), 0);
        EXPECT_TRUE(capture.ExpectReports({std::string(AnalyticsTexts::kNoIdentifierLog)}));
    }
    // Restores an identifier, so that the missing endpoint is the one reason left for sending
    // nothing.
    Request::deviceIdentifier = "device";
    Morrowcart::WebAnalyticsSettings::OverrideEndpoint("");
    {
        ReportCapture capture;
        capture.IgnoreMode(kReportScriptLog, "the tracker says it sent nothing");
        Tracker::TrackEvent(S("Device"), S("Run"), S("Begin"), S(""), 0);
    }
    Settle();
    EXPECT_EQ(server.Exchanges().size(), DeviceFactRequests());
}

// A finished request is given back at the next one, and the tear-down gives back the rest, cancelling a
// request that has not gone out yet: no native request, and no connection with it, outlives them.
TEST_F(WebAnalyticsTrackerTest, RequestsAreGivenBackOnceFinishedAndAllAtTheTearDown)
{
    StartTracker();
    ASSERT_TRUE(ServerSaw(DeviceFactRequests()));
    Settle();
    // Finished requests are still held here, since no later request has come along to release
    // them.
    EXPECT_EQ(Request::HeldRequestCount(), DeviceFactRequests());
    EXPECT_EQ(LiveWebRequestCount(), DeviceFactRequests());

    // Making a request first releases the finished ones and then adds itself, so the count falls
    // from ten or sixteen to one. The loop does not run between this call and GiveBackAll, which
    // is why the request is still unsent when it is cancelled.
    Tracker::TrackEvent(S("Device"), S("Run"), S("Begin"), S(""), 0);
    EXPECT_EQ(Request::HeldRequestCount(), 1u);
    EXPECT_EQ(LiveWebRequestCount(), 1u);

    Request::GiveBackAll();
    EXPECT_EQ(Request::HeldRequestCount(), 0u);
    EXPECT_EQ(LiveWebRequestCount(), 0u);
    Settle();
    EXPECT_EQ(server.Exchanges().size(), DeviceFactRequests());
}

// Follows the game state's run report through the tracker to the server. The checks go by
// position, so they also fix the order of the reports.
TEST_F(WebAnalyticsTrackerTest, TheGameStatesReportsReachTheServerInTheirOrder)
{
    using Store = Morrowcart::GameStateStore;
    Store::StartAnalytics();
    ASSERT_TRUE(ServerSaw(DeviceFactRequests()));
    EXPECT_EQ(Request::account, Morrowcart::TurnTexts::kAnalyticsEndpoint1);
    Store::Condition = 80;
    // Holds the addresses of the store's static picks, so that the loop fills Pick0 to Pick4
    // themselves and not copies.
    Morrowcart::CategoryEntry** picks[5] = {&Store::Pick0, &Store::Pick1, &Store::Pick2, &Store::Pick3,
                                            &Store::Pick4};
    for (int k = 0; k < 5; ++k)
    {
        *picks[k] = script_runtime::New<Morrowcart::CategoryEntry>();
        (*picks[k])->text = S("pick" + std::to_string(k));
    }
    Store::Supply7Flag = true;
    Store::Supply6Flag = false;
    Store::ReportRunState(S("page"), S("run"));
    // Ten requests: the page, the condition, five categories, the two supply flags and one more,
    // which is counted but whose content is not compared.
    ASSERT_TRUE(ServerSaw(DeviceFactRequests() + 10));
    Settle();
    const std::vector<HttpExchange> requests = server.Exchanges();
    ASSERT_EQ(requests.size(), DeviceFactRequests() + 10);
    // Builds the escaped event text for the category "run", for example "run", "Condition",
    // "Value" and 80 with the tracker's separators between them.
    const auto event = [](const std::string& action, const std::string& label, int32_t value)
    {
        const std::string separator(AnalyticsTexts::kEventSeparator);
        return EscapedText(std::string(AnalyticsTexts::kEventOpen) + "run" + separator + action + separator +
                           label + std::string(AnalyticsTexts::kEventValueOpen) + std::to_string(value) +
                           std::string(AnalyticsTexts::kEventClose));
    };
    const size_t first = DeviceFactRequests();
    EXPECT_EQ(ValueOf(requests[first], 16), "(absent)");
    EXPECT_EQ(ValueOf(requests[first], 13), "page");
    EXPECT_EQ(ValueOf(requests[first + 1], 16), event("Condition", "Value", 80));
    EXPECT_EQ(ValueOf(requests[first + 2], 16), event("Category0", "pick0", 0));
    EXPECT_EQ(ValueOf(requests[first + 6], 16), event("Category4", "pick4", 0));
    EXPECT_EQ(ValueOf(requests[first + 7], 16), event("Supply7Flag", "Yes", 0));
    EXPECT_EQ(ValueOf(requests[first + 8], 16), event("Supply6Flag", "No", 0));

    // A missing pick raises after the reports before it went out.
    Store::Pick2 = nullptr;
    EXPECT_EQ(RaisedBy([] { Store::ReportRunState(S("page"), S("run")); }), "System.NullReferenceException");
    // Three more requests: the condition and the categories of Pick0 and Pick1, before Pick2
    // raises. "page" is still the tracker's page, so it is not sent again.
    ASSERT_TRUE(ServerSaw(DeviceFactRequests() + 13));
    Settle();
    EXPECT_EQ(server.Exchanges().size(), DeviceFactRequests() + 13);
}
} // namespace
