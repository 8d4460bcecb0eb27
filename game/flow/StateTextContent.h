#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The stage tables' content: per stage index 0 to 5 the advance value (A: twice it is added to a day's
// travel), the condition value (B) and the turn value (C), and the two stage texts. The second text table
// shares stages 1 and 5 and the default (the text of any other index) with the first.
namespace Morrowcart::StateTextContent
{
inline constexpr size_t kStages = 6;
inline constexpr std::array<int32_t, kStages> kValuesA = {0, 2, 4, 3, 1, -3};
inline constexpr std::array<int32_t, kStages> kValuesB = {0, 1, 2, 2, 1, 3};
inline constexpr std::array<int32_t, kStages> kValuesC = {10, 12, 14, 12, 10, 6};
inline constexpr std::array<std::string_view, kStages + 1> kTexts = {
    "early spring", "spring", "high summer", "late summer", "autumn", "winter", "an unknown season"};
// The second table's own texts, at stages 0, 2, 3 and 4.
inline constexpr std::array<std::string_view, kStages + 1> kTextsB = {
    "the thaw", kTexts[1], "the long days", "the harvest", "the falling leaves", kTexts[5], kTexts[6]};
} // namespace Morrowcart::StateTextContent
