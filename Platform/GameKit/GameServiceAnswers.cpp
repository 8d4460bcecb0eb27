#include "Platform/GameKit/GameServiceAnswers.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>

namespace
{
using Json = nlohmann::json;

// The reasons a field is refused; reading stops at the first.
struct Reader
{
    std::string& problem;

    bool Fail(const std::string& reason)
    {
        if (problem.empty())
            problem = reason;
        return false;
    }

    std::optional<Json> Parse(const std::vector<uint8_t>& body)
    {
        Json document = Json::parse(body.begin(), body.end(), nullptr, false);
        if (document.is_discarded())
        {
            Fail("the answer is not JSON");
            return std::nullopt;
        }
        if (!document.is_object())
        {
            Fail("the answer is not a JSON object");
            return std::nullopt;
        }
        return document;
    }

    const Json* Field(const Json& object, const char* name, bool required)
    {
        const auto found = object.find(name);
        if (found == object.end() || found->is_null())
        {
            if (required)
                Fail(std::string("\"") + name + "\" is missing");
            return nullptr;
        }
        return &*found;
    }

    bool Text(const Json& object, const char* name, std::string& into, bool required = false)
    {
        const Json* field = Field(object, name, required);
        if (!field)
            return !required;
        if (!field->is_string())
            return Fail(std::string("\"") + name + "\" is not a text");
        into = field->get<std::string>();
        return true;
    }

    bool Flag(const Json& object, const char* name, bool& into)
    {
        const Json* field = Field(object, name, false);
        if (!field)
            return true;
        if (!field->is_boolean())
            return Fail(std::string("\"") + name + "\" is not true or false");
        into = field->get<bool>();
        return true;
    }

