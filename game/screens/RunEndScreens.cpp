/*
 * Closes a finished run in two steps: one screen settles achievements, goals and unlocks from the
 * game state, the other turns that state into a scored list of text lines. The list and the score
 * are built in full at the start, then a per-frame tick appends one entry at a time to the label.
 * The tick that shows the last entry submits the score and only then starts a new run in the
 * store, so what the later buttons need is copied into the screen's own fields first. Those
 * buttons award phrases, open the score table or share the result. At the end everything is
 * registered with the script runtime under the names it is called by.
 */
#include "game/screens/RunEndScreens.h"
#include "game/flow/LevelWithoutRun.h"

#include "Assets/Plugins/iOS/SocialFeedPosting.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "game/field/NamedToggleList.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RouteChoiceTexts.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/input/MenuNavigator.h"
#include "game/screens/PhraseList.h"
#include "game/screens/RunEndTexts.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScoreTableTexts.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/math/Mathf.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/support/KitMethods.h"
#include "sprite_ui/text/SpriteText.h"

#include <cmath>
#include <string>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;
namespace Texts = RunEndTexts;

// Bounds-checked access to the run's members; slot 0 is the one the tally treats as the leader.
// The entry itself may still be null, which is why callers wrap the result in Required.
MemberRecord* Member(uint64_t slot)
{
    ScriptingArrayOf<MemberRecord*>* members = Required(Store::Members);
    if (slot >= members->length)
        RaiseIndexOutOfRange();
    return (*members)[slot];
}

// Cuts towards zero, so 12.9 gives 12 and -12.9 gives -12; a penalty is therefore never made
// larger by the cut.
int32_t Truncated(float value)
{
    return OxlenEngine::TruncateToInt32(std::trunc(static_cast<double>(value)));
}

// The delegate has a null target because the callbacks are static. The method is looked up by its
// script name, so the name passed here must match one registered for ScoreTallyScreen in
// RegisterRunEndScreens.
template <typename Callback> Callback* TallyCallback(std::string_view method)
{
    return static_cast<Callback*>(OxlenEngine::Delegate::Create(
        script_runtime::ClassOf<Callback>(), nullptr,
        SpriteUI::MethodNamed(script_runtime::ClassOf<ScoreTallyScreen>(), method)));
}

// Silent when there is no sound player, so callers need no check of their own.
void PlayClip(OxlenEngine::AudioClip* clip)
{
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayOneShot(clip);
}
} // namespace

// Also registered as Start, so it runs when the screen appears. The achievements are judged from
// the store as the run left it, so this must come before the tally screen starts a new run.
void RunEndScreen::Evaluate()
{
    if (LeaveLevelWithoutRun(this))
        return;
    // Set for either outcome, and written out by the last call of this method.
    Store::StoreFlagA = true;
    if (Store::IsLeaderAlive())
    {
        Required(successObject)->SetActiveRecursively(true);
        const int32_t level = Store::EffectiveStartOption();
        if (level == 3 || level == 4)
            Store::AdvanceAchievement(2);
        // Counts the members that are not dead; the count decides the achievements and the avatar
        // below.
        int32_t living = 0;
        ScriptingArrayOf<MemberRecord*>* members = Required(Store::Members);
        for (uint64_t i = 0; i < members->length; ++i)
        {
            MemberRecord* member = Required((*members)[i]);
            // Skipping the dead before the name test means that a dead member with the special
            // name earns nothing.
            if (member->Status == MemberRecord::kDead)
                continue;
            // A substring match on the lowercased name, so "Tomorrow" counts as well as "Morrow".
            if (LowerAscii(Utf8(member->Name)).find(Texts::kSpecialName) != std::string::npos)
            {
                Store::AdvanceAchievement(6);
                Store::FindListedEntryAt(11);
            }
            ++living;
        }
        // Exactly one survivor; the second achievement also asks for a StoreIntE of 4.
        if (living == 1)
        {
            Store::AdvanceAchievement(20);
            if (Store::StoreIntE == 4)
                Store::AdvanceAchievement(18);
        }
        if (Store::StoreFlagB)
            Store::AdvanceAchievement(21);
        if (Store::StoreFlagC)
            Store::AdvanceAchievement(23);
        if (Store::StoreFlagD)
            Store::AdvanceAchievement(25);
        // Needs five living members, whereas the other avatar depends only on the start option
        // being 4.
        if (living == 5)
            StateTextTable::UnlockAvatar(1);
        if (level == 4)
            StateTextTable::UnlockAvatar(2);
        Store::AdvanceAchievement(26);
    }
    else
    {
        Required(failureObject)->SetActive(true);
        if (Required(Member(0))->RoleFlag)
            Store::AdvanceAchievement(24);
        Store::AdvanceGoal(28, 1);
    }
    // Checked for both outcomes with both ends included: 5000 and 5200 count, 4999 and 5201 do
    // not.
    if (Store::StoreIntB >= 5000 && Store::StoreIntB <= 5200)
        Store::AdvanceGoal(29, 1);
    Store::SaveStoreFlagA();
}

