#pragma once
#include <string_view>

// What a player reads of an achievement, by its key (the registry's order): its name, which the detail and
// the unlock popup show as their title, and what earns it, their second line.
struct AchievementWord
{
    std::string_view name;
    std::string_view description;
};

inline constexpr AchievementWord kAchievementWords[] = {
    {"Trail blazer", "Set out on your first run."},
    {"Long haul", "Travel a long way in one run."},
    {"First stop", "Reach your first stop."},
    {"River crossed", "Get the cart across a river."},
    {"Spare parts", "Mend the cart on the road."},
    {"Full party", "Reach a stop with all five aboard."},
    {"Safe arrival", "Arrive with nobody lost."},
    {"Night owl", "Travel on through the night."},
    {"Well chosen", "Pick the right answer to an event."},
    {"Survivor", "Come through a run's worst."},
    {"Trader", "Strike a trade at a stop."},
    {"Hunter", "Bring food back from the field."},
    {"Provider", "Keep the party fed all the way."},
    {"Storyteller", "Hear the phrases of the road."},
    {"Hard lesson", "Lose a run and try again."},
    {"Mender", "Heal a member of the party."},
    {"Pathfinder", "Take a shortcut that pays off."},
    {"Wealthy", "Hold a fortune in money."},
    {"Journey's end", "Reach the end of the road."},
    {"Explorer", "Visit every kind of place."},
    {"Lucky", "Come out well from a gamble."},
    {"Self-reliant", "Finish a run without buying."},
    {"Empty shelves", "Buy out a shop."},
    {"Steadfast", "Keep going when things go wrong."},
    {"Endless", "Go far in the endless run."},
    {"Chronicler", "Fill the records with phrases."},
    {"Veteran", "Finish many runs."},
    {"Legend", "Earn every other achievement."},
};
