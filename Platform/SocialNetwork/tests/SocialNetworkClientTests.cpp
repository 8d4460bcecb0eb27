/*
 * Checks how a login redirect is judged and how the client carries one login through from page to
 * answer. The first test feeds a table of addresses to ReadLoginRedirect and compares the kind of
 * answer. The second gives a client an opener that merely records addresses, then plays the
 * platform by posting kOxlenOnOpenURL to the default notification center. The state ties the steps
 * together: it is read out of the opened address and sent back in the answer, so Authorize has to
 * come before the posts.
 */
#include "Platform/Foundation/NotificationCenter.h"
#include "Platform/SocialNetwork/SocialNetworkClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::HasSubstr;

namespace
{
// The second test's client is made with "42" and has to report this same address.
constexpr const char* kRedirect = "fb42://authorize";
// 32 characters, the length the second test expects of a state made by the client.
constexpr const char* kState = "0123456789abcdef0123456789abcdef";

// Puts the pairs behind '#'. The table's second case builds its address by hand to cover pairs
// behind '?'.
std::string Answer(const std::string& pairs)
{
    return std::string(kRedirect) + "#" + pairs;
}

// Keeps the calls in order, so comparing the whole list also catches a call too many.
struct LoginRecorder : SocialNetworkClientDelegate
{
    void DidLogin() override { heard.push_back("login"); }
    void DidNotLogin() override { heard.push_back("no login"); }
    std::vector<std::string> heard;
};

// Without a '?' the find gives npos, and npos + 1 wraps to 0, so the whole text is read as pairs.
// A missing name gives "(none)", which shows up in the failure message.
std::string ValueIn(const std::string& url, const std::string& name)
{
    for (const auto& [key, value] : ReadQueryPairs(url.substr(url.find('?') + 1)))
        if (key == name)
            return value;
    return "(none)";
}
} // namespace

TEST(LoginRedirect, OnlyAnAnswerToTheLoginStartedWithAPlausibleTokenAndLifetimeSignsIn)
{
    using Kind = LoginAnswer::Kind;
    const std::string state = std::string("state=") + kState;
    // One character over the limit and otherwise plain, so length alone can refuse it.
    const std::string longToken(kMaximumAccessTokenLength + 1, 'a');
    const struct
    {
        std::string url;
        Kind kind;
    } cases[] = {
        {Answer("access_token=tok%2Fen&expires_in=3600&" + state), Kind::kSignedIn},
        {std::string(kRedirect) + "?" + state + "&expires_in=60&access_token=t", Kind::kSignedIn},
        {"fb42://authorized#access_token=t&expires_in=60&" + state, Kind::kNotForTheClient},
        {"https://example.org/#access_token=t&expires_in=60&" + state, Kind::kNotForTheClient},
        {Answer(state + "&error=access_denied"), Kind::kFailed},
        {Answer("access_token=t&expires_in=60"), Kind::kRefused},
        {Answer("access_token=t&expires_in=60&state=other"), Kind::kRefused},
        {Answer("expires_in=60&" + state), Kind::kRefused},
        {Answer("access_token=&expires_in=60&" + state), Kind::kRefused},
        {Answer("access_token=" + longToken + "&expires_in=60&" + state), Kind::kRefused},
        {Answer("access_token=a%0Ab&expires_in=60&" + state), Kind::kRefused},
        {Answer("access_token=t&" + state), Kind::kRefused},
        {Answer("access_token=t&expires_in=0&" + state), Kind::kRefused},
        {Answer("access_token=t&expires_in=-5&" + state), Kind::kRefused},
        {Answer("access_token=t&expires_in=60x&" + state), Kind::kRefused},
        {Answer("access_token=t&expires_in=999999999999&" + state), Kind::kRefused},
        {std::string(kRedirect), Kind::kRefused},
    };
    for (const auto& [url, kind] : cases)
        EXPECT_EQ(ReadLoginRedirect(url, kRedirect, kState).kind, kind) << url;
    // Without a login waiting for its answer nothing is taken.
    EXPECT_EQ(ReadLoginRedirect(cases[0].url, kRedirect, "").kind, Kind::kRefused);
    // The token arrives as "tok%2Fen" and has to come out decoded.
    const LoginAnswer signedIn = ReadLoginRedirect(cases[0].url, kRedirect, kState);
    EXPECT_EQ(signedIn.accessToken, "tok/en");
    EXPECT_EQ(signedIn.expiresIn, std::chrono::seconds(3600));
}

