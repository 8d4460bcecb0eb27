#pragma once
#include "Platform/script_runtime/Metadata.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Our own script runtime: C++ script classes described by registered metadata, objects on the
// collector's heap, strong handles, exceptions as managed objects, invocation by method record.
namespace script_runtime
{
class ImageBuilder;

// Registers the classes of one image ("assembly").
using ImageRegistration = void (*)(ImageBuilder& image);
// Undoes what an image's registration set up outside its classes (a service it installed).
using ImageRelease = void (*)();

struct ImageDefinition
{
    // The image's file name, as the data names it ("OxlenEngine.dll").
    const char* fileName;
    ImageRegistration registration;
    // Run by Shutdown, the images' releases in the reverse order of their registrations; none by default.
    ImageRelease release = nullptr;
};

// Starts the runtime: the domain, the main thread attached, the core library ("mscorlib.dll"), then each
// image in order. Must be called on the main thread, after the collector has been initialised by main.
void Initialize(const char* domainName, const ImageDefinition* images, size_t imageCount);
// Runs the pending finalisers, detaches the main thread and frees the metadata; managed objects stay on
// the collector's heap until it reclaims them.
void Shutdown();
bool IsInitialized();

ScriptingDomain* GetDomain();
ScriptingImage* GetCoreLibrary();
// The loaded images in registration order, the core library first.
const std::vector<ScriptingImage*>& GetImages();
// The image whose file name or assembly name (the file name without ".dll") is the given name.
ScriptingImage* FindImage(const char* name);

// The array class of an element class (rank 1: code 0x1d; other ranks: code 0x14).
ScriptingClass* ArrayClassOf(ScriptingClass* elementClass, int32_t rank);
// The instance of the core library's List`1 for an element class. `placement` makes its lists objects of the
// typed list C++ reads them through (ScriptingList of the element's C++ type); without one they are objects
// of the definition's C++ type.
ScriptingClass* ListClassOf(ScriptingClass* elementClass, void (*placement)(void* memory) = nullptr);
// Gives arrays of the class the typed placement C++ reads them through, unless they have one: an array class
// of it made from metadata before takes it too.
void TypeArraysOf(ScriptingClass* scriptClass, void (*arrayPlacement)(void* memory));

// Class relations.
bool IsSubclassOf(const ScriptingClass* scriptClass, const ScriptingClass* base);
// Bytes one value of the class takes as an array element or field (the engine's value-size table).
int32_t ValueSizeOf(const ScriptingClass* scriptClass);
// The override (or interface implementation) the object's class uses for a virtual method.
ScriptingMethodInfo* FindOverride(const ScriptingClass* objectClass, ScriptingMethodInfo* method);

// The attribute instances declared on exactly the class, field or method (none inherited from a base), whose
// class is the attribute class or derives from it, in declaration order.
std::vector<ScriptingObject*> DeclaredAttributeObjects(const ScriptingClass& scriptClass,
                                                       const ScriptingClass* attributeClass);
std::vector<ScriptingObject*> DeclaredAttributeObjects(const ScriptingField& field,
                                                       const ScriptingClass* attributeClass);
std::vector<ScriptingObject*> DeclaredAttributeObjects(const ScriptingMethodInfo& method,
                                                       const ScriptingClass* attributeClass);

// Runs the class's static constructor once; its exception propagates.
void EnsureClassInitialized(ScriptingClass* scriptClass);

// Makes the System.Type object of a class that has none yet; null when the collector has no memory.
ScriptingTypeObject* CreateTypeObject(ScriptingClass* scriptClass);

// The System.Type object of a class (one per class); null for a null class. Inline: script code asks for
// it on every generic component search.
inline ScriptingTypeObject* GetTypeObject(ScriptingClass* scriptClass)
{
    if (scriptClass == nullptr)
        return nullptr;
    if (scriptClass->typeObject != nullptr)
        return scriptClass->typeObject;
    return CreateTypeObject(scriptClass);
}
} // namespace script_runtime
