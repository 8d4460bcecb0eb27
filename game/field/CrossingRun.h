#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "script_api/audio/Audio.h"
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteControlBase;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct CrossingConditions;
struct MemberRecord;
struct WanderingTarget;

// One crossing of the party's vehicle from its start to its target. The outcome is fixed at the start: a
// roll against a threshold the conditions lower; a failure takes supplies, perhaps a member, and condition,
// and is saved at once. Then the mover slides toward the target (a failure ends at x = 0), the vehicle bobs,
// the field objects wander as the conditions say, and the result popup tells what happened.
struct CrossingRun : OxlenEngine::MonoBehaviour
{
    CrossingConditions* conditions;
    OxlenEngine::GameObject* resultPrefab;
    OxlenEngine::GameObject* mover;
    ScriptingArrayOf<WanderingTarget*>* fieldObjects;
    SpriteUI::StateSpriteBase* mainSprite;
    SpriteUI::StateSpriteBase* extraSprite;
    OxlenEngine::AudioClip* bobClip;
    OxlenEngine::AudioClip* failClip;
    OxlenEngine::AudioClip* successClip;
    float bobTimer;
    OxlenEngine::Vector3 startPosition;
    OxlenEngine::Vector3 targetPosition;
    // The share of the start-to-target distance covered each second.
    float approachFraction;
    OxlenEngine::Vector3 velocity;
    bool done;
    float threshold;
    float roll;
    bool bobDown;
    // Supply kinds lost, and their negative amounts alongside.
    ScriptingList<int32_t>* lostKinds;
    ScriptingList<int32_t>* lostAmounts;
    MemberRecord* lostMember;
    bool success;

    // approachFraction 0.1.
    void Construct();
    // The loss lists, the mover at its start, its velocity, then the outcome.
    void Start();
    // The extra sprite only with method 2; the main sprite at the stage's animation. Run as the run wakes.
    void ShowSprites();
    // The mover's travel until the end is reached; then, once, the end with its popup.
    void Update();
    // A step of 3 up or down every half second, with the bob clip under method 2.
    void Bob();
    // ResolveOutcomeForRoll with a uniform draw from 0 to 1.
    void ResolveOutcome();
    // The outcome of the drawn roll under the conditions, its losses applied and saved, and the field objects
    // shown and sped up by the conditions.
    void ResolveOutcomeForRoll(float drawn);
    // Up to n kinds the party holds, each at most once, with random amounts.
    void ChooseLosses(int32_t n);

private:
    void EndRun();
    ScriptingString* FailureText();
    // The success text of the method with its achievement and goal; none for another method.
    void ShowSuccess(SpriteUI::SpriteControlBase* control);
};

void RegisterCrossingRun(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
