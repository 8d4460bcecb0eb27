#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstddef>
#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
struct Texture2D;
}

namespace OxlenEngine::SocialPlatforms::GameCenter
{
// The records the Game Center layer fills for script code, field by field in this order. Flags are 0 or
// 1; dates are whole seconds since 1970-01-01 00:00:00 UTC.

// A player: name, ID, friend flag and a placeholder image (null when the photo follows on its own).
struct GcUserProfileData
{
    ScriptingString* userName;
    ScriptingString* userID;
    int32_t isFriend;
    Texture2D* image;
};

// An achievement the game offers; its image always follows on its own.
struct GcAchievementDescriptionData
{
    ScriptingString* identifier;
    ScriptingString* title;
    Texture2D* image;
    ScriptingString* achievedDescription;
    ScriptingString* unachievedDescription;
    int32_t hidden;
    int32_t points;
};

// The local player's progress on one achievement.
struct GcAchievementData
{
    ScriptingString* identifier;
    double percentCompleted;
    int32_t completed;
    int32_t hidden;
    int32_t lastReportedDate;
};

// One score: the 64-bit value split into its low and high 32-bit words.
struct GcScoreData
{
    ScriptingString* category;
    int32_t valueLow;
    int32_t valueHigh;
    int32_t date;
    ScriptingString* formattedValue;
    ScriptingString* playerID;
    int32_t rank;
};

static_assert(offsetof(GcUserProfileData, userID) == 8 && offsetof(GcUserProfileData, isFriend) == 16 &&
              offsetof(GcUserProfileData, image) == 24 && sizeof(GcUserProfileData) == 32);
static_assert(offsetof(GcAchievementDescriptionData, image) == 16 &&
              offsetof(GcAchievementDescriptionData, achievedDescription) == 24 &&
              offsetof(GcAchievementDescriptionData, unachievedDescription) == 32 &&
              offsetof(GcAchievementDescriptionData, hidden) == 40 &&
              offsetof(GcAchievementDescriptionData, points) == 44 &&
              sizeof(GcAchievementDescriptionData) == 48);
static_assert(offsetof(GcAchievementData, percentCompleted) == 8 &&
              offsetof(GcAchievementData, completed) == 16 && offsetof(GcAchievementData, hidden) == 20 &&
              offsetof(GcAchievementData, lastReportedDate) == 24 && sizeof(GcAchievementData) == 32);
static_assert(offsetof(GcScoreData, valueLow) == 8 && offsetof(GcScoreData, valueHigh) == 12 &&
              offsetof(GcScoreData, date) == 16 && offsetof(GcScoreData, formattedValue) == 24 &&
              offsetof(GcScoreData, playerID) == 32 && offsetof(GcScoreData, rank) == 40 &&
              sizeof(GcScoreData) == 48);

void RegisterGameCenterRecords(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine::SocialPlatforms::GameCenter
