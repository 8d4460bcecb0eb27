#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/TypeCodes.h"

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class ScriptingClass;
class ScriptingImage;
struct ScriptingMethodInfo;

// A type descriptor: its element-type code, the class it stands for and whether it is passed by reference.
struct ScriptingType
{
    uint8_t kind = kTypeEnd;
    bool byReference = false;
    ScriptingClass* typeClass = nullptr;
};

// Gives a type descriptor on demand: signatures name classes that may be registered later.
using ScriptingTypeResolver = const ScriptingType* (*)();

// Runs a method: self is the target (the address of the value for a value type's method; ignored for a
// static one); arguments follow the engine's convention (pointers to value slots, the address of a
// value type's data, objects as themselves). A value result comes back boxed.
using ScriptingInvoker = ScriptingObject* (*)(const ScriptingMethodInfo* method, void* self, void** arguments,
                                              ScriptingObject** exception);

struct ScriptingField
{
    std::string name;
    // Either a resolver (signatures of registered classes) or a fixed type (generic instances).
    ScriptingTypeResolver typeResolver = nullptr;
    const ScriptingType* fixedType = nullptr;
    ScriptingClass* parent = nullptr;
    int32_t offset = 0;
    uint16_t flags = 0;
    // For a static field: its storage (a C++ global).
    void* staticAddress = nullptr;
    std::vector<ScriptingClass*> attributes;
    // Strong handles of the attribute instances declared on the field (their classes are in attributes too).
    std::vector<uint32_t> attributeObjects;

    const ScriptingType* GetType() const { return typeResolver != nullptr ? typeResolver() : fixedType; }
    bool IsStatic() const { return (flags & kFieldAttributeStatic) != 0; }
};

struct ScriptingMethodInfo
{
    std::string name;
    ScriptingClass* declaringClass = nullptr;
    uint16_t flags = 0;
    std::vector<ScriptingTypeResolver> parameterTypes;
    ScriptingTypeResolver returnType = nullptr;
    // Null for an abstract method.
    ScriptingInvoker invoker = nullptr;
    bool isGenericDefinition = false;
    std::vector<ScriptingClass*> attributes;
    // Strong handles of the attribute instances declared on the method (their classes are in attributes too).
    std::vector<uint32_t> attributeObjects;

    int32_t GetParameterCount() const { return static_cast<int32_t>(parameterTypes.size()); }
    bool IsStatic() const { return (flags & kMethodAttributeStatic) != 0; }
};

// A class: its names, place in the hierarchy, attributes, layout, declared fields and methods.
class ScriptingClass
{
public:
    std::string name;
    std::string namespaceName;
    ScriptingImage* image = nullptr;
    ScriptingClass* parent = nullptr;
    ScriptingClass* declaringClass = nullptr;
    uint32_t flags = kTypeAttributePublic;
    // Bytes of one instance, header included (for a value type: header plus the value).
    int32_t instanceSize = kScriptingObjectHeaderSize;
    bool isValueType = false;
    bool isEnum = false;
    bool isGenericDefinition = false;
    // No field of an instance holds a managed pointer, so the collector need not scan it.
    bool isPointerFree = true;
    ScriptingType type;
    ScriptingType byReferenceType;
    // The class itself, the underlying class of an enumeration, the element class of an array.
    ScriptingClass* elementClass = this;
    int32_t rank = 0;
    int32_t arrayElementSize = 0;
    // For a generic instance: its definition and argument.
    ScriptingClass* genericDefinition = nullptr;
    ScriptingClass* genericArgument = nullptr;
    std::vector<ScriptingField*> fields;
    std::vector<ScriptingMethodInfo*> methods;
    std::vector<ScriptingClass*> interfaces;
    std::vector<ScriptingClass*> attributes;
    // Strong handles of the attribute instances declared on the class (their classes are in attributes too).
    std::vector<uint32_t> attributeObjects;
    // Lets C++ set the virtual table pointer in zeroed memory; runs no constructor body and sets no field.
    void (*placement)(void* memory) = nullptr;
    // The placement of a one-dimensional array of this class: makes the array an object of the typed array
    // C++ reads it through (ScriptingArrayOf the class's C++ type). Null when the class has no C++ type; its
    // arrays are then plain ScriptingArray objects.
    void (*arrayPlacement)(void* memory) = nullptr;
    // "Finalize" of the class or a base, when one declares it.
    ScriptingMethodInfo* finalizer = nullptr;
    // The static constructor, run once before the first instance is made.
    void (*staticConstructor)() = nullptr;
    bool staticConstructorDone = false;
    // The System.Type object (held by a strong handle), made on first use, and its address: the handle
    // keeps it in place, so readers skip the handle table.
    uint32_t typeObjectHandle = 0;
    ScriptingTypeObject* typeObject = nullptr;
    ScriptingClass* arrayClass = nullptr;
    // The C++ type's class slot that names this class; cleared when the class is freed.
    ScriptingClass** registeredSlot = nullptr;
    // The call tables of the script interfaces the class implements, for C++ callers: per interface, typed
    // functions into the class's own members. A new class starts with its parent's tables, and a table it
    // files for an interface replaces the inherited one (InterfaceCalls.h).
    std::vector<std::pair<const ScriptingClass*, const void*>> interfaceCalls;

    ScriptingClass() = default;
    ScriptingClass(const ScriptingClass&) = delete;
    ScriptingClass& operator=(const ScriptingClass&) = delete;
    ~ScriptingClass();

    bool IsInterface() const { return (flags & kTypeAttributeInterface) != 0; }
};

// A loaded assembly: its classes by namespace and name.
class ScriptingImage
{
public:
    explicit ScriptingImage(const char* imageName);
    ~ScriptingImage();
    ScriptingImage(const ScriptingImage&) = delete;
    ScriptingImage& operator=(const ScriptingImage&) = delete;

    // The file name ("OxlenEngine.dll") and the assembly name (without ".dll").
    std::string name;
    std::string assemblyName;
    std::vector<ScriptingClass*> classes;
    std::map<std::pair<std::string, std::string>, ScriptingClass*> classesByName;

    ScriptingClass* FindClass(const char* namespaceName, const char* className) const;
};

// The runtime's one domain.
class ScriptingDomain
{
public:
    std::string name;
    // The strong handle of the domain's script object (System.AppDomain), made on first use; 0 before.
    uint32_t objectHandle = 0;
};

// The runtime's record of an attached thread.
struct ScriptingThread
{
    unsigned long threadId = 0;
    // Whether attaching registered the thread with the collector (then detaching unregisters it).
    bool registeredWithCollector = false;
};
