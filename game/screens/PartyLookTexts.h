#pragma once
#include <string_view>

// The party look's name tables: the texts of the category entries whose look a layer shows, in the order of
// their animation numbers 1, 2, ...; any other text shows animation 0.
namespace Morrowcart::PartyLookTexts
{
// Layer A, the picks of category 1.
inline constexpr std::string_view kTableA[] = {"Rope", "Lantern", "Ox bells", "Tarpaulin", "Compass"};
// Layer B, the picks of category 0.
inline constexpr std::string_view kTableB[] = {"Salt", "Drover", "Spare yoke"};
// Layer C, the picks of category 2.
inline constexpr std::string_view kTableC[] = {"Lamp", "Smith", "Spare pins", "Warm furs", "Water skins"};
// Layer D, the picks of category 4.
inline constexpr std::string_view kTableD[] = {"Banner", "Fiddle", "Dog", "Goat", "Chickens"};
} // namespace Morrowcart::PartyLookTexts