// Drops the references only; the two objects themselves are neither hidden nor destroyed.
void RunEndScreen::ClearRefs()
{
    successObject = nullptr;
    failureObject = nullptr;
}

void ScoreTallyScreen::Construct()
{
    // The pause between two revealed entries, in the units of the game clock that RevealTick
    // compares it with.
    lineDelay = 0.5f;
}

std::string ScoreTallyScreen::NumberText(float value)
{
    return ValueText(StoredValue(value));
}

// Label, padding and number together come to lineWidth - 1 characters. With a lineWidth of 30,
// "Miles travelled 1200" (20) and the value 600 (3) leave 30 - 1 - 20 - 3 = 6 dots. The label must
// be passed without its leading newline, which would otherwise cost a dot.
std::string ScoreTallyScreen::PadFor(std::string_view label, float value) const
{
    // The sizes are made signed before the subtraction; unsigned ones would wrap to a huge count
    // when the label is too long.
    const int64_t pads = static_cast<int64_t>(lineWidth) - 1 - static_cast<int64_t>(label.size()) -
                         static_cast<int64_t>(NumberText(value).size());
    // A line that is already full gets no padding, and its number follows the label directly.
    return pads < 1 ? std::string() : std::string(static_cast<size_t>(pads), Texts::kPadCharacter);
}

float ScoreTallyScreen::AddProductLine(std::string_view label, float count, float factor)
{
    return AddValueLine(label, std::nearbyint(count * factor));
}

// Each line becomes two list entries, first the label with its dots and then the number, so
// RevealTick shows them in two separate steps. The value is handed back for the caller to add to
// the score; nothing is added here.
float ScoreTallyScreen::AddValueLine(std::string_view label, float value)
{
    Required(lines)->Add(
        NewString(std::string(Texts::kLineSeparator) + std::string(label) + PadFor(label, value)));
    lines->Add(NewString(NumberText(value)));
    return value;
}

// Writes the running score without changing it. The label must begin with the line separator,
// which is cut off for measuring but kept in the text.
void ScoreTallyScreen::AddTotalLine(std::string_view label, std::string_view tail)
{
    const std::string_view bare = label.substr(Texts::kLineSeparator.size());
    // Padding is measured on the truncated score. The lines add whole numbers, so this has the
    // same text as the score printed below.
    Required(lines)->Add(NewString(std::string(label) + PadFor(bare, static_cast<float>(Truncated(score)))));
    // The tail follows the number and is not counted in the padding; a newline here leaves a blank
    // line before the next label.
    lines->Add(NewString(NumberText(score) + std::string(tail)));
}

