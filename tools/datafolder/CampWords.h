#pragma once

// What the camp tells a player who comes to it from the title's menu: its heading and what the place is.
inline constexpr const char* kCampWordsHeading = "The camp";
inline constexpr const char* kCampWordsLine =
    "The party rests here between runs. Nothing needs doing: Back returns to the title.";
