#pragma once
#include "Platform/script_runtime/Enumerator.h"
#include "game/field/FieldBody.h"

#include <cstdint>

namespace OxlenEngine
{
struct AudioClip;
struct Collision;
} // namespace OxlenEngine

namespace SpriteUI
{
struct StateSpriteBase;
}

namespace Morrowcart
{
struct FieldTarget;

// The helper the field's action button sends out: it walks in eight directions by player two's stick, faces
// one of eight directions, carries one item at a time, throws with a timed arm pose and hands its item to
// player one's aiming actor on contact. Once put out of action it stays pinned where it fell.
struct EightWayActor : FieldBody
{
    // Not read by the helper.
    bool reservedFlag;
    // A chasing runner that collides is defeated instead of the helper.
    bool defeatsCreatures;
    FieldTarget* targetItem;
    OxlenEngine::GameObject* cargoItem;
    OxlenEngine::AudioClip* emptyThrowClip;
    OxlenEngine::AudioClip* carryThrowClip;
    OxlenEngine::AudioClip* downClip;
    // Out of action and pinned; the field controller reads it.
    bool down;
    OxlenEngine::Vector3 pinnedPosition;
    OxlenEngine::Vector3 lastPosition;
    bool throwing;
    SpriteUI::StateSpriteBase* hand;
    // A and B show for throws without an item, C and D for throws with one.
    OxlenEngine::GameObject* effectA;
    OxlenEngine::GameObject* effectB;
    OxlenEngine::GameObject* effectC;
    OxlenEngine::GameObject* effectD;

    // The body's construction.
    void Construct() { FieldBody::Construct(); }

    // Pinned while down, else one movement step; player two's fire throws; the stick beyond a quarter picks
    // one of eight directions while the field's aim input is open and no throw runs.
    void Update();
    // Nothing while throwing; the carrying or the walking set by the wrapped angle, mirrored for the left
    // half.
    void FaceByAngle(float degrees) override;
    // Each takes the item only while both slots are empty.
    bool TakeTargetItem(FieldTarget* item);
    bool TakeCargoItem(OxlenEngine::GameObject* item);
    // The clip by the item, the hand, effect and body pose by the facing; the throw lasts 0.2 s.
    void Throw();
    script_runtime::ScriptIterator EndThrowLater();
    // A live chasing runner beats the helper (or is beaten by one that defeats creatures); player one's
    // aiming actor takes the carried item, or the cargo while it carries at most one thing.
    void OnCollisionEnter(OxlenEngine::Collision* collision);
    // Down and pinned, its collider off, out of the field's list; what it carried goes back under the
    // controller, shown.
    void Defeat() override;
    // Stands where it is.
    void Stop();
    void ClampIntoField();
    bool IsCarrying() const;

private:
    void ShowFacing(std::string_view animation, int32_t facingIndex, bool mirrored);
    void HideEffects();
};

void RegisterEightWayActor(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