// Also registered as Start. It must finish before RevealTick reads the list, and it fixes the
// score that is later shown, submitted and shared.
void ScoreTallyScreen::BuildTally()
{
    Required(afterObject)->SetActive(false);
    // Kept in a field because the share text is built after RevealTick has started a new run, when
    // the store's members may no longer be the ones scored.
    leaderName = Required(Member(0))->Name;
    // With zero here, the first entry appears on the first tick at which the game clock is past
    // lineDelay.
    lastRevealTime = 0.0f;
    lines = script_runtime::New<ScriptingList<ScriptingString*>>();
    score = 0.0f;
    if (Store::RunMode)
        BuildEndless();
    else
        BuildNormal();
}

// Scores an endless run in stages: tallies, a subtotal, percentages for the toggles, a second
// subtotal, then a deduction for the days. The order matters because the percentages work on the
// first subtotal.
void ScoreTallyScreen::BuildEndless()
{
    if (SoundPlayer* sounds = SoundPlayer::get_Instance())
        sounds->PlayMusic(music, false, 0);
    ScriptingArrayOf<int32_t>* tallies = Required(Store::EndlessTallies);
    // Stops at five, the number of labels, or earlier when the store holds fewer tallies. A tally
    // of 37 is worth 3.7, rounded to 4 points.
    for (uint64_t i = 0; i < 5 && i < tallies->length; ++i)
    {
        const int32_t count = (*tallies)[i];
        score += AddProductLine(std::string(Texts::kTallyLabels[i]) + std::to_string(count),
                                static_cast<float>(count), 0.1f);
    }
    AddTotalLine(Texts::kSubtotalLabel, Texts::kLineSeparator);
    // Percentages of the switched-on toggles, summed by sign. Both stay at zero when there is no
    // toggle list.
    float positive = 0.0f;
    float negative = 0.0f;
    NamedToggleList* toggles = NamedToggleList::get_Instance();
    if (toggles != nullptr && toggles->entries != nullptr)
    {
        for (uint64_t i = 0; i < toggles->entries->length; ++i)
        {
            NamedToggleEntry* entry = (*toggles->entries)[i];
            // The perk's entry is left out of the sums because it gets a line of its own below;
            // counting it here would pay it twice.
            if (entry == nullptr || !entry->on || Utf8(entry->name) == Texts::kPerkStoreFlagName)
                continue;
            (entry->value > 0.0f ? positive : negative) += entry->value;
        }
    }
    LogLine(std::string(Texts::kTogglesLog1) + NumberText(positive) + std::string(Texts::kTogglesLog2) +
            NumberText(negative));
    // Remembers the subtotal before the perk, so bonus and penalty are not taken on top of it.
    // With 200 points, a perk of 10, a bonus of 15 and a penalty of -20, the lines add 20, 30 and
    // -40, which gives 210.
    const float base = score;
    if (Store::ExtraConsumption)
    {
        // With ExtraConsumption on, both the toggle list and its perk entry have to exist.
        const float perk = Required(Required(toggles)->Find(Texts::kPerkStoreFlagName))->value;
        score +=
            AddValueLine(std::string(Texts::kPerkLabel) + NumberText(perk) + std::string(Texts::kPercentText),
                         static_cast<float>(Truncated(score * perk / 100.0f)));
    }
    score += AddValueLine(std::string(Texts::kBonusLabel) + NumberText(positive) +
                              std::string(Texts::kPercentText),
                          static_cast<float>(Truncated(base * positive / 100.0f)));
    // The penalty sum is negative, so adding its line lowers the score: 33 points at -15 percent
    // is -4.95, cut to -4. Without a penalty a line worth 0 is still shown.
    if (negative == 0.0f)
        score += AddValueLine(Texts::kNoMalusLabel, 0.0f);
    else
        score += AddValueLine(std::string(Texts::kMalusLabel) + NumberText(negative) +
                                  std::string(Texts::kPercentText),
                              static_cast<float>(Truncated(base * negative / 100.0f)));
    // Penalties may sum to more than 100 percent, so the score is held at zero before it is
    // printed.
    score = std::max(0.0f, score);
    AddTotalLine(Texts::kSubtotalLabel, "");
    const int32_t turns = Store::get_TurnCount();
    // Each turn costs five points, so 12 turns cost 60.
    const float days = 5.0f * static_cast<float>(turns);
    // Written by hand instead of through AddValueLine, because the number is shown with a minus
    // sign while days is positive. The sign is not counted in the padding, so this line ends one
    // character further right than the others.
    lines->Add(NewString(std::string(Texts::kTurnLabelA) + std::to_string(turns) +
                         PadFor(std::string(Texts::kTurnLabelB) + std::to_string(turns), days)));
    lines->Add(NewString(std::string(Texts::kSeparatorReplacement) + NumberText(days)));
    // The deduction cannot push the result below zero: 40 points after 12 turns give 0, not -20.
    score = std::max(0.0f, static_cast<float>(Truncated(score - days)));
    AddTotalLine(Texts::kFinalLabel, "");
}

