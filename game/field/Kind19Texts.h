#pragma once
#include <string_view>

// The fixed texts of the kind-19 sequence: the animations it names and its edge point's error.
namespace Morrowcart::Kind19Texts
{
// The scene pictures' reveal while the rotor turns, and the second picture's look once the target is open.
inline constexpr std::string_view kRevealAnim = "Uncover";
inline constexpr std::string_view kFinalAnim = "Open";
inline constexpr std::string_view kNoEdgePointError =
    "The kind-19 set found no free edge point for its approacher and takes the last one drawn.";
} // namespace Morrowcart::Kind19Texts
