#pragma once
#include <string_view>

namespace Morrowcart
{
// The menu navigator's fixed texts: its log lines and the focus notification's tag and message.
struct NavigatorTexts
{
    static constexpr std::string_view kSecondNavigator =
        "A menu navigator exists already: this one stays idle";
    static constexpr std::string_view kFirstPriorityControl = "Menu navigation starts on ";
    static constexpr std::string_view kNotASlider = "Slider mode without a slider: back to normal navigation";
    static constexpr std::string_view kSliderWithoutKnob =
        "Slider mode on a slider without a knob: back to normal "
        "navigation";
    static constexpr std::string_view kUnknownMode = "Menu navigation in an unknown mode: ";
    // The object with this tag (the engine's built-in tag the kit's controls report to as well) is told of
    // every focus with the focused control.
    static constexpr std::string_view kFocusObserverTag = "GameController";
    static constexpr std::string_view kFocusMessage = "OnMenuFocus";
};
} // namespace Morrowcart
