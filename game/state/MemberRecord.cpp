/*
 * Applies health, meter, condition and death changes to a party member and returns the text that
 * reports each, or null when there is nothing to say. Health that reaches 0 brings a member down,
 * and from there healing recovers it or RollDeath may end in Kill; the leader goes to Kill at
 * once. Kill also writes the loss stamps in run mode. The leader is known only by its place in the
 * shared GameStateStore::Members, so a record must be stored there before these rules can treat it
 * as the leader.
 */
#include "game/state/MemberRecord.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "game/state/TurnTexts.h"
#include "script_api/math/Mathf.h"
#include "script_api/random/Random.h"

#include <algorithm>
#include <string>

namespace Morrowcart
{
namespace
{
using Store = GameStateStore;

bool IsEmptyMemberText(const ScriptingString* text)
{
    return text == nullptr || text->length == 0;
}

ScriptingString* NameWith(const MemberRecord* member, std::string_view text)
{
    return NewString(Utf8(member->Name) + std::string(text));
}

// The member slot; the errors of a missing array or one with fewer slots.
MemberRecord* StoredMemberAt(uint64_t slot)
{
    if (Store::Members == nullptr)
        RaiseNullReference();
    if (slot >= Store::Members->length)
        RaiseIndexOutOfRange();
    return (*Store::Members)[slot];
}

// Only ASCII capitals change, so the bytes of other UTF-8 characters pass through intact.
std::string Lowered(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return text;
}
} // namespace

void MemberRecord::Construct()
{
    Name = script_runtime::NewStringFromUtf8("");
    Health = 100;
    ConditionText = script_runtime::NewStringFromUtf8("");
}

MemberRecord* NewMemberRecord()
{
    MemberRecord* member = script_runtime::New<MemberRecord>();
    member->Construct();
    return member;
}

ScriptingString* MemberRecord::StatusText()
{
    return NewString(Status >= 0 && Status < 4 ? TurnTexts::kStatusTexts[Status] : std::string_view());
}

bool MemberRecord::IsLeader()
{
    return StoredMemberAt(0) == this;
}

ScriptingString* MemberRecord::CauseText()
{
    const std::string name = Utf8(Name);
    const std::string cause = Utf8(ConditionText);
    // Building the text can advance an achievement, so this should run once per death and not
    // merely to read the cause.
    if (cause == TurnTexts::kAchievementCause)
        Store::AdvanceAchievement(14);
    if (Lowered(name) == TurnTexts::kCauseFirstName)
        return NewString(cause + std::string(TurnTexts::kCauseJoin) + name);
    return NewString(name + std::string(TurnTexts::kCauseJoin) + cause);
}

ScriptingString* MemberRecord::ChangeHealth(int32_t delta)
{
    // The pick softens losses for slots 0 and 1 only: -5 becomes -4, and -1 becomes no loss.
    if (delta < 0 && Store::Pick4 != nullptr && Utf8(Store::Pick4->text) == TurnTexts::kSofteningPick &&
        (StoredMemberAt(0) == this || StoredMemberAt(1) == this))
        ++delta;
    if (Status != kDead)
        Health = OxlenEngine::Mathf::ClampInt(Health + delta, 0, 100);
    ScriptingString* result = nullptr;
    // This exact value kills whatever health is left, and the result stays null, so the caller
    // gets no death text.
    if (delta == -100)
        Kill();
    else if (Health == 0 && Status != kDown && Status != kDead)
    {
        Status = kDown;
        // The countdown is cleared but ConditionText stays, because a later death names it as the
        // cause.
        ConditionCountdown = 0;
        // The first RollDeath after going down only uses up this flag, which gives the member one
        // roll without risk.
        SkipNextDeathRoll = true;
        result = NameWith(this, TurnTexts::kGoesDown);
        if (IsLeader())
        {
            // Kill replaces the down status set above, and the leader's text replaces the down
            // text. The role's text comes before the cause, and the cause before the plain one.
            Kill();
            if (RoleFlag)
                result = NameWith(this, TurnTexts::kLeaderDiesWithRole);
            else if (!IsEmptyMemberText(ConditionText))
                result = CauseText();
            else
                result = NameWith(this, TurnTexts::kDiesWithoutCause);
        }
    }
    // A member brought down or killed above has health 0 and cannot enter here, so this is only
    // reached by healing. Clearing the text keeps an old condition from being named in a later
    // death.
    if (Health >= 1 && Status == kDown)
    {
        Status = kWell;
        ConditionText = NewString("");
        GameStateStore::AdvanceGoal(30, 1);
    }
    return result;
}

ScriptingString* MemberRecord::ChangeSecondMeter(int32_t delta)
{
    if (Status == kDead)
        return nullptr;
    const int32_t old = SecondMeter;
    SecondMeter = OxlenEngine::Mathf::ClampInt(old + delta, 0, 100);
    // The border matches MeterStep, where the health loss starts at 33: going from 30 to 35
    // reports a rise, and from 35 to 32 a fall. Moves on one side of it return null.
    if (old <= 32 && SecondMeter > 32)
        return NameWith(this, TurnTexts::kMeterRises);
    if (old > 32 && SecondMeter <= 32)
        return NameWith(this, TurnTexts::kMeterFalls);
    return nullptr;
}

ScriptingString* MemberRecord::TickCondition()
{
    if (Status != kUnderCondition)
        return nullptr;
    // The test reads the value before the decrement: a countdown of 2 is seen as 2, 1 and 0, and
    // the third call ends the condition, leaving -1 behind.
    if (ConditionCountdown-- != 0)
        return nullptr;
    Status = kWell;
    // The text is copied first because the report still needs it after the field is emptied.
    const std::string condition = Utf8(ConditionText);
    ConditionText = NewString("");
    return NewString(Utf8(Name) + std::string(TurnTexts::kConditionEnds1) + condition +
                     std::string(TurnTexts::kConditionEnds2));
}

ScriptingString* MemberRecord::RollDeath(int32_t chance)
{
    if (SkipNextDeathRoll)
    {
        SkipNextDeathRoll = false;
        return nullptr;
    }
    // The roll starts at 0, so a chance of 20 spares a roll of 20 or more, and a chance of 0 never
    // kills.
    if (OxlenEngine::Random::RandomRangeInt(0, 100) >= chance)
        return nullptr;
    Kill();
    // For a member with the role, the handover text replaces the cause text, so CauseText and its
    // achievement are not reached. Without an heir the death returns no text.
    if (RoleFlag)
    {
        // The heir search looks at slots 1 to 4.
        StoredMemberAt(4);
        MemberRecord* heir = Store::PickRandomMemberExcept(this);
        if (heir == nullptr)
            return nullptr;
        heir->RoleFlag = true;
        const std::string heirName =
            heir == StoredMemberAt(0) ? std::string(TurnTexts::kRoleToLeader) : Utf8(heir->Name);
        return NewString(Utf8(Name) + std::string(TurnTexts::kRoleJoin) + heirName +
                         std::string(TurnTexts::kRoleEnd));
    }
    if (!IsEmptyMemberText(ConditionText))
        return CauseText();
    return NameWith(this, TurnTexts::kDiesWithoutCause);
}

// RoleFlag, SkipNextDeathRoll and any loss stamp already written stay as they are.
void MemberRecord::Restore()
{
    Status = kWell;
    Health = 20;
    SecondMeter = 0;
    ConditionText = NewString("");
    ConditionCountdown = 0;
}

void MemberRecord::Kill()
{
    // A member already dead was stamped when it died.
    const bool wasDead = Status == kDead;
    Health = 0;
    Status = kDead;
    if (wasDead || !Store::RunMode)
        return;
    Store::RecordLossStamp();
    if (!IsLeader())
        return;
    // The leader's death also stamps each member still alive, without changing their status. The
    // leader is already marked dead, so the loop does not count it again: with two others alive,
    // three stamps are requested.
    for (uint64_t slot = 0; slot < Store::Members->length; ++slot)
    {
        MemberRecord* member = (*Store::Members)[slot];
        if (member == nullptr)
            RaiseNullReference();
        if (member->Status != kDead)
            Store::RecordLossStamp();
    }
}

// The strings are the names under which the script runtime knows the members. CauseText and
// IsLeader are not registered and stay internal to the C++ side.
void RegisterMemberRecord(script_runtime::ImageBuilder& image)
{
    image.Class<MemberRecord, ScriptingObject>("", "MemberRecord")
        .Field<&MemberRecord::Name>("Name")
        .Field<&MemberRecord::Health>("Health")
        .Field<&MemberRecord::SecondMeter>("SecondMeter")
        .Field<&MemberRecord::Status>("Status")
        .Field<&MemberRecord::ConditionText>("ConditionText")
        .Field<&MemberRecord::ConditionCountdown>("ConditionCountdown")
        .Field<&MemberRecord::RoleFlag>("RoleFlag")
        .Field<&MemberRecord::SkipNextDeathRoll>("SkipNextDeathRoll")
        .Constructor<&MemberRecord::Construct>()
        .Method<&MemberRecord::StatusText>("StatusText")
        .Method<&MemberRecord::ChangeHealth>("ChangeHealth")
        .Method<&MemberRecord::ChangeSecondMeter>("ChangeSecondMeter")
        .Method<&MemberRecord::TickCondition>("TickCondition")
        .Method<&MemberRecord::RollDeath>("RollDeath")
        .Method<&MemberRecord::Restore>("Restore")
        .Method<&MemberRecord::Kill>("Kill");
}

} // namespace Morrowcart
