#include "script_api/attributes/AttributeHelperEngine.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <algorithm>
#include <vector>

namespace OxlenEngine
{
namespace
{
bool DeclaresAttribute(const ScriptingClass* scriptClass, const ScriptingClass* attributeClass)
{
    return attributeClass != nullptr &&
           std::find(scriptClass->attributes.begin(), scriptClass->attributes.end(), attributeClass) !=
               scriptClass->attributes.end();
}

ScriptingClass* ClassOfType(ScriptingTypeObject* type)
{
    return type != nullptr ? type->representedClass : nullptr;
}

ScriptingClass* AttributeBase()
{
    ScriptingImage* coreLibrary = script_runtime::GetCoreLibrary();
    return coreLibrary != nullptr ? coreLibrary->FindClass("System", "Attribute") : nullptr;
}

template <typename T>
script_runtime::ClassBuilder<T> AttributeClass(script_runtime::ImageBuilder& image, const char* name)
{
    script_runtime::ClassBuilder<T> builder = image.Class<T, ScriptingObject>("OxlenEngine", name);
    if (builder.Get() != nullptr)
        builder.Get()->parent = AttributeBase();
    return builder;
}
} // namespace

ScriptingTypeObject*
AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(ScriptingTypeObject* type)
{
    ScriptingClass* monoBehaviour = script_runtime::ClassOf<MonoBehaviour>();
    ScriptingClass* single = script_runtime::ClassOf<SingleComponentAttribute>();
    std::vector<ScriptingClass*> walk;
    for (ScriptingClass* current = ClassOfType(type); current != nullptr && current != monoBehaviour;
         current = current->parent)
        walk.push_back(current);
    for (auto it = walk.rbegin(); it != walk.rend(); ++it)
        if (DeclaresAttribute(*it, single))
            return script_runtime::GetTypeObject(*it);
    return nullptr;
}

bool AttributeHelperEngine::CheckIsEditorScript(ScriptingTypeObject* type)
{
    ScriptingClass* editMode = script_runtime::ClassOf<EditModeAttribute>();
    for (ScriptingClass* current = ClassOfType(type); current != nullptr; current = current->parent)
        if (DeclaresAttribute(current, editMode))
            return true;
    return false;
}

void RegisterAttributeHelpers(script_runtime::ImageBuilder& image)
{
    AttributeClass<SingleComponentAttribute>(image, "SingleComponentAttribute")
        .Constructor<&SingleComponentAttribute::Construct>();
    AttributeClass<EditModeAttribute>(image, "EditModeAttribute")
        .Constructor<&EditModeAttribute::Construct>();
    AttributeClass<ComponentMenuAttribute>(image, "ComponentMenuAttribute")
        .Field<&ComponentMenuAttribute::m_AddComponentMenu>("m_AddComponentMenu", kFieldAttributePrivate)
        .Field<&ComponentMenuAttribute::m_Ordering>("m_Ordering", kFieldAttributePrivate)
        .Constructor<&ComponentMenuAttribute::ConstructPath>()
        .Constructor<&ComponentMenuAttribute::ConstructPathOrder>()
        .Method<&ComponentMenuAttribute::get_componentMenu>("get_componentMenu")
        .Method<&ComponentMenuAttribute::get_componentOrder>("get_componentOrder");
    image.Class<AttributeHelperEngine, ScriptingObject>("OxlenEngine", "AttributeHelperEngine")
        .Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>(
            "GetParentTypeDisallowingMultipleInclusion", kMethodAttributePrivate)
        .Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript", kMethodAttributePrivate);
}
} // namespace OxlenEngine
