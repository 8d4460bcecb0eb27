/*
 * Drives PostToSocialFeed from the C entry point to the HTTP request, with a loopback server as
 * the dialog address and an opener that records the login URL. A typical test posts, answers the
 * login or finds stored credentials, taps a dialog button and then inspects what the server
 * received. The integration, the settings, the credential store and the user defaults belong to
 * the process, so the fixture resets them before each test and drops the client again afterwards.
 */
#include "Assets/Plugins/iOS/SocialFeedIntegration.h"
#include "Assets/Plugins/iOS/SocialFeedPosting.h"
#include "Assets/Plugins/iOS/SocialFeedSettings.h"
#include "Classes/OxlenAppController.h"
#include "Platform/Foundation/UserDefaults.h"
#include "Platform/Security/CredentialStore.h"
#include "Platform/UIKit/TouchDispatcher.h"
#include "Platform/UIKit/UIViewController.h"
#include "Platform/UIKit/UIWindow.h"
#include "Runtime/platform_ios/OpenURL.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/TemporaryFolder.h"
#include "Runtime/testsupport/TemporaryHome.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::Pair;

namespace
{
// The variable exists for the call: it registers the environment during static initialization,
// before the tests run. GoogleTest owns and deletes the object.
const auto kTestHome = ::testing::AddGlobalTestEnvironment(new TemporaryHomeEnvironment);

constexpr const char* kAppId = "4711";
constexpr const char* kPicture = "https://pictures.example/cart.png";

// One entry for each program start: element 0 is the program, element 1 the URL. CaptureOpener is
// a free function, so the list lives outside the fixture.
std::vector<std::vector<std::string>> s_Opened;

// Records the command and starts nothing, so no browser appears during a test.
bool CaptureOpener(const std::vector<std::string>& arguments)
{
    s_Opened.push_back(arguments);
    return true;
}

// Takes what follows the first question mark, so it serves full URLs and request paths alike:
// "/dialog/feed?app_id=4711" is read from "app_id=4711". Without a question mark the result is
// empty.
QueryPairs QueryOf(const std::string& url)
{
    const size_t question = url.find('?');
    return question == std::string::npos ? QueryPairs() : ReadQueryPairs(url.substr(question + 1));
}

// The first match wins. The marker "(none)" tells a missing name from one with an empty value.
std::string ValueOf(const QueryPairs& pairs, const std::string& name)
{
    for (const auto& [key, value] : pairs)
        if (key == name)
            return value;
    return "(none)";
}

// Cut to whole seconds, the resolution of CredentialDate, so that dates can be compared exactly.
CredentialDate Now()
{
    return std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now());
}

