#pragma once
#include "game/state/ScriptValues.h"
#include "script_api/math/Color.h"
#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/text/SpriteText.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

// What the menu panels share: the element of a scene array as script code indexes it, the label of a kit
// control, the greys of closed entries and unusable controls, and the missing-progress text.
namespace Morrowcart
{
inline const OxlenEngine::Color kMenuGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline const OxlenEngine::Color kMenuWhite{1.0f, 1.0f, 1.0f, 1.0f};

// The element at the index: the null-reference error without the array, the index error outside it.
template <typename Element> Element* MenuElement(ScriptingArrayOf<Element*>* array, int32_t index)
{
    if (index < 0 || static_cast<uint64_t>(index) >= Required(array)->length)
        RaiseIndexOutOfRange();
    return (*array)[static_cast<uint64_t>(index)];
}

// The first label among the component's object and its children coloured; the null-reference error without
// the component or a label.
inline void ColourControlLabel(OxlenEngine::Component* control, const OxlenEngine::Color& colour)
{
    Required(Required(control)->GetComponentInChildren<SpriteUI::SpriteText>())->SetColor(colour);
}

// The panel's parameterless handlers SelectHandler<0> to SelectHandler<N - 1> registered as the prefix
// followed by the index in decimal digits, the names its buttons invoke.
template <typename Panel, typename Builder, int32_t... Index>
void RegisterSelectHandlers(Builder& builder, std::string_view prefix,
                            std::integer_sequence<int32_t, Index...>)
{
    (builder.template Method<&Panel::template SelectHandler<Index>>(
         (std::string(prefix) + std::to_string(Index)).c_str()),
     ...);
}

// "Complete <missing> more goals to open this." for an entry needing required goals at the progress.
std::string MissingProgressText(int32_t required, int32_t progress);

// The goals done as the progress tracker counts them; the null-reference error without a tracker (after its
// getter's line).
int32_t GoalsDone();
} // namespace Morrowcart
