#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Enumerator.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>
#include <string_view>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// The stop's offers of the record factory: a popup for the outcome of the offer taken last, one slot per
// offer on the list, and taking an offer, which ends the run with the record of its key or leaves its supply
// change pending for the next refresh.
struct FactoryOfferPanel : OxlenEngine::MonoBehaviour
{
    OxlenEngine::GameObject* popupPrefab;
    // The popup while it is open; a closed popup is destroyed.
    OxlenEngine::GameObject* popup;
    ScriptingArrayOf<OxlenEngine::GameObject*>* offerSlots;
    OxlenEngine::GameObject* emptyState;
    bool busy;

    // The pending outcome's popup, then the slots of the offers.
    void Refresh();
    void TakeOfferOne();
    void TakeOfferTwo();
    // Takes the offer at the index: ends the run by its key (after the supply-8 grant's popup is closed, for
    // keys 2 and 3), then leaves its supply change pending and removes it.
    script_runtime::ScriptIterator MakeTakeOffer(int32_t index);
    // Adds the amount to supply 8 and says so in a popup.
    void GrantSupplyEight(int32_t amount);

    // The number 1 to 5 of a record type name among the five offer keys; 0 for any other text.
    static int32_t OfferKeyNumber(std::string_view typeName);

private:
    void OpenPopup(std::string_view text);
};

void RegisterFactoryOfferPanel(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
