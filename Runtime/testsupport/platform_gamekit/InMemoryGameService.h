/*
 * Plays the part of a game service for tests by turning HTTP requests into lookups and changes in
 * a few maps. A request arrives on the loopback server's thread and goes through Answer, which
 * applies scripted delays and answers, then through Serve, which finds the signed-in player and
 * picks the reply by method and path; score queries go on to ScorePageAnswer. Tests fill and read
 * the same maps from their own thread, so both sides take one mutex, and the private helpers count
 * on their caller holding it. State can be set up before the first request or changed between
 * requests.
 */
#pragma once
#include "Platform/GameKit/GameServiceAnswers.h"
#include "Platform/GameKit/GameServiceSettings.h"
#include "Runtime/testsupport/platform_foundation/LoopbackHttpServer.h"

#include <nlohmann/json.hpp>
#include <png.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// A PNG image of that size, every pixel one colour.
inline std::vector<uint8_t> MakePngImage(uint32_t width, uint32_t height)
{
    png_image image{};
    // libpng refuses the image structure unless its version is set.
    image.version = PNG_IMAGE_VERSION;
    image.width = width;
    image.height = height;
    image.format = PNG_FORMAT_RGBA;
    // Four bytes a pixel, so 2 by 3 pixels take 24 bytes. Alpha gets 0x7f like the colours, which
    // makes the image half transparent.
    const std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image), 0x7f);
    png_alloc_size_t size = 0;
    // With no buffer this call only works out the size the PNG needs; the second call writes it.
    png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr);
    std::vector<uint8_t> bytes(size);
    png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr);
    // The second call sets size to the number of bytes it wrote, so any surplus is cut off.
    bytes.resize(size);
    return bytes;
}

// Achievements and scores are not kept here but in maps of the service, under the playerID.
struct ServicePlayer
{
    std::string playerID;
    std::string alias;
    // The sign-in key that signs this player in; empty for players who never sign in here.
    std::string key;
    bool underage = false;
    // Player IDs. Friendship is read from the signed-in player's list alone, so it may run one
    // way: A can list B without B listing A.
    std::vector<std::string> friends;
    // PNG bytes; none answers 404.
    std::vector<uint8_t> photo;
};

// A game service in memory on the loopback test server, speaking the layer's protocol
// (Platform/GameKit/README.md): players with keys, friends and photos, achievement descriptions with
// images, each player's achievements, scores and leaderboard titles. Tests script answers: a status or a
// body for a path, a delay before answering, sign-ins that ask for the sign-in form.
class InMemoryGameService
{
public:
    // The server's thread starts inside this initializer and may call Answer from then on, which
    // works because m_Server is the last member and the maps and the mutex are already built.
    InMemoryGameService() : m_Server([this](const HttpExchange& exchange) { return Answer(exchange); }) {}

    // Has no slash at the end; the request paths begin with one.
    std::string Address() const { return m_Server.Url(""); }
    GameServiceSettings Settings(const std::string& key, double timeoutInterval = 5.0) const
    {
        GameServiceSettings settings;
        settings.address = Address();
        // Taken as given and not looked up, so a test can pass a key that belongs to no player.
        settings.playerKey = key;
        settings.timeoutInterval = timeoutInterval;
        return settings;
    }

