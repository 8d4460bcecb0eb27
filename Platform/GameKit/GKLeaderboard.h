#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GKScore.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A request for a page of scores: of a category, in a time scope, among all players or the local player's
// friends, over a range of ranks; or the scores of chosen players. After a load, the local player's score,
// the number of ranks there are (the maximum range) and the leaderboard's title. Completion handlers run on
// the GameKit queue; the results may be read from any thread. Made with std::make_shared: a load keeps its
// leaderboard alive until the completion handler has run.
class GKLeaderboard : public std::enable_shared_from_this<GKLeaderboard>
{
public:
    using ScoresHandler = std::function<void(std::vector<std::shared_ptr<GKScore>>, GKErrorPtr)>;

    // The values of the time and player scopes.
    static constexpr int32_t kTimeScopeToday = 0;
    static constexpr int32_t kTimeScopeWeek = 1;
    static constexpr int32_t kTimeScopeAllTime = 2;
    static constexpr int32_t kPlayerScopeGlobal = 0;
    static constexpr int32_t kPlayerScopeFriendsOnly = 1;

    // A range of ranks: the first (counted from 1) and how many.
    struct Range
    {
        uint64_t location = 1;
        uint64_t length = 25;
    };

    GKLeaderboard() = default;
    explicit GKLeaderboard(std::vector<std::string> playerIDs) : m_PlayerIDs(std::move(playerIDs)) {}

    std::string Category() const;
    void SetCategory(std::string category);
    int32_t TimeScope() const;
    void SetTimeScope(int32_t scope);
    int32_t PlayerScope() const;
    void SetPlayerScope(int32_t scope);
    Range GetRange() const;
    void SetRange(Range range);

    // True from the start of a load until just before its completion handler runs.
    bool IsLoading() const { return m_Loading; }
    void LoadScoresWithCompletionHandler(ScoresHandler handler);

    // Of the last successful load.
    std::shared_ptr<GKScore> LocalPlayerScore() const;
    uint32_t MaxRange() const;
    std::string Title() const;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_PlayerIDs;
    std::string m_Category;
    int32_t m_TimeScope = kTimeScopeAllTime;
    int32_t m_PlayerScope = kPlayerScopeGlobal;
    Range m_Range;
    std::shared_ptr<GKScore> m_LocalPlayerScore;
    uint32_t m_MaxRange = 0;
    std::string m_Title;
    std::atomic<bool> m_Loading{false};
};
