#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/field/FieldBody.h"

namespace OxlenEngine
{
struct AudioClip;
struct Collider;
struct Collision;
} // namespace OxlenEngine

namespace Morrowcart
{
// A body that hunts the field's target items, grabs one, hides it and runs off the field with it. It turns to
// its carrying facings while it flees. A live chase runner that collides with it defeats it, and a defeated
// carrier shows its prey again; hazards only make it flash. Off-screen while it flees or carries, it leaves
// the field's list.
struct CarrierBody : FieldBody
{
    bool defeated;
    OxlenEngine::AudioClip* defeatClip;
    // The local position at the defeat, where the carrier stays.
    OxlenEngine::Vector3 heldPosition;
    // The local position at the start: the target while there is no prey.
    OxlenEngine::Vector3 home;
    OxlenEngine::AudioClip* grabClip;
    // The listed target item hunted or carried.
    FieldObject* prey;
    bool hunting;
    // The grab has begun (cleared when it fails).
    bool carrying;
    // The prey vanished before the grab: the carrier turns back and leaves.
    bool fleeing;
    // A grab is under way.
    bool busy;
    // Real-time seconds between two hurt flashes.
    float hurtInterval;
    float lastHurtTime;
    OxlenEngine::GameObject* hurtFlash;
    OxlenEngine::AudioClip* hurtClip;

    // The body's construction; no defaults of its own.
    void Construct() { FieldBody::Construct(); }

    // Not defeated; the target and home where it stands.
    void Start();
    // Pinned while defeated; standing while it grabs; else hunting its prey (or home), or choosing the first
    // listed live target item; then a step, and off-screen while fleeing or carrying it leaves the list.
    void Update();
    // Gives up a prey that is gone (none, or inactive): fleeing, turned about, making for home. Whether it
    // gave up.
    bool GiveUpIfPreyGone();
    // The target 9999 units out along the dominant axis of the target point's offset from the field's
    // middle.
    void SetFleeTarget();
    // A grab unless one runs; a target item calls it when the carrier touches it.
    void StartGrab();
    // The obstacle layer is steered round; nothing while defeated.
    void OnTriggerEnter(OxlenEngine::Collider* other);
    // A hazard (or a hazard area's child) flashes the carrier once per hurt interval of real time.
    void OnTriggerStay(OxlenEngine::Collider* other);
    // A live chase runner defeats the carrier and is knocked back.
    void OnCollisionEnter(OxlenEngine::Collision* collision);
    // Its flash for 0.1 s and its clip.
    void ShowHurt();
    // Every coroutine stopped; once: the carried prey shown again (still its child), the defeat animation and
    // clip, pinned, its box neither a trigger nor enabled, off the field's list.
    void Defeat() override;
    // The eight sectors, the carrying set and a half turn while fleeing.
    void FaceByAngle(float angle) override;

    script_runtime::ScriptIterator CarrierGrab();
    script_runtime::ScriptIterator CarrierHurtFlash();

private:
    bool IsVisible();
};

void RegisterCarrierBody(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
