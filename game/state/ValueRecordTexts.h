#pragma once
#include <string_view>

// The content texts of the value records: the text factories' texts by kind, and the presets' texts (the text
// a pair of presets passes to the general factory, then each preset's own).
namespace Morrowcart::ValueRecordTexts
{
inline constexpr std::string_view kKind2Text = "A member steps forward";
inline constexpr std::string_view kKind3Text = "Back to the hub";
inline constexpr std::string_view kKind10Text = "The party turns back";
inline constexpr std::string_view kKind14Text = "The journey is over";
inline constexpr std::string_view kKind19Text = "A quiet day on the road";
inline constexpr std::string_view kKind20Text = "Practice on the field";

inline constexpr std::string_view kHuntText = "A hunt";
inline constexpr std::string_view kShootText = "A shoot";
inline constexpr std::string_view kStandText = "A stand";
inline constexpr std::string_view kPreset9AText = "A short hunt";
inline constexpr std::string_view kPreset9BText = "A long hunt";
inline constexpr std::string_view kPreset11AText = "A short shoot";
inline constexpr std::string_view kPreset11BText = "A long shoot";
inline constexpr std::string_view kPreset7AText = "A hard stand";
inline constexpr std::string_view kPreset7BText = "A last stand";
} // namespace Morrowcart::ValueRecordTexts
