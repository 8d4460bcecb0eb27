/*
 * Runs the interlude between stretches as a two-press sequence. Start picks the message, and
 * phraseIndex remembers whether it was a phrase or a milestone. Continue then uses step to tell
 * the presses apart and reacted to choose the way out: a reaction leads to the end of the run, a
 * supply reward to the next level. Milestone texts and thresholds live in the store, one set for
 * the run mode and one for outside it, and are cleared and saved on the first press.
 */
#include "game/screens/PhraseScreen.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseTexts.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/audio/Audio.h"
#include "script_api/debug/Debug.h"
#include "script_api/input/Input.h"
#include "script_api/random/Random.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
// A threshold of 0 means that no milestone is pending. With a threshold of 50, a progress of 49 is
// not due and 50 is.
bool MilestoneDue(int32_t threshold)
{
    return threshold != 0 && Store::StoreIntB >= threshold;
}

bool OutsideRunMilestoneDue()
{
    return !Store::RunMode && MilestoneDue(Store::NoteATime);
}

bool RunModeMilestoneDue()
{
    return Store::RunMode && MilestoneDue(Store::NoteBTime);
}

// The milestone text with every line marker made a line break.
ScriptingString* WithLineBreaks(ScriptingString* text)
{
    const std::string source = Utf8(Required(text));
    std::string result;
    size_t from = 0;
    // Copies the stretch before each marker, then a line break, and resumes after the marker:
    // "a[br]b" becomes "a", a break and "b". Text without a marker is copied whole by the final
    // append.
    for (size_t at = source.find(PhraseTexts::kLineMarker); at != std::string::npos;
         at = source.find(PhraseTexts::kLineMarker, from))
    {
        result.append(source, from, at - from);
        result.append(PhraseTexts::kLineSeparator);
        from = at + PhraseTexts::kLineMarker.size();
    }
    result.append(source, from, std::string::npos);
    return NewString(result);
}

void EndStretch()
{
    Store::EndRun(ValueRecord::MakeKind3(), 0);
}

// Clears only the note of the current mode. The zero threshold is what stops the milestone from
// being due again, so Continue must read NoteADetail before calling this.
void ClearMilestoneAndSave()
{
    // Without a life cycle instance the achievement is skipped, but the note is still cleared and
    // saved.
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        lifecycle->AdvanceAchievement(PhraseScreen::kMilestoneAchievement);
    if (Store::RunMode)
    {
        Store::NoteBText = NewString("");
        Store::NoteBTime = 0;
    }
    else
    {
        Store::NoteAText = NewString("");
        Store::NoteADetail = NewString("");
        Store::NoteATime = 0;
    }
    Store::SaveNotes(true);
}
} // namespace

void PhraseScreen::Construct()
{
    // Zero would be a valid phrase, so -1 stands for none drawn; Start changes it only when it
    // draws.
    phraseIndex = -1;
}

void PhraseScreen::Start()
{
    ScriptingString* text = nullptr;
    // The two checks exclude each other through RunMode. PickRandom also marks and saves its
    // phrase, so it must not run when a milestone is shown.
    if (OutsideRunMilestoneDue())
        text = WithLineBreaks(Store::NoteAText);
    else if (RunModeMilestoneDue())
        text = WithLineBreaks(Store::NoteBText);
    else
    {
        PhraseList* list = Required(PhraseList::get_Instance());
        phraseIndex = list->PickRandom();
        text = list->GetPhrase(phraseIndex);
    }
    Required(phraseText)->set_Text(text);
    SoundPlayer* sounds = Required(SoundPlayer::get_Instance());
    Required(sounds->musicSource)->set_clip(nullptr);
    sounds->PlayOneShot(openClip);
}

void PhraseScreen::Update()
{
    if (!api::Debug::get_isDebugBuild() || !api::Input::GetKeyInt(kDebugHoldKey))
        return;
    // From a milestone message (-1) the next key leads to phrase 0; at the last phrase it does
    // nothing.
    if (api::Input::GetKeyDownInt(kNextPhraseKey) &&
        phraseIndex < Required(PhraseList::get_Instance())->get_Count() - 1)
    {
        ShowPhrase(phraseIndex + 1);
        return;
    }
    if (api::Input::GetKeyDownInt(kPreviousPhraseKey) && phraseIndex > 0)
    {
        ShowPhrase(phraseIndex - 1);
        return;
    }
    if (api::Input::GetKeyDownInt(kJumpKey))
        ShowPhrase(kJumpIndex);
}

// Does not mark the phrase as used, but the new phraseIndex does change which reaction Continue
// picks.
void PhraseScreen::ShowPhrase(int32_t index)
{
    phraseIndex = index;
    Required(phraseText)->set_Text(Required(PhraseList::get_Instance())->GetPhrase(index));
}

