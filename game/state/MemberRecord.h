#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace Morrowcart
{
// One member of the run's party of five; slot 0 of the store's members is the leader. Its rules come with
// the turn updates.
struct MemberRecord : ScriptingObject
{
    ScriptingString* Name;
    int32_t Health;
    int32_t SecondMeter;
    // 0 well, 1 under a timed condition, 2 down, 3 dead.
    int32_t Status;
    static constexpr int32_t kWell = 0;
    static constexpr int32_t kUnderCondition = 1;
    static constexpr int32_t kDown = 2;
    static constexpr int32_t kDead = 3;
    ScriptingString* ConditionText;
    int32_t ConditionCountdown;
    bool RoleFlag;
    bool SkipNextDeathRoll;

    // Empty name and condition text, health 100, everything else zero or false.
    void Construct();

    // The name of the status; the empty text for an unknown status. The changes below return the text that
    // reports them, or none.
    ScriptingString* StatusText();
    // Health changed within 0..100 (a dead member's stays); -100 kills; reaching 0 brings the member down
    // (the leader dies instead); rising from down recovers.
    ScriptingString* ChangeHealth(int32_t delta);
    // The second meter changed within 0..100; crossing 32 either way is reported.
    ScriptingString* ChangeSecondMeter(int32_t delta);
    // One step of a timed condition: a countdown of n ends on the call n + 1.
    ScriptingString* TickCondition();
    // The death roll of a member that is down, at the chance in percent; the role passes to another member.
    ScriptingString* RollDeath(int32_t chance);
    // Brought back: well, health 20, meter 0, no condition.
    void Restore();
    // Dead, with the run mode's loss stamps; a member already dead changes no more.
    void Kill();

private:
    // The death text naming the cause, which puts a name equal to the cause-first name after it.
    ScriptingString* CauseText();
    bool IsLeader();
};

// A new member with the constructor's values.
MemberRecord* NewMemberRecord();

void RegisterMemberRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