// Scores a normal run. Distance counts for either outcome, the other points only on success, and
// the mode multiplies the whole.
void ScoreTallyScreen::BuildNormal()
{
    // Both conditions are needed: the route is completed and the leader is not dead. Continue and
    // the share text rely on this flag later.
    success = Store::PassedTheLastRouteEntry() && Required(Member(0))->Status != MemberRecord::kDead;
    if (success)
        if (SoundPlayer* sounds = SoundPlayer::get_Instance())
            sounds->PlayMusic(music, false, 0);
    int32_t healthy = 0;
    int32_t lost = 0;
    int32_t flagged = 0;
    ScriptingArrayOf<MemberRecord*>* members = Required(Store::Members);
    for (uint64_t i = 0; i < members->length; ++i)
    {
        MemberRecord* member = Required((*members)[i]);
        if (member->Status == MemberRecord::kDead)
            continue;
        // The role flag is tested before the status, so a flagged member is counted once, as
        // flagged, whatever its living status. A member with any other status than the two below
        // adds to no count.
        if (member->RoleFlag)
            ++flagged;
        else if (member->Status == MemberRecord::kDown)
            ++lost;
        else if (member->Status == MemberRecord::kWell)
            ++healthy;
    }
    const int32_t distance = Store::StoreIntB;
    // Half a point per unit of distance, so 1200 gives 600. After a failed run this is the only
    // line that adds points.
    score += AddProductLine(std::string(Texts::kDistanceLabel) + std::to_string(distance),
                            static_cast<float>(distance), 0.5f);
    if (success)
    {
        score += AddProductLine(std::string(Texts::kHealthyLabel) + std::to_string(healthy),
                                static_cast<float>(healthy), 500.0f);
        score += AddProductLine(std::string(Texts::kLostLabel) + std::to_string(lost),
                                static_cast<float>(lost), 400.0f);
        score += AddProductLine(std::string(Texts::kFlaggedLabel) + std::to_string(flagged),
                                static_cast<float>(flagged), 300.0f);
        const int32_t condition = Store::Condition;
        // The percentage becomes a fraction of 500 points: a condition of 80 gives 0.8 x 500 =
        // 400.
        score += AddProductLine(Utf8(StateTextTable::GetStageTextB()) + std::string(Texts::kConditionLead) +
                                    std::to_string(condition) + std::string(Texts::kPercentText),
                                static_cast<float>(condition) / 100.0f, 500.0f);
        score += AddProductLine(std::string(Texts::kSupplyLabels[0]) + NumberText(Store::Supply1),
                                Store::Supply1, 4.0f);
        struct Supply
        {
            std::string_view label;
            int32_t amount;
            float factor;
        };
        // These three amounts are integers and can share a loop; Supply1 above goes through
        // NumberText instead. Small factors can round a line down: 120 of Supply8 is 2.4, so it
        // pays 2.
        for (const Supply& supply : {Supply{Texts::kSupplyLabels[1], Store::Supply12, 0.5f},
                                     Supply{Texts::kSupplyLabels[2], Store::Supply3, 2.0f},
                                     Supply{Texts::kSupplyLabels[3], Store::Supply8, 0.02f}})
            score += AddProductLine(std::string(supply.label) + std::to_string(supply.amount),
                                    static_cast<float>(supply.amount), supply.factor);
        score += AddProductLine(std::string(Texts::kSupply2Lead) + std::to_string(Store::Supply2) +
                                    std::string(Texts::kSupply2Tail),
                                static_cast<float>(Store::Supply2), 0.04f);
        score += AddProductLine(std::string(Texts::kSupplyLabels[5]) + std::to_string(Store::Supply9),
                                static_cast<float>(Store::Supply9), 0.2f);
        if (Store::ExtraConsumption)
            score += AddValueLine(Texts::kPerkBonusLabel, 250.0f);
        const int32_t turns = Store::get_TurnCount();
        // Fewer turns pay more: 45 turns give 955 points. Beyond 1000 turns the value is negative
        // and lowers the score.
        score += AddProductLine(std::string(Texts::kTurnLead) + std::to_string(turns) +
                                    std::string(Texts::kTurnTail),
                                static_cast<float>(1000 - turns), 1.0f);
    }
    const int32_t mode = Store::EffectiveStartOption();
    // Guards the lookup in the mode texts as well as the multiplier. A mode outside 1 to 4 gets an
    // empty text and a multiplier of 0, which makes the final score 0.
    const bool known = mode >= 1 && mode <= 4;
    const float multiplier = known ? static_cast<float>(mode) : 0.0f;
    const std::string label = std::string(Texts::kModeLabel) +
                              std::string(known ? Texts::kModeTexts[mode - 1] : std::string_view());
    // The label starts with a newline that takes no room on the line, so it is removed before
    // measuring.
    const std::string bare = label.substr(Texts::kLineSeparator.size());
    Required(lines)->Add(NewString(label + PadFor(bare, multiplier)));
    lines->Add(NewString(NumberText(multiplier) + std::string(Texts::kMultiplierMark)));
    // Applied after all the lines: 1800 points on mode 3 become 5400. The final total below must
    // come after it.
    score = multiplier * score;
    AddTotalLine(Texts::kFinalLabel, "");
}

