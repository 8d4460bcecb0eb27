/*
 * Checks the parts beneath the GameKit requests without sending any: class lookup, settings,
 * request headers, the readers of the service's JSON answers and PNG decoding. A reader takes the
 * body as bytes and gives either the answer or none with a reason in its string argument, so tests
 * look at both. The settings are shared by the process, and the test that configures them empties
 * them again at its end.
 */
#include "Platform/GameKit/GKImage.h"
#include "Platform/GameKit/GameKitClasses.h"
#include "Platform/GameKit/GameServiceAnswers.h"
#include "Platform/GameKit/GameServiceRequest.h"
#include "Platform/GameKit/GameServiceSettings.h"
#include "Runtime/testsupport/platform_gamekit/InMemoryGameService.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace
{
std::vector<uint8_t> Bytes(const std::string& text)
{
    return {text.begin(), text.end()};
}

// The class test goes through this list twice, without and with a configured service.
const char* const kGameKitClassNames[] = {"GKLocalPlayer",
                                          "GKPlayer",
                                          "GKAchievement",
                                          "GKAchievementDescription",
                                          "GKScore",
                                          "GKLeaderboard",
                                          "GKAchievementViewController",
                                          "GKLeaderboardViewController"};
} // namespace

TEST(GameKitClasses, ResolveOnlyWhileAServiceIsConfigured)
{
    // Sets the starting state itself, because another test in the process may have left an address
    // configured.
    ConfigureGameService(GameServiceSettings{});
    for (const char* name : kGameKitClassNames)
        EXPECT_EQ(GameKitClassNamed(name), nullptr) << name;

    GameServiceSettings settings;
    // Any address will do: the lookup depends on one being configured, and this test sends no
    // request to it.
    settings.address = "http://127.0.0.1:9";
    ConfigureGameService(settings);
    for (const char* name : kGameKitClassNames)
    {
        const GameKitClass* found = GameKitClassNamed(name);
        ASSERT_NE(found, nullptr) << name;
        EXPECT_STREQ(found->name, name);
    }
    // A configured service does not make other names resolve; a class outside the list stays null.
    EXPECT_EQ(GameKitClassNamed("GKTurnBasedMatch"), nullptr);
    ConfigureGameService(GameServiceSettings{});
}

TEST(GameServiceSettings, AreTheInfoPlistTextsEmptyByDefault)
{
    EXPECT_TRUE(GameServiceSettingsFromInfoDictionary({}).address.empty());
    // The dictionary holds values of several kinds. The two texts are taken over, and the entry
    // with an unrelated name is ignored.
    const GameServiceSettings settings = GameServiceSettingsFromInfoDictionary(
        {{"OxlenGameServiceAddress", std::string("https://games.example")},
         {"OxlenGameServicePlayerKey", std::string("k-1")},
         {"Other", int64_t{3}}});
    EXPECT_EQ(settings.address, "https://games.example");
    EXPECT_EQ(settings.playerKey, "k-1");
    // A value of another kind counts as absent.
    EXPECT_TRUE(GameServiceSettingsFromInfoDictionary({{"OxlenGameServiceAddress", true}}).address.empty());
}

TEST(GameServiceRequest, CarriesTheKeyInAHeaderOnlyWhereItMayTravel)
{
    GameServiceSettings settings;
    settings.playerKey = "secret-key";
    // Covers HTTPS, plain HTTP to the machine itself and plain HTTP to another host. The URL must
    // be free of the key for all three; whether the header carries it depends on the address.
    for (const char* address : {"https://games.example", "http://127.0.0.1:9", "http://games.example"})
    {
        settings.address = address;
        const URLRequest request = MakeGameServiceRequest(settings, "POST", "/v1/sign-in", "{}");
        EXPECT_EQ(request.url.find("secret-key"), std::string::npos);
        std::string authorization;
        // The text stays empty when no such header is found, so a missing header compares equal to
        // the empty expectation.
        for (const auto& [name, value] : request.headerFields)
            if (name == "Authorization")
                authorization = value;
        // The expected value comes from SecretMayTravelTo, so this ties the request to that rule
        // instead of repeating the rule here.
        EXPECT_EQ(authorization, SecretMayTravelTo(request.url) ? "Bearer secret-key" : "") << address;
    }
}

