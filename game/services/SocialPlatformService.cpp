/*
 * Carries the game's platform requests to the engine's SocialApi and brings the answers back
 * through delegates bound by name to registered script methods. Sign-in and achievement answers
 * land on the service itself, while each report gets a small script object that keeps its data
 * until the answer arrives. A successful sign-in starts the achievement load, whose results go to
 * the app lifecycle as fractions. A score post is the request that waits for its answers, polling
 * its object after each of two calls. Whole saves go to shared local-file helpers; slot and entry
 * requests fail with a fixed text.
 */
#include "game/services/SocialPlatformService.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "game/flow/AppLifecycle.h"
#include "game/screens/AvatarList.h"
#include "game/services/ServiceTexts.h"
#include "game/services/StubPlatformService.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/social/SocialBackend.h"

#include <algorithm>
#include <limits>
#include <string>

namespace Morrowcart
{
namespace
{
// The answer of one progress report: logged with the identifier, the count and the target.
struct SocialProgressAnswer : ScriptingObject
{
    // The values as they stood when the report was sent, so the later log line does not depend on
    // the record's state at that time.
    ScriptingString* identifier;
    int32_t count;
    int32_t target;

    // The success flag is ignored: a refused report logs the same line as an accepted one.
    void OnAnswered(bool)
    {
        LogLine(std::string(ServiceTexts::kSocialProgressLog1) + Utf8(identifier) +
                std::string(ServiceTexts::kSocialProgressLog2) + std::to_string(count) +
                std::string(ServiceTexts::kSocialProgressLog3) + std::to_string(target));
    }
};

// The answer of one completion report: logged with the identifier.
struct SocialUnlockAnswer : ScriptingObject
{
    ScriptingString* identifier;

    // Logged for either answer: the line tells that completion was reported, not that the platform
    // accepted it.
    void OnAnswered(bool)
    {
        LogLine(std::string(ServiceTexts::kSocialUnlockLog1) + Utf8(identifier) +
                std::string(ServiceTexts::kSocialUnlockLog2));
    }
};

// A score post in progress: the report's answer (-1 until it came, then 0 or 1), whether the entry load
// answered, and the player's score it found.
struct SocialScorePost : ScriptingObject
{
    // An integer rather than a flag because "failed" and "not answered yet" must stay apart;
    // ReportScore waits while it is negative.
    int32_t reportResult;
    bool loadDone;
    // OnScoresLoaded reads the player's score from this query, so it must be set before the load
    // starts.
    OxlenEngine::SocialPlatforms::SocialLeaderboard* query;
    // Stays null when the load fails, which ReportScore passes on as a null result.
    OxlenEngine::SocialPlatforms::SocialScore* localScore;

