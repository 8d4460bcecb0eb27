/*
 * Makes the category entry known to the script runtime as a serializable class in the global
 * namespace, binding each member under a name equal to its C++ identifier.
 */
#include "game/state/CategoryEntry.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

namespace Morrowcart
{
void RegisterCategoryEntry(script_runtime::ImageBuilder& image)
{
    image.Class<CategoryEntry, ScriptingObject>("", "CategoryEntry")
        .Flags(kTypeAttributeSerializable)
        .Field<&CategoryEntry::category>("category")
        .Field<&CategoryEntry::name>("name")
        .Field<&CategoryEntry::text>("text")
        .Field<&CategoryEntry::frame>("frame")
        .Constructor<&CategoryEntry::Construct>();
}
} // namespace Morrowcart