// Also registered as Update. Each call appends at most one entry; once all are shown, a single
// further step swaps in the controls for what comes next.
void ScoreTallyScreen::RevealTick()
{
    const int32_t count = Required(lines)->GetCount();
    if (nextLine < count)
    {
        const float clock = SceneController::get_GameTime();
        // The time must be strictly past the delay, and it is counted from the last revealed
        // entry, so a slow frame does not release several at once.
        if (clock <= lastRevealTime + lineDelay)
            return;
        Required(tallyLabel)->set_Text(NewString(Utf8(tallyLabel->get_Text()) + Utf8((*lines)[nextLine])));
        ++nextLine;
        lastRevealTime = clock;
        // Reached once, because nextLine then equals the count and the outer branch is not entered
        // again. The score is therefore submitted and the run reset exactly once for a list.
        if (nextLine == count)
        {
            PlayClip(finalSound);
            // Everything that reads the finished run, such as the mode, RunMode and the leader's
            // name, has to happen before NewRun below.
            const int32_t mode = Store::EffectiveStartOption();
            if (Store::RunMode)
                SubmitScore(NewString(ScoreTableTexts::kOverallIdentifier), Required(Member(0))->Name,
                            Truncated(score));
            else if (mode >= 1 && mode <= 4)
                SubmitScore(NewString(ScoreTableTexts::kCategoryIdentifiers[mode - 1]),
                            Required(Member(0))->Name, Truncated(score));
            // Saved for ShowScoreTable and BuildShareText, which run after the store has moved on
            // to a new run.
            modeNumber = mode;
            normalRun = !Store::RunMode;
            Store::NewRun(false);
            Store::DeleteSlotKeys(Store::StoreIntD);
            // Comes last, after the score has been entered and the slot's keys deleted, so the
            // sync follows both changes.
            PersistenceStore::SyncRemote(true);
        }
        else
        {
            PlayClip(clickToggle ? clickB : clickA);
            clickToggle = !clickToggle;
        }
    }
    // Runs in the same tick as the last entry. The active check keeps it from repeating on later
    // ticks.
    if (nextLine >= count && !Required(afterObject)->get_activeInHierarchy())
    {
        afterObject->SetActiveRecursively(true);
        Required(revealObject)->SetActiveRecursively(false);
        // Sharing needs both the platform's web links and the player's option; one alone keeps
        // both controls hidden.
        const bool sharing = PlatformServices::WebLinksFlag() && Store::OptionFlagA;
        Required(firstShareControl)->SetActive(sharing);
        Required(secondShareControl)->SetActive(sharing);
        OxlenEngine::Transform* transform = firstShareControl->get_transform();
        const OxlenEngine::Vector3 position = transform->get_localPosition();
        // Resets x and z to the parent's origin but keeps the height; this happens even when the
        // control is hidden.
        transform->set_localPosition({0.0f, position.y, 0.0f});
        // Focus is given after the share controls have been shown or hidden, so the navigator
        // receives the panel in its final state.
        MenuNavigator::FocusPanel(afterObject);
    }
}