    void OnReported(bool success) { reportResult = success ? 1 : 0; }
    void OnScoresLoaded(bool success)
    {
        if (success)
            localScore = Required(query)->get_localUserScore();
        else
            LogLine(ServiceTexts::kSocialScoreLoadFailedLog);
        // Set last, and after a failed load too: it ends the second wait in ReportScore, which
        // then reads localScore.
        loadDone = true;
    }
};

// Binds a delegate to a method of target found by its name as text. The name must equal the one
// given to the class in RegisterSocialPlatformService, so renaming a callback means changing both
// places; the compiler does not notice a mismatch.
template <typename Callback, typename Target> Callback* SocialCallbackTo(Target* target, const char* method)
{
    return static_cast<Callback*>(OxlenEngine::Delegate::Create(
        script_runtime::ClassOf<Callback>(), target,
        ScriptingClassFindMethod(script_runtime::ClassOf<Target>(), method, -1)));
}

// The registry's record order: keys 0 to 17, 27, 19 to 26, 18.
constexpr int32_t kSocialRegistrationOrder[kAchievementCount] = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 27, 19, 20, 21, 22, 23, 24, 25, 26, 18};

// Limits before narrowing, so a large score cannot wrap to a negative one: 3000000000 becomes
// 2147483647.
int32_t ClampedToInt32(int64_t value)
{
    return static_cast<int32_t>(
        std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
} // namespace

ScriptingString* SocialAchievementIdentifier(int32_t key)
{
    // Guards the table access below; the "no achievement" key 28 gets null here like a negative
    // key.
    if (key < 0 || key >= kAchievementCount)
        return nullptr;
    return NewString(ServiceTexts::kSocialAchievementIdentifiers[key]);
}

void ScoreResult::ConstructFromScore(OxlenEngine::SocialPlatforms::SocialScore* score)
{
    Label = NewString("");
    EntryValueA = ClampedToInt32(Required(score)->get_value());
    EntryValueB = score->get_rank();
}

SocialPlatformService::Iterator SocialPlatformService::Initialise(ActionCallback* onReady)
{
    // Gives up one step before the sign-in starts.
    co_yield nullptr;
    OxlenEngine::SocialPlatforms::SocialLocalUser* user = Required(OxlenEngine::SocialApi::get_localUser());
    user->Authenticate(
        SocialCallbackTo<OxlenEngine::SocialPlatforms::SocialBoolCallback>(this, "OnAuthenticated"));
    // Runs right after the request, so onReady must not rely on the player being signed in or on
    // achievements being loaded.
    if (onReady != nullptr)
        onReady->Invoke();
}

// A failed sign-in ends the chain here: no achievements are requested and the counts stay as they
// are.
void SocialPlatformService::OnAuthenticated(bool success)
{
    if (success)
        OxlenEngine::SocialApi::LoadAchievements(
            SocialCallbackTo<OxlenEngine::SocialPlatforms::SocialAchievementsCallback>(
                this, "OnAchievementsLoaded"));
}

void SocialPlatformService::OnAchievementsLoaded(
    ScriptingArrayOf<OxlenEngine::SocialPlatforms::SocialAchievement*>* achievements)
{
    // A platform that answers no list has loaded no achievement: the registry keeps its counts.
    if (achievements == nullptr)
    {
        LogWarningLine(ServiceTexts::kSocialNoAchievementsLog);
        return;
    }
    for (uint64_t i = 0; i < achievements->length; ++i)
    {
        OxlenEngine::SocialPlatforms::SocialAchievement* achievement = Required((*achievements)[i]);
        const double percent = achievement->get_percentCompleted();
        // The identifier, not the key, names the achievement here, so it must match what
        // RegisterAchievements stored. A platform value of 25 percent is passed on as 0.25.
        Required(AppLifecycle::get_Instance())
            ->ReportAchievementById(achievement->get_id(), static_cast<float>(percent / 100.0));
    }
}

ScriptingString* SocialPlatformService::GetPlatformName()
{
    return CurrentPlatformName();
}

ScriptingString* SocialPlatformService::GetTimestampText()
{
    return CurrentTimestampText();
}

SocialPlatformService::Iterator SocialPlatformService::SaveAll(ScriptingString* text, ActionCallback* onSaved,
                                                               TextCallback* onFailed)
{
    // The helper gets both callbacks and reports the outcome itself. The co_return after it makes
    // this function a coroutine, as the shared Iterator result requires, although it never yields.
    SaveAllToLocalFile(text, onSaved, onFailed);
    co_return;
}

SocialPlatformService::Iterator SocialPlatformService::LoadAll(TextCallback* onLoaded, TextCallback* onFailed)
{
    LoadAllFromLocalFile(onLoaded, onFailed);
    co_return;
}

SocialPlatformService::Iterator SocialPlatformService::SaveSlot(ScriptingString*, int32_t, ActionCallback*,
                                                                TextCallback* onFailed)
{
    // The success callback is left unnamed because it is never called.
    Call(onFailed, NewString(ServiceTexts::kSocialSlotSaveFailed));
    co_return;
}

SocialPlatformService::Iterator SocialPlatformService::LoadSlot(int32_t, TextCallback*,
                                                                TextCallback* onFailed)
{
    Call(onFailed, NewString(ServiceTexts::kSocialSlotLoadFailed));
    co_return;
}

SocialPlatformService::Iterator SocialPlatformService::ReportScore(ScriptingString* board, int32_t score,
                                                                   ScoreResultCallback* onResult,
                                                                   TextCallback* onFailed)
{
    // A script object rather than locals, since the delegates need a script target and both
    // answers must outlive the single steps of this coroutine.
    auto* post = script_runtime::New<SocialScorePost>();
    // Set before the call so that an answer arriving during it is not overwritten; 0 would already
    // read as a failed report.
    post->reportResult = -1;
    OxlenEngine::SocialApi::ReportScore(
        score, board, SocialCallbackTo<OxlenEngine::SocialPlatforms::SocialBoolCallback>(post, "OnReported"));
    // Checks again at each resume until OnReported has stored 0 or 1.
    while (post->reportResult < 0)
        co_yield nullptr;

    post->query = Required(OxlenEngine::SocialApi::CreateLeaderboard());
    post->query->set_id(board);
    post->query->set_timeScope(OxlenEngine::SocialPlatforms::SocialTimeScope::AllTime);
    // A filter of one user, the local player, narrows the query to the entry that is wanted.
    auto* filter = static_cast<ScriptingArrayOf<ScriptingString*>*>(
        script_runtime::AllocateArray(script_runtime::ClassOf<ScriptingString>(), 1));
    (*filter)[0] = Required(OxlenEngine::SocialApi::get_localUser())->get_id();
    post->query->SetUserFilter(filter);
    // Both are reset before LoadScores for the same reason as reportResult: the answer may set
    // them at once.
    post->loadDone = false;
    post->localScore = nullptr;
    post->query->LoadScores(
        SocialCallbackTo<OxlenEngine::SocialPlatforms::SocialBoolCallback>(post, "OnScoresLoaded"));
    while (!post->loadDone)
        co_yield nullptr;

    // The report's answer alone decides between the callbacks. A successful report with a failed
    // load still goes to onResult, and a failed report is told only after the load has finished.
    if (post->reportResult == 1)
    {
        // Null stands for "posted, but no entry found", so receivers of onResult must handle it.
        ScoreResult* result = nullptr;
        if (post->localScore != nullptr)
        {
            result = script_runtime::New<ScoreResult>();
            result->ConstructFromScore(post->localScore);
        }
        Required(onResult)->Invoke(script_runtime::ObjectAs<IScoreResult>(result));
    }
    else
    {
        Call(onFailed, NewString(ServiceTexts::kSocialScoreFailed));
    }
}

SocialPlatformService::Iterator SocialPlatformService::RequestEntries(ScriptingString*, ScriptingObject*,
                                                                      ScriptingMulticastDelegate*,
                                                                      TextCallback* onFailed)
{
    Call(onFailed, NewString(ServiceTexts::kSocialEntriesFailed));
    co_return;
}

bool SocialPlatformService::IdentifiersMatch(ScriptingObject* a, ScriptingObject* b)
{
    // The casts come first, so an object of another class raises even when the other argument is
    // null.
    auto* first = OxlenEngine::CastTo<ScriptingString>(a);
    auto* second = OxlenEngine::CastTo<ScriptingString>(b);
    // With at least one null, comparing the pointers gives true for two nulls and false for one.
    if (first == nullptr || second == nullptr)
        return first == second;
    return Utf8(first) == Utf8(second);
}

// Key and identifier are paired by key, so the order affects only the sequence of calls: the
// nineteenth call sets key 27 and the last one key 18.
void SocialPlatformService::RegisterAchievements(AchievementRegistry* registry)
{
    for (int32_t key : kSocialRegistrationOrder)
        Required(registry)->SetIdentifier(key, SocialAchievementIdentifier(key));
}

void SocialPlatformService::ReportAchievementProgress(AchievementRecord* record, int32_t count)
{
    auto* answer = script_runtime::New<SocialProgressAnswer>();
    answer->identifier = Required(record)->identifier;
    answer->count = count;
    answer->target = record->target;
    // Both operands are converted first, since integer division would give 0 for any count below
    // the target. A count of 5 with target 20 gives 0.25, sent as 25.0.
    const float fraction = static_cast<float>(count) / static_cast<float>(record->target);
    OxlenEngine::SocialApi::ReportProgress(
        record->identifier, static_cast<double>(fraction) * 100.0,
        SocialCallbackTo<OxlenEngine::SocialPlatforms::SocialBoolCallback>(answer, "OnAnswered"));
}

void SocialPlatformService::UnlockAchievement(AchievementRecord* record)
{
    auto* answer = script_runtime::New<SocialUnlockAnswer>();
    answer->identifier = Required(record)->identifier;
    OxlenEngine::SocialApi::ReportProgress(
        record->identifier, 100.0,
        SocialCallbackTo<OxlenEngine::SocialPlatforms::SocialBoolCallback>(answer, "OnAnswered"));
    // Queued at once, without waiting for OnAnswered.
    Required(AvatarList::get_Instance())->QueueAchievement(record->key);
}

bool SocialPlatformService::IsAchievementUnlocked(AchievementRecord* record)
{
    // Decided from the game's own stat value, not by asking the platform, so it also works without
    // a sign-in. A value equal to the target counts as unlocked.
    return Required(AppLifecycle::get_Instance())->GetStatValue(Required(record)->key) >= record->target;
}

ScriptingString* SocialPlatformService::GetLabelText()
{
    return NewString(ServiceTexts::kLabelText);
}

void SocialPlatformService::ShowAchievements()
{
    OxlenEngine::SocialApi::ShowPlatformView();
}

ScriptingString* SocialPlatformService::GetAlternateLabelText()
{
    return NewString(ServiceTexts::kSocialAlternateLabelText);
}

void RegisterSocialPlatformService(script_runtime::ImageBuilder& image)
{
    // The getters are virtual because they fill the IScoreResult interface, through which
    // ReportScore hands out the result; the setters are not.
    image.Class<ScoreResult, ScriptingObject>("", "ScoreResult")
        .Implements(script_runtime::ClassOf<IScoreResult>())
        .Field<&ScoreResult::Label>("Label", kFieldAttributePrivate)
        .Field<&ScoreResult::EntryValueA>("EntryValueA", kFieldAttributePrivate)
        .Field<&ScoreResult::EntryValueB>("EntryValueB", kFieldAttributePrivate)
        .Method<&ScoreResult::get_Label>("get_Label", kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&ScoreResult::set_Label>("set_Label")
        .Method<&ScoreResult::get_EntryValueA>("get_EntryValueA",
                                               kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&ScoreResult::set_EntryValueA>("set_EntryValueA")
        .Method<&ScoreResult::get_EntryValueB>("get_EntryValueB",
                                               kMethodAttributePublic | kMethodAttributeVirtual)
        .Method<&ScoreResult::set_EntryValueB>("set_EntryValueB");
    // The three answer classes are registered so that they can be created as script objects and
    // their callbacks found by SocialCallbackTo.
    image.Class<SocialProgressAnswer, ScriptingObject>("", "SocialProgressAnswer")
        .Field<&SocialProgressAnswer::identifier>("identifier")
        .Field<&SocialProgressAnswer::count>("count")
        .Field<&SocialProgressAnswer::target>("target")
        .Method<&SocialProgressAnswer::OnAnswered>("OnAnswered");
    image.Class<SocialUnlockAnswer, ScriptingObject>("", "SocialUnlockAnswer")
        .Field<&SocialUnlockAnswer::identifier>("identifier")
        .Method<&SocialUnlockAnswer::OnAnswered>("OnAnswered");
    image.Class<SocialScorePost, ScriptingObject>("", "SocialScorePost")
        .Field<&SocialScorePost::reportResult>("reportResult")
        .Field<&SocialScorePost::loadDone>("loadDone")
        .Field<&SocialScorePost::query>("query")
        .Field<&SocialScorePost::localScore>("localScore")
        .Method<&SocialScorePost::OnReported>("OnReported")
        .Method<&SocialScorePost::OnScoresLoaded>("OnScoresLoaded");
    auto builder =
        image.Class<SocialPlatformService, OxlenEngine::MonoBehaviour>("", "SocialPlatformService");
    // Private to scripts, yet still needed here: the sign-in and achievement delegates look them
    // up by these names.
    builder.Method<&SocialPlatformService::OnAuthenticated>("OnAuthenticated", kMethodAttributePrivate)
        .Method<&SocialPlatformService::OnAchievementsLoaded>("OnAchievementsLoaded",
                                                              kMethodAttributePrivate);
    RegisterPlatformServiceClass(builder);
}
} // namespace Morrowcart