    void AddPlayer(ServicePlayer player)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // An ID that is already present has its whole player replaced, while the achievements and
        // scores stored under that ID stay.
        m_Players[player.playerID] = std::move(player);
    }
    void AddDescription(AchievementDescriptionRecord description, std::vector<uint8_t> image)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Stored first, because the next line moves the description away together with the
        // identifier used as the key here. An empty image is answered like a missing one, with
        // 404.
        m_DescriptionImages[description.identifier] = std::move(image);
        m_Descriptions.push_back(std::move(description));
    }
    void SetLeaderboardTitle(const std::string& category, std::string title)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Titles[category] = std::move(title);
    }
    // A score as if the player had reported it at that date (seconds since 1970).
    void AddScore(const std::string& category, const std::string& playerID, int64_t value, double date)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        Record(category, playerID, value, date);
    }

    // The next `count` sign-ins answer that the player must sign in first.
    void RequireSignIn(int count)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Sets the count and does not add to what is left of an earlier call. Only sign-ins with a
        // known key use it up; a scripted answer for the sign-in path leaves it alone.
        m_SignInsRequiringForm = count;
    }
    // Every request for the path (without query) answers the status with the body.
    void ScriptAnswer(const std::string& path, int status, std::string body)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Stays in force until replaced by another call for the same path. It is compared with the
        // path exactly as received, before any check of the key, so it also overrides sign-in,
        // images and photos.
        m_Scripted[path] = {status, std::move(body)};
    }
    // Requests for the path are answered after the delay.
    void ScriptDelay(const std::string& path, std::chrono::milliseconds delay)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The server has one thread, so requests for other paths wait behind a delayed one too.
        m_Delays[path] = delay;
    }

    // Holds the requests that were refused or got a scripted answer as well. The server guards
    // this list with its own mutex, so m_Mutex is not needed.
    std::vector<HttpExchange> Exchanges() { return m_Server.Exchanges(); }
    std::vector<AchievementRecord> AchievementsOf(const std::string& playerID)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<AchievementRecord> achievements;
        // Comes out in the order of the identifiers. A player with no reports gets an empty entry
        // in the map and an empty result.
        for (const auto& [identifier, achievement] : m_Achievements[playerID])
            achievements.push_back(achievement);
        return achievements;
    }

