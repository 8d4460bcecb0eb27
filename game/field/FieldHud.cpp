// The field's result screen: its panels, what each outcome books and the scene the player continues to.
#include "game/field/FieldHud.h"
#include "Platform/script_runtime/Registration.h"
#include "game/field/FieldPools.h"
#include "game/field/HudTexts.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/RecordFactory.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "sprite_ui/text/SpriteText.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

namespace Morrowcart
{
namespace
{
constexpr int32_t kHudCarryLimit = 250;
constexpr int32_t kHudBigCartExtra = 100;
constexpr int32_t kHudHaulAchievement = 3;
// The supply kinds a haul books: tally 0, 2, 1 and 3.
constexpr int32_t kHudSupplyTally0 = 2;
constexpr int32_t kHudSupplyTally2 = 9;
constexpr int32_t kHudSupplyTally1 = 12;
constexpr int32_t kHudSupplyTally3 = 3;
// The progress entries of tally 0, 2 and 1.
constexpr int32_t kHudProgressTally0 = 34;
constexpr int32_t kHudProgressTally2 = 36;
constexpr int32_t kHudProgressTally1 = 35;
constexpr int32_t kHudLossCount = 3;
// The leader after the climb is won: down, with this much health.
constexpr int32_t kHudWinLeaderHealth = 1;

ScriptingString* HudText(std::string_view text)
{
    return NewString(text);
}

void HudShow(OxlenEngine::GameObject* panel)
{
    Required(panel)->SetActive(true);
}

void HudPlay(OxlenEngine::AudioClip* clip)
{
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->PlayOneShot(clip);
}

void HudAdvanceAchievement(int32_t key)
{
    if (AppLifecycle* app = AppLifecycle::Instance)
        app->AdvanceAchievement(key);
}

void HudAdvanceProgress(int32_t id, int32_t amount, bool save)
{
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->Advance(id, amount, save);
}

// The catches of tallies 2, 1 and 3 that are at least 1, each with its noun: " Also 2 hides, 1 herbs and 3
// trinkets."; nothing when none is.
std::string HudExtras(const FieldTallies& tallies)
{
    const int32_t counts[3] = {tallies.kind2, tallies.kind1, tallies.kind3};
    std::string text;
    int32_t present = 0;
    for (int32_t count : counts)
        present += count >= 1 ? 1 : 0;
    int32_t written = 0;
    for (int32_t index = 0; index < 3; ++index)
    {
        if (counts[index] < 1)
            continue;
        if (written == 0)
            text += HudTexts::kExtrasStart;
        else
            text += written == present - 1 ? HudTexts::kExtrasAnd : HudTexts::kExtrasComma;
        text += std::to_string(counts[index]);
        text += HudTexts::kExtraNouns[index];
        ++written;
    }
    if (written > 0)
        text += HudTexts::kExtrasEnd;
    return text;
}

std::string_view HudFailedPhrase(int32_t areaKind)
{
    switch (areaKind)
    {
    case 6:
        return HudTexts::kFailedPhraseKind6;
    case 17:
        return HudTexts::kFailedPhraseKind17;
    case 4:
        return HudTexts::kFailedPhraseKind4[GameStateStore::get_ToggleOption() ? 1 : 0];
    default:
        return HudTexts::kFailedPhraseOther;
    }
}

// The current route entry's number joins the store's completed entries.
void HudCompleteCurrentEntry()
{
    GameStateStore::AddCompletedEntry(Required(GameStateStore::GetCurrentEntry())->id);
}

void HudSetText(SpriteUI::SpriteText* text, const std::string& value)
{
    Required(text)->set_Text(NewString(value));
}
} // namespace

void FieldHud::Construct()
{
    carryLimit = kHudCarryLimit;
    routeFinished = false;
    kind19Won = false;
}

void FieldHud::Start()
{
    ScriptingString* returned = SceneController::ReturnSceneName;
    const std::string scene = returned == nullptr ? std::string() : script_runtime::StringToUtf8(returned);
    nextScene = HudText(scene.empty() || scene == HudTexts::kComparedScene ? HudTexts::kDefaultScene
                                                                           : HudTexts::kAlternativeScene);
    if (NamedFlagList* flags = NamedFlagList::get_Instance())
        if (NamedFlag* flag = flags->Find(HudText(HudTexts::kBigCartFlag)); flag != nullptr && flag->isSet)
            carryLimit += kHudBigCartExtra;
}

void FieldHud::PlaySuccess()
{
    HudPlay(successClip);
}

void FieldHud::ApplyFailure()
{
    HudPlay(failureClip);
    if (RecordFactory::PendingKind != 0)
    {
        RecordFactory::PendingKind = 0;
        RecordFactory::PendingAmount = 0;
        RecordFactory::FormatText(true);
    }
    ScriptingString* returned = SceneController::ReturnSceneName;
    if (returned != nullptr && returned->length != 0)
    {
        SceneController::ReturnSceneName = HudText("");
        nextScene = HudText(HudTexts::kDefaultScene);
    }
}

void FieldHud::ShowPanel(OxlenEngine::GameObject* panel, bool success)
{
    HudShow(panel);
    if (success)
        PlaySuccess();
    else
        ApplyFailure();
}

void FieldHud::ShowKind11Won()
{
    ShowPanel(kind11WonPanel, true);
}
void FieldHud::ShowKind11Lost()
{
    ShowPanel(kind11LostPanel, false);
}
void FieldHud::ShowWonA()
{
    ShowPanel(wonPanelA, true);
}
void FieldHud::ShowKind5Won()
{
    ShowPanel(wonPanelA, true);
}
void FieldHud::ShowSetWon()
{
    ShowPanel(wonPanelA, true);
}
void FieldHud::ShowKind8Lost()
{
    ShowPanel(kind8LostPanel, false);
}
void FieldHud::ShowKind9Lost()
{
    ShowPanel(lostPanelB, false);
}
void FieldHud::ShowLostB()
{
    ShowPanel(lostPanelB, false);
}
void FieldHud::ShowKind5Lost()
{
    ShowPanel(kind5LostPanel, false);
}
void FieldHud::ShowKind7Won()
{
    ShowPanel(kind7WonPanel, true);
}
void FieldHud::ShowKind15Won()
{
    ShowPanel(kind15WonPanel, true);
}
void FieldHud::ShowKind13Done()
{
    ShowPanel(kind13Panel, true);
}
void FieldHud::ShowLostC()
{
    ShowPanel(lostPanelC, false);
}

void FieldHud::ShowRouteWin()
{
    ShowPanel(routeWonPanel, true);
    if (GameStateStore::EffectiveStartOption() > 1)
        return;
    HudCompleteCurrentEntry();
    nextScene = HudText(HudTexts::kRouteScene);
    routeFinished = GameStateStore::PassedTheLastRouteEntry();
}

void FieldHud::ShowKind19Won()
{
    HudCompleteCurrentEntry();
    ShowPanel(kind19WonPanel, true);
    nextScene = HudText(HudTexts::kRouteScene);
    kind19Won = true;
    routeFinished = GameStateStore::PassedTheLastRouteEntry();
}

void FieldHud::ShowKind20Won()
{
    HudCompleteCurrentEntry();
    ShowPanel(kind20WonPanel, true);
    nextScene = HudText(HudTexts::kRouteScene);
    MemberRecord* leader = Required((*Required(GameStateStore::Members))[0]);
    leader->Health = kHudWinLeaderHealth;
    leader->Status = MemberRecord::kDown;
    if (SoundPlayer* sounds = SoundPlayer::instance)
        sounds->PlayMusic(winMusic, false, 0);
}

void FieldHud::ShowKind20Lost()
{
    HudPlay(failureClip);
    nextScene = HudText(HudTexts::kRouteScene);
    Required((*Required(GameStateStore::Members))[0])->Kill();
}

void FieldHud::ShowKind20Next()
{
    Required(kind20WonPanel)->SetActive(false);
    HudShow(kind20NextPanel);
}

void FieldHud::ShowPracticeFailed()
{
    HudShow(practicePanel);
    HudPlay(failureClip);
    GameStateStore::ScriptedRun = false;
    GameStateStore::ScriptedStep = 0;
    nextScene = HudText(HudTexts::kPracticeExitScene);
}

void FieldHud::ShowHaul(FieldTallies tallies)
{
    haulTallies = tallies;
    HudShow(haulPanel);
    const FieldTallies& t = haulTallies;
    if (t.kind0 >= 2 * carryLimit)
        HudAdvanceAchievement(kHudHaulAchievement);
    std::string text = std::string(HudTexts::kHaulStart) + std::to_string(t.kind0);
    if (t.kind0 > carryLimit)
        text += std::string(HudTexts::kHaulOverLimit) + std::to_string(carryLimit);
    text += HudTexts::kHaulEnd;
    HudSetText(haulText, text);
    HudSetText(haulText, script_runtime::StringToUtf8(haulText->get_Text()) + HudExtras(t));
    PlaySuccess();
    const int32_t kept = std::min(carryLimit, t.kind0);
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally0, false, static_cast<float>(kept));
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally2, false, static_cast<float>(t.kind2));
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally1, false, static_cast<float>(t.kind1));
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally3, false, static_cast<float>(t.kind3));
    HudAdvanceProgress(kHudProgressTally0, kept, false);
    HudAdvanceProgress(kHudProgressTally2, t.kind2, false);
    HudAdvanceProgress(kHudProgressTally1, t.kind1, false);
    if (ProgressTracker* tracker = ProgressTracker::get_Instance())
        tracker->SaveProgress(true);
    GameStateStore::Save(true, true);
}