TEST(SocialNetworkClient, TheLoginOpensItsPageAndTakesOneAnswerCarryingItsState)
{
    std::vector<std::string> opened;
    LoginRecorder recorder;
    // The recorder and the list are declared before the client, so they are destroyed after it.
    SocialNetworkClient client("42", &recorder, {"https://login.example/oauth?v=2", ""},
                               [&opened](const std::string& url)
                               {
                                   opened.push_back(url);
                                   return true;
                               });
    EXPECT_EQ(client.RedirectAddress(), kRedirect);
    client.Authorize({"publish_stream"});
    // An ASSERT, because the lines below index opened[0].
    ASSERT_EQ(opened.size(), 1u);
    // The page address already has a query, so the client's pairs have to follow with '&' and not
    // a second '?'.
    EXPECT_THAT(opened[0], HasSubstr("https://login.example/oauth?v=2&client_id=42&"));
    EXPECT_EQ(ValueIn(opened[0], "scope"), "publish_stream");
    EXPECT_EQ(ValueIn(opened[0], "redirect_uri"), kRedirect);
    const std::string state = ValueIn(opened[0], "state");
    EXPECT_EQ(state.size(), 32u);

    const std::string answer = Answer("access_token=fresh&expires_in=3600&state=" + state);
    // An address for someone else comes first and must leave the login waiting for the real
    // answer.
    NotificationCenter::Default().Post("kOxlenOnOpenURL", nullptr, {{"url", std::string("other://x")}});
    NotificationCenter::Default().Post("kOxlenOnOpenURL", nullptr, {{"url", answer}});
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"login"}));
    EXPECT_EQ(client.AccessToken(), "fresh");
    EXPECT_TRUE(client.IsSessionValid());
    // Taken after the answer was handled, so the expiry cannot lie later than this; the minute
    // allows for a slow run.
    const auto inAnHour = std::chrono::system_clock::now() + std::chrono::hours(1);
    EXPECT_LE(*client.ExpirationDate(), inAnHour);
    EXPECT_GT(*client.ExpirationDate(), inAnHour - std::chrono::minutes(1));

    // The same answer again, or one to another login, is not taken.
    client.SetAccessToken("kept");
    NotificationCenter::Default().Post("kOxlenOnOpenURL", nullptr, {{"url", answer}});
    client.Authorize({"publish_stream"});
    // The second login has a state of its own, so the first login's answer no longer matches. A
    // token taken by mistake would show as "fresh".
    NotificationCenter::Default().Post("kOxlenOnOpenURL", nullptr, {{"url", answer}});
    EXPECT_EQ(client.AccessToken(), "kept");
    // A refusal of the login in progress ends it.
    NotificationCenter::Default().Post(
        "kOxlenOnOpenURL", nullptr, {{"url", Answer("error=denied&state=" + ValueIn(opened[1], "state"))}});
    EXPECT_EQ(recorder.heard, (std::vector<std::string>{"login", "no login"}));

    // An expired or missing expiry is no valid session.
    client.SetExpirationDate(
        std::chrono::time_point_cast<std::chrono::seconds>(std::chrono::system_clock::now()) -
        std::chrono::seconds(1));
    // The token is still "kept", so the expiry alone decides here and below.
    EXPECT_FALSE(client.IsSessionValid());
    client.SetExpirationDate(std::nullopt);
    EXPECT_FALSE(client.IsSessionValid());
}
