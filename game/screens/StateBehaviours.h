#pragma once
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct StateSprite;
}

namespace Morrowcart
{
// Plays the animation named by the toggle option's key on the state sprite of its object while the option
// is on.
struct OptionSprite : OxlenEngine::MonoBehaviour
{
    void Start();
};

// Disables the kit button of its object and greys its label.
struct DisabledButton : OxlenEngine::MonoBehaviour
{
    void Start();
};

// Sprites and an object following the game state and the platform; any reference may be left empty and is
// then passed over.
struct StatusSprites : OxlenEngine::MonoBehaviour
{
    SpriteUI::StateSprite* stateSpriteA;
    SpriteUI::StateSprite* stateSpriteB;
    OxlenEngine::Component* platformObject;
    SpriteUI::StateSprite* stateSpriteC;

    // Sprite A plays the store's StoreIntA, sprite B the stage index; the platform object shows while the
    // platform's panel flag is set; sprite C plays 0 while the platform's choice flag is set, else 0 or 1 at
    // random.
    void Refresh();
};

// A behaviour that does nothing.
struct EmptyBehaviour : OxlenEngine::MonoBehaviour
{
    void Start() {}
    void Update() {}
};

void RegisterStateBehaviours(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
