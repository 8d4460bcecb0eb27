/*
 * Answers questions about script component classes from the attributes declared on them, and
 * registers those attribute classes with the script runtime. Each query turns a type object into
 * its class and follows the parent links, looking at one class at a time, so inheritance of
 * attributes comes from the walk and not from the lookup. The two queries about components stop
 * before MonoBehaviour, while the edit mode query goes on to the root. A null type gives an empty
 * walk, and so null or false.
 */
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
// Compares class pointers, so an attribute derived from the requested one doesn't count. A null
// attribute class matches nothing.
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

// The instances of the attribute class declared on exactly the class, in declaration order.
template <typename T> std::vector<T*> DeclaredAttributes(const ScriptingClass* scriptClass)
{
    std::vector<T*> found;
    for (ScriptingObject* attribute :
         script_runtime::DeclaredAttributeObjects(*scriptClass, script_runtime::ClassOf<T>()))
        found.push_back(static_cast<T*>(attribute));
    return found;
}

// Registers with ScriptingObject as the C++ base, then replaces the script-side parent with
// System.Attribute, which is looked up by name in the core library. The builder may hold no class,
// so it is checked before the parent is written.
template <typename T>
script_runtime::ClassBuilder<T> AttributeClass(script_runtime::ImageBuilder& image, const char* name)
{
    script_runtime::ClassBuilder<T> builder = image.Class<T, ScriptingObject>("OxlenEngine", name);
    if (builder.Get() != nullptr)
        builder.Get()->parent = AttributeBase();
    return builder;
}
} // namespace

ScriptingArrayOf<ScriptingTypeObject*>*
AttributeHelperEngine::GetRequiredComponents(ScriptingTypeObject* type)
{
    ScriptingClass* monoBehaviour = script_runtime::ClassOf<MonoBehaviour>();
    ScriptingClass* typeClass = script_runtime::ClassOf<ScriptingTypeObject>();
    // Records that some requirement was met on the walk, even one whose three types are all null.
    // An empty type list alone couldn't tell that case from having no requirement.
    bool listed = false;
    std::vector<ScriptingTypeObject*> types;
    for (ScriptingClass* current = ClassOfType(type); current != nullptr && current != monoBehaviour;)
    {
        std::vector<RequiredComponentsAttribute*> declared =
            DeclaredAttributes<RequiredComponentsAttribute>(current);
        // Steps to the parent before the attributes are handled, so inside the loop below current
        // is already the parent of the class that declared them. The test against MonoBehaviour
        // there relies on this order.
        current = current->parent;
        for (RequiredComponentsAttribute* required : declared)
        {
            // Taken when the first requirement found is the only one on its class and that class
            // derives directly from MonoBehaviour. Types (A, null, null) then come back as a
            // three-element array with its nulls. A more derived class without requirements
            // doesn't prevent this, since listed is still false.
            if (!listed && declared.size() == 1 && current == monoBehaviour)
            {
                auto* all = static_cast<ScriptingArrayOf<ScriptingTypeObject*>*>(
                    script_runtime::AllocateArray(typeClass, 3));
                (*all)[0] = required->m_Type0;
                (*all)[1] = required->m_Type1;
                (*all)[2] = required->m_Type2;
                return all;
            }
            // From here on the types are gathered without nulls. If a derived class requires (A,
            // null, null) and its base (B, C, null), the result is A, B, C; a type required twice
            // appears twice.
            listed = true;
            for (ScriptingTypeObject* requiredType :
                 {required->m_Type0, required->m_Type1, required->m_Type2})
                if (requiredType != nullptr)
                    types.push_back(requiredType);
        }
    }
    if (!listed)
        return nullptr;
    // May have length zero, when the attributes gathered held only nulls. Callers must tell this
    // from the null returned when there was no attribute.
    auto* result = static_cast<ScriptingArrayOf<ScriptingTypeObject*>*>(
        script_runtime::AllocateArray(typeClass, types.size()));
    for (size_t i = 0; i < types.size(); ++i)
        (*result)[i] = types[i];
    return result;
}

ScriptingTypeObject*
AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion(ScriptingTypeObject* type)
{
    ScriptingClass* monoBehaviour = script_runtime::ClassOf<MonoBehaviour>();
    ScriptingClass* single = script_runtime::ClassOf<SingleComponentAttribute>();
    // Parent links lead only upwards, so the chain is stored and then read backwards. For C : B :
    // A : MonoBehaviour it holds C, B, A and is searched as A, B, C; if both A and C carry the
    // attribute, the answer is A, which makes the limit cover the whole family below A.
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
    // Has no stop at MonoBehaviour, so the attribute also counts on that class and its bases.
    for (ScriptingClass* current = ClassOfType(type); current != nullptr; current = current->parent)
        if (DeclaresAttribute(current, editMode))
            return true;
    return false;
}

void RegisterAttributeHelpers(script_runtime::ImageBuilder& image)
{
    AttributeClass<RequiredComponentsAttribute>(image, "RequiredComponentsAttribute")
        .Field<&RequiredComponentsAttribute::m_Type0>("m_Type0", kFieldAttributePrivate)
        .Field<&RequiredComponentsAttribute::m_Type1>("m_Type1", kFieldAttributePrivate)
        .Field<&RequiredComponentsAttribute::m_Type2>("m_Type2", kFieldAttributePrivate)
        .Constructor<&RequiredComponentsAttribute::Construct>();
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
        .Method<&AttributeHelperEngine::GetRequiredComponents>("GetRequiredComponents",
                                                               kMethodAttributePrivate)
        .Method<&AttributeHelperEngine::GetParentTypeDisallowingMultipleInclusion>(
            "GetParentTypeDisallowingMultipleInclusion", kMethodAttributePrivate)
        .Method<&AttributeHelperEngine::CheckIsEditorScript>("CheckIsEditorScript", kMethodAttributePrivate);
}
} // namespace OxlenEngine
