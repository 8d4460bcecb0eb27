#pragma once
#include "Platform/GameKit/GKError.h"
#include "Platform/GameKit/GameServiceAnswers.h"

#include <cstdint>
#include <functional>
#include <string>

// A score on a leaderboard (its category): one the local player reports, or one a leaderboard loaded.
// Values are 64-bit throughout. Completion handlers run on the GameKit queue.
class GKScore
{
public:
    explicit GKScore(std::string category) { m_Record.category = std::move(category); }
    explicit GKScore(ScoreRecord record) : m_Record(std::move(record)) {}

    const std::string& Category() const { return m_Record.category; }
    int64_t Value() const { return m_Record.value; }
    void SetValue(int64_t value) { m_Record.value = value; }
    // Seconds since 1970-01-01 00:00:00 UTC, as the service recorded it (0 for a score not yet reported).
    double Date() const { return m_Record.date; }
    const std::string& FormattedValue() const { return m_Record.formattedValue; }
    const std::string& PlayerID() const { return m_Record.playerID; }
    // 1 for the best score of the loaded page's scope; 0 for a score not loaded from a leaderboard.
    int64_t Rank() const { return m_Record.rank; }

    void ReportScoreWithCompletionHandler(std::function<void(GKErrorPtr)> handler) const;

private:
    ScoreRecord m_Record;
};
