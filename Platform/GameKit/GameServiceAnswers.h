#pragma once
#include "Platform/GameKit/GKError.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The readers of the game service's JSON answers (Platform/GameKit/README.md gives the protocol). Each
// answers none, with the reason, for a body that is not the answer it expects; no body makes one throw.

struct SignInAnswer
{
    // True when the player must sign in first; the other fields are then empty.
    bool signInRequired = false;
    std::string playerID;
    std::string alias;
    bool underage = false;
};

struct PlayerRecord
{
    std::string playerID;
    std::string alias;
    bool isFriend = false;
};

struct AchievementDescriptionRecord
{
    std::string identifier;
    std::string title;
    std::string achievedDescription;
    std::string unachievedDescription;
    bool hidden = false;
    int64_t maximumPoints = 0;
};

struct AchievementRecord
{
    std::string identifier;
    double percentComplete = 0.0;
    bool hidden = false;
    // Seconds since 1970-01-01 00:00:00 UTC.
    double lastReportedDate = 0.0;
};

struct ScoreRecord
{
    std::string category;
    int64_t value = 0;
    double date = 0.0;
    std::string formattedValue;
    std::string playerID;
    int64_t rank = 0;
};

struct ScorePage
{
    std::vector<ScoreRecord> scores;
    std::optional<ScoreRecord> localPlayerScore;
    uint32_t maxRange = 0;
    std::string title;
};

std::optional<SignInAnswer> ReadSignInAnswer(const std::vector<uint8_t>& body, std::string& problem);
std::optional<std::vector<std::string>> ReadFriendIDs(const std::vector<uint8_t>& body, std::string& problem);
std::optional<std::vector<PlayerRecord>> ReadPlayers(const std::vector<uint8_t>& body, std::string& problem);
std::optional<std::vector<AchievementDescriptionRecord>>
ReadAchievementDescriptions(const std::vector<uint8_t>& body, std::string& problem);
std::optional<std::vector<AchievementRecord>> ReadAchievements(const std::vector<uint8_t>& body,
                                                               std::string& problem);
std::optional<ScorePage> ReadScorePage(const std::vector<uint8_t>& body, std::string& problem);

// The error of a request whose answer could not be read.
GKErrorPtr MalformedAnswerError(const std::string& problem);