void PhraseScreen::Continue()
{
    // The first press clears the milestone it shows, so its second press knows it by the message it shows
    // (no phrase drawn): it reacts and ends the stretch rather than going on as a phrase would.
    const bool showsMilestone = !Store::RunMode && phraseIndex < 0 && step == 1;
    if (OutsideRunMilestoneDue() || showsMilestone)
    {
        if (step == 1)
        {
            React(defaultReaction);
            EndStretch();
        }
        else if (step == 0)
        {
            step = 1;
            if (Store::NoteADetail != nullptr && Store::NoteADetail->length != 0)
            {
                // A milestone with a detail also hands out a pick: the detail is looked up as a
                // category entry and offered to the store before the note is cleared.
                Required(rewardObject)->SetActive(true);
                Store::StorePickIfEmpty(Store::FindCategoryEntry(Store::NoteADetail));
                Required(rewardText)->set_Text(NewString(PhraseTexts::kRewardUnlocked));
            }
            ClearMilestoneAndSave();
        }
        return;
    }
    // A run mode milestone does not return here: once cleared, the press goes on like a phrase
    // without its own reaction, because phraseIndex is still -1.
    if (RunModeMilestoneDue())
        ClearMilestoneAndSave();
    if (step == 1)
    {
        // reacted is set only by React, so a supply reward takes the branch to the next level.
        if (reacted)
            EndStretch();
        else
            SceneController::LoadLevelSimple(NewString(PhraseTexts::kNextLevel));
    }
    else if (step == 0)
    {
        step = 1;
        // The coin is 0 or 1 and is drawn even for phrases 0 to 3, which ignore it. The others get
        // the default reaction on 1 and supplies on 0.
        const int32_t coin = api::Random::RandomRangeInt(0, 2);
        api::Component* const ownReactions[] = {reaction0, reaction1, reaction2, reaction3};
        if (phraseIndex >= 0 && phraseIndex <= 3)
            React(ownReactions[phraseIndex]);
        else if (coin == 1)
            React(defaultReaction);
        else
            GrantSupplyReward();
    }
}

void PhraseScreen::React(api::Component* reaction)
{
    Required(Required(reaction)->get_gameObject())->SetActive(true);
    ScriptingArrayOf<api::AudioClip*>* clips = Required(reactionClips);
    const int32_t pick = api::Random::RandomRangeInt(0, static_cast<int32_t>(clips->length));
    // An empty clip array has no valid index, so whatever was drawn ends in the range error, after
    // the reaction object has been shown.
    if (pick < 0 || static_cast<uint64_t>(pick) >= clips->length)
        RaiseIndexOutOfRange();
    Required(SoundPlayer::get_Instance())->PlayOneShot((*clips)[static_cast<uint64_t>(pick)]);
    reacted = true;
}

// Leaves reacted unset, which sends the second press on to the next level.
void PhraseScreen::GrantSupplyReward()
{
    Required(rewardObject)->SetActive(true);
    const int32_t kind = OutcomeRoller::RandomSupplyKind();
    const int32_t amount = OutcomeRoller::RandomAmount(kind, 1.0f);
    OutcomeRoller::ApplySupplyChange(kind, true, static_cast<float>(amount));
    // Saved after the supplies have changed, so the save holds the reward.
    Store::Save(true, true);
    Required(rewardText)
        ->set_Text(NewString(std::string(PhraseTexts::kRewardLabel) + std::to_string(amount) +
                             std::string(PhraseTexts::kRewardJoin) +
                             Utf8(OutcomeRoller::GetUnitNoun(kind, static_cast<float>(amount))) +
                             std::string(PhraseTexts::kRewardClose)));
}

// Drops only the object references; reacted, phraseIndex and step keep their values.
void PhraseScreen::ClearReferences()
{
    phraseText = nullptr;
    defaultReaction = nullptr;
    reaction0 = nullptr;
    reaction1 = nullptr;
    reaction2 = nullptr;
    reaction3 = nullptr;
    openClip = nullptr;
    reactionClips = nullptr;
    rewardObject = nullptr;
    rewardText = nullptr;
}

void RegisterPhraseScreen(script_runtime::ImageBuilder& image)
{
    image.Class<PhraseScreen, api::MonoBehaviour>("", "PhraseScreen")
        .Field<&PhraseScreen::phraseText>("phraseText")
        .Field<&PhraseScreen::defaultReaction>("defaultReaction")
        .Field<&PhraseScreen::reaction0>("reaction0")
        .Field<&PhraseScreen::reaction1>("reaction1")
        .Field<&PhraseScreen::reaction2>("reaction2")
        .Field<&PhraseScreen::reaction3>("reaction3")
        .Field<&PhraseScreen::openClip>("openClip")
        .Field<&PhraseScreen::reactionClips>("reactionClips")
        .Field<&PhraseScreen::rewardObject>("rewardObject")
        .Field<&PhraseScreen::rewardText>("rewardText")
        .Field<&PhraseScreen::reacted>("reacted")
        .Field<&PhraseScreen::phraseIndex>("phraseIndex")
        .Field<&PhraseScreen::step>("step")
        .Constructor<&PhraseScreen::Construct>()
        .Method<&PhraseScreen::Start>("Start")
        .Method<&PhraseScreen::Update>("Update")
        .Method<&PhraseScreen::Continue>("Continue")
        .Method<&PhraseScreen::ClearReferences>("ClearReferences");
}
} // namespace Morrowcart
