#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteRoot;
struct StateSpriteBase;
} // namespace SpriteUI

namespace Morrowcart
{
struct FishingGameBase;
struct TimedFade;
struct FishSpecies;

// A fish of the pond: it swims back and forth in its patrol range, turning slowly at its ends, swims toward a
// hook that comes near, takes it and struggles from side to side, escapes or is landed. Its species comes
// from the species table; its sensors connect it to the hooks.
struct PondFish : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kSwimming = 0;
    static constexpr int32_t kHooked = 1;
    static constexpr int32_t kEscaping = 2;
    static constexpr int32_t kApproaching = 3;
    static constexpr int32_t kLanded = 4;

    // One of the five states above.
    int32_t state;
    int32_t speciesId;
    // 0 none, 1 to 7.
    int32_t variant;
    float speed;
    // Added to the struggle pull.
    float basePull;
    float patrolMinX;
    float patrolMaxX;
    // How far inside the patrol range a turn starts.
    float turnMargin;
    bool facingLeft;
    bool turning;
    // Which side of the hook the hooked fish is on.
    bool struggleSide;
    OxlenEngine::Vector3 approachFrom;
    // The hook approached or held by.
    OxlenEngine::GameObject* hookObject;
    SpriteUI::SpriteRoot* bodySprite;
    // Shows the species frame or the variant frame.
    SpriteUI::StateSpriteBase* lookSprite;
    float halfWidth;
    // The swimming speed factor, the struggle value while hooked, the approach's progress.
    TimedFade* motion;
    // Set by the spawning board, then by the hook the fish takes.
    FishingGameBase* board;

    // Sets the fish up as the species: its speed, a patrol range and place apart from the board's other fish,
    // its facing and its look; a fish that does not swim loses its lure sensor and gets a bite range twice as
    // large, centred on it.
    void Init(int32_t id);
    // Variants 1 to 7 show the look's frames 21 to 27.
    void SetVariant(int32_t value);
    // Mirrored horizontally when facing left.
    void ApplyFacing();
    void Update();
    // While hooked, cuts the body away above the water line.
    void ClipAtWaterLine();
    // A fish that leaves the screen while its board's line is being lost ends the board's line.
    void OnBecameInvisible();
    float GetPull();
    void OnHooked(OxlenEngine::GameObject* hook);
    void Approach(OxlenEngine::GameObject* lure);
    void StopApproach();
    // Raises the board's escape count and swims off to the right.
    void Escape();
    // Lies on its side beside the hook.
    void Land();

private:
    void PlaceApartFromOthers(FishSpecies* species);
    void SetPlace(float x, float y);
};

void RegisterPondFish(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
