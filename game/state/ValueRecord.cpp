#include "game/state/ValueRecord.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void ValueRecord::Construct()
{
    FloatE = 1.0f;
    FloatF = 40.0f;
}

void RegisterValueRecord(script_runtime::ImageBuilder& image)
{
    image.Class<ValueRecord, ScriptingObject>("", "ValueRecord")
        .Field<&ValueRecord::Kind>("Kind")
        .Field<&ValueRecord::Variant>("Variant")
        .Field<&ValueRecord::IntA>("IntA")
        .Field<&ValueRecord::IntB>("IntB")
        .Field<&ValueRecord::FloatA>("FloatA")
        .Field<&ValueRecord::FloatB>("FloatB")
        .Field<&ValueRecord::FloatC>("FloatC")
        .Field<&ValueRecord::FloatD>("FloatD")
        .Field<&ValueRecord::IntC>("IntC")
        .Field<&ValueRecord::FloatE>("FloatE")
        .Field<&ValueRecord::FloatF>("FloatF")
        .Field<&ValueRecord::Text>("Text")
        .Constructor<&ValueRecord::Construct>();
}
} // namespace Morrowcart
