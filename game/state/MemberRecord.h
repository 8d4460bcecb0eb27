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
    ScriptingString* ConditionText;
    int32_t ConditionCountdown;
    bool RoleFlag;
    bool SkipNextDeathRoll;

    // Empty name and condition text, health 100, everything else zero or false.
    void Construct();
};

// A new member with the constructor's values.
MemberRecord* NewMemberRecord();

void RegisterMemberRecord(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
