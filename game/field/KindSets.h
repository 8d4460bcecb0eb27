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
struct SpriteText;
}

namespace Morrowcart
{
// The sets the field controller places for some area kinds. Each holds the point where the player starts.

// Kind 5: the set object slides in from beyond the right edge and eases to a stop; its sprites animate at
// drawn speeds on the way and all at one speed once it has arrived.
struct SlideInSet : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* setObject;
    OxlenEngine::Vector3 target;
    // The fraction of the way left covered per second of frame time.
    float speed;
    bool arrived;
    OxlenEngine::GameObject* startPoint;

    void Construct() { speed = 0.25f; }
    // The set object beyond the right edge, its stop left of it, each sprite's first animation at 1 to 1.5
    // times its frame rate.
    void Start();
    // Eases toward the stop; within 5 units of it the set has arrived and its sprites run at 10 frames a
    // second.
    void Update();
};

// Kind 15: one of the variants is shown, and its player start and goal reward are chosen with it.
struct VariantSet : OxlenEngine::MonoBehaviour
{
    // The player's start point and the object shown once the goal is reached, of the chosen variant.
    OxlenEngine::GameObject* chosenA;
    OxlenEngine::GameObject* chosenB;
    ScriptingArrayOf<OxlenEngine::GameObject*>* variants;
    // Parallel to the variants.
    ScriptingArrayOf<OxlenEngine::GameObject*>* aChoices;
    ScriptingArrayOf<OxlenEngine::GameObject*>* bChoices;
    int32_t chosenIndex;

    // A variant drawn and shown; its choices taken.
    void Start();
};

// Kind 13: the seconds left until the field's end.
struct CountdownText : OxlenEngine::MonoBehaviour
{
    SpriteUI::SpriteText* text;
    OxlenEngine::GameObject* startPoint;

    void Update();
};

// Kinds 8 and 9: the player's start point and the partner's.
struct RefPairSet : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* playerStart;
    OxlenEngine::GameObject* partnerPoint;
};

void RegisterKindSets(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
