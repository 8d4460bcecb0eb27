#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
// A hidden creature of the field: it waits for a drawn time or for player one to come near, then either only
// plays an animation, or reveals itself and turns into a chasing runner where it lurked. A quarter of the
// lurkers never stir.
struct LurkingSpawner : OxlenEngine::MonoBehaviour
{
    SpriteUI::StateSpriteBase* sprite;
    // The drawn mode: never triggers.
    bool idleMode;
    // The trigger only plays the lurk animation.
    bool animateOnly;
    // Triggers when player one comes nearer than the trigger distance.
    bool nearTrigger;
    // Triggers once the delay has passed since the start.
    bool timeTrigger;
    bool triggered;
    float distanceMin;
    float distanceMax;
    float triggerDistance;
    float delayMin;
    float delayMax;
    float delay;
    // The scene clock at the start.
    float startTime;

    // The trigger distance, the start time and the delay drawn, then the mode: 0 idle, 1 animate only (by
    // nearness or by time, at even odds), 2 by nearness, 3 by time.
    void Start();
    // Until triggered: nearness, then time; a trigger animates or starts the reveal.
    void Update();
    void AnimateOnly();
    // The reveal animation; once it has stopped, a copy of the field's common runner here, and the lurker
    // goes.
    script_runtime::ScriptIterator RevealRoutine();
};

void RegisterLurkingSpawner(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
