/*
 * Describes goals and their active entries to the script runtime, binding fields by name; both
 * types are plain data that the progress tracker fills and reads.
 */
#include "game/flow/ProgressGoal.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void RegisterProgressGoals(script_runtime::ImageBuilder& image)
{
    image.Class<ProgressGoal, ScriptingObject>("", "ProgressGoal")
        .Flags(kTypeAttributeSerializable)
        .Field<&ProgressGoal::id>("id")
        .Field<&ProgressGoal::text>("text")
        .Field<&ProgressGoal::target>("target")
        .Field<&ProgressGoal::done>("done")
        .Constructor<&ProgressGoal::Construct>();
    // Unlike ProgressGoal this type carries no serializable flag: the tracker makes its entries at
    // run time.
    image.Class<ProgressEntry, ScriptingObject>("", "ProgressEntry")
        .Field<&ProgressEntry::goal>("goal")
        .Field<&ProgressEntry::id>("id")
        .Field<&ProgressEntry::count>("count")
        .Constructor<&ProgressEntry::Construct>();
}
} // namespace Morrowcart
