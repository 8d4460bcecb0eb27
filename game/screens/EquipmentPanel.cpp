/*
 * Draws the cart from two sources: GameStateStore::StoreIntA picks the look, and the shared
 * NamedFlagList decides which overlays and entry buttons show. Awake fetches the list that Start's
 * first full draw reads. After that Refresh redraws the look alone, and the buttons change only
 * through RefreshButtons. For the popup, a button's text goes to ShowDetail, which looks up the
 * flag of that name and fills in the labels.
 */
#include "game/screens/EquipmentPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/NamedFlagList.h"
#include "game/screens/StopControls.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/SpriteControlBase.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Upper bound of the overlay loop; the overlay array and the flag list may both be shorter.
constexpr uint64_t kOverlayPositions = 8;
}

void EquipmentPanel::Awake()
{
    flagList = NamedFlagList::get_Instance();
    Required(detailPopup)->SetActive(false);
}

void EquipmentPanel::Start()
{
    Required(detailPopup)->SetActive(false);
    RefreshButtons();
    RefreshLook();
}

void EquipmentPanel::Refresh()
{
    // The buttons keep their state here, so a change of the set flags needs RefreshButtons as
    // well.
    RefreshLook();
}

void EquipmentPanel::RefreshButtons()
{
    ShowSetFlags(flagList, {entryButtonA, entryButtonB, entryButtonC}, false, true);
}

void EquipmentPanel::RefreshLook()
{
    const int32_t variant = GameStateStore::StoreIntA;
    Required(vehicleSprite)->get_gameObject()->SetActive(true);
    vehicleSprite->DoAnimIndex(variant);
    // Variants 1 and 3 share object A, 5 and 7 share object B; any other value, such as 2, hides
    // both.
    Required(variantObjectA)->SetActive(variant == 1 || variant == 3);
    Required(variantObjectB)->SetActive(variant == 5 || variant == 7);
    // A missing list or entries array counts as length 0, so the loop hides the overlays instead
    // of reading through null.
    const uint64_t listed =
        flagList != nullptr && flagList->entries != nullptr ? flagList->entries->length : 0;
    for (uint64_t position = 0; position < kOverlayPositions && position < Required(overlays)->length;
         ++position)
    {
        SpriteUI::StateSpriteBase* overlay = Required((*overlays)[position]);
        // Overlay and flag are paired by position alone, so reordering one without the other shows
        // the wrong fitting. With 5 listed entries, positions 5 to 7 get a null entry and stay
        // hidden.
        NamedFlag* entry = position < listed ? (*flagList->entries)[position] : nullptr;
        const bool set = entry != nullptr && entry->isSet;
        // Written for both outcomes, so an overlay from an earlier draw goes away once its flag is
        // cleared.
        overlay->get_gameObject()->SetActive(set);
        if (!set)
            continue;
        overlay->PlayAnimIndex(0);
        // Positions 1 and 6 stay as animation 0 starts them; the others use the variant as frame
        // number. With variant 3, overlay 0 goes to frame 3 and overlay 1 is left alone.
        if (position != 1 && position != 6)
            overlay->SetCurFrame(variant);
    }
    if (api::Object::op_Implicit(platformObject))
        platformObject->SetActive(PlatformServices::PanelFlag());
}

void EquipmentPanel::ShowFirstDetail()
{
    ShowDetail(Required(entryButtonA)->get_Text());
}

void EquipmentPanel::ShowSecondDetail()
{
    ShowDetail(Required(entryButtonB)->get_Text());
}

void EquipmentPanel::ShowThirdDetail()
{
    ShowDetail(Required(entryButtonC)->get_Text());
}

void EquipmentPanel::ShowDetail(ScriptingString* entryName)
{
    NamedFlag* entry = flagList != nullptr ? flagList->Find(entryName) : nullptr;
    // A name without a match also closes a popup left open by an earlier lookup; its old texts
    // stay in the labels until the next match.
    Required(detailPopup)->SetActive(entry != nullptr);
    if (entry == nullptr)
        return;
    Required(detailNameLabel)->set_Text(entry->name);
    Required(detailTextLabel)->set_Text(entry->displayText);
}

// Drops the references and destroys nothing. It is registered a second time as OnDestroy, so it
// also runs when the component goes away.
void EquipmentPanel::ClearReferences()
{
    detailPopup = nullptr;
    detailNameLabel = nullptr;
    detailTextLabel = nullptr;
    entryButtonA = nullptr;
    entryButtonB = nullptr;
    entryButtonC = nullptr;
    vehicleSprite = nullptr;
    variantObjectA = nullptr;
    variantObjectB = nullptr;
    overlays = nullptr;
    platformObject = nullptr;
    flagList = nullptr;
}

void RegisterEquipmentPanel(script_runtime::ImageBuilder& image)
{
    image.Class<EquipmentPanel, api::MonoBehaviour>("", "EquipmentPanel")
        .Field<&EquipmentPanel::detailPopup>("detailPopup")
        .Field<&EquipmentPanel::detailNameLabel>("detailNameLabel")
        .Field<&EquipmentPanel::detailTextLabel>("detailTextLabel")
        .Field<&EquipmentPanel::entryButtonA>("entryButtonA")
        .Field<&EquipmentPanel::entryButtonB>("entryButtonB")
        .Field<&EquipmentPanel::entryButtonC>("entryButtonC")
        .Field<&EquipmentPanel::vehicleSprite>("vehicleSprite")
        .Field<&EquipmentPanel::variantObjectA>("variantObjectA")
        .Field<&EquipmentPanel::variantObjectB>("variantObjectB")
        .Field<&EquipmentPanel::overlays>("overlays")
        .Field<&EquipmentPanel::platformObject>("platformObject")
        .Field<&EquipmentPanel::flagList>("flagList")
        .Method<&EquipmentPanel::Awake>("Awake")
        .Method<&EquipmentPanel::Start>("Start")
        .Method<&EquipmentPanel::Refresh>("Refresh")
        .Method<&EquipmentPanel::RefreshButtons>("RefreshButtons")
        .Method<&EquipmentPanel::RefreshLook>("RefreshLook")
        .Method<&EquipmentPanel::ShowFirstDetail>("ShowFirstDetail")
        .Method<&EquipmentPanel::ShowSecondDetail>("ShowSecondDetail")
        .Method<&EquipmentPanel::ShowThirdDetail>("ShowThirdDetail")
        .Method<&EquipmentPanel::ShowDetail>("ShowDetail")
        .Method<&EquipmentPanel::ClearReferences>("ClearReferences")
        .Method<&EquipmentPanel::ClearReferences>("OnDestroy");
}
} // namespace Morrowcart
