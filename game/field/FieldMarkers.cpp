/*
 * Makes the marker behaviours known to the script runtime and implements the reset of the one
 * target that has something to do.
 */
#include "game/field/FieldMarkers.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
void SpriteResetTarget::Reset()
{
    Required(sprite)->DoAnimIndex(0);
}

void RegisterFieldMarkers(script_runtime::ImageBuilder& image)
{
    image.Class<CreatureHitBox, OxlenEngine::MonoBehaviour>("", "CreatureHitBox");
    image.Class<ShotMarker, OxlenEngine::MonoBehaviour>("", "ShotMarker");
    // The empty Start and Update are registered too, so both names can be found on this class.
    image.Class<FieldMarkerA, OxlenEngine::MonoBehaviour>("", "FieldMarkerA")
        .Method<&FieldMarkerA::Start>("Start")
        .Method<&FieldMarkerA::Update>("Update");
    image.Class<FieldMarkerB, OxlenEngine::MonoBehaviour>("", "FieldMarkerB");
    image.Class<FieldMarkerC, OxlenEngine::MonoBehaviour>("", "FieldMarkerC")
        .Method<&FieldMarkerC::Start>("Start")
        .Method<&FieldMarkerC::Update>("Update");
    image.Class<HazardArea, OxlenEngine::MonoBehaviour>("", "HazardArea");
    // The base given here matches the C++ base, FieldObject, so the target also counts as a field
    // object with a position and radius.
    image.Class<SpriteResetTarget, FieldObject>("", "SpriteResetTarget")
        .Field<&SpriteResetTarget::sprite>("sprite")
        .Method<&SpriteResetTarget::Reset>("Reset");
}
} // namespace Morrowcart
