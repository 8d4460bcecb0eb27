/*
 * Turns a script string into a property name id by interning its UTF-8 text.
 */
#include "Runtime/shaders/properties/PropertyToIDFromScript.h"

#include "Runtime/shaders/properties/FastPropertyName.h"

int32_t PropertyToIDFromScript(BindingString name)
{
    if (BindingString::IsNull(name))
        return -1;
    return GetFastPropertyID(BindingString::ToUtf8(name).c_str());
}