// The glue over the loopback server as the network's dialog address, with the browser's opener captured, a
// key window for the dialog and an empty credential store and user defaults.
class SocialFeedTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s_Opened.clear();
        SetProgramStarterForOpenURL(&CaptureOpener);
        ConfigureSocialFeed(
            SocialFeedSettings{kAppId, kPicture, "https://login.example/oauth", server.Url("/dialog")});
        m_Controller.SetView(&m_RootView);
        m_Window.SetRootViewController(&m_Controller);
        m_Window.MakeKeyAndVisible();
        // A pair left by an earlier test would be loaded by the next post and suppress the login
        // that the test expects, so both places are emptied.
        CredentialStore::Default().Remove(kAccessTokenName);
        CredentialStore::Default().Remove(kExpirationDateName);
        UserDefaults::Standard().RemoveValue(kAccessTokenName);
        UserDefaults::Standard().RemoveValue(kExpirationDateName);
        UserDefaults::Standard().Synchronize();
        // The next post then makes a new client, which takes this test's server address from the
        // settings above.
        SocialFeedIntegration::Inst().SetClient(nullptr);
    }

    void TearDown() override
    {
        // The shared instance outlives the fixture, so its client goes now, while the window and
        // the server still exist.
        SocialFeedIntegration::Inst().SetClient(nullptr);
        ConfigureSocialFeed(std::nullopt);
        SetProgramStarterForOpenURL(nullptr);
    }

    // Null when no client has been made or no dialog is shown. Ask again after each tap, because a
    // tap can close the dialog.
    static SocialDialogView* Dialog()
    {
        SocialNetworkClient* client = SocialFeedIntegration::Inst().Client();
        return client != nullptr ? client->ShownDialog() : nullptr;
    }

    // A finger down and up on the middle of the button, through the key window's touch dispatch.
    void Tap(UIButton& button)
    {
        // A button at (10, 20) measuring 100 by 40 is touched at (60, 40).
        const CGPoint origin = button.OriginInWindow();
        const CGPoint middle{origin.x + button.Frame().size.width / 2.0,
                             origin.y + button.Frame().size.height / 2.0};
        // Each tap starts a second after the previous one, so touch times keep rising; the finger
        // lifts 0.05 seconds later.
        m_Time += 1.0;
        m_Fingers.ContactBegan(1, middle, m_Time);
        m_Fingers.ContactEnded(1, middle, m_Time + 0.05);
    }

    // The dialog requests the server has seen once the count is reached (or after a while), and a moment
    // later, so that a request too many shows.
    std::vector<HttpExchange> Requests(size_t count)
    {
        // A count of 0 is met at once, leaving the 150 milliseconds below as the time in which an
        // unwanted request could arrive. The result holds every exchange since the server started,
        // not just new ones.
        RunMainLoopUntil([&] { return server.Exchanges().size() >= count; }, std::chrono::milliseconds(5000));
        RunMainLoopUntil([] { return false; }, std::chrono::milliseconds(150));
        return server.Exchanges();
    }

    // The login's answer as the network would send it, through the application delegate's open-URL intake.
    static void AnswerLogin(const std::string& token, const std::string& lifetime)
    {
        // A fatal assertion leaves only this function; the calling test carries on.
        ASSERT_FALSE(s_Opened.empty());
        // The state is taken from the latest login URL and sent back, tying the answer to that
        // request.
        const std::string state = ValueOf(QueryOf(s_Opened.back().at(1)), "state");
        OxlenAppController delegate;
        delegate.openURL(std::string("fb") + kAppId + "://authorize#access_token=" + token +
                             "&expires_in=" + lifetime + "&state=" + state,
                         {}, {});
    }

    LoopbackHttpServer server{[](const HttpExchange&) { return HttpAnswer{}; }};
    ReportCapture reports;

private:
    UIWindow m_Window{{{0.0, 0.0}, {320.0, 480.0}}};
    UIView m_RootView{{{0.0, 0.0}, {320.0, 480.0}}};
    UIViewController m_Controller;
    TouchDispatcher m_Fingers;
    double m_Time = 0.0;
};
} // namespace

// The login is left unanswered throughout, so the dialog has to work without a session.
TEST_F(SocialFeedTest, WithoutASignInThePostOpensTheLoginAndTheDialogWhosePostSendsOneRequestWithoutAToken)
{
    PostToSocialFeed("Day 12", "Four carts crossed the pass.");
    ASSERT_EQ(s_Opened.size(), 1u);
    EXPECT_EQ(s_Opened[0].at(0), "xdg-open");
    const QueryPairs login = QueryOf(s_Opened[0].at(1));
    EXPECT_THAT(s_Opened[0].at(1), HasSubstr("https://login.example/oauth?"));
    EXPECT_EQ(ValueOf(login, "client_id"), kAppId);
    EXPECT_EQ(ValueOf(login, "scope"), "publish_stream");
    EXPECT_EQ(ValueOf(login, "redirect_uri"), "fb4711://authorize");

    // The dialog is open at once; nothing has gone out.
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Caption(), "Day 12");
    EXPECT_EQ(Dialog()->Description(), "Four carts crossed the pass.");
    EXPECT_TRUE(server.Exchanges().empty());

    Tap(Dialog()->PostButton());
    EXPECT_EQ(Dialog(), nullptr);
    const std::vector<HttpExchange> sent = Requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "GET");
    EXPECT_EQ(sent[0].path.substr(0, sent[0].path.find('?')), "/dialog/feed");
    // ElementsAre fixes number and order: the five parameters of PostOnWall come first, then three
    // more. An "access_token" pair would make the match fail.
    EXPECT_THAT(QueryOf(sent[0].path),
                ElementsAre(Pair("app_id", kAppId), Pair("picture", kPicture),
                            Pair("name", "Morrowcart: Long Haul"), Pair("caption", "Day 12"),
                            Pair("description", "Four carts crossed the pass."), Pair("display", "touch"),
                            Pair("sdk", "2"), Pair("redirect_uri", "fbconnect://success")));

    // Cancel sends nothing.
    PostToSocialFeed("Day 13", "Rain.");
    ASSERT_NE(Dialog(), nullptr);
    Tap(Dialog()->CancelButton());
    EXPECT_EQ(Dialog(), nullptr);
    // Still the one request from the first post, as the server's list is never cleared.
    EXPECT_EQ(Requests(1).size(), 1u);
    // The second post asked for a login again because the first was not answered.
    EXPECT_EQ(s_Opened.size(), 2u);
    reports.ExpectNoReports();
}