TEST(GameServiceAnswers, ReadWhatTheServiceSends)
{
    std::string problem;
    const auto signIn =
        ReadSignInAnswer(Bytes(R"({"playerID":"G:1","alias":"Ann","underage":true})"), problem);
    ASSERT_TRUE(signIn) << problem;
    EXPECT_EQ(signIn->playerID, "G:1");
    EXPECT_EQ(signIn->alias, "Ann");
    EXPECT_TRUE(signIn->underage);
    // A demand to sign in needs no player id, although an answer without either is refused in the
    // test below.
    EXPECT_TRUE(ReadSignInAnswer(Bytes(R"({"signInRequired":true})"), problem)->signInRequired);

    // The numbers are the limits of their types: the largest and smallest 64-bit score and the
    // largest unsigned 32-bit range. A reader that went through double would turn
    // 9223372036854775807 into 9223372036854775808.
    const auto page =
        ReadScorePage(Bytes(R"({"scores":[{"playerID":"a","value":9223372036854775807,"rank":1,"date":1.5}],
                  "localPlayerScore":{"playerID":"b","value":-9223372036854775808},"maxRange":4294967295,
                  "title":"Best"})"),
                      problem);
    ASSERT_TRUE(page) << problem;
    EXPECT_EQ(page->scores.at(0).value, std::numeric_limits<int64_t>::max());
    EXPECT_EQ(page->scores.at(0).date, 1.5);
    EXPECT_EQ(page->localPlayerScore->value, std::numeric_limits<int64_t>::min());
    EXPECT_EQ(page->maxRange, 4294967295u);
    EXPECT_EQ(page->title, "Best");
    // The local player's score may be absent; the page is still read and its optional stays empty.
    EXPECT_FALSE(ReadScorePage(Bytes(R"({"scores":[]})"), problem)->localPlayerScore);
}

TEST(GameServiceAnswers, RefuseBodiesThatAreNotTheAnswer)
{
    using Readerfn = std::function<bool(const std::vector<uint8_t>&, std::string&)>;
    // The readers return different types. Reducing each to a bool lets them share one table, and
    // the generic lambdas pass the body and the reason through unchanged.
    const Readerfn signIn = [](auto& body, auto& problem) { return bool(ReadSignInAnswer(body, problem)); };
    const Readerfn friends = [](auto& body, auto& problem) { return bool(ReadFriendIDs(body, problem)); };
    const Readerfn players = [](auto& body, auto& problem) { return bool(ReadPlayers(body, problem)); };
    const Readerfn descriptions = [](auto& body, auto& problem)
    { return bool(ReadAchievementDescriptions(body, problem)); };
    const Readerfn achievements = [](auto& body, auto& problem)
    { return bool(ReadAchievements(body, problem)); };
    const Readerfn scores = [](auto& body, auto& problem) { return bool(ReadScorePage(body, problem)); };
    // The bodies range from no bytes at all to single fields of the wrong kind. One bad entry
    // refuses the whole list, as with ["a",2]. The score 9223372036854775808 and the range
    // 4294967296 are each one above the largest value accepted in the test above.
    const std::pair<Readerfn, const char*> cases[] = {
        {signIn, ""},
        {signIn, "[1]"},
        {signIn, R"({"alias":"no id"})"},
        {signIn, R"({"playerID":7})"},
        {signIn, R"({"playerID":"a","underage":"yes"})"},
        {friends, R"({"friends":"a"})"},
        {friends, R"({"friends":["a",2]})"},
        {players, R"({"players":[{"alias":"no id"}]})"},
        {players, R"({"players":[3]})"},
        {descriptions, R"({"descriptions":[{"identifier":"a","maximumPoints":1.5}]})"},
        {achievements, R"({"achievements":[{"identifier":"a","percentComplete":"full"}]})"},
        {achievements, "{\"achievements\":[{\"identifier\":\"a\"}"},
        {scores, R"({"scores":[{"playerID":"a","value":9223372036854775808}]})"},
        {scores, R"({"scores":[{"playerID":"a"}]})"},
        {scores, R"({"scores":[],"maxRange":-1})"},
        {scores, R"({"scores":[],"maxRange":4294967296})"},
        {scores, R"({"scores":[],"localPlayerScore":[]})"},
    };
    for (const auto& [reader, body] : cases)
    {
        // A new string for each case, so a reason left by the previous body cannot satisfy the
        // check.
        std::string problem;
        EXPECT_FALSE(reader(Bytes(body), problem)) << body;
        EXPECT_FALSE(problem.empty()) << body;
    }
    EXPECT_NE(MalformedAnswerError("x")->LocalizedDescription().find("could not be read"), std::string::npos);
}

TEST(GKImage, DecodesPngToItsSizeAndRefusesOtherBytes)
{
    std::string problem;
    const std::shared_ptr<GKImage> image = GKImage::FromPNGData(MakePngImage(12, 7), "photo", problem);
    ASSERT_TRUE(image) << problem;
    EXPECT_EQ(image->Width(), 12.0);
    EXPECT_EQ(image->Height(), 7.0);
    // The image gives back the same bytes it was made from. The comparison relies on MakePngImage
    // producing equal bytes for equal sizes.
    EXPECT_EQ(image->PNGRepresentation(), MakePngImage(12, 7));

    std::vector<uint8_t> cut = MakePngImage(12, 7);
    // A PNG's closing chunk takes 12 bytes, so cutting 20 also damages the chunk before it. The
    // header with the size is still whole, which means that reading the size alone is not enough
    // to accept an image.
    cut.resize(cut.size() - 20);
    for (const std::vector<uint8_t>& bytes : {std::vector<uint8_t>{}, Bytes("not a picture"), cut})
    {
        problem.clear();
        EXPECT_FALSE(GKImage::FromPNGData(bytes, "photo", problem));
        EXPECT_FALSE(problem.empty());
    }
}
