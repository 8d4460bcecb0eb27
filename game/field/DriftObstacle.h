#pragma once
#include "game/field/FieldObject.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
} // namespace OxlenEngine

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
// An obstacle that drifts rightwards across the field: the pointer-steered actor it meets is pushed a stride
// forward and hurt, or, by a friendly one, pulled back half a stride; a shot breaks it, and once its broken
// look has played it goes.
struct DriftObstacle : FieldObject
{
    // Units per second to the right.
    float drift;
    // The offset along the forward axis at the start.
    float lift;
    // A third of the inner half width of the field.
    float stride;
    OxlenEngine::AudioClip* pushClip;
    OxlenEngine::AudioClip* friendlyClip;
    int32_t damage;
    bool friendly;
    SpriteUI::StateSpriteBase* whole;
    SpriteUI::StateSpriteBase* broken;

    // At the depth of its height, lifted forward; the stride measured.
    void Start();
    // Drifts; removed once broken and still.
    void Update();
    // Off the screen on the right: removed.
    void OnBecameInvisible();
    // Only the pointer-steered actor: pulled back (friendly, never left of the inner half width) or hurt and
    // pushed forward.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Broken by a shot: the broken look plays, its collider off.
    void Swap();

private:
    void PlayObstacleClip(OxlenEngine::AudioClip* clip);
};

void RegisterDriftObstacle(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