// Follows a token from the login's answer into the store and, through a new client, out into a
// request. It also checks that the token stays out of the credentials file, the user defaults and
// the log.
TEST_F(SocialFeedTest, TheLoginsAnswerIsStoredInTheSecretServiceAndTheNextPostCarriesItsTokenWithoutALogin)
{
    const std::string token = "EAAB-token-7c1e";
    PostToSocialFeed("Day 1", "Setting out.");
    AnswerLogin(token, "3600");

    // The pair is in the secret service (a new store reads it), and no file holds the token.
    CredentialStore stored("");
    ASSERT_FALSE(stored.IsInMemoryOnly()) << stored.TakeNotice();
    EXPECT_EQ(stored.Text(kAccessTokenName), token);
    EXPECT_FALSE(std::filesystem::exists(CredentialStore::DefaultFilePath()));
    ASSERT_TRUE(stored.Date(kExpirationDateName).has_value());
    // The expiry was counted from a slightly earlier moment, so it may lie below Now() + 3600 but
    // not above. Answered at second 1000 it is 4600; checked at 1002 it must lie between 4592 and
    // 4602. The ten seconds allow for a slow run.
    EXPECT_GE(*stored.Date(kExpirationDateName), Now() + std::chrono::seconds(3590));
    EXPECT_LE(*stored.Date(kExpirationDateName), Now() + std::chrono::seconds(3600));
    EXPECT_FALSE(UserDefaults::Standard().ValueForKey(kAccessTokenName).has_value());
    EXPECT_THAT(ReadTextFile(UserDefaults::StandardFilePath()), Not(HasSubstr(token)));

    // The first dialog goes unposted; a later process would read the stored pair.
    Tap(Dialog()->CancelButton());
    // Dropping the client loses the session held in memory, so the next post depends on the store
    // alone.
    SocialFeedIntegration::Inst().SetClient(nullptr);
    PostToSocialFeed("Day 2", "The ford.");
    // Still the login of the first post: the stored pair was enough for the second.
    EXPECT_EQ(s_Opened.size(), 1u);
    Tap(Dialog()->PostButton());
    const std::vector<HttpExchange> sent = Requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ValueOf(QueryOf(sent[0].path), "access_token"), token);
    EXPECT_THAT(reports.ReadAllTexts(), Not(Contains(HasSubstr(token))));
}

// Two rounds: an expiry one second in the past, then a token with no expiry at all. Either must
// lead to exactly one login, with the dialog opening all the same.
TEST_F(SocialFeedTest, AnExpiredTokenOrOneWithoutExpiryStartsTheLoginAgain)
{
    for (const bool withExpiry : {true, false})
    {
        // Without a new client, the second round could be decided by what the first one left in
        // memory.
        SocialFeedIntegration::Inst().SetClient(nullptr);
        CredentialItems items = {{kAccessTokenName, std::string("old-token")}};
        // The first round leaves its expiry in the store; unless it were removed, the second would
        // repeat the same case.
        if (withExpiry)
            items.emplace(kExpirationDateName, Now() - std::chrono::seconds(1));
        else
            CredentialStore::Default().Remove(kExpirationDateName);
        ASSERT_TRUE(CredentialStore::Default().SetItems(items));
        s_Opened.clear();
        PostToSocialFeed("Day 3", "Dust.");
        EXPECT_EQ(s_Opened.size(), 1u) << withExpiry;
        ASSERT_NE(Dialog(), nullptr);
        Tap(Dialog()->CancelButton());
    }
}

