#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"

// Classes for method searches ("Search.dll"): methods named Find in two classes, a generic method
// definition, a class standing for a generic parameter and a List`1 of its own (not the core library's).
namespace search_scripts
{
struct SearchBase : ScriptingObject
{
    static void FindStatic() {}
    void FindOne(int32_t) {}
};

struct SearchDerived : SearchBase
{
    void FindGeneric() {}
    void FindTwo(int32_t, int32_t) {}
};

struct ThrowingStaticConstructor : ScriptingObject
{
    static void Initialize() { script_runtime::RaiseCoreException("System", "NotSupportedException", "no"); }
};

// Its parameterless constructor throws.
struct ThrowingConstructor : ScriptingObject
{
    void Construct() { script_runtime::RaiseCoreException("System", "ArgumentException", "not like this"); }
};

inline void RegisterSearchScripts(script_runtime::ImageBuilder& image)
{
    using namespace script_runtime;
    image.Class<SearchBase, ScriptingObject>("Search", "SearchBase")
        .Method<&SearchBase::FindStatic>("Find")
        .Method<&SearchBase::FindOne>("Find");
    image.Class<SearchDerived, SearchBase>("Search", "SearchDerived")
        .Method<&SearchDerived::FindGeneric>("Find")
        .GenericMethodDefinition()
        .Method<&SearchDerived::FindTwo>("Find");
    image.PlainClass("Search", "T", nullptr).TypeKind(kTypeGenericParameter);
    image.PlainClass("Search", "M", nullptr).TypeKind(kTypeMethodGenericParameter);
    image.PlainClass("System.Collections.Generic", "List`1", ClassOf<ScriptingObject>());
    image.Class<ThrowingStaticConstructor, ScriptingObject>("Search", "ThrowingStaticConstructor")
        .StaticConstructor(&ThrowingStaticConstructor::Initialize);
    image.Class<ThrowingConstructor, ScriptingObject>("Search", "ThrowingConstructor")
        .Constructor<&ThrowingConstructor::Construct>();
}

constexpr const char* kImageName = "Search.dll";
} // namespace search_scripts
