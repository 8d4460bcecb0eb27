/*
 * Builds the script-side obsolete attribute and registers its class, first with System.Object as
 * parent and then moved below System.Attribute.
 */
#include "Platform/script_runtime/ObsoleteAttribute.h"

#include "Platform/script_runtime/ClassRelations.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

namespace script_runtime
{
void ScriptingObsoleteAttribute::Construct(ScriptingString* text)
{
    message = text;
    error = false;
}

ScriptingObject* NewObsoleteAttribute(const char* message)
{
    // If the allocation fails, no message string is made and the null is passed on to the caller.
    auto* attribute = New<ScriptingObsoleteAttribute>();
    if (attribute != nullptr)
        attribute->Construct(NewStringFromUtf8(message));
    return attribute;
}

void RegisterObsoleteAttribute(ImageBuilder& image)
{
    ClassBuilder<ScriptingObsoleteAttribute> builder =
        image.Class<ScriptingObsoleteAttribute, ScriptingObject>("System", "ObsoleteAttribute",
                                                                 kTypeAttributePublic | kTypeAttributeSealed);
    // When the name was already taken the builder holds no class, and each call in this chain does
    // nothing.
    builder.Field<&ScriptingObsoleteAttribute::message>("_message", kFieldAttributePrivate)
        .Field<&ScriptingObsoleteAttribute::error>("_error", kFieldAttributePrivate)
        .Constructor<&ScriptingObsoleteAttribute::Construct>()
        .Method<&ScriptingObsoleteAttribute::get_Message>("get_Message")
        .Method<&ScriptingObsoleteAttribute::get_IsError>("get_IsError");
    // The attribute base adds no fields, so the class keeps System.Object's layout beneath it.
    if (builder.Get() != nullptr)
    {
        // The parent is replaced directly in the metadata, so the relation change has to be
        // announced by hand. If System.Attribute is not registered yet, the lookup gives null and
        // the class is left without a parent.
        builder.Get()->parent = image.GetImage().FindClass("System", "Attribute");
        NoteClassRelationsChanged();
    }
}
} // namespace script_runtime