// The first four identifiers map to 0 to 3, one less than their mode, and the overall board to 4.
// SubmitScore's switch depends on these numbers.
int32_t ScoreTallyScreen::BoardIndex(std::string_view board)
{
    for (int32_t i = 0; i < 4; ++i)
        if (board == ScoreTableTexts::kCategoryIdentifiers[i])
            return i;
    return board == ScoreTableTexts::kOverallIdentifier ? 4 : -1;
}

void ScoreTallyScreen::SubmitScore(ScriptingString* board, ScriptingString* name, int32_t value)
{
    const int32_t index = BoardIndex(Utf8(board));
    if (index < 0)
    {
        LogLine(std::string(Texts::kUnknownBoardLog) + Utf8(board));
        return;
    }
    // Called before the switch reads the table fields, so that they are ready to be passed to
    // InsertScore.
    Store::EnsureScoreTables();
    switch (index)
    {
    case 0:
        Store::InsertScore(name, value, Store::ScoreNames1, Store::ScoreValues1);
        break;
    case 1:
        Store::InsertScore(name, value, Store::ScoreNames2, Store::ScoreValues2);
        break;
    case 2:
        Store::InsertScore(name, value, Store::ScoreNames3, Store::ScoreValues3);
        break;
    case 3:
        Store::InsertScore(name, value, Store::ScoreNames4, Store::ScoreValues4);
        break;
    // Only index 4, the overall board, gets here, since negative ones returned above.
    default:
        Store::InsertScore(name, value, Store::ScoreNames5, Store::ScoreValues5);
        break;
    }
    LogLine(std::string(Texts::kSubmitLog1) + Utf8(board) + std::string(Texts::kSubmitLog2) +
            std::to_string(value));
    // The local table already has the score at this point, so a failed report to the platform does
    // not lose it.
    script_runtime::ScriptIterator routine =
        PlatformServices::ReportScore(board, value, TallyCallback<ScoreResultCallback>("OnScoreReported"),
                                      TallyCallback<TextCallback>("OnScoreFailed"));
    // This method is static and has no screen to run the routine on, so the application's
    // lifecycle object runs it.
    Required(AppLifecycle::get_Instance())->StartCoroutine(OxlenEngine::EnumeratorOf(routine));
}

void ScoreTallyScreen::OnScoreReported(IScoreResult* entry)
{
    // A report may come back without an entry; there is then no place or value to read.
    if (entry == nullptr)
    {
        LogLine(Texts::kNoEntryLog);
        return;
    }
    LogLine(std::string(Texts::kReportedLog1) + std::to_string(ScoreTablePanel::EntryPlace(entry)) +
            std::string(Texts::kReportedLog2) + std::to_string(ScoreTablePanel::EntryValue(entry)));
}

void ScoreTallyScreen::OnScoreFailed(ScriptingString* text)
{
    LogLine(std::string(Texts::kReportFailedLog) + Utf8(text));
}

