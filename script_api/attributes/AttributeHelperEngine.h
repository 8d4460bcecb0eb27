#pragma once
#include "Platform/script_runtime/ManagedObjects.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// Components a script component class needs on its game object: up to three types (null for none).
struct RequiredComponentsAttribute : ScriptingObject
{
    ScriptingTypeObject* m_Type0;
    ScriptingTypeObject* m_Type1;
    ScriptingTypeObject* m_Type2;

    // The first type; the other two stay null.
    void Construct(ScriptingTypeObject* requiredComponent) { m_Type0 = requiredComponent; }
};

// A script component class allows one instance of itself (or of a class derived from it) per game object.
struct SingleComponentAttribute : ScriptingObject
{
    void Construct() {}
};

// A script class runs in edit mode.
struct EditModeAttribute : ScriptingObject
{
    void Construct() {}
};

// Where a component class appears in the authoring tools' menu.
struct ComponentMenuAttribute : ScriptingObject
{
    ScriptingString* m_AddComponentMenu;
    int32_t m_Ordering;

    void ConstructPath(ScriptingString* menuName) { ConstructPathOrder(menuName, 0); }
    void ConstructPathOrder(ScriptingString* menuName, int32_t order)
    {
        m_AddComponentMenu = menuName;
        m_Ordering = order;
    }
    ScriptingString* get_componentMenu() { return m_AddComponentMenu; }
    int32_t get_componentOrder() { return m_Ordering; }
};

// The answers the engine asks of script classes' attributes, reading only the attributes declared on each
// class itself.
struct AttributeHelperEngine : ScriptingObject
{
    // The required component types from the most derived class up; null without any. A single
    // requirement declared on the class right below MonoBehaviour, with nothing below it, gives its three
    // types as they are, nulls included.
    static ScriptingArrayOf<ScriptingTypeObject*>* GetRequiredComponents(ScriptingTypeObject* type);
    // Walking from the most basic class below MonoBehaviour down to the type, the first class carrying
    // SingleComponentAttribute; null when none does.
    static ScriptingTypeObject* GetParentTypeDisallowingMultipleInclusion(ScriptingTypeObject* type);
    // Whether the type or a base carries EditModeAttribute.
    static bool CheckIsEditorScript(ScriptingTypeObject* type);
};

// The attribute classes and the helpers.
void RegisterAttributeHelpers(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