void FieldHud::ShowHaulFailed(FieldTallies tallies)
{
    haulTallies = tallies;
    FieldTallies& t = haulTallies;
    t.kind0 =
        static_cast<int32_t>(std::min(static_cast<float>(carryLimit), static_cast<float>(t.kind0) * 0.5f));
    t.kind2 = static_cast<int32_t>(static_cast<float>(t.kind2) * 0.5f);
    t.kind1 = static_cast<int32_t>(static_cast<float>(t.kind1) * 0.5f);
    t.kind3 = static_cast<int32_t>(std::ceil(static_cast<float>(t.kind3) * 0.5f));
    HudShow(failedHaulPanel);
    if (t.kind0 >= 2 * carryLimit)
        HudAdvanceAchievement(kHudHaulAchievement);
    const int32_t areaKind = Required(FieldController::get_Instance())->areaKind;
    HudSetText(failedHaulText, std::string(HudTexts::kFailedStart) + std::string(HudFailedPhrase(areaKind)) +
                                   std::string(HudTexts::kFailedMiddle) + std::to_string(t.kind0) +
                                   std::string(HudTexts::kFailedEnd) + HudExtras(t));
    HudPlay(failureClip);
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally0, true, static_cast<float>(t.kind0));
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally2, true, static_cast<float>(t.kind2));
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally1, true, static_cast<float>(t.kind1));
    OutcomeRoller::ApplySupplyChange(kHudSupplyTally3, true, static_cast<float>(t.kind3));
    HudAdvanceProgress(kHudProgressTally0, t.kind0, true);
    HudAdvanceProgress(kHudProgressTally2, t.kind2, true);
    HudAdvanceProgress(kHudProgressTally1, t.kind1, true);
    GameStateStore::Save(true, true);
}

