/*
 * Makes the attribute objects that the controls' registrations attach to classes and fields. The
 * runtime's New only allocates, so each attribute is constructed explicitly before it is returned.
 */
#include "ui_package/controls/ControlAttributes.h"

#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/attributes/AttributeHelperEngine.h"
#include "script_api/objects/HandleCasts.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/transforms/RectTransformHandle.h"

namespace UIPackage
{
// Gives the class, not an instance, because this attribute carries no data; it is looked up again
// on each call.
ScriptingClass* SerializeFieldClass()
{
    return script_runtime::FindImage(OxlenEngine::kOxlenEngineImageName)
        ->FindClass("OxlenEngine", "SerializeField");
}

ScriptingObject* FormerName(const char* name)
{
    auto* attribute = script_runtime::New<OxlenEngine::FormerlySerializedAsAttribute>();
    attribute->Construct(script_runtime::NewStringFromUtf8(name));
    return attribute;
}

// The path and the order both go into the constructor.
ScriptingObject* MenuEntry(const char* path, int32_t order)
{
    auto* menu = script_runtime::New<OxlenEngine::ComponentMenuAttribute>();
    menu->ConstructPathOrder(script_runtime::NewStringFromUtf8(path), order);
    return menu;
}

ScriptingObject* RequiresRectTransform()
{
    auto* required = script_runtime::New<OxlenEngine::RequiredComponentsAttribute>();
    // The attribute takes a type object, so the native type is first turned into its script type.
    required->Construct(
        static_cast<ScriptingTypeObject*>(OxlenEngine::SystemTypeOf<OxlenEngine::RectTransform>()));
    return required;
}
} // namespace UIPackage