// A failed run goes back to the title. After a success the next scene loads at once only if no
// phrase was left to award; otherwise the award panel stays up and ToSceneB loads that scene.
void ScoreTallyScreen::Continue()
{
    if (!success)
    {
        SceneController::LoadLevelSimple(NewString(Texts::kTitleSceneName));
        return;
    }
    if (!AwardRecords())
        SceneController::LoadLevelSimple(NewString(Texts::kSceneLinkNameB));
}

// Marks up to 50 new phrases as earned and returns false, without showing or saving anything, when
// all of them are already earned.
bool ScoreTallyScreen::AwardRecords()
{
    const int32_t total = Required(PhraseList::get_Instance())->get_Count();
    ScriptingArrayOf<bool>* marks = Store::CoverPhraseMarks(total);
    int32_t earned = 0;
    for (int32_t i = 0; i < total; ++i)
        earned += (*marks)[static_cast<uint64_t>(i)] ? 1 : 0;
    const int32_t left = total - earned;
    // Never more than what is left, so both searches below always have an unmarked phrase to find.
    const int32_t awarded = std::min(50, left);
    if (left <= 0)
        return false;
    PlayClip(awardSound);
    Required(awardPanel)->SetActiveRecursively(true);
    Required(awardLabel)
        ->set_Text(NewString(std::string(Texts::kAwardText1) + std::to_string(awarded) +
                             std::string(Texts::kAwardText2)));
    int32_t position = 0;
    for (int32_t n = 0; n < awarded; ++n)
    {
        // Tests the number left before this award, so one branch serves the whole loop. Of 400
        // phrases, 300 left is above 80 and draws at random; 70 left is not and takes the first
        // unmarked ones in order, since random draws would mostly hit marked phrases.
        if (static_cast<float>(left) > static_cast<float>(total) * 0.2f)
        {
            int32_t index = OxlenEngine::Random::RandomRangeInt(0, total);
            while ((*marks)[static_cast<uint64_t>(index)])
                index = OxlenEngine::Random::RandomRangeInt(0, total);
            (*marks)[static_cast<uint64_t>(index)] = true;
            continue;
        }
        // The position carries over between rounds, so the scan passes through the marks once
        // instead of starting again for each phrase.
        while ((*marks)[static_cast<uint64_t>(position)])
            ++position;
        (*marks)[static_cast<uint64_t>(position++)] = true;
    }
    // One save after all marks are set.
    Store::SaveRecordList(true);
    return true;
}

// Uses the mode and the kind of run stored by RevealTick, not the store's current ones. The group
// is loaded before a board is shown.
void ScoreTallyScreen::ShowScoreTable()
{
    ScoreTablePanel* panel = Required(ScoreTablePanel::get_Instance());
    panel->get_gameObject()->SetActive(true);
    MenuNavigator::FocusPanel(panel->get_gameObject());
    Store::LoadGroupB();
    LogLine(std::string(Texts::kModeLog) + std::to_string(modeNumber));
    if (!normalRun)
        panel->ShowOverallBoard();
    else
        panel->ShowBoard(modeNumber >= 1 && modeNumber <= 3 ? modeNumber : 4);
}

// Shared by the link and the feed post, so both tell the same story. A failed normal run led by
// Rook with 1800 points reads "Rook fell on the road to Morrowcart with 1800 points."
std::string ScoreTallyScreen::BuildShareText()
{
    const std::string scoreText = NumberText(score);
    if (!normalRun)
        return Utf8(leaderName) + std::string(Texts::kEndlessPiece1) + std::to_string(Store::StoreIntB) +
               std::string(Texts::kEndlessPiece2) + scoreText + std::string(Texts::kEndlessPiece3);
    return Utf8(leaderName) + std::string(success ? Texts::kSuccessPiece : Texts::kFailurePiece) + scoreText +
           std::string(Texts::kSentenceEnd);
}

void ScoreTallyScreen::OpenShareLink()
{
    OxlenEngine::Application::OpenURL(
        NewString(Utf8(AppLifecycle::linkPrefix) +
                  EscapeDataText(BuildShareText() + std::string(Texts::kShareSuffix))));
}

