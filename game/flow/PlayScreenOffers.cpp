// The route screen's endless mode: two generated destination offers, accepted or shared.
#include "game/content/NameGenerator.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ToggleTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/RunTexts.h"
#include "game/flow/SceneController.h"
#include "game/state/GameStateStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/random/Random.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
std::string TruthText(bool value)
{
    return value ? "True" : "False";
}
} // namespace

// Replaces the caller's four arrays even when reading fails, so after a false result they hold a
// mixture of read and default values. BuildOffers answers that by rolling all of them again.
bool PlayScreen::ParseOffers(ScriptingString* text, ScriptingArrayOf<bool>*& usesCategory,
                             ScriptingArrayOf<int32_t>*& distance, ScriptingArrayOf<bool>*& shortened,
                             ScriptingArrayOf<ScriptingString*>*& name)
{
    usesCategory = NewArray<bool>(2);
    distance = NewArray<int32_t>(2);
    shortened = NewArray<bool>(2);
    name = NewArray<ScriptingString*>(2);
    const std::string source = Utf8(text);
    LogLine(std::string(RouteScreenTexts::kReadOffersLog) + source);
    const OfferFields offers = ReadOfferFields(source, RouteScreenTexts::kFieldSeparator);
    for (uint64_t i = 0; i < 2; ++i)
    {
        (*usesCategory)[i] = offers.usesCategory[i];
        (*distance)[i] = offers.distance[i];
        (*shortened)[i] = offers.shortened[i];
        (*name)[i] = NewString(offers.name[i]);
    }
    // Extra fields are logged but do not make the result false; only an unreadable truth or number
    // field does.
    for (int32_t i = 0; i < offers.extraFields; ++i)
        LogErrorLine(RouteScreenTexts::kExtraFieldLog);
    return !offers.unreadable;
}

// Picks and offers are saved as separate texts, and each is restored or rolled on its own. A stay
// that has both saved shows the same two offers again.
void PlayScreen::BuildOffers()
{
    legFlags = script_runtime::New<ScriptingList<NamedFlag*>>();
    legCategories = script_runtime::New<ScriptingList<CategoryEntry*>>();
    offerUsesCategory = NewArray<bool>(2);
    offerDistance = NewArray<int32_t>(2);
    offerShortened = NewArray<bool>(2);
    offerName = NewArray<ScriptingString*>(2);

    ScriptingString* storedPicks = nullptr;
    Store::SyncString(SlotTextKey(RouteScreenTexts::kLegPicksKeyPrefix), storedPicks, false);
    // AcceptOffer writes an empty text for used picks, so empty counts the same as missing.
    const bool picksRolled = storedPicks == nullptr || storedPicks->length == 0;
    if (!picksRolled)
        ParseLegPicks(storedPicks, legCategories, legFlags);
    else
        for (int32_t i = 0; i < 2; ++i)
            RollLegPicks();

    ScriptingString* storedOffers = nullptr;
    Store::SyncString(SlotTextKey(RouteScreenTexts::kOffersKeyPrefix), storedOffers, false);
    bool offersRolled = storedOffers == nullptr || storedOffers->length == 0;
    if (!offersRolled &&
        !ParseOffers(storedOffers, offerUsesCategory, offerDistance, offerShortened, offerName))
    {
        // One unreadable field discards both offers, since the rest cannot be told from defaults;
        // the picks restored above are kept.
        LogWarningLine(RouteScreenTexts::kUnreadableOffersLog);
        offersRolled = true;
    }
    if (offersRolled)
        RollOffers();

    for (int32_t i = 0; i < 2; ++i)
    {
        const auto at = static_cast<uint64_t>(i);
        CategoryEntry* category = LegCategory(i);
        NamedFlag* flag = LegFlag(i);
        // The order must match the leads in kOfferLogs, and there must be at least as many values
        // as leads, because the loop below indexes both with the same number.
        const std::string values[] = {std::to_string((*offerDistance)[at]),
                                      TruthText((*offerUsesCategory)[at]),
                                      category != nullptr ? Utf8(category->text) : std::string(),
                                      flag != nullptr ? Utf8(flag->name) : std::string(),
                                      TruthText((*offerShortened)[at]),
                                      Utf8((*offerName)[at])};
        for (size_t line = 0; line < RouteScreenTexts::kOfferLogs.size(); ++line)
            LogLine(std::string(RouteScreenTexts::kOfferLogs[line]) + values[line]);
    }
    ShowOffer(0, offersRolled);
    ShowOffer(1, offersRolled);
    // Saves after ShowOffer because a rolled offer gets its name only there; saved earlier, the
    // names would be empty on the next visit.
    if (picksRolled || offersRolled)
        SaveChoices();
}

