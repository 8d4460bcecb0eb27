/*
 * Holds the strings that GoalsPanel and RemarkBox show or compare against. Most are plain display
 * text, but kNoRootLevel and kSpecialRouteName are matched against names held elsewhere, so
 * editing them changes behaviour and not just wording.
 */
#pragma once
#include <string_view>

// The fixed texts of the pause menu's goals panel and remark box: the progress and completed labels, the
// all-done text, the level in which resuming keeps the interface root hidden, the remarks, the fallback and
// the special remark with its route entry.
namespace Morrowcart::GoalsTexts
{
// The trailing space is part of the label, because the count is appended directly.
inline constexpr std::string_view kProgressLabel = "Progress: ";
inline constexpr std::string_view kProgressSeparator = " of ";
inline constexpr std::string_view kCompletedLabel = "Goals completed: ";
inline constexpr std::string_view kAllDone = "Every goal is done.";
// Matched exactly against the loaded level's name; a change of case alone would bring the
// interface root back in that level.
inline constexpr std::string_view kNoRootLevel = "Encounter";
inline constexpr std::string_view kFallbackRemark = "The road goes ever on.";
// Kept out of kRemarks, so the random pick cannot return it.
inline constexpr std::string_view kSpecialRemark =
    "Ford remembers the old carts; a keeper waves you through.";
// Must equal the active route entry's name exactly, or the special remark does not come up.
inline constexpr std::string_view kSpecialRouteName = "Ford";
// The size is deduced and FillRemarks walks the whole array, so a remark can be added or removed
// without touching a count in the code.
inline constexpr std::string_view kRemarks[] = {
    "Grease the axles before the hills.",
    "A dry cart is a happy cart.",
    "Count the barrels every dawn.",
    "Rivers rise after rain in the hills.",
    "A rested team pulls twice as far.",
    "Keep the powder away from the fire.",
    "Markets pay best before the fairs.",
    "Wolves follow the slow carts.",
    "Trade salt for rope, never rope for salt.",
    "The moon is a poor lantern.",
    "Ford's ferryman takes coin, not promises.",
    "Mend a wheel before it breaks.",
    "Water tastes better from a clean cask.",
    "A full larder is a calm party.",
    "Storms pass; mud stays.",
    "The shortest road is rarely the quickest.",
    "Sing to the oxen on long days.",
    "Hill Fort's gates close at dusk.",
    "Buy cloth in the valleys, sell it in the hills.",
    "A map is only as good as its last traveller.",
    "Never camp under a lone oak.",
    "Fresh bread keeps three days, hard tack thirty.",
    "The best tools are the ones you carry.",
    "Patience is cheaper than a new axle.",
    "Cold nights ask for extra blankets.",
    "A friendly fire draws friendly folk.",
    "Keep your shot dry and your boots drier.",
    "Every mile marker has a story.",
    "Morning fog burns off by noon.",
    "Share the load, share the road.",
    "The old bridges creak but hold.",
    "Traders lie; ledgers do not.",
    "A song at dusk keeps the dark away.",
    "Spare rope has saved more carts than spare coin.",
    "Walk beside the cart on steep slopes.",
    "A slow start saves a long end.",
    "Fairs are loud, roads are quiet.",
    "Morrowcart waits for those who keep going.",
};
} // namespace Morrowcart::GoalsTexts
