/*
 * Keeps a hazard's collider off until the object is first seen, and removes the object when it
 * leaves the view after that. The seen flag links the two visibility callbacks and is never reset
 * here.
 */
#include "game/field/HazardZone.h"

#include "Platform/script_runtime/Registration.h"
#include "game/state/ScriptValues.h"
#include "script_api/physics/PhysicsComponents.h"
#include "script_api/random/Random.h"
#include "sprite_ui/sprites/StateSpriteBase.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Start frames are drawn from 0 up to, not including, this.
constexpr int32_t kStartFrames = 12;
} // namespace

void HazardZone::Start()
{
    sprite = GetComponent<SpriteUI::StateSpriteBase>();
    Required(sprite)->PlayAnimIndex(0);
    // The random first frame keeps zones that start together from animating in step.
    sprite->SetCurFrame(api::Random::RandomRangeInt(0, kStartFrames));
    zoneCollider = GetComponent<api::BoxCollider>();
    Required(zoneCollider)->set_enabled(false);
}

void HazardZone::OnBecameVisible()
{
    // Later calls change nothing, so the collider is enabled here once at most.
    if (seen)
        return;
    Required(zoneCollider)->set_enabled(true);
    seen = true;
}

void HazardZone::OnBecameInvisible()
{
    if (seen)
    {
        api::Object::DestroyNow(get_gameObject());
        return;
    }
    // The collider is checked first because it is fetched only in Start.
    if (api::Object::op_Implicit(zoneCollider) && zoneCollider->get_enabled())
        zoneCollider->set_enabled(false);
}

void RegisterHazardZone(script_runtime::ImageBuilder& image)
{
    // The runtime knows zoneCollider under the name "collider".
    image.Class<HazardZone, api::MonoBehaviour>("", "HazardZone")
        .Field<&HazardZone::sprite>("sprite")
        .Field<&HazardZone::seen>("seen")
        .Field<&HazardZone::zoneCollider>("collider")
        .Method<&HazardZone::Start>("Start")
        .Method<&HazardZone::OnBecameVisible>("OnBecameVisible")
        .Method<&HazardZone::OnBecameInvisible>("OnBecameInvisible");
}
} // namespace Morrowcart
