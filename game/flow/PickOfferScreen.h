#pragma once
#include "script_api/math/Vector3.h"
#include "script_api/objects/EngineObjectHandles.h"

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
struct StateSprite;
} // namespace SpriteUI

namespace Morrowcart
{
struct CategoryEntry;

// The screen that sets the entry on offer (the scene controller's offered pick) beside the current pick of
// its category, and lets the player take it or leave it.
struct PickOfferScreen : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* picturePrefab;
    SpriteUI::SpriteText* offeredName;
    SpriteUI::SpriteText* offeredText;
    SpriteUI::StateSprite* offeredPicture;
    OxlenEngine::Vector3 offeredPicturePosition;
    SpriteUI::SpriteText* currentName;
    SpriteUI::SpriteText* currentText;
    SpriteUI::StateSprite* currentPicture;
    OxlenEngine::Vector3 currentPicturePosition;

    // The offered entry's texts and picture, and the current pick's when its category has one.
    void Start();
    // Both pictures show their entry's frame again (the current one only while a pick exists).
    void Refresh();
    // The offer stored as its category's pick, then Leave.
    void Accept();
    // The offer cleared first, then the hub scene requested.
    void Leave();
    void Cleanup();

private:
    // A picture of the prefab at the position (a child of this object) showing the entry's frame.
    SpriteUI::StateSprite* MakePicture(CategoryEntry* entry, OxlenEngine::Vector3 position);
};

void RegisterPickOfferScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
