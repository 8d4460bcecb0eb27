/*
 * Answers questions about script classes and types by reading the runtime's metadata records
 * directly. A class embeds its type record and a type points back to its class, so callers can
 * move between the two forms. Returned names point into those records and belong to them, except
 * the text of ScriptingTypeGetName, which is allocated for the caller. Most functions dereference
 * their argument at once and need it non-null.
 */
#include "Runtime/Mono/ScriptingApi.h"

#include "Platform/script_runtime/CoreLibrary.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

ScriptingClass* ScriptingClassFromName(ScriptingImage* image, const char* namespaceName,
                                       const char* className)
{
    return image->FindClass(namespaceName, className);
}

const char* ScriptingClassGetName(ScriptingClass* scriptClass)
{
    return scriptClass->name.c_str();
}

const char* ScriptingClassGetNamespace(ScriptingClass* scriptClass)
{
    return scriptClass->namespaceName.c_str();
}

ScriptingClass* ScriptingClassGetParent(ScriptingClass* scriptClass)
{
    return scriptClass->parent;
}

ScriptingClass* ScriptingClassGetDeclaringClass(ScriptingClass* scriptClass)
{
    return scriptClass->declaringClass;
}

bool ScriptingClassIsSubclassOf(ScriptingClass* scriptClass, ScriptingClass* base)
{
    return script_runtime::IsSubclassOf(scriptClass, base);
}

bool ScriptingClassIsValueType(ScriptingClass* scriptClass)
{
    return scriptClass->isValueType;
}

bool ScriptingClassIsEnum(ScriptingClass* scriptClass)
{
    return scriptClass->isEnum;
}

bool ScriptingClassIsGeneric(ScriptingClass* scriptClass)
{
    return scriptClass->isGenericDefinition;
}

// Generic parameters, of types and of methods, also count as interfaces here, although their class
// record is not one itself.
bool ScriptingClassIsInterface(ScriptingClass* scriptClass)
{
    const uint8_t kind = scriptClass->type.kind;
    return scriptClass->IsInterface() || kind == kTypeGenericParameter || kind == kTypeMethodGenericParameter;
}

bool ScriptingClassIsAbstract(ScriptingClass* scriptClass)
{
    return (scriptClass->flags & kTypeAttributeAbstract) != 0;
}

uint32_t ScriptingClassGetFlags(ScriptingClass* scriptClass)
{
    return scriptClass->flags;
}

int32_t ScriptingClassGetInstanceSize(ScriptingClass* scriptClass)
{
    return scriptClass->instanceSize;
}

int32_t ScriptingClassGetValueSize(ScriptingClass* scriptClass)
{
    return script_runtime::ValueSizeOf(scriptClass);
}

int32_t ScriptingArrayClassGetElementSize(ScriptingClass* arrayClass)
{
    return arrayClass->arrayElementSize;
}

ScriptingType* ScriptingClassGetType(ScriptingClass* scriptClass)
{
    return &scriptClass->type;
}

ScriptingClass* ScriptingClassFromType(ScriptingType* type)
{
    return type->typeClass;
}

// For an array type this is the class of its elements; for other kinds it is the type's own class,
// so the result is not a test for being an array.
ScriptingClass* ScriptingTypeGetElementClass(ScriptingType* type)
{
    ScriptingClass* typeClass = type->typeClass;
    if (type->kind == kTypeSzArray || type->kind == kTypeArray)
        return typeClass->elementClass;
    return typeClass;
}

uint8_t ScriptingTypeGetKind(ScriptingType* type)
{
    return type->kind;
}

// Builds the name from the outside in: namespace, enclosing classes joined with "+", the class,
// its generic argument in angle brackets, and "&" for by-reference. A class C nested in B, itself
// nested in A of namespace N, gives "N.A+B+C". The result is null when the allocation fails.
char* ScriptingTypeGetName(ScriptingType* type)
{
    const ScriptingClass* typeClass = type->typeClass;
    std::string name;
    if (typeClass->rank > 0)
    {
        // An array takes its namespace from the element class, and its own class name follows.
        const ScriptingClass* element = typeClass->elementClass;
        if (!element->namespaceName.empty())
            name = element->namespaceName + ".";
        name += typeClass->name;
    }
    else
    {
        // Walks from the innermost enclosing class outwards and puts each name in front: "B+"
        // first, then "A+B+".
        for (const ScriptingClass* outer = typeClass->declaringClass; outer != nullptr;
             outer = outer->declaringClass)
            name = outer->name + "+" + name;
        // The namespace is read from the outermost class, the one with no declaring class, and
        // goes in front of the enclosing names.
        const ScriptingClass* outermost = typeClass;
        while (outermost->declaringClass != nullptr)
            outermost = outermost->declaringClass;
        if (!outermost->namespaceName.empty())
            name = outermost->namespaceName + "." + name;
        name += typeClass->name;
        if (typeClass->genericArgument != nullptr)
        {
            // The recursive call returns its own allocation, released once its text has been
            // copied into the name. A generic argument that is itself generic is expanded the same
            // way.
            char* argument = ScriptingTypeGetName(&typeClass->genericArgument->type);
            name = name + "<" + argument + ">";
            ScriptingFree(argument);
        }
    }
    if (type->byReference)
        name += "&";
    // Allocated with malloc because ScriptingFree releases with free; the extra byte holds the
    // terminator.
    char* text = static_cast<char*>(std::malloc(name.size() + 1));
    if (text != nullptr)
        std::memcpy(text, name.c_str(), name.size() + 1);
    return text;
}

void ScriptingFree(void* memory)
{
    std::free(memory);
}

// An enum's element class is its underlying type's class. A class that is its own element class
// has no such type and gives null.
ScriptingType* ScriptingClassGetEnumBaseType(ScriptingClass* scriptClass)
{
    if (scriptClass->elementClass == scriptClass)
        return nullptr;
    return &scriptClass->elementClass->type;
}

// Compares class pointers exactly: an attribute derived from the asked class does not count.
bool ScriptingClassHasAttribute(ScriptingClass* scriptClass, ScriptingClass* attributeClass)
{
    const auto& attributes = scriptClass->attributes;
    return std::find(attributes.begin(), attributes.end(), attributeClass) != attributes.end();
}

// Matches the generic definition's name with its arity suffix, and the core library's image, so a
// script's own class of that name is not taken for it.
bool ScriptingClassIsGenericList(ScriptingClass* scriptClass)
{
    return scriptClass->name == "List`1" && scriptClass->image == script_runtime::GetCoreLibrary();
}

// The field is picked by position, not by name, so this depends on the declaration order of the
// core library's list class. The size test keeps index 1 in range.
ScriptingField* ScriptingGetListItemsField(ScriptingClass* scriptClass)
{
    if (!ScriptingClassIsGenericList(scriptClass) || scriptClass->fields.size() < 2)
        return nullptr;
    return scriptClass->fields[1];
}

ScriptingImage* ScriptingClassGetImage(ScriptingClass* scriptClass)
{
    return scriptClass->image;
}

const char* ScriptingClassGetAssemblyName(ScriptingClass* scriptClass)
{
    return scriptClass->image->assemblyName.c_str();
}
