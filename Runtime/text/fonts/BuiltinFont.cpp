/*
 * Keeps the built-in font's instance ID rather than a pointer, so a failed lookup is repeated on
 * the next call and a found one is not.
 */
#include "Runtime/text/fonts/BuiltinFont.h"

#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/registry/PPtr.h"
#include "Runtime/serialization/resources/BuiltinResources.h"
#include "Runtime/text/fonts/Font.h"

Font* GetBuiltinFont()
{
    static int32_t fontID = 0;
    if (fontID == 0)
    {
        if (Font* builtin = DynamicCast<Font>(GetBuiltinResources().GetResource(ClassID::Font, "Arial.ttf")))
            fontID = builtin->GetInstanceID();
    }
    return DereferencePPtr<Font>(fontID);
}
