/*
 * Holds the achievement records' construction, naming and comparison. Equality rests on key and
 * target, which lets callers recognise the placeholder record by value.
 */
#include "game/services/AchievementRecord.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "game/services/ServiceTexts.h"
#include "game/state/ScriptValues.h"

#include <string>

namespace Morrowcart
{
std::string AchievementName(int32_t key)
{
    // The upper bound is inclusive, so kNone, 28, is looked up in the name table too.
    if (key >= 0 && key <= kAchievementCount)
        return std::string(ServiceTexts::kAchievementNames[key]);
    return std::to_string(key);
}

bool AchievementRecord::Equals(ScriptingObject* other)
{
    // The class must match exactly before the cast, and a null argument is simply unequal.
    if (other == nullptr || other->GetClass() != script_runtime::ClassOf<AchievementRecord>())
        return false;
    const AchievementRecord* record = static_cast<const AchievementRecord*>(other);
    return record->key == key && record->target == target;
}

bool AchievementRecord::op_Equality(AchievementRecord* a, AchievementRecord* b)
{
    // The left side is the one called on, so null there raises, even against another null.
    // op_Inequality passes through here and does the same.
    if (a == nullptr)
        RaiseNullReference();
    return a->Equals(b);
}

AchievementRecord* NewAchievementRecord(int32_t key, ScriptingString* identifier, int32_t target)
{
    // The identifier may be null, as it is for the records the registry first creates.
    AchievementRecord* record = script_runtime::New<AchievementRecord>();
    record->key = key;
    record->identifier = identifier;
    record->target = target;
    return record;
}

void RegisterAchievementRecord(script_runtime::ImageBuilder& image)
{
    image.Enum<AchievementKey>("", "AchievementKey");
    image.Class<AchievementRecord, ScriptingObject>("", "AchievementRecord")
        .Field<&AchievementRecord::key>("key")
        .Field<&AchievementRecord::identifier>("identifier")
        .Field<&AchievementRecord::target>("target")
        .Constructor<&AchievementRecord::Construct>()
        .Method<&AchievementRecord::Equals>("Equals")
        .Method<&AchievementRecord::op_Equality>("op_Equality")
        .Method<&AchievementRecord::op_Inequality>("op_Inequality");
}
} // namespace Morrowcart
