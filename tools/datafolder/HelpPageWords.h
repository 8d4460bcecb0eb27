#pragma once

// The captions of the help pages' buttons, in the order of the panel's handlers (PageHandler0 to
// PageHandler20): each names the page its handler shows.
inline constexpr const char* kHelpPageWords[] = {
    "Basics",  "The party",    "Turns",      "Supplies", "Stops",  "Resting", "Pace",
    "Rations", "Illness",      "The map",    "Trading",  "Routes", "Repairs", "Goals",
    "Scores",  "Achievements", "Save slots", "Controls", "About",  "Saving",  "The road"};
