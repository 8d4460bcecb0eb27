/*
 * Shows an offered entry beside the one already picked in its category and lets the player take it
 * or leave. The offer arrives through the static SceneController::offeredPick, which must be set
 * before Start runs. Start fills the texts and creates the pictures, and Refresh only resets the
 * frames of pictures that exist. Accept and Leave both end by clearing the offer and loading the
 * hub scene.
 */
#include "game/flow/PickOfferScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/math/Quaternion.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
void ShowFrame(SpriteUI::StateSprite* picture, CategoryEntry* entry)
{
    // The animation is selected first, so that the entry's frame is then set within animation 0.
    picture->PlayAnimIndex(0);
    picture->SetCurFrame(entry->frame);
}
} // namespace

SpriteUI::StateSprite* PickOfferScreen::MakePicture(CategoryEntry* entry, api::Vector3 position)
{
    auto* picture = api::CastTo<api::GameObject>(
        api::Object::InstantiatePlaced(picturePrefab, position, api::Quaternion::get_identity()));
    // Parented to the screen, so the picture follows its transform.
    Required(picture)->get_transform()->set_parent(get_transform());
    SpriteUI::StateSprite* sprite = Required(picture->GetComponent<SpriteUI::StateSprite>());
    ShowFrame(sprite, entry);
    return sprite;
}

void PickOfferScreen::Start()
{
    CategoryEntry* offer = SceneController::offeredPick;
    // Without an offer the labels stay as they were and no picture is created.
    if (offer == nullptr)
        return;
    Required(offeredName)->set_Text(offer->name);
    Required(offeredText)->set_Text(offer->text);
    offeredPicture = MakePicture(offer, offeredPicturePosition);
    CategoryEntry* current = GameStateStore::GetPick(offer->category);
    // With nothing picked in this category, the current side stays unfilled and currentPicture is
    // not set, which Refresh allows for.
    if (current == nullptr)
        return;
    Required(currentName)->set_Text(current->name);
    Required(currentText)->set_Text(current->text);
    currentPicture = MakePicture(current, currentPicturePosition);
}

void PickOfferScreen::Refresh()
{
    CategoryEntry* offer = SceneController::offeredPick;
    // The offer can be gone after Leave, and the picture is missing if Start found no offer, so
    // both are tested.
    if (offer == nullptr || offeredPicture == nullptr)
        return;
    ShowFrame(offeredPicture, offer);
    CategoryEntry* current = GameStateStore::GetPick(offer->category);
    if (current != nullptr && currentPicture != nullptr)
        ShowFrame(currentPicture, current);
}

void PickOfferScreen::Accept()
{
    // Must come before Leave, which clears offeredPick; in the other order a null pick would be
    // handed to the store.
    GameStateStore::StorePick(SceneController::offeredPick);
    Leave();
}

// Called on its own this declines the offer: the stored pick is not touched.
void PickOfferScreen::Leave()
{
    // The offer is static and outlives this screen, so it is cleared here; otherwise the next
    // visit could show it again.
    SceneController::offeredPick = nullptr;
    SceneController::LoadLevelSimple(NewString(SceneTexts::kHubScene));
}

// Registered under the name OnDestroy, so the engine calls it when the component is destroyed. It
// only drops the references and leaves the static offer alone.
void PickOfferScreen::Cleanup()
{
    picturePrefab = nullptr;
    offeredName = nullptr;
    offeredText = nullptr;
    offeredPicture = nullptr;
    currentName = nullptr;
    currentText = nullptr;
    currentPicture = nullptr;
}

void RegisterPickOfferScreen(script_runtime::ImageBuilder& image)
{
    image.Class<PickOfferScreen, api::MonoBehaviour>("", "PickOfferScreen")
        .Field<&PickOfferScreen::picturePrefab>("picturePrefab")
        .Field<&PickOfferScreen::offeredName>("offeredName")
        .Field<&PickOfferScreen::offeredText>("offeredText")
        .Field<&PickOfferScreen::offeredPicture>("offeredPicture")
        .Field<&PickOfferScreen::offeredPicturePosition>("offeredPicturePosition")
        .Field<&PickOfferScreen::currentName>("currentName")
        .Field<&PickOfferScreen::currentText>("currentText")
        .Field<&PickOfferScreen::currentPicture>("currentPicture")
        .Field<&PickOfferScreen::currentPicturePosition>("currentPicturePosition")
        .Method<&PickOfferScreen::Start>("Start")
        .Method<&PickOfferScreen::Refresh>("Refresh")
        .Method<&PickOfferScreen::Accept>("Accept")
        .Method<&PickOfferScreen::Leave>("Leave")
        .Method<&PickOfferScreen::Cleanup>("OnDestroy");
}
} // namespace Morrowcart
