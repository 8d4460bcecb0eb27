/*
 * Describes the record to the script runtime, pairing six members with their script names; the
 * constructor it registers has an empty body, so it adds no start values of its own.
 */
#include "game/state/FactoryRecord.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void RegisterFactoryRecord(script_runtime::ImageBuilder& image)
{
    image.Class<FactoryRecord, ScriptingObject>("", "FactoryRecord")
        .Field<&FactoryRecord::TypeName>("TypeName")
        .Field<&FactoryRecord::Caption>("Caption")
        .Field<&FactoryRecord::TierText>("TierText")
        .Field<&FactoryRecord::Kind>("Kind")
        .Field<&FactoryRecord::Amount>("Amount")
        .Field<&FactoryRecord::Tier>("Tier")
        .Constructor<&FactoryRecord::Construct>();
}
} // namespace Morrowcart
