#include "game/state/MemberRecord.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

namespace Morrowcart
{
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
        .Constructor<&MemberRecord::Construct>();
}
} // namespace Morrowcart
