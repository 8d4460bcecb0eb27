#pragma once
#include <string_view>

// The animation names of the field bodies' facings, by role (FacingRole's order); every sprite of a body
// has animations of the names its chooser plays.
namespace Morrowcart::FacingTexts
{
inline constexpr std::string_view kRoleNames[] = {"Up",
                                                  "UpHigh",
                                                  "UpDiagonal",
                                                  "UpLow",
                                                  "Side",
                                                  "DownHigh",
                                                  "DownDiagonal",
                                                  "DownLow",
                                                  "Down",
                                                  "CarryUp",
                                                  "CarryUpDiagonal",
                                                  "CarrySide",
                                                  "CarryDownDiagonal",
                                                  "CarryDown",
                                                  "Face0",
                                                  "Face1",
                                                  "Face2",
                                                  "Face3",
                                                  "Face4",
                                                  "Charge",
                                                  "Walk"};

// The error of a body that may not turn: the prefix, the object's name, the suffix.
inline constexpr std::string_view kNoTurnRatePrefix = "The field body ";
inline constexpr std::string_view kNoTurnRateSuffix = " has no turn rate.";
} // namespace Morrowcart::FacingTexts
