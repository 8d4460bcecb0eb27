#pragma once
#include "script_api/audio/Audio.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace OxlenEngine
{
struct Collider;
}

namespace Morrowcart
{
struct CrossingRun;

// The party on the vehicle during a raft or ferry crossing: a figure per living companion, and a companion's
// reaction, in turn, when a field object meets the vehicle, spaced by a cooldown with a random part.
struct CrossingPartyDisplay : OxlenEngine::MonoBehaviour
{
    CrossingRun* run;
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* figures;
    ScriptingArrayOf<SpriteUI::StateSpriteBase*>* reactions;
    OxlenEngine::AudioClip* contactClip;
    float reactionInterval;
    // The random part of the spacing, drawn at each contact that reacts.
    float reactionExtra;
    float lastReactionTime;
    int32_t reactionIndex;
    int32_t companions;

    // The companions counted (members 1 to 4 that are well or sick), the reactions at rest and the figures
    // shown by the stage, or all hidden under method 0.
    void Start();
    // An unhit field object met while the crossing runs and the cooldown allows: it is hit and a companion
    // reacts.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // Companions to react, and the previous contact's spacing passed.
    bool CanReact();
    // The contact clip and the next companion's reaction at the stage.
    void React();
};

// Hits every field object that meets it, hit before or not.
struct HitOnContact : OxlenEngine::MonoBehaviour
{
    void OnTriggerEnter(OxlenEngine::Collider* other);
};

void RegisterCrossingPartyDisplay(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
