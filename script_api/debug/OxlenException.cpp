/*
 * Builds the engine's exception on top of the runtime's plain exception object and registers its
 * class. The constructor without arguments goes through the one with a message; the forms taking a
 * message or an inner exception let the base constructor run and then set the result code.
 */
#include "script_api/debug/OxlenException.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"

namespace OxlenEngine
{
void ConstructOxlenException(ScriptingException* self)
{
    ConstructOxlenExceptionWithMessage(self,
                                       script_runtime::NewStringFromUtf8(kOxlenExceptionDefaultMessage));
}

void ConstructOxlenExceptionWithMessage(ScriptingException* self, ScriptingString* message)
{
    self->ConstructWithMessage(message);
    // Set after the base construction, so that this code is the one that remains on the object.
    self->SetHResult(kOxlenExceptionResult);
}

void ConstructOxlenExceptionWithInner(ScriptingException* self, ScriptingString* message,
                                      ScriptingException* inner)
{
    self->ConstructWithInner(message, inner);
    self->SetHResult(kOxlenExceptionResult);
}

void ConstructOxlenExceptionFromData(ScriptingException* self, ScriptingSerializationInfo* info,
                                     ScriptingStreamingContext context)
{
    // No code is set here, since that would replace the one restored from the serialised data.
    script_runtime::ConstructExceptionFromData(self, info, context);
}

void RegisterOxlenException(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kConstructor =
        kMethodAttributePublic | kMethodAttributeSpecialName | kMethodAttributeRuntimeSpecialName;
    // The four functions share the name .ctor and are told apart by their parameters after self.
    // The class has no C++ type of its own, hence free functions on the base exception.
    image
        .PlainClass("OxlenEngine", "OxlenException", script_runtime::ClassOf<ScriptingException>(),
                    kTypeAttributePublic | kTypeAttributeSerializable)
        .InstanceFunction<&ConstructOxlenException>(".ctor", kConstructor)
        .InstanceFunction<&ConstructOxlenExceptionWithMessage>(".ctor", kConstructor)
        .InstanceFunction<&ConstructOxlenExceptionWithInner>(".ctor", kConstructor)
        .InstanceFunction<&ConstructOxlenExceptionFromData>(".ctor", kConstructor);
}
} // namespace OxlenEngine
