/*
 * Registers the pooled list's node types for the two value classes the kit wraps, under their
 * script names.
 */
#include "sprite_ui/support/PooledListRegistration.h"

#include "script_api/objects/EngineObjectHandles.h"
#include "sprite_ui/input/KitInterfaces.h"

namespace SpriteUI
{
std::string GenericInstanceName(const char* definition, const std::string& argument)
{
    // For example "List" and "IUIObject" give "List<IUIObject>".
    return std::string(definition) + "<" + argument + ">";
}

void RegisterKitPooledLists(script_runtime::ImageBuilder& image)
{
    RegisterPooledListNodesOf<OxlenEngine::GameObject>(image, "OxlenEngine.GameObject");
    RegisterPooledListNodesOf<IUIObject>(image, "IUIObject");
}
} // namespace SpriteUI