void FieldHud::ShowLosses()
{
    HudShow(lossesPanel);
    lossKinds = NewArray<int32_t>(kHudLossCount);
    lossAmounts = NewArray<int32_t>(kHudLossCount);
    ScriptingArrayOf<int32_t>& kinds = *lossKinds;
    for (int32_t i = 0; i < kHudLossCount; ++i)
        kinds[i] = OutcomeRoller::RandomSupplyKind();
    // A repeated kind is drawn again and the whole check starts over, until all three differ.
    for (bool repeated = true; repeated;)
    {
        repeated = false;
        for (int32_t i = 0; i < kHudLossCount && !repeated; ++i)
            for (int32_t j = 0; j < kHudLossCount && !repeated; ++j)
                if (i != j && kinds[i] == kinds[j])
                {
                    kinds[j] = OutcomeRoller::RandomSupplyKind();
                    repeated = true;
                }
    }
    for (int32_t i = 0; i < kHudLossCount; ++i)
        (*lossAmounts)[i] = -OutcomeRoller::RandomAmount(kinds[i], 1.0f);
    for (int32_t i = 0; i < kHudLossCount; ++i)
        OutcomeRoller::ApplySupplyChange(kinds[i], true, static_cast<float>((*lossAmounts)[i]));
    std::string text(HudTexts::kLossesStart);
    for (int32_t i = 0; i < kHudLossCount; ++i)
    {
        const int32_t stock = OutcomeRoller::GetSupply(kinds[i]);
        if (stock <= 0)
            continue;
        // The noun agrees with the number shown, which the stock left can make smaller than the loss.
        const int32_t shown = std::min(stock, std::abs((*lossAmounts)[i]));
        text +=
            std::string(HudTexts::kLossBefore) + std::to_string(shown) + std::string(HudTexts::kLossBetween) +
            script_runtime::StringToUtf8(OutcomeRoller::GetUnitNoun(kinds[i], static_cast<float>(shown))) +
            std::string(HudTexts::kLossAfter);
    }
    HudSetText(lossesText, text);
    ApplyFailure();
}

void FieldHud::Continue()
{
    DropPool::ReleaseAll();
    SceneController::LoadLevelSimple(nextScene);
}