private:
    using Json = nlohmann::json;

    static HttpAnswer JsonAnswer(const Json& body, int status = 200)
    {
        HttpAnswer answer;
        answer.status = status;
        // Only the status tells errors apart; the reason phrase is the same for each of them.
        answer.reason = status == 200 ? "OK" : "Error";
        answer.headers = {{"Content-Type", "application/json"}};
        answer.body = body.dump();
        return answer;
    }
    static HttpAnswer ErrorAnswer(int status, const std::string& reason)
    {
        return JsonAnswer({{"error", reason}}, status);
    }
    static HttpAnswer PngAnswer(const std::vector<uint8_t>& bytes)
    {
        HttpAnswer answer;
        answer.headers = {{"Content-Type", "image/png"}};
        answer.body.assign(bytes.begin(), bytes.end());
        return answer;
    }
    // A path segment with its percent escapes undone.
    static std::string Unescaped(const std::string& segment)
    {
        std::string text;
        for (size_t i = 0; i < segment.size(); ++i)
        {
            // "a%20b" becomes "a b": at the percent sign the two digits are read as hexadecimal 20
            // and skipped. A percent sign without two hex digits behind it is copied as it stands,
            // and so is a plus sign.
            if (segment[i] == '%' && i + 2 < segment.size() &&
                std::isxdigit(static_cast<unsigned char>(segment[i + 1])) &&
                std::isxdigit(static_cast<unsigned char>(segment[i + 2])))
            {
                text += static_cast<char>(std::stoi(segment.substr(i + 1, 2), nullptr, 16));
                i += 2;
            }
            else
                text += segment[i];
        }
        return text;
    }
    // Whole seconds since 1970, the same scale as the dates given to AddScore.
    static double Now() { return static_cast<double>(std::time(nullptr)); }

    static Json ScoreJson(const ScoreRecord& score)
    {
        return {{"category", score.category}, {"value", score.value},
                {"date", score.date},         {"formattedValue", score.formattedValue},
                {"playerID", score.playerID}, {"rank", score.rank}};
    }

    // Keeps the player's best score of the category.
    void Record(const std::string& category, const std::string& playerID, int64_t value, double date)
    {
        // The caller must hold m_Mutex. It is not recursive, so locking it again here would hang.
        std::vector<ScoreRecord>& scores = m_Scores[category];
        const auto found = std::find_if(scores.begin(), scores.end(),
                                        [&](const ScoreRecord& score) { return score.playerID == playerID; });
        // The rank stays 0 in the store; ScorePageAnswer works it out for each query on its own
        // copies.
        ScoreRecord score{category, value, date, std::to_string(value), playerID, 0};
        if (found == scores.end())
            scores.push_back(score);
        else if (value > found->value)
            *found = score;
    }

    HttpAnswer Answer(const HttpExchange& exchange)
    {
        std::chrono::milliseconds delay{0};
        {
            // The lock covers only the lookup. Held during the sleep, it would block a test that
            // wants to change or read the service while a request is waiting.
            std::lock_guard<std::mutex> lock(m_Mutex);
            const auto found = m_Delays.find(exchange.path);
            if (found != m_Delays.end())
                delay = found->second;
        }
        std::this_thread::sleep_for(delay);
        std::lock_guard<std::mutex> lock(m_Mutex);
        // Looked up after the delay, so an answer scripted while the request was waiting still
        // applies to it.
        const auto scripted = m_Scripted.find(exchange.path);
        if (scripted != m_Scripted.end())
        {
            HttpAnswer answer;
            answer.status = scripted->second.first;
            answer.reason = answer.status == 200 ? "OK" : "Scripted";
            answer.body = scripted->second.second;
            return answer;
        }
        // A field of the wrong type, such as a string for "value", makes the JSON library throw.
        // Caught here, it becomes a 400 for the client; uncaught, it would end the server's thread
        // and the whole test process.
        try
        {
            return Serve(exchange);
        }
        catch (const nlohmann::json::exception& problem)
        {
            return ErrorAnswer(400, problem.what());
        }
    }

    // Runs with m_Mutex held by Answer. The order of the checks is part of the behaviour: images
    // and photos need no key, everything after them does, and the requests that need no body come
    // before the body is parsed.
    HttpAnswer Serve(const HttpExchange& exchange)
    {
        const std::string& path = exchange.path;
        const std::string imagesOf = "/v1/achievement-descriptions/";
        // The 6 is the length of "/image". Asking for more than prefix and suffix together means
        // the identifier has at least one character and the two cannot overlap.
        // "/v1/achievement-descriptions/first/image" has 40 characters, of which 29 are prefix,
        // which leaves 5 for "first".
        if (exchange.method == "GET" && path.rfind(imagesOf, 0) == 0 && path.size() > imagesOf.size() + 6 &&
            path.compare(path.size() - 6, 6, "/image") == 0)
        {
            const auto image = m_DescriptionImages.find(
                Unescaped(path.substr(imagesOf.size(), path.size() - imagesOf.size() - 6)));
            if (image == m_DescriptionImages.end() || image->second.empty())
                return ErrorAnswer(404, "no such image");
            return PngAnswer(image->second);
        }
        const std::string playersPrefix = "/v1/players/";
        if (exchange.method == "GET" && path.rfind(playersPrefix, 0) == 0 &&
            path.size() > playersPrefix.size() + 6 && path.compare(path.size() - 6, 6, "/photo") == 0)
        {
            // The segment is taken as a player ID as it stands; "me" has no special meaning here
            // as it has for friends.
            const auto player = m_Players.find(
                Unescaped(path.substr(playersPrefix.size(), path.size() - playersPrefix.size() - 6)));
            if (player == m_Players.end() || player->second.photo.empty())
                return ErrorAnswer(404, "no such photo");
            return PngAnswer(player->second.photo);
        }

        // Points into m_Players, so it may be used only while the mutex is held, which lasts until
        // the answer is built.
        ServicePlayer* local = SignedInPlayer(exchange);
        if (!local)
            return ErrorAnswer(401, "unknown sign-in key");
        if (exchange.method == "POST" && path == "/v1/sign-in")
        {
            if (m_SignInsRequiringForm > 0)
            {
                --m_SignInsRequiringForm;
                // Asking for the form is not an error: the status is 200 and the body has the flag
                // in place of the player's fields.
                return JsonAnswer({{"signInRequired", true}});
            }
            return JsonAnswer(
                {{"playerID", local->playerID}, {"alias", local->alias}, {"underage", local->underage}});
        }
        if (exchange.method == "GET" && path == "/v1/players/me/friends")
            return JsonAnswer({{"friends", local->friends}});
        if (exchange.method == "GET" && path == "/v1/achievement-descriptions")
        {
            Json descriptions = Json::array();
            for (const AchievementDescriptionRecord& description : m_Descriptions)
                descriptions.push_back({{"identifier", description.identifier},
                                        {"title", description.title},
                                        {"achievedDescription", description.achievedDescription},
                                        {"unachievedDescription", description.unachievedDescription},
                                        {"hidden", description.hidden},
                                        {"maximumPoints", description.maximumPoints}});
            return JsonAnswer({{"descriptions", descriptions}});
        }
        if (exchange.method == "GET" && path == "/v1/achievements")
        {
            Json achievements = Json::array();
            for (const auto& [identifier, achievement] : m_Achievements[local->playerID])
                achievements.push_back({{"identifier", achievement.identifier},
                                        {"percentComplete", achievement.percentComplete},
                                        {"hidden", achievement.hidden},
                                        {"lastReportedDate", achievement.lastReportedDate}});
            return JsonAnswer({{"achievements", achievements}});
        }
        // Handled before the body is parsed, so a reset may come with an empty body. It forgets
        // this player's achievements only and does nothing when there are none.
        if (exchange.method == "POST" && path == "/v1/achievements/reset")
        {
            m_Achievements.erase(local->playerID);
            return JsonAnswer(Json::object());
        }

        // With exceptions turned off, bad JSON yields a discarded value, which is tested next. An
        // unknown path without a JSON object therefore gets this 400 and not the 404 at the end.
        const Json body = Json::parse(exchange.body, nullptr, false);
        if (body.is_discarded() || !body.is_object())
            return ErrorAnswer(400, "the body is not a JSON object");
        if (exchange.method == "POST" && path == "/v1/players/lookup")
        {
            Json players = Json::array();
            for (const std::string& id : body.value("playerIDs", std::vector<std::string>{}))
            {
                const auto player = m_Players.find(id);
                // Unknown IDs are left out without an error, so the answer can be shorter than the
                // request.
                if (player == m_Players.end())
                    continue;
                const bool isFriend = std::count(local->friends.begin(), local->friends.end(), id) > 0;
                players.push_back({{"playerID", player->second.playerID},
                                   {"alias", player->second.alias},
                                   {"isFriend", isFriend}});
            }
            return JsonAnswer({{"players", players}});
        }
        if (exchange.method == "POST" && path == "/v1/achievements")
        {
            const std::string identifier = body.value("identifier", "");
            AchievementRecord& achievement = m_Achievements[local->playerID][identifier];
            achievement.identifier = identifier;
            // Progress is capped at 100 and does not go back: with 40 stored, a report of 25
            // leaves 40 and a report of 150 gives 100. The date below changes with each report
            // even if the progress does not.
            achievement.percentComplete =
                std::max(achievement.percentComplete, std::min(100.0, body.value("percentComplete", 0.0)));
            achievement.lastReportedDate = Now();
            return JsonAnswer(Json::object());
        }
        if (exchange.method == "POST" && path == "/v1/scores")
        {
            // The date comes from the service's clock, not from the request; tests that need an
            // older score use AddScore.
            Record(body.value("category", ""), local->playerID, body.value("value", int64_t{0}), Now());
            return JsonAnswer(Json::object());
        }
        if (exchange.method == "POST" && path == "/v1/scores/query")
            return ScorePageAnswer(*local, body);
        return ErrorAnswer(404, "no such request");
    }

    ServicePlayer* SignedInPlayer(const HttpExchange& exchange)
    {
        const auto authorization = exchange.headers.find("authorization");
        if (authorization == exchange.headers.end() || authorization->second.rfind("Bearer ", 0) != 0)
            return nullptr;
        // Skips the 7 characters of "Bearer ", which must match in case and blank.
        const std::string key = authorization->second.substr(7);
        for (auto& [id, player] : m_Players)
            if (!player.key.empty() && player.key == key)
                return &player;
        return nullptr;
    }

    // Filters the category's scores, sorts and ranks what is left, then cuts out the page. Fields
    // missing from the query take defaults: time scope 2, all players, and the first 25 ranks.
    HttpAnswer ScorePageAnswer(const ServicePlayer& local, const Json& query)
    {
        const std::string category = query.value("category", "");
        const int timeScope = query.value("timeScope", 2);
        const bool friendsOnly = query.value("playerScope", 0) == 1;
        const std::vector<std::string> playerIDs = query.value("playerIDs", std::vector<std::string>{});
        const Json range = query.value("range", Json::object());
        // Positions count from 1, and a location of 0 is raised to 1.
        const uint64_t location = std::max<uint64_t>(1, range.value("location", uint64_t{1}));
        const uint64_t length = range.value("length", uint64_t{25});
        // Scope 0 reaches back one day (86400 seconds) and scope 1 seven days; any other value
        // takes a bound so low that no real date falls before it.
        const double since = timeScope == 0 ? Now() - 86400.0 : timeScope == 1 ? Now() - 7 * 86400.0 : -1e300;

        std::vector<ScoreRecord> ranked;
        for (const ScoreRecord& score : m_Scores[category])
        {
            // A list of player IDs takes precedence over the friends filter, and friends include
            // the local player. The time limit applies in either case.
            const bool chosen =
                !playerIDs.empty()
                    ? std::count(playerIDs.begin(), playerIDs.end(), score.playerID) > 0
                    : !friendsOnly || score.playerID == local.playerID ||
                          std::count(local.friends.begin(), local.friends.end(), score.playerID) > 0;
            if (chosen && score.date >= since)
                ranked.push_back(score);
        }
        // Highest value first. Equal values keep the order in which the players first entered the
        // category, so repeated queries give the same ranking.
        std::stable_sort(ranked.begin(), ranked.end(),
                         [](const ScoreRecord& a, const ScoreRecord& b) { return a.value > b.value; });
        Json page = Json::array();
        Json localScore = nullptr;
        for (size_t index = 0; index < ranked.size(); ++index)
        {
            // Ranks count within the filtered list, so the best among friends has rank 1 whatever
            // their place among all players. Ties get different ranks.
            ranked[index].rank = static_cast<int64_t>(index + 1);
            // With location 3 and length 2 the indexes 2 and 3 pass, which are ranks 3 and 4. A
            // query by player IDs ignores the range and returns every match.
            if (!playerIDs.empty() || (index + 1 >= location && index + 1 < location + length))
                page.push_back(ScoreJson(ranked[index]));
            // Found outside the page as well, so the player's own score is reported even when the
            // range misses it. It stays null if the filters left the player out.
            if (ranked[index].playerID == local.playerID)
                localScore = ScoreJson(ranked[index]);
        }
        const auto title = m_Titles.find(category);
        // maxRange is the number of scores that passed the filters, not the size of the page. A
        // category without a title answers an empty one.
        return JsonAnswer({{"scores", page},
                           {"localPlayerScore", localScore},
                           {"maxRange", ranked.size()},
                           {"title", title == m_Titles.end() ? "" : title->second}});
    }

    // Guards all the maps and the counter below; the handler's thread and the test's thread both
    // use them.
    std::mutex m_Mutex;
    std::map<std::string, ServicePlayer> m_Players;
    std::vector<AchievementDescriptionRecord> m_Descriptions;
    std::map<std::string, std::vector<uint8_t>> m_DescriptionImages;
    // By player ID, then by achievement identifier.
    std::map<std::string, std::map<std::string, AchievementRecord>> m_Achievements;
    // By category, with at most one record for each player, as Record sees to.
    std::map<std::string, std::vector<ScoreRecord>> m_Scores;
    std::map<std::string, std::string> m_Titles;
    int m_SignInsRequiringForm = 0;
    std::map<std::string, std::pair<int, std::string>> m_Scripted;
    std::map<std::string, std::chrono::milliseconds> m_Delays;
    // Last: it serves from its own thread and stops first.
    LoopbackHttpServer m_Server;
};
