#pragma once
#include <string>

// The classes of GameKit looked up by name, as a framework loaded at run time offers them: "GKLocalPlayer",
// "GKPlayer", "GKAchievement", "GKAchievementDescription", "GKScore", "GKLeaderboard",
// "GKAchievementViewController" and "GKLeaderboardViewController". A class stands for the C++ class of
// the same name; the lookup only says whether it is there.
struct GameKitClass
{
    const char* name;
};

// The class of that name, or none for a name GameKit does not have and for every name while no game service
// is configured (GameKit is then not loadable).
const GameKitClass* GameKitClassNamed(const std::string& name);