void FieldHud::OnContinue()
{
    // Back at the final stop the same field would start again, so a route won to its end could never end.
    if (routeFinished)
    {
        DropPool::ReleaseAll();
        SceneController::GameOverHandled = true;
        SceneController::HandleGameOver();
        return;
    }
    if (GameStateStore::EffectiveStartOption() > 1 && !kind19Won)
    {
        GameStateStore::EndRun(ValueRecord::MakeKind19(), 1);
        return;
    }
    nextScene = HudText(HudTexts::kRouteScene);
    Continue();
}

void RegisterFieldHud(script_runtime::ImageBuilder& image)
{
    image.Class<FieldHud, OxlenEngine::MonoBehaviour>("", "FieldHud")
        .Constructor<&FieldHud::Construct>()
        .Field<&FieldHud::nextScene>("nextScene")
        .Field<&FieldHud::haulTallies>("haulTallies")
        .Field<&FieldHud::carryLimit>("carryLimit")
        .Field<&FieldHud::practicePanel>("practicePanel")
        .Field<&FieldHud::haulPanel>("haulPanel")
        .Field<&FieldHud::haulText>("haulText")
        .Field<&FieldHud::failedHaulPanel>("failedHaulPanel")
        .Field<&FieldHud::failedHaulText>("failedHaulText")
        .Field<&FieldHud::kind11WonPanel>("kind11WonPanel")
        .Field<&FieldHud::kind11LostPanel>("kind11LostPanel")
        .Field<&FieldHud::wonPanelA>("wonPanelA")
        .Field<&FieldHud::lostPanelB>("lostPanelB")
        .Field<&FieldHud::kind8LostPanel>("kind8LostPanel")
        .Field<&FieldHud::kind5LostPanel>("kind5LostPanel")
        .Field<&FieldHud::kind7WonPanel>("kind7WonPanel")
        .Field<&FieldHud::kind15WonPanel>("kind15WonPanel")
        .Field<&FieldHud::kind19WonPanel>("kind19WonPanel")
        .Field<&FieldHud::kind20WonPanel>("kind20WonPanel")
        .Field<&FieldHud::kind20NextPanel>("kind20NextPanel")
        .Field<&FieldHud::routeWonPanel>("routeWonPanel")
        .Field<&FieldHud::lossesPanel>("lossesPanel")
        .Field<&FieldHud::lossesText>("lossesText")
        .Field<&FieldHud::kind13Panel>("kind13Panel")
        .Field<&FieldHud::lostPanelC>("lostPanelC")
        .Field<&FieldHud::lossKinds>("lossKinds")
        .Field<&FieldHud::lossAmounts>("lossAmounts")
        .Field<&FieldHud::successClip>("successClip")
        .Field<&FieldHud::failureClip>("failureClip")
        .Field<&FieldHud::winMusic>("winMusic")
        .Method<&FieldHud::Start>("Start")
        .Method<&FieldHud::PlaySuccess>("PlaySuccess")
        .Method<&FieldHud::ApplyFailure>("ApplyFailure")
        .Method<&FieldHud::ShowKind11Won>("ShowKind11Won")
        .Method<&FieldHud::ShowKind11Lost>("ShowKind11Lost")
        .Method<&FieldHud::ShowWonA>("ShowWonA")
        .Method<&FieldHud::ShowKind5Won>("ShowKind5Won")
        .Method<&FieldHud::ShowSetWon>("ShowSetWon")
        .Method<&FieldHud::ShowKind8Lost>("ShowKind8Lost")
        .Method<&FieldHud::ShowKind9Lost>("ShowKind9Lost")
        .Method<&FieldHud::ShowLostB>("ShowLostB")
        .Method<&FieldHud::ShowKind5Lost>("ShowKind5Lost")
        .Method<&FieldHud::ShowKind7Won>("ShowKind7Won")
        .Method<&FieldHud::ShowKind15Won>("ShowKind15Won")
        .Method<&FieldHud::ShowKind13Done>("ShowKind13Done")
        .Method<&FieldHud::ShowLostC>("ShowLostC")
        .Method<&FieldHud::ShowRouteWin>("ShowRouteWin")
        .Method<&FieldHud::ShowKind19Won>("ShowKind19Won")
        .Method<&FieldHud::ShowKind20Won>("ShowKind20Won")
        .Method<&FieldHud::ShowKind20Lost>("ShowKind20Lost")
        .Method<&FieldHud::ShowKind20Next>("ShowKind20Next")
        .Method<&FieldHud::ShowPracticeFailed>("ShowPracticeFailed")
        .Method<&FieldHud::ShowHaul>("ShowHaul")
        .Method<&FieldHud::ShowHaulFailed>("ShowHaulFailed")
        .Method<&FieldHud::ShowLosses>("ShowLosses")
        .Method<&FieldHud::Continue>("Continue")
        .Method<&FieldHud::OnContinue>("OnContinue");
}
} // namespace Morrowcart
