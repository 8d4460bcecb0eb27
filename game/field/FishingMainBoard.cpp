/*
 * Runs the main player's side of the fishing pond: it stocks the water, steps the board's states
 * each frame and, alongside an optional partner board, shows the results, the species book and the
 * time skip. Update reads the touch and applies the current state's rules, while SetState does the
 * work of leaving one state and entering the next. A caught fish stays in heldFish through results
 * and book and is replaced on the return to ready, or already at the results when the line was
 * lost. SceneController::ActivityHours decides whether another round starts or the follow-up scene
 * loads.
 */
#include "game/field/FishingMainBoard.h"

#include "Platform/script_runtime/Registration.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingBoardTexts.h"
#include "game/field/LookFrames.h"
#include "game/field/PondFish.h"
#include "game/field/WaitOverlayTexts.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/input/InputHub.h"
#include "game/screens/TouchInput.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/StateSpriteBase.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>
#include <vector>

namespace Morrowcart
{
namespace api = OxlenEngine;
namespace Texts = FishingBoardTexts;

namespace
{
constexpr int32_t kBoardPlayer = 0;
constexpr int32_t kJoiningPlayer = 1;
constexpr int32_t kTouchBegan = 0;
constexpr int32_t kTouchEnded = 3;
constexpr float kDefaultBlinkInterval = 0.5f;
// The draw is cut to a whole number, so 20.7 gives species 20.
constexpr float kSpeciesDraw = 21.0f;
constexpr int32_t kBookEntries = 21;
// A threshold rather than a chance: a draw must exceed it, so about three fish in ten go on to a
// variant roll.
constexpr float kVariantChance = 0.7f;
// The strongbox: its own article and closing, and supplies.
constexpr int32_t kStrongboxSpecies = 11;
constexpr float kLandedHookShoreOffset = 32.0f;
// Decorations: how many, their frames, where on the floor and how far apart.
constexpr int32_t kFewestDecorations = 6;
// Exclusive, so a pond aims for 6 to 11 decorations.
constexpr int32_t kDecorationsBound = 12;
constexpr int32_t kDecorationFrames = 12;
constexpr float kDecorationInset = 6.0f;
constexpr float kDecorationHeight = 19.0f;
constexpr float kDecorationZ = -5.0f;
constexpr float kDecorationSpacing = 36.0f;
constexpr int32_t kDecorationAttempts = 1000;
// Time-skip turn-event kinds.
constexpr int32_t kPlainTurnEvents = 1;
constexpr int32_t kFlaggedEntryTurnEvents = 2;

// The supplies a catch credits.
constexpr int32_t kPlainCatchSupply = 2;
// Paid on top of the plain catch supply, not instead of it.
constexpr int32_t kStrongboxSupply = 9;
constexpr float kStrongboxCredit = 5.0f;
struct VariantCredit
{
    int32_t variant;
    int32_t kind;
    float amount;
};
// Variant, supply kind, amount: variant 3 credits 5 of kind 12. Variants 1, 5 and 7 have no row
// and credit nothing.
constexpr VariantCredit kVariantCredits[] = {{2, 12, 1.0f}, {3, 12, 5.0f}, {4, 7, 1.0f}, {6, 5, 1.0f}};

// The variant a roll gives by size class (0 none): class 0 rolls 1 to 4, classes 1 and 2 roll 1 to 5.
int32_t VariantOfRoll(int32_t sizeClass, int32_t roll)
{
    switch (sizeClass)
    {
    case 0:
        // Roll 3 falls through to 0, so a small fish can pass the variant draw and still stay
        // plain.
        return roll <= 2 ? 1 : roll == 4 ? 2 : 0;
    case 1:
        return roll <= 2 ? 3 : roll == 3 ? 4 : 5;
    case 2:
        return roll == 1 ? 6 : 7;
    default:
        return 0;
    }
}

int32_t VariantRollBound(int32_t sizeClass)
{
    // Exclusive bounds for the roll that starts at 1; they must match the rolls VariantOfRoll
    // tells apart.
    return sizeClass == 0 ? 5 : 6;
}

// Asks the engine's object conversion rather than comparing the pointer, because the methods below
// destroy a held fish without clearing heldFish.
bool HoldsFish(FishingGameBase* board)
{
    return api::Object::op_Implicit(board->heldFish);
}

// Variant 0 means an ordinary fish, the kind that can enter the species book.
bool HoldsPlainFish(FishingGameBase* board)
{
    return HoldsFish(board) && board->heldFish->variant == 0;
}

// A missing list or an id outside it counts as not marked, so MarkNewSpecies would treat such a
// species as new.
bool SpeciesMarked(int32_t id)
{
    ScriptingArrayOf<bool>* marks = GameStateStore::get_FlagSetC();
    return marks != nullptr && id >= 0 && static_cast<uint64_t>(id) < marks->length &&
           (*marks)[static_cast<uint64_t>(id)];
}
} // namespace

void FishingMainBoard::Construct()
{
    FishingGameBase::Construct();
    blinkInterval = kDefaultBlinkInterval;
}

void FishingMainBoard::Start()
{
    FishingGameBase::Start();
    Required(playerBadge)->Hide(false);
    ShowLookFrame(playerBadge, GameStateStore::get_StoreIntA());
    // A pond opened without a party (no leader) plays on under the empty name.
    ScriptingArrayOf<MemberRecord*>* members = GameStateStore::Members;
    MemberRecord* leader = members != nullptr && members->length >= 1 ? (*members)[0] : nullptr;
    playerName = leader != nullptr ? leader->Name : NewString("");
    if (barren)
    {
        Required(barrenSign)->SetActive(true);
        initialFish = 0;
    }
}

void FishingMainBoard::StartMusic()
{
    SetLabel("");
    if (SoundPlayer::instance != nullptr)
        SoundPlayer::instance->PlayMusic(music, false, 0);
}

void FishingMainBoard::Awake()
{
    // Comes first because it works out the pond's far side, which PlaceDecorations needs for its
    // range.
    FishingGameBase::Awake();
    for (int32_t i = 0; i < initialFish; ++i)
        SpawnFish();
    PlaceDecorations();
}

// Scatters decorations along the floor by trial: each draws random places until one is far enough
// from those already placed.
void FishingMainBoard::PlaceDecorations()
{
    const int32_t count = api::Random::RandomRangeInt(kFewestDecorations, kDecorationsBound);
    std::vector<api::Vector3> placed;
    for (int32_t n = 0; n < count; ++n)
    {
        api::GameObject* decoration = api::Object::Instantiate(Required(decorationPrefab));
        auto* sprite = Required(decoration->GetComponent<SpriteUI::StateSpriteBase>());
        sprite->Hide(false);
        ShowLookFrame(sprite, api::Random::RandomRangeInt(0, kDecorationFrames));
        api::Transform* decorationTransform = decoration->get_transform();
        decorationTransform->set_parent(get_transform());
        bool accepted = false;
        for (int32_t attempt = 0; attempt < kDecorationAttempts && !accepted; ++attempt)
        {
            const api::Vector3 at{api::Random::Range(leftX + kDecorationInset, rightX - kDecorationInset),
                                  bottomY + kDecorationHeight, kDecorationZ};
            // Height and depth are the same for every place, so the distance is the gap in x. With
            // one at x 100, a draw of 130 is refused (30 is under 36) and 136 is accepted.
            accepted = true;
            for (const api::Vector3& other : placed)
                if (api::Vector3::Distance(at, other) < kDecorationSpacing)
                    accepted = false;
            if (accepted)
            {
                decorationTransform->set_position(at);
                placed.push_back(at);
            }
        }
        // After 1000 refused draws the floor counts as full: this decoration is removed and the
        // remaining ones are given up too.
        if (!accepted)
        {
            api::Object::DestroyNow(decoration);
            return;
        }
    }
}

// Reads the partner object's own active flag, so partner must be assigned even when one person
// plays. Update sets the flag when the second player joins.
bool FishingMainBoard::IsPartnerActive()
{
    return Required(partner)->get_gameObject()->get_activeSelf();
}

bool FishingMainBoard::IsPressed()
{
    return touchPhase == kTouchBegan || InputHub::get_Instance()->ButtonFirePressed(kBoardPlayer);
}

bool FishingMainBoard::IsReleased()
{
    return touchPhase == kTouchEnded || InputHub::get_Instance()->ButtonFireReleased(kBoardPlayer);
}

// Ignored while the input delay is running, so the press that closed an earlier screen does not
// also start a charge.
void FishingMainBoard::BeginCharge()
{
    if (InputCounts())
        SetState(kCharging);
}

// Swaps a caught or lost fish for a fresh random one to keep the pond stocked. It resets this
// board's linePhase alone, so a caller replacing the partner's fish must reset the partner's
// itself.
void FishingMainBoard::ReplaceFish(api::GameObject* fish)
{
    SpawnFish();
    api::Object::DestroyNow(fish);
    linePhase = 0;
}

// With a partner still fishing, the results have to wait: the hook and tension panel are hidden,
// the state stays as it is, and Update moves on once the partner reaches its results. Otherwise
// the results open at once.
void FishingMainBoard::LoseLine()
{
    if (IsPartnerActive() && partner->state != kResults)
    {
        Required(hook)->SetActive(false);
        Required(tensionPanel)->SetActive(false);
        waitingForPartner = true;
        return;
    }
    SetState(kResults);
}

// Writes the catch message and also pays out the supplies, so it must run once per catch; a second
// call would credit the fish again.
void FishingMainBoard::ShowCatchResult(ScriptingString* name, PondFish* fish)
{
    const std::string angler = Utf8(name) + std::string(Texts::kSeparator);
    const int32_t variant = Required(fish)->variant;
    if (variant != 0)
    {
        const bool known = variant >= 1 && variant <= static_cast<int32_t>(Texts::kVariantTexts.size());
        // Variant texts are stored from index 0, so variant 1 reads entry 0. A variant beyond the
        // table leaves just the angler's name and separator.
        SetLabel(angler + (known ? std::string(Texts::kVariantTexts[static_cast<size_t>(variant - 1)]) : ""));
        for (const VariantCredit& credit : kVariantCredits)
            if (credit.variant == variant)
                OutcomeRoller::ApplySupplyChange(credit.kind, true, credit.amount);
        return;
    }
    FishSpecies* species = Required(FishSpeciesTable::Find(fish->speciesId));
    const bool strongbox = species->id == kStrongboxSpecies;
    SetLabel(angler + std::string(strongbox ? Texts::kStrongboxArticle : Texts::kArticle) +
             Utf8(species->name) + std::string(Texts::kSizeText) + std::to_string(species->sizeClass + 1) +
             std::string(Texts::kSizeClose) +
             std::string(strongbox ? Texts::kStrongboxClosing : WaitOverlayTexts::kDot));
    if (strongbox)
        OutcomeRoller::ApplySupplyChange(kStrongboxSupply, true, kStrongboxCredit);
    // The credit equals the size shown in the message: size class 2 reads as size 3 and pays 3. A
    // strongbox reaches this line as well.
    OutcomeRoller::ApplySupplyChange(kPlainCatchSupply, true, static_cast<float>(species->sizeClass + 1));
}

// Adds one random fish. Its board is this one even when it stands in for a fish the partner
// caught. An id without a species adds nothing, so a call does not guarantee a fish.
void FishingMainBoard::SpawnFish()
{
    const int32_t id = static_cast<int32_t>(api::Random::Range(0.0f, kSpeciesDraw));
    FishSpecies* species = FishSpeciesTable::Find(id);
    if (species == nullptr)
        return;
    ScriptingArrayOf<api::GameObject*>& prefabs = *Required(fishPrefabs);
    // The size class doubles as the index into the prefabs; a class outside the array gives null.
    api::GameObject* prefab =
        species->sizeClass >= 0 && static_cast<uint64_t>(species->sizeClass) < prefabs.length
            ? prefabs[static_cast<uint64_t>(species->sizeClass)]
            : nullptr;
    api::GameObject* fishObject = api::Object::Instantiate(Required(prefab));
    fishObject->get_transform()->set_parent(get_transform());
    PondFish* fish = Required(fishObject->GetComponent<PondFish>());
    fish->board = this;
    fish->Init(id);
    if (api::Random::get_value() > kVariantChance)
    {
        const int32_t roll = api::Random::RandomRangeInt(1, VariantRollBound(species->sizeClass));
        fish->SetVariant(VariantOfRoll(species->sizeClass, roll));
    }
}

void FishingMainBoard::FinishSeries()
{
    ShowHints(false);
    // Leaving the time-skip state keeps Update from calling this again on a later frame.
    SetState(kFinished);
    SceneController::ActivityHours = 0;
    SceneController::LoadLevelSimple(NewString(Texts::kFollowUpScene));
}

void FishingMainBoard::Update()
{
    // Read before anything else, because IsPressed and IsReleased look at touchPhase later in the
    // same frame.
    TouchInput::GetPhase(0, touchPhase);
    // The second player can join up to and including reeling; a press during landing or results
    // does not bring the partner in.
    if (!IsPartnerActive() && state <= kReeling && InputHub::get_Instance()->AnyButtonPressed(kJoiningPlayer))
        partner->get_gameObject()->SetActive(true);
    // Completes the wait begun in LoseLine. StepResults still runs this frame, but the time
    // SetState has just stored holds back a press.
    if (IsPartnerActive() && waitingForPartner && partner->state == kResults)
    {
        waitingForPartner = false;
        SetState(kResults);
    }
    switch (state)
    {
    case kReady:
        ApplyRodAngle(restAngle);
        break;
    case kCharging:
    case kCastFlight:
    case kSinking:
    case kReeling:
        ApplyStateRules();
        break;
    case kLanding:
        // The order of the test matters: RiseLandedHook moves the hook, so it has to run every
        // frame even while the partner is still fishing.
        if (RiseLandedHook() && (!IsPartnerActive() || partner->state == kResults))
            SetState(kResults);
        break;
    case kResults:
        StepResults();
        break;
    case kSpeciesBook:
        StepBook();
        break;
    case kTimeSkip:
        // The panel's disappearance is the signal that the skip is over. Its hours were already
        // taken off on entering the state, so what remains decides between another round and the
        // end.
        if (!api::Object::op_Implicit(timeSkipPanel))
        {
            if (SceneController::ActivityHours > 0)
                SetState(kReady);
            else
                FinishSeries();
        }
        break;
    default:
        break;
    }
    // These two run after the switch in every state, including results and book.
    StepHeldFish();
    StepMissFlash();
}

// Alone, one press leaves the results. With a partner, the first press shows the partner's result
// and the second moves on. The book opens if a plain fish is held; a variant or no fish goes
// straight to the time skip.
void FishingMainBoard::StepResults()
{
    if (!IsPressed() || !InputCounts())
        return;
    if (!IsPartnerActive())
    {
        SetState(HoldsPlainFish(this) ? kSpeciesBook : kTimeSkip);
        return;
    }
    if (partnerResultShown)
    {
        SetState(HoldsPlainFish(this) || HoldsPlainFish(partner) ? kSpeciesBook : kTimeSkip);
        return;
    }
    partnerResultShown = true;
    ShowPartnerResult();
    // Restarts the input delay, so the partner's result cannot be skipped by the same quick
    // tapping.
    lastStateTime = SceneController::get_GameTime();
}

// Covers three outcomes: no fish, a landed fish, and a fish still held when the line was lost. The
// last is replaced here and reads as lost, without paying supplies.
void FishingMainBoard::ShowPartnerResult()
{
    const std::string lost = Utf8(partner->playerName) + std::string(Texts::kLostText);
    if (!HoldsFish(partner))
    {
        SetLabel(lost);
        return;
    }
    if (!partner->lineLost)
    {
        ShowCatchResult(partner->playerName, partner->heldFish);
        return;
    }
    partner->lineLost = false;
    SpawnFish();
    api::Object::DestroyNow(partner->heldFish->get_gameObject());
    linePhase = 0;
    SetLabel(lost);
}

void FishingMainBoard::StepBook()
{
    if (SceneController::get_GameTime() > blinkStart + blinkInterval)
    {
        blinkStart = SceneController::get_GameTime();
        BlinkEntry(bookIndex);
        if (IsPartnerActive())
            BlinkEntry(partner->bookIndex);
        // Flipped after both entries have been drawn, so the two players' new species blink in
        // step.
        if (bookIndex != -1 || partner->bookIndex != -1)
            blinkPhase = !blinkPhase;
    }
    if (IsPressed() && InputCounts())
        SetState(kTimeSkip);
}

// Index -1 means this player has no new species to blink.
void FishingMainBoard::BlinkEntry(int32_t index)
{
    if (index == -1)
        return;
    SpriteUI::StateSpriteBase* entry = Required((*Required(bookEntries))[static_cast<uint64_t>(index)]);
    entry->Hide(!blinkPhase);
    ShowLookFrame(entry, index);
}

// Changes state in two halves: the first switch cleans up after the old state, the second sets up
// the new one. Code that must run however a state is left belongs in the first.
void FishingMainBoard::SetState(int32_t next)
{
    switch (state)
    {
    case kReady:
        ShowHints(false);
        break;
    case kCharging:
        ReleaseCast();
        break;
    case kCastFlight:
        PlaceHookAtLanding();
        ShowSplash();
        break;
    case kResults:
        partnerResultShown = false;
        break;
    case kSpeciesBook:
        Required(bookPanel)->SetActive(false);
        break;
    default:
        break;
    }
    state = next;
    switch (next)
    {
    case kReady:
    {
        ShowHints(true);
        SetLabel("");
        rodAngle = restAngle;
        Required(hook)->SetActive(false);
        const bool partnerActive = IsPartnerActive();
        if (partnerActive)
            partner->SetState(kReady);
        // The fish is kept until now because the results and the book still read it.
        if (HoldsFish(this))
            ReplaceFish(heldFish->get_gameObject());
        if (partnerActive && HoldsFish(partner))
        {
            ReplaceFish(partner->heldFish->get_gameObject());
            partner->linePhase = 0;
        }
        // Fish that broke away on either board are restocked here. The partner's count is read
        // even when it is inactive, and both are cleared so that no fish is made up for twice.
        const int32_t escaped = escapeCount + partner->escapeCount;
        for (int32_t i = 0; i < escaped; ++i)
            SpawnFish();
        escapeCount = 0;
        partner->escapeCount = 0;
        break;
    }
    case kCharging:
        SetLabel("");
        EnterCastingState(next);
        break;
    case kCastFlight:
    case kSinking:
    case kReeling:
        EnterCastingState(next);
        break;
    case kLanding:
        EnterLanding(leftX + kLandedHookShoreOffset);
        break;
    case kResults:
        linePhase = 0;
        ShowOwnResult();
        lastStateTime = SceneController::get_GameTime();
        break;
    case kSpeciesBook:
    {
        Required(bookPanel)->SetActive(true);
        SoundPlayer::PlayOneShotIfPresent(bookClip);
        // Both indexes and the default caption are set before MarkNewSpecies, which overwrites
        // them when a species is new.
        bookIndex = -1;
        partner->bookIndex = -1;
        Required(bookCaption)->set_Text(NewString(Texts::kBookTitle));
        MarkNewSpecies(this);
        if (IsPartnerActive())
            MarkNewSpecies(partner);
        ScriptingArrayOf<SpriteUI::StateSpriteBase*>& entries = *Required(bookEntries);
        // Drawn after the marking, so a species caught this round already counts as known.
        for (int32_t i = 0; i < kBookEntries && static_cast<uint64_t>(i) < entries.length; ++i)
        {
            SpriteUI::StateSpriteBase* entry = Required(entries[static_cast<uint64_t>(i)]);
            entry->Hide(!SpeciesMarked(i));
            ShowLookFrame(entry, i);
        }
        lastStateTime = SceneController::get_GameTime();
        break;
    }
    case kTimeSkip:
    {
        SetLabel("");
        // A barren pond spends all remaining hours in one skip, so the series ends after it.
        // Otherwise a round costs one hour: 3 left become 2, and the board returns to ready.
        const int32_t hours = barren ? SceneController::ActivityHours : 1;
        RunController* run = RunController::get_Instance();
        const int32_t kind =
            run != nullptr && run->IsActiveEntryFlagged() ? kFlaggedEntryTurnEvents : kPlainTurnEvents;
        timeSkipPanel = SceneController::OpenTimeSkip(hours, kind);
        SceneController::ActivityHours -= hours;
        break;
    }
    default:
        break;
    }
}

// For a lost line the flag is cleared, both tension panels are hidden and the fish is replaced at
// once, so StepResults finds no plain fish of this player for the book.
void FishingMainBoard::ShowOwnResult()
{
    const bool partnerActive = IsPartnerActive();
    if (!HoldsFish(this))
    {
        SetLabel(partnerActive ? Utf8(playerName) + std::string(Texts::kLostText)
                               : std::string(Texts::kNothingCaught));
        return;
    }
    if (!lineLost)
    {
        ShowCatchResult(partnerActive ? playerName : NewString(Texts::kAlonePrefix), heldFish);
        return;
    }
    lineLost = false;
    Required(tensionPanel)->SetActive(false);
    Required(partner->tensionPanel)->SetActive(false);
    ReplaceFish(heldFish->get_gameObject());
    SetLabel(partnerActive ? Utf8(playerName) + std::string(Texts::kLostText)
                           : std::string(Texts::kAlonePrefix) + std::string(Texts::kAloneLostText));
}

// Records a first catch: caption, blinking entry, mark and save. The main board is handled first,
// so if both players land the same new species, it blinks for the main player and the partner
// finds it marked.
void FishingMainBoard::MarkNewSpecies(FishingGameBase* catcher)
{
    if (!HoldsPlainFish(catcher) || SpeciesMarked(catcher->heldFish->speciesId))
        return;
    const int32_t id = catcher->heldFish->speciesId;
    Required(bookCaption)->set_Text(NewString(Texts::kNewSpeciesCaption));
    catcher->bookIndex = id;
    // Starts in the hidden half of the blink; the entry appears after the next interval.
    blinkPhase = false;
    blinkStart = SceneController::get_GameTime();
    GameStateStore::MarkFlagSetC(id);
    GameStateStore::SaveFlagSetC(false);
}

void FishingMainBoard::ShowHints(bool shown)
{
    Required(startHintA)->SetActive(shown);
    Required(startHintB)->SetActive(shown);
}

void FishingMainBoard::SetLabel(const std::string& text)
{
    Required(messageLabel)->set_Text(NewString(text));
}

// With a delay of 1 and results shown at 20.0, a press at 20.8 is ignored and one at 21.2 counts.
// The results, the partner's result and the book restart the clock.
bool FishingMainBoard::InputCounts()
{
    return SceneController::get_GameTime() > lastStateTime + inputDelay;
}

// The names are plain strings and do not follow a renamed member. Helpers such as StepResults and
// SetLabel are called from C++ here and are not registered.
void RegisterFishingMainBoard(script_runtime::ImageBuilder& image)
{
    image.Class<FishingMainBoard, FishingGameBase>("", "FishingMainBoard")
        .Field<&FishingMainBoard::partner>("partner")
        .Field<&FishingMainBoard::barrenSign>("barrenSign")
        .Field<&FishingMainBoard::startHintA>("startHintA")
        .Field<&FishingMainBoard::startHintB>("startHintB")
        .Field<&FishingMainBoard::fishPrefabs>("fishPrefabs")
        .Field<&FishingMainBoard::decorationPrefab>("decorationPrefab")
        .Field<&FishingMainBoard::music>("music")
        .Field<&FishingMainBoard::initialFish>("initialFish")
        .Field<&FishingMainBoard::messageLabel>("messageLabel")
        .Field<&FishingMainBoard::bookPanel>("bookPanel")
        .Field<&FishingMainBoard::bookClip>("bookClip")
        .Field<&FishingMainBoard::bookEntries>("bookEntries")
        .Field<&FishingMainBoard::bookCaption>("bookCaption")
        .Field<&FishingMainBoard::blinkInterval>("blinkInterval")
        .Field<&FishingMainBoard::blinkStart>("blinkStart")
        .Field<&FishingMainBoard::blinkPhase>("blinkPhase")
        .Field<&FishingMainBoard::waitingForPartner>("waitingForPartner")
        .Field<&FishingMainBoard::partnerResultShown>("partnerResultShown")
        .Field<&FishingMainBoard::timeSkipPanel>("timeSkipPanel")
        .Constructor<&FishingMainBoard::Construct>()
        .VirtualMethod<&FishingMainBoard::Start>("Start")
        .VirtualMethod<&FishingMainBoard::Awake>("Awake")
        .Method<&FishingMainBoard::StartMusic>("StartMusic")
        .Method<&FishingMainBoard::IsPartnerActive>("IsPartnerActive")
        .VirtualMethod<&FishingMainBoard::IsPressed>("IsPressed")
        .VirtualMethod<&FishingMainBoard::IsReleased>("IsReleased")
        .Method<&FishingMainBoard::BeginCharge>("BeginCharge")
        .Method<&FishingMainBoard::ReplaceFish>("ReplaceFish")
        .VirtualMethod<&FishingMainBoard::LoseLine>("LoseLine")
        .Method<&FishingMainBoard::ShowCatchResult>("ShowCatchResult")
        .Method<&FishingMainBoard::SpawnFish>("SpawnFish")
        .Method<&FishingMainBoard::FinishSeries>("FinishSeries")
        .VirtualMethod<&FishingMainBoard::SetState>("SetState")
        .Method<&FishingMainBoard::Update>("Update");
}
} // namespace Morrowcart