    bool Integer(const Json& object, const char* name, int64_t& into, bool required = false)
    {
        const Json* field = Field(object, name, required);
        if (!field)
            return !required;
        if (field->is_number_unsigned() &&
            field->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
            return Fail(std::string("\"") + name + "\" is beyond 64 bits");
        if (!field->is_number_integer())
            return Fail(std::string("\"") + name + "\" is not a whole number");
        into = field->get<int64_t>();
        return true;
    }

    bool Number(const Json& object, const char* name, double& into)
    {
        const Json* field = Field(object, name, false);
        if (!field)
            return true;
        if (!field->is_number() || !std::isfinite(field->get<double>()))
            return Fail(std::string("\"") + name + "\" is not a number");
        into = field->get<double>();
        return true;
    }

    const Json* List(const Json& object, const char* name)
    {
        const Json* field = Field(object, name, false);
        if (field && !field->is_array())
        {
            Fail(std::string("\"") + name + "\" is not a list");
            return nullptr;
        }
        static const Json kEmpty = Json::array();
        return field ? field : &kEmpty;
    }

    bool Object(const Json& element, const char* listName)
    {
        return element.is_object() ||
               Fail(std::string("an element of \"") + listName + "\" is not an object");
    }

    bool Score(const Json& object, ScoreRecord& score)
    {
        return Text(object, "playerID", score.playerID, true) &&
               Integer(object, "value", score.value, true) && Text(object, "category", score.category) &&
               Number(object, "date", score.date) && Text(object, "formattedValue", score.formattedValue) &&
               Integer(object, "rank", score.rank);
    }
};

// Reads each element of a list of objects with `read`; none at the first that fails.
template <typename Record, typename ReadOne>
std::optional<std::vector<Record>> ReadList(const std::vector<uint8_t>& body, std::string& problem,
                                            const char* listName, ReadOne readOne)
{
    Reader reader{problem};
    const std::optional<Json> document = reader.Parse(body);
    if (!document)
        return std::nullopt;
    const Json* list = reader.List(*document, listName);
    if (!list)
        return std::nullopt;
    std::vector<Record> records;
    for (const Json& element : *list)
    {
        Record record;
        if (!reader.Object(element, listName) || !readOne(reader, element, record))
            return std::nullopt;
        records.push_back(std::move(record));
    }
    return records;
}
} // namespace

std::optional<SignInAnswer> ReadSignInAnswer(const std::vector<uint8_t>& body, std::string& problem)
{
    Reader reader{problem};
    const std::optional<Json> document = reader.Parse(body);
    if (!document)
        return std::nullopt;
    SignInAnswer answer;
    if (!reader.Flag(*document, "signInRequired", answer.signInRequired))
        return std::nullopt;
    if (answer.signInRequired)
        return answer;
    if (!reader.Text(*document, "playerID", answer.playerID, true) ||
        !reader.Text(*document, "alias", answer.alias) ||
        !reader.Flag(*document, "underage", answer.underage))
        return std::nullopt;
    return answer;
}

std::optional<std::vector<std::string>> ReadFriendIDs(const std::vector<uint8_t>& body, std::string& problem)
{
    Reader reader{problem};
    const std::optional<Json> document = reader.Parse(body);
    if (!document)
        return std::nullopt;
    const Json* list = reader.List(*document, "friends");
    if (!list)
        return std::nullopt;
    std::vector<std::string> ids;
    for (const Json& element : *list)
    {
        if (!element.is_string())
        {
            reader.Fail("an element of \"friends\" is not a text");
            return std::nullopt;
        }
        ids.push_back(element.get<std::string>());
    }
    return ids;
}

std::optional<std::vector<PlayerRecord>> ReadPlayers(const std::vector<uint8_t>& body, std::string& problem)
{
    return ReadList<PlayerRecord>(body, problem, "players",
                                  [](Reader& reader, const Json& object, PlayerRecord& player)
                                  {
                                      return reader.Text(object, "playerID", player.playerID, true) &&
                                             reader.Text(object, "alias", player.alias) &&
                                             reader.Flag(object, "isFriend", player.isFriend);
                                  });
}

std::optional<std::vector<AchievementDescriptionRecord>>
ReadAchievementDescriptions(const std::vector<uint8_t>& body, std::string& problem)
{
    return ReadList<AchievementDescriptionRecord>(
        body, problem, "descriptions",
        [](Reader& reader, const Json& object, AchievementDescriptionRecord& description)
        {
            return reader.Text(object, "identifier", description.identifier, true) &&
                   reader.Text(object, "title", description.title) &&
                   reader.Text(object, "achievedDescription", description.achievedDescription) &&
                   reader.Text(object, "unachievedDescription", description.unachievedDescription) &&
                   reader.Flag(object, "hidden", description.hidden) &&
                   reader.Integer(object, "maximumPoints", description.maximumPoints);
        });
}

std::optional<std::vector<AchievementRecord>> ReadAchievements(const std::vector<uint8_t>& body,
                                                               std::string& problem)
{
    return ReadList<AchievementRecord>(
        body, problem, "achievements",
        [](Reader& reader, const Json& object, AchievementRecord& achievement)
        {
            return reader.Text(object, "identifier", achievement.identifier, true) &&
                   reader.Number(object, "percentComplete", achievement.percentComplete) &&
                   reader.Flag(object, "hidden", achievement.hidden) &&
                   reader.Number(object, "lastReportedDate", achievement.lastReportedDate);
        });
}

std::optional<ScorePage> ReadScorePage(const std::vector<uint8_t>& body, std::string& problem)
{
    Reader reader{problem};
    const std::optional<Json> document = reader.Parse(body);
    if (!document)
        return std::nullopt;
    ScorePage page;
    const Json* scores = reader.List(*document, "scores");
    if (!scores)
        return std::nullopt;
    for (const Json& element : *scores)
    {
        ScoreRecord score;
        if (!reader.Object(element, "scores") || !reader.Score(element, score))
            return std::nullopt;
        page.scores.push_back(std::move(score));
    }
    if (const Json* local = reader.Field(*document, "localPlayerScore", false))
    {
        ScoreRecord score;
        if (!local->is_object())
        {
            reader.Fail("\"localPlayerScore\" is not an object");
            return std::nullopt;
        }
        if (!reader.Score(*local, score))
            return std::nullopt;
        page.localPlayerScore = std::move(score);
    }
    int64_t maxRange = 0;
    if (!reader.Integer(*document, "maxRange", maxRange) || !reader.Text(*document, "title", page.title))
        return std::nullopt;
    if (maxRange < 0 || maxRange > int64_t(std::numeric_limits<uint32_t>::max()))
    {
        reader.Fail("\"maxRange\" is outside 0..4294967295");
        return std::nullopt;
    }
    page.maxRange = static_cast<uint32_t>(maxRange);
    return page;
}

GKErrorPtr MalformedAnswerError(const std::string& problem)
{
    return std::make_shared<GKError>(kGKErrorMalformedAnswer,
                                     "The game service's answer could not be read: " + problem + ".");
}