void ScoreTallyScreen::PostToFeed()
{
    // The text goes to the feed as it is, since it is not part of an address.
    SocialPostBridge::Post(NewString(Texts::kFeedCaption), NewString(BuildShareText()));
}

void ScoreTallyScreen::ToSceneB()
{
    SceneController::LoadLevelSimple(NewString(Texts::kSceneLinkNameB));
}

void SocialPostBridge::Post(ScriptingString* caption, ScriptingString* description)
{
    // The copies are held in locals because the raw pointers passed below are valid only while
    // these strings live, which is until this method returns.
    const std::string captionCopy = Utf8(caption);
    const std::string descriptionCopy = Utf8(description);
    PostToSocialFeed(captionCopy.c_str(), descriptionCopy.c_str());
}

// Some methods are registered twice, under their own name and under the engine's Start or Update,
// and both names run the same code. OnScoreReported and OnScoreFailed must keep their names here,
// because TallyCallback finds them by text.
void RegisterRunEndScreens(script_runtime::ImageBuilder& image)
{
    image.Class<RunEndScreen, OxlenEngine::MonoBehaviour>("", "RunEndScreen")
        .Field<&RunEndScreen::successObject>("successObject")
        .Field<&RunEndScreen::failureObject>("failureObject")
        .Method<&RunEndScreen::Evaluate>("Evaluate")
        .Method<&RunEndScreen::Evaluate>("Start")
        .Method<&RunEndScreen::ClearRefs>("ClearRefs");
    using Tally = ScoreTallyScreen;
    image.Class<Tally, OxlenEngine::MonoBehaviour>("", "ScoreTallyScreen")
        .Field<&Tally::tallyLabel>("tallyLabel")
        .Field<&Tally::afterObject>("afterObject")
        .Field<&Tally::score>("score")
        .Field<&Tally::lineWidth>("lineWidth")
        .Field<&Tally::success>("success")
        .Field<&Tally::leaderName>("leaderName")
        .Field<&Tally::clickA>("clickA")
        .Field<&Tally::clickB>("clickB")
        .Field<&Tally::finalSound>("finalSound")
        .Field<&Tally::clickToggle>("clickToggle")
        .Field<&Tally::music>("music")
        .Field<&Tally::awardPanel>("awardPanel")
        .Field<&Tally::awardSound>("awardSound")
        .Field<&Tally::awardLabel>("awardLabel")
        .Field<&Tally::lines>("lines")
        .Field<&Tally::lineDelay>("lineDelay")
        .Field<&Tally::lastRevealTime>("lastRevealTime")
        .Field<&Tally::nextLine>("nextLine")
        .Field<&Tally::normalRun>("normalRun")
        .Field<&Tally::modeNumber>("modeNumber")
        .Field<&Tally::firstShareControl>("firstShareControl")
        .Field<&Tally::secondShareControl>("secondShareControl")
        .Field<&Tally::revealObject>("revealObject")
        .Constructor<&Tally::Construct>()
        .Method<&Tally::BuildTally>("BuildTally")
        .Method<&Tally::BuildTally>("Start")
        .Method<&Tally::RevealTick>("RevealTick")
        .Method<&Tally::RevealTick>("Update")
        .Method<&Tally::Continue>("Continue")
        .Method<&Tally::AwardRecords>("AwardRecords")
        .Method<&Tally::ShowScoreTable>("ShowScoreTable")
        .Method<&Tally::OpenShareLink>("OpenShareLink")
        .Method<&Tally::PostToFeed>("PostToFeed")
        .Method<&Tally::ToSceneB>("ToSceneB")
        .Method<&Tally::SubmitScore>("SubmitScore")
        .Method<&Tally::OnScoreReported>("OnScoreReported")
        .Method<&Tally::OnScoreFailed>("OnScoreFailed");
    image.Class<SocialPostBridge, ScriptingObject>("", "SocialPostBridge")
        .Method<&SocialPostBridge::Post>("Post");
}
} // namespace Morrowcart