// Fills all but the names, which ShowOffer generates once it is known whether the offer uses a
// category.
void PlayScreen::RollOffers()
{
    offerUsesCategory = NewArray<bool>(2);
    offerDistance = NewArray<int32_t>(2);
    offerShortened = NewArray<bool>(2);
    offerName = NewArray<ScriptingString*>(2);
    // A draw must exceed the threshold to give a category offer, so about one in five does while
    // ScheduledFlag is set and about four in five otherwise.
    const float threshold = Store::ScheduledFlag ? 0.8f : 0.2f;
    (*offerUsesCategory)[0] = api::Random::get_value() > threshold;
    (*offerUsesCategory)[1] = api::Random::get_value() > threshold;
    (*offerShortened)[0] = api::Random::get_value() > 0.75f;
    (*offerShortened)[1] = api::Random::get_value() > 0.75f;
    // Without a toggle list the short-range toggle counts as off.
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    const bool shortRange = toggles != nullptr && toggles->IsOn(ToggleTexts::kShortLegsToggle);
    const OfferRange range = OfferDistanceRange(Store::EffectiveStartOption(), shortRange);
    // A shortened offer takes 50 off its draw: 120 becomes 70. The shortened flags must therefore
    // be rolled before the distances.
    for (uint64_t i = 0; i < 2; ++i)
        (*offerDistance)[i] =
            api::Random::RandomRangeInt(range.low, range.high) - ((*offerShortened)[i] ? 50 : 0);
}

void PlayScreen::KeepOffersToTheStay()
{
    // Arrived (phase 1) or staying (phase 2) at the next stop: its stay's offers, rolled afresh, since the
    // accept emptied the saved ones.
    api::GameObject* root = Required(offersRoot);
    // Update calls this every frame in run mode. The visible root doubles as the sign that the
    // offers are already built, so BuildOffers runs once per arrival.
    if (root->get_activeSelf() || (Store::TurnState != 1 && Store::TurnState != 2))
        return;
    root->SetActive(true);
    BuildOffers();
}

void PlayScreen::ShowOffer(int32_t index, bool rolled)
{
    const auto at = static_cast<uint64_t>(index);
    // The generated name is stored as well as shown, so that SaveChoices can write it; a restored
    // offer keeps the name it was saved with.
    if (rolled)
        (*offerName)[at] = NameGenerator::GetRandomName((*offerUsesCategory)[at]);
    Required(index == 0 ? offerNameLabel0 : offerNameLabel1)->set_Text((*offerName)[at]);
    std::string info = std::to_string((*offerDistance)[at]) + std::string(RouteScreenTexts::kDistanceUnit);
    // Only one of the offer's two picks is shown, while AcceptOffer hands both on.
    if ((*offerUsesCategory)[at])
    {
        CategoryEntry* pick = LegCategory(index);
        info += std::string(RouteScreenTexts::kOfferCategoryLead) +
                (pick != nullptr ? Utf8(pick->text) : std::string());
    }
    else
    {
        NamedFlag* pick = LegFlag(index);
        info += std::string(RouteScreenTexts::kOfferFlagLead) +
                (pick != nullptr ? Utf8(pick->name) : std::string());
    }
    if ((*offerShortened)[at])
        info += GreenNote(RouteScreenTexts::kHighlightNote);
    Required(index == 0 ? offerInfoLabel0 : offerInfoLabel1)->set_Text(NewString(info));
}

