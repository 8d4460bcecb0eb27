/*
 * Forwards the main camera request to whichever service the slot holds at that moment.
 */
#include "sprite_ui/input/KitCameraQueries.h"

#include "Runtime/foundation/utility/ServiceSlot.h"

namespace SpriteUI
{
OxlenEngine::Component* KitMainCamera()
{
    KitCameraQueries* cameras = ServiceSlot<KitCameraQueries>::Get();
    return cameras != nullptr ? cameras->MainCamera() : nullptr;
}
} // namespace SpriteUI
