#include "Platform/GameKit/GameKitClasses.h"

#include "Platform/GameKit/GameServiceSettings.h"

namespace
{
constexpr GameKitClass kClasses[] = {
    {"GKLocalPlayer"},
    {"GKPlayer"},
    {"GKAchievement"},
    {"GKAchievementDescription"},
    {"GKScore"},
    {"GKLeaderboard"},
    {"GKAchievementViewController"},
    {"GKLeaderboardViewController"},
};
} // namespace

const GameKitClass* GameKitClassNamed(const std::string& name)
{
    if (CurrentGameServiceSettings().address.empty())
        return nullptr;
    for (const GameKitClass& gameKitClass : kClasses)
        if (name == gameKitClass.name)
            return &gameKitClass;
    return nullptr;
}