// Covers the move in LoadStoredSignIn: the pair serves the very post that finds it, and afterwards
// only the store holds it.
TEST_F(SocialFeedTest, APairAnEarlierInstallationLeftInTheDefaultsIsUsedAndMovedIntoTheStore)
{
    UserDefaults& defaults = UserDefaults::Standard();
    // Stored as a floating-point number to take that branch of the legacy date reading. Whole
    // seconds of this size fit a double exactly, so the comparison below can demand equality.
    const double expiry = static_cast<double>((Now() + std::chrono::hours(2)).time_since_epoch().count());
    ASSERT_TRUE(defaults.SetValue(kAccessTokenName, std::string("legacy-token")));
    ASSERT_TRUE(defaults.SetValue(kExpirationDateName, expiry));
    ASSERT_TRUE(defaults.Synchronize());

    PostToSocialFeed("Day 4", "Hills.");
    // Two hours of remaining validity make a login needless.
    EXPECT_TRUE(s_Opened.empty());
    CredentialStore stored("");
    EXPECT_EQ(stored.Text(kAccessTokenName), "legacy-token");
    EXPECT_EQ(stored.Date(kExpirationDateName),
              CredentialDate(std::chrono::seconds(static_cast<int64_t>(expiry))));
    EXPECT_FALSE(defaults.ValueForKey(kAccessTokenName).has_value());
    EXPECT_FALSE(defaults.ValueForKey(kExpirationDateName).has_value());
    // A second object reads the file itself, which shows that the removal was written and not just
    // made in memory.
    EXPECT_FALSE(UserDefaults(UserDefaults::StandardFilePath()).ValueForKey(kAccessTokenName).has_value());

    Tap(Dialog()->PostButton());
    const std::vector<HttpExchange> sent = Requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ValueOf(QueryOf(sent[0].path), "access_token"), "legacy-token");
}

TEST_F(SocialFeedTest, ACaptionAndDescriptionBeyondAsciiArriveUnchanged)
{
    // The literal is split because a hex escape takes every hex digit that follows: the "be" of
    // "ber" would otherwise join "\x9C". The same holds for the "a" after "\x91" below.
    const std::string caption = "\xC3\x9C"
                                "ber die P\xC3\xA4sse \xE2\x80\x94 \xE9\x9B\xAA";
    // The '&', '%', '=' and '#' have meanings in a URL; unescaped, the '&' would end the
    // description early.
    const std::string description = "\xC3\x91"
                                    "and\xC3\xBA & 100% = \xF0\x9F\x90\x82 #1";
    PostToSocialFeed(caption.c_str(), description.c_str());
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Caption(), caption);
    Tap(Dialog()->PostButton());
    const std::vector<HttpExchange> sent = Requests(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(ValueOf(QueryOf(sent[0].path), "caption"), caption);
    EXPECT_EQ(ValueOf(QueryOf(sent[0].path), "description"), description);
}

// Three cases in one run: no settings, a text that is not UTF-8 and a damaged credentials file.
// The first two must stop before a client is made; the third must not stop the post.
TEST_F(SocialFeedTest, WithoutSettingsOrWithBadInputNothingGoesOutAndNothingBreaks)
{
    ConfigureSocialFeed(SocialFeedSettings{});
    PostToSocialFeed("Day 5", "Fog.");
    reports.ExpectReports({"The feed post is not made: the social network's settings"});
    EXPECT_EQ(SocialFeedIntegration::Inst().Client(), nullptr);

    ConfigureSocialFeed(
        SocialFeedSettings{kAppId, kPicture, "https://login.example/oauth", server.Url("/dialog")});
    // The byte 0xFF occurs in no UTF-8 text, so the bridge refuses the post although the settings
    // are complete.
    PostToSocialFeed("Day 5", "\xFF\xFE");
    reports.ExpectReports({"is not UTF-8; nothing is posted"});
    EXPECT_EQ(SocialFeedIntegration::Inst().Client(), nullptr);

    // A damaged credentials file of an older version reads as empty, with an error: the login starts and the
    // dialog opens.
    const std::string path = CredentialStore::DefaultFilePath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The JSON breaks off inside the list, so it cannot be parsed.
    WriteTextFile(path, "{\"format\": \"OxlenCredentials\", \"items\": [");
    // The null caption is part of the case: it has to show as an empty one in the dialog.
    PostToSocialFeed(nullptr, "Fog.");
    reports.ExpectReports({"is damaged"});
    // One login in the whole test, as the two refused posts opened nothing.
    EXPECT_EQ(s_Opened.size(), 1u);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_EQ(Dialog()->Caption(), "");
    Tap(Dialog()->CancelButton());
    EXPECT_TRUE(Requests(0).empty());
}
