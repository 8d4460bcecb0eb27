#pragma once
#include "tools/datafolder/ControlWords.h"

// The words of the road field's controls that its behaviours leave without a text: the result screen's way
// on and the intro card's two shot choices.
inline constexpr ControlWord kFieldWords[] = {
    {"Field Hud/Continue", "Continue"},
    {"Panel 8/One Shot", "One shot"},
    {"Panel 8/Spread", "Spread shot"},
};

// What each result panel that no behaviour writes on tells the player about the field's end, by the panel's
// name: the haul, failed haul and losses panels have texts their behaviour fills.
struct FieldResultWord
{
    std::string_view panel;
    std::string_view words;
};
inline constexpr FieldResultWord kFieldResultWords[] = {
    {"Practice Panel", "The practice is over: you were caught."},
    {"Kind 11 Won Panel", "You held them off!"},
    {"Kind 11 Lost Panel", "They broke through. Your leader is hurt."},
    {"Won Panel A", "You made it through!"},
    {"Lost Panel B", "You failed. Your leader is hurt."},
    {"Kind 8 Lost Panel", "You failed. Your leader is hurt and the party's condition is worse."},
    {"Kind 5 Lost Panel", "You failed. Every member of the party is hurt."},
    {"Kind 7 Won Panel", "You reached the end of the course!"},
    {"Kind 15 Won Panel", "You took the reward!"},
    {"Kind 19 Won Panel", "You won! The way on is open."},
    {"Kind 20 Won Panel", "You won the climb race!"},
    {"Kind 20 Next Panel", "Your leader made it, badly hurt."},
    {"Route Won Panel", "You reached the end of the road!"},
    {"Kind 13 Panel", "Time is up."},
    {"Lost Panel C", "You failed."},
};
