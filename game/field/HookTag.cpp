/*
 * Registers the hook's marker component with the script runtime, exposing its board reference as a
 * field.
 */
#include "game/field/HookTag.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishingGameBase.h"

namespace Morrowcart
{
void RegisterHookTag(script_runtime::ImageBuilder& image)
{
    image.Class<HookTag, OxlenEngine::MonoBehaviour>("", "HookTag").Field<&HookTag::board>("board");
}
} // namespace Morrowcart
