#pragma once

// The fixed texts of the social API and the Game Center platform, by role.
namespace OxlenEngine::SocialPlatforms::SocialTexts
{
// A new profile's user name and ID (also a new score's user ID, and the ID a new local user starts with).
inline constexpr const char* kDefaultUserName = "Uninitialized";
inline constexpr const char* kDefaultID = "0";
inline constexpr const char* kDefaultAchievementID = "unknown";
// A new leaderboard's ID and title, and a new score's leaderboard ID.
inline constexpr const char* kDefaultLeaderboardID = "unknown";
// Between the values of the profile, achievement and description text forms.
inline constexpr const char* kSeparator = " - ";
inline constexpr const char* kProfileIndexOutOfRange = "Failed to store user profile: index out of range";

// The labels of the score's text form, each followed by its value.
inline constexpr const char* kScoreLabels[] = {"Rank: '", "' Value: '", "' Category: '", "' PlayerID: '",
                                               "' Date: '"};
// The labels of the leaderboard's text form.
inline constexpr const char* kLeaderboardLabels[] = {
    "ID: '",    "' Title: '",  "' Loading: '",   "' Range: [",     ",",
    "] Max: '", "' Scores: '", "' UserScope: '", "' TimeScope: '", "' UserFilter: '"};

// The messages of the Game Center platform.
inline constexpr const char* kNotAuthenticated = "Not authenticated to the game service";
inline constexpr const char* kFriendImageIndexOutOfRange = "Failed to set user image: index out of range";
inline constexpr const char* kImageNotStored = "User image not stored";
inline constexpr const char* kDescriptionImageIndexOutOfRange =
    "Failed to set achievement description image: index out of range";
inline constexpr const char* kNoDescriptions = "No achievement descriptions returned";
inline constexpr const char* kNoAchievements = "No achievements returned";
} // namespace OxlenEngine::SocialPlatforms::SocialTexts