void PlayScreen::AcceptOffer(int32_t position)
{
    // An offer is the stay's way on: accepted on the road (its offers hidden since the last accept) it would
    // set a destination from the middle of a leg and count a stop never reached.
    if (!Required(offersRoot)->get_activeSelf())
    {
        LogLine(RouteScreenTexts::kAcceptOnTheRoadLog);
        return;
    }
    // Any position but 0 is the second offer.
    const int32_t p = position == 0 ? 0 : 1;
    const auto at = static_cast<uint64_t>(p);
    // The name is taken from the label, not from offerName, so ShowOffer must have run for this
    // offer.
    ScriptingString* name = Required(p == 0 ? offerNameLabel0 : offerNameLabel1)->get_Text();
    Required(RunController::get_Instance())
        ->SetEndlessDestination(name, (*Required(offerUsesCategory))[at], (*Required(offerDistance))[at],
                                (*Required(offerShortened))[at], false);
    ScriptingList<int32_t>& passed = *Required(Store::EntryHistory);
    // The history gets its own length as the new value, so it reads 0, 1, 2 and so on. Here its
    // count matters, not the ids in it.
    passed.Add(passed.GetCount());
    Store::set_StoreIntE(0);
    // Uses the picks at the offer's index, the same ones ShowOffer read for its label.
    RecordFactory::Restock(LegCategory(p), LegFlag(p));
    RecordFactory::NewRecords();
    RecordFactory::FormatText(false);
    ShowLeaving();

    int32_t phase = 4;
    // The accept just added is counted, so from an empty history the first accept never rolls and
    // the second is the first that can.
    if (passed.GetCount() >= 2)
    {
        const int32_t roll = api::Random::RandomRangeInt(0, 6);
        // One of the six results ends the run. The phase stays 4 in that case, so the steps below
        // still run and the offers are hidden.
        if (roll == 1)
            Store::EndRun(ValueRecord::Make(12, 0, 0, 20, 0, NewString(RouteScreenTexts::kLeaveResultText),
                                            0.0f, 0.0f, 0.0f, 5.0f, 25.0f, 1.0f),
                          0);
        // A roll of 0 departs unless the event-block toggle is on; without the toggle (or its list) it
        // leaves like 2 to 5.
        NamedToggleList* toggles = NamedToggleList::get_Instance();
        NamedToggleEntry* block = toggles != nullptr ? toggles->Find(ToggleTexts::kNoDetoursToggle) : nullptr;
        if (roll == 0 && block != nullptr && !block->on)
        {
            LoadDepartureScene();
            phase = 3;
        }
    }
    Store::TurnState = phase;

    // Both texts are emptied, or the next stop's BuildOffers would restore the offer just accepted
    // along with its picks.
    for (std::string_view prefix : {RouteScreenTexts::kLegPicksKeyPrefix, RouteScreenTexts::kOffersKeyPrefix})
    {
        ScriptingString* spent = NewString("");
        Store::SyncString(SlotTextKey(prefix), spent, true);
    }
    Store::Save(true, true);
    RefreshStrips();
    // The run scene stays on the road: the offers, spent, hide until the next stop's stay.
    if (phase == 4)
        offersRoot->SetActive(false);
}

void PlayScreen::ShareOffers()
{
    // The upper bound is not drawn itself, so passing the size covers the leads from the first to
    // the last without running past the end.
    const int32_t lead =
        api::Random::RandomRangeInt(0, static_cast<int32_t>(RouteScreenTexts::kShareLeads.size()));
    const std::string text =
        std::string(RouteScreenTexts::kShareLeads[static_cast<size_t>(lead)]) +
        std::string(RouteScreenTexts::kShareMidA) + Utf8(Required(offerNameLabel0)->get_Text()) +
        std::string(RouteScreenTexts::kShareMidB) + Utf8(Required(offerNameLabel1)->get_Text()) +
        std::string(RouteScreenTexts::kShareTail);
    // Only the message is escaped, since spaces or an ampersand in a name would otherwise break
    // the address; the prefix goes in unchanged.
    api::Application::OpenURL(NewString(Utf8(AppLifecycle::linkPrefix) + EscapeDataText(text)));
}
} // namespace Morrowcart
