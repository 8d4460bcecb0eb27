/*
 * Builds a third table out of a local and a remote one and changes neither input.
 * MergeRemoteValues works in three passes, over the flag texts, the score tables and then the
 * counts, and reads its inputs as text throughout. An unreadable remote flag text or a short
 * remote counts text costs an error line beside a usable value, while an unreadable local one
 * throws away everything merged so far and leaves a failure code. A caller therefore has to look
 * at the failure before it uses the values.
 */
#include "game/services/RemoteSaveMerge.h"

#include "game/services/AchievementCounts.h"
#include "game/services/ServiceTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/StateTexts.h"

#include <algorithm>
#include <map>

namespace Morrowcart
{
namespace
{
using ScoreEntry = GameStateStore::ScoreEntry;
// With counts on both sides, keys 0 to 27 are merged and other keys are dropped; with counts on
// one side, its map is passed on whole.
constexpr int32_t kCountKeys = 28;

// The view points into the string held by the table, so it must not outlive the table or a change
// to that entry.
std::optional<std::string_view> TextAt(const StoredValues& values, std::string_view key)
{
    const StoredValue* value = values.Find(key);
    if (value == nullptr || !std::holds_alternative<std::string>(*value))
        return std::nullopt;
    return std::string_view(std::get<std::string>(*value));
}

std::string_view StoredTextOrEmpty(const StoredValues& values, std::string_view key)
{
    return TextAt(values, key).value_or(std::string_view());
}

// Both texts are needed: a table that has names without scores, or scores without names, adds no
// rows.
std::vector<ScoreEntry> ScoresOf(const StoredValues& values, std::string_view namesKey,
                                 std::string_view scoresKey)
{
    const std::optional<std::string_view> names = TextAt(values, namesKey);
    const std::optional<std::string_view> scores = TextAt(values, scoresKey);
    if (!names || !scores)
        return {};
    return GameStateStore::ParseScoreList(*names, *scores);
}

// An empty map is how MergeCounts recognises a side without counts.
std::map<int32_t, int32_t> CountsOf(const StoredValues& values)
{
    const std::optional<std::string_view> text = TextAt(values, ServiceTexts::kCountsKey);
    return text ? ParseCountParts(*text) : std::map<int32_t, int32_t>();
}

// The merged counts text; false when the local counts lack a key.
bool MergeCounts(const StoredValues& local, const StoredValues& remote, MergedValues& merged)
{
    std::map<int32_t, int32_t> localCounts = CountsOf(local);
    std::map<int32_t, int32_t> remoteCounts = CountsOf(remote);
    // Only a remote map with at least one key is padded; an empty one must stay empty so that the
    // local counts are taken alone. With keys 0 to 25 present, 26 and 27 are added as 0 and one
    // error line covers both.
    if (!remoteCounts.empty())
    {
        bool incomplete = false;
        for (int32_t key = 0; key < kCountKeys; ++key)
            if (remoteCounts.try_emplace(key, 0).second)
                incomplete = true;
        if (incomplete)
            merged.errors.push_back(std::string(ServiceTexts::kShortRemoteCountsLog) +
                                    std::string(StoredTextOrEmpty(remote, ServiceTexts::kCountsKey)));
    }
    if (localCounts.empty() && remoteCounts.empty())
        return true;
    std::map<int32_t, int32_t> counts;
    if (!localCounts.empty() && !remoteCounts.empty())
    {
        for (int32_t key = 0; key < kCountKeys; ++key)
        {
            // The local map is not padded. If it lacks key 27, say, the merge fails, but only when
            // the remote side holds counts too.
            const auto found = localCounts.find(key);
            if (found == localCounts.end())
                return false;
            // The padding above guarantees the remote key. Local 3 and remote 5 give 5, so a merge
            // never lowers a local count.
            counts[key] = std::max(found->second, remoteCounts[key]);
        }
    }
    else
        counts = localCounts.empty() ? remoteCounts : localCounts;
    std::string text;
    // A formatting failure reaches the caller as the same kKeyNotFound as a missing local key.
    if (!FormatCounts(counts, text))
        return false;
    merged.values.Set(ServiceTexts::kCountsKey, text);
    return true;
}
} // namespace

const std::vector<std::string>& RemoteGlobalKeys()
{
    // Built once, on the first call, so the returned reference stays valid for later callers.
    static const std::vector<std::string> keys = []
    {
        std::vector<std::string> list(std::begin(ServiceTexts::kRemoteFlagKeys),
                                      std::end(ServiceTexts::kRemoteFlagKeys));
        // One index walks both key arrays, so they must stay the same length and in the same
        // order.
        for (size_t table = 0; table < std::size(StateTexts::kScoreNamesKeys); ++table)
        {
            list.emplace_back(StateTexts::kScoreNamesKeys[table]);
            list.emplace_back(StateTexts::kScoreValuesKeys[table]);
        }
        list.emplace_back(ServiceTexts::kCountsKey);
        list.emplace_back(ServiceTexts::kRemoteUnmergedKey);
        return list;
    }();
    return keys;
}

std::optional<std::string> MergeFlagTexts(std::string_view local, std::string_view remote)
{
    // An empty text passes this test, so a missing key merges like a text of zeros.
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (!std::all_of(local.begin(), local.end(), isDigit) ||
        !std::all_of(remote.begin(), remote.end(), isDigit))
        return std::nullopt;
    std::string merged;
    for (size_t i = 0; i < std::max(local.size(), remote.size()); ++i)
    {
        // "101" with "0110" gives 1|0, 0|1, 1|1 and 0|0, so "1110": a flag set on either side
        // stays set.
        const int localDigit = i < local.size() ? local[i] - '0' : 0;
        const int remoteDigit = i < remote.size() ? remote[i] - '0' : 0;
        merged += std::to_string(localDigit | remoteDigit);
    }
    return merged;
}

MergedValues MergeRemoteValues(const StoredValues& local, const StoredValues& remote)
{
    MergedValues merged;
    for (std::string_view key : ServiceTexts::kRemoteFlagKeys)
    {
        const std::string_view localText = StoredTextOrEmpty(local, key);
        if (std::optional<std::string> text = MergeFlagTexts(localText, StoredTextOrEmpty(remote, key)))
        {
            merged.values.Set(key, std::move(*text));
            continue;
        }
        // One of the two texts is bad; merging the local one with an empty text tests it alone and
        // so tells which side is at fault.
        if (!MergeFlagTexts(localText, "").has_value())
            return MergedValues{{}, MergeFailure::kFormat, {}};
        merged.errors.push_back(std::string(ServiceTexts::kBadRemoteFlagsLog) + std::string(key));
        merged.values.Set(key, std::string(localText));
    }
    for (size_t table = 0; table < std::size(StateTexts::kScoreNamesKeys); ++table)
    {
        const std::string_view namesKey = StateTexts::kScoreNamesKeys[table];
        const std::string_view scoresKey = StateTexts::kScoreValuesKeys[table];
        std::vector<ScoreEntry> scores = ScoresOf(local, namesKey, scoresKey);
        const std::vector<ScoreEntry> remoteScores = ScoresOf(remote, namesKey, scoresKey);
        // Local rows go in first, and the stable sort keeps them ahead of remote rows with an
        // equal score. Sorting has to precede FormatScoreList, which gets the row limit, so that
        // the highest scores are the ones kept.
        scores.insert(scores.end(), remoteScores.begin(), remoteScores.end());
        std::stable_sort(scores.begin(), scores.end(),
                         [](const ScoreEntry& a, const ScoreEntry& b) { return a.value > b.value; });
        std::string names;
        std::string values;
        GameStateStore::FormatScoreList(scores, ServiceTexts::kMergedScoreRows, names, values);
        merged.values.Set(namesKey, std::move(names));
        merged.values.Set(scoresKey, std::move(values));
    }
    // The failure result is a fresh one, so the error lines gathered by the earlier passes are
    // dropped along with the values.
    if (!MergeCounts(local, remote, merged))
        return MergedValues{{}, MergeFailure::kKeyNotFound, {}};
    return merged;
}
} // namespace Morrowcart
