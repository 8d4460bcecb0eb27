/*
 * Builds and tears down the one runtime state behind g_State, and answers questions about the
 * classes it holds. Initialize loads the core library and then the given images; Shutdown undoes
 * this in reverse, running finalisers while the class metadata still exists. Between the two,
 * array and list classes are made on demand under one lock, with a lock-free path for
 * one-dimensional arrays already made. IsSubclassOf, FindOverride and ValueSizeOf read parent
 * chains, interface lists and type kinds, with interface answers cached per thread. Class, image
 * and method pointers handed out are borrowed from the state and die with it.
 */
#include "Platform/script_runtime/Runtime.h"

#include "Platform/script_runtime/Liveness.h"

#include "Platform/script_runtime/ClassRelations.h"
#include "Platform/script_runtime/CoreLibrary.h"
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/GarbageCollector.h"
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Threads.h"

#include <gc/javaxfc.h>

#include <atomic>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

namespace script_runtime
{
namespace
{
// The images are raw pointers that Shutdown deletes itself, while the derived classes are owned
// through unique_ptr. The two maps only point into derivedClasses.
struct RuntimeState
{
    ScriptingDomain domain;
    std::vector<ScriptingImage*> images;
    // The images' releases, in registration order (null for an image without one).
    std::vector<ImageRelease> releases;
    // Array and generic instance classes, made on demand.
    std::vector<std::unique_ptr<ScriptingClass>> derivedClasses;
    // Keyed by element class and rank together, so the one- and two-dimensional arrays of one
    // element class are separate classes.
    std::map<std::pair<ScriptingClass*, int32_t>, ScriptingClass*> arrayClasses;
    std::map<ScriptingClass*, ScriptingClass*> listClasses;
    // The thread that called Initialize, kept so that Shutdown can detach it.
    ScriptingThread* mainThread = nullptr;
};

// Null while no runtime is up. Only Initialize sets it and only Shutdown clears it.
RuntimeState* g_State = nullptr;

// The image joins the list before its registration runs, so a registration that calls FindImage or
// GetCoreLibrary already sees it. g_State must therefore be set before the first call.
ScriptingImage* LoadImage(const char* fileName, ImageRegistration registration)
{
    auto* image = new ScriptingImage(fileName);
    g_State->images.push_back(image);
    ImageBuilder builder(*image);
    registration(builder);
    return image;
}

// Compares name, parameter count and parameter types, but not the return type. By-reference counts
// as part of the type: a method taking an int does not match one taking a reference to int.
bool SameSignature(const ScriptingMethodInfo* a, const ScriptingMethodInfo* b)
{
    if (a->name != b->name || a->parameterTypes.size() != b->parameterTypes.size())
        return false;
    for (size_t i = 0; i < a->parameterTypes.size(); ++i)
    {
        const ScriptingType* left = a->parameterTypes[i]();
        const ScriptingType* right = b->parameterTypes[i]();
        if (left == nullptr || right == nullptr)
        {
            // Two unresolved types match each other; an unresolved one never matches a resolved
            // one.
            if (left != right)
                return false;
            continue;
        }
        if (left->typeClass != right->typeClass || left->byReference != right->byReference)
            return false;
    }
    return true;
}

// Looks only at the interfaces listed on this class and, through recursion, those that they
// extend. It checks neither the class itself nor its parents; WalksUpTo does that.
bool ImplementsInterface(const ScriptingClass* scriptClass, const ScriptingClass* interfaceClass)
{
    for (const ScriptingClass* implemented : scriptClass->interfaces)
        if (implemented == interfaceClass || ImplementsInterface(implemented, interfaceClass))
            return true;
    return false;
}

// Finds "Finalize" (no parameters, an instance method) from the class upwards.
ScriptingMethodInfo* FindFinalizer(ScriptingClass* scriptClass)
{
    for (ScriptingClass* current = scriptClass; current != nullptr; current = current->parent)
        for (ScriptingMethodInfo* method : current->methods)
            if (method->name == "Finalize" && method->parameterTypes.empty() && !method->IsStatic())
                return method;
    return nullptr;
}

// Stores the nearest Finalize, so a derived class's own one wins and a class without one takes its
// parent's. Runs after the image's registration, when the class and method lists are filled.
void ResolveFinalizers(ScriptingImage* image)
{
    for (ScriptingClass* scriptClass : image->classes)
        scriptClass->finalizer = FindFinalizer(scriptClass);
}
} // namespace

// A call while a runtime is up does nothing, and its image list is ignored. After Shutdown a new
// call starts afresh.
void Initialize(const char* domainName, const ImageDefinition* images, size_t imageCount)
{
    if (g_State != nullptr)
        return;
    // The collector must allow explicit thread registration before any thread registers itself, so
    // this comes ahead of attaching the current one.
    GC_allow_register_threads();
    // With finalisation on demand the collector only queues finalisers. They run when the runtime
    // asks for them, not in the middle of some allocation.
    GC_set_finalize_on_demand(1);
    g_State = new RuntimeState;
    g_State->domain.name = domainName != nullptr ? domainName : "";
    g_State->mainThread = AttachCurrentThread();

    // The core library goes first because GetCoreLibrary returns the front of the list. It gets no
    // entry in releases, so releases[0] belongs to images[1].
    ResolveFinalizers(LoadImage(kCoreLibraryName, &RegisterCoreLibrary));
    for (size_t i = 0; i < imageCount; ++i)
    {
        ResolveFinalizers(LoadImage(images[i].fileName, images[i].registration));
        g_State->releases.push_back(images[i].release);
    }
}

// The order matters: image releases and finalisers run while classes, handles and heap are still
// usable, then the handles are freed, then the metadata that stored them, and g_State is cleared
// near the end.
void Shutdown()
{
    if (g_State == nullptr)
        return;
    // Last registered, first released, so an image can still rely on those loaded before it while
    // it lets go.
    for (auto release = g_State->releases.rbegin(); release != g_State->releases.rend(); ++release)
        if (*release != nullptr)
            (*release)();
    // The finalisers of unreachable objects run, then those of every object still registered for one,
    // reachable or not: what an object kept alive past the shut-down (a handle never freed, a stale pointer
    // the conservative scan takes for a reference) frees in its finaliser goes back too.
    CollectGarbage();
    RunPendingFinalizers();
    GC_finalize_all();
    EndFinalizerGeneration();
    // Zero stands for no handle, here and for the type objects below.
    if (g_State->domain.objectHandle != 0)
        FreeHandle(g_State->domain.objectHandle);
    for (auto it = g_State->images.rbegin(); it != g_State->images.rend(); ++it)
        for (ScriptingClass* scriptClass : (*it)->classes)
        {
            if (scriptClass->typeObjectHandle != 0)
                FreeHandle(scriptClass->typeObjectHandle);
            for (uint32_t attribute : scriptClass->attributeObjects)
                FreeHandle(attribute);
            for (const ScriptingField* field : scriptClass->fields)
            {
                for (uint32_t attribute : field->attributeObjects)
                    FreeHandle(attribute);
                // The heap goes with the runtime: a static reference must not outlive it into the next one's
                // scans.
                if (field->IsStatic() && field->staticAddress != nullptr && HoldsReference(field->GetType()))
                    *static_cast<ScriptingObject**>(field->staticAddress) = nullptr;
            }
            for (const ScriptingMethodInfo* method : scriptClass->methods)
                for (uint32_t attribute : method->attributeObjects)
                    FreeHandle(attribute);
        }
    // Derived classes belong to no image's class list, so the loop above does not reach their type
    // objects. This must happen before the vector is cleared, as the handle numbers are stored in
    // the classes.
    for (auto& derived : g_State->derivedClasses)
        if (derived->typeObjectHandle != 0)
            FreeHandle(derived->typeObjectHandle);
    g_State->derivedClasses.clear();
    for (auto it = g_State->images.rbegin(); it != g_State->images.rend(); ++it)
        delete *it;
    // Copied out because the state is deleted before the thread is detached. A thread can only
    // detach itself here: if Shutdown runs on another thread, the main one is left attached.
    ScriptingThread* mainThread = g_State->mainThread;
    delete g_State;
    g_State = nullptr;
    if (mainThread != nullptr && CurrentThread() == mainThread)
        DetachThread(mainThread);
}

bool IsInitialized()
{
    return g_State != nullptr;
}

ScriptingDomain* GetDomain()
{
    return g_State != nullptr ? &g_State->domain : nullptr;
}

ScriptingImage* GetCoreLibrary()
{
    return g_State != nullptr && !g_State->images.empty() ? g_State->images.front() : nullptr;
}

// Without a runtime this refers to a static empty list, so callers can loop without a check. A
// reference to the live list is valid only until Shutdown.
const std::vector<ScriptingImage*>& GetImages()
{
    static const std::vector<ScriptingImage*> kNone;
    return g_State != nullptr ? g_State->images : kNone;
}

// Matches either the file name or the assembly name exactly. If several images fit, the one loaded
// first is returned.
ScriptingImage* FindImage(const char* name)
{
    if (g_State == nullptr || name == nullptr)
        return nullptr;
    for (ScriptingImage* image : g_State->images)
        if (image->name == name || image->assemblyName == name)
            return image;
    return nullptr;
}

namespace
{
// Array and list classes are made on demand by whichever thread first names them: the main thread, or the
// preload thread reading a loaded object's script fields. One lock covers the maps of made classes and the
// placements a published class takes later. A function-local static, it outlives every runtime and caller.
std::mutex& DerivedClassMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A placement a class takes once other threads may already construct its objects.
void PublishPlacement(ScriptingClass* scriptClass, void (*placement)(void* memory))
{
    // The release store makes what was written before it visible to a thread that loads the
    // placement with acquire. Going through atomic_ref lets the field itself stay a plain pointer.
    std::atomic_ref<void (*)(void*)>(scriptClass->placement).store(placement, std::memory_order_release);
}

// ArrayClassOf with the derived class lock held.
ScriptingClass* FindOrMakeArrayClass(ScriptingClass* elementClass, int32_t rank)
{
    // The lookup happens under the same lock as the insertion below, so two threads asking for one
    // array class get the same pointer. Class identity is compared by address, so a duplicate
    // would count as a different type.
    auto found = g_State->arrayClasses.find({elementClass, rank});
    if (found != g_State->arrayClasses.end())
        return found->second;

    auto arrayClass = std::make_unique<ScriptingClass>();
    // The brackets hold one comma fewer than the rank: for an element class named Int32, rank 1
    // gives Int32[] and rank 3 gives Int32[,,]. The rank must be at least 1.
    arrayClass->name = elementClass->name + (rank == 1 ? "[]" : "[" + std::string(rank - 1, ',') + "]");
    arrayClass->namespaceName = elementClass->namespaceName;
    arrayClass->image = elementClass->image;
    arrayClass->parent = ClassOf<ScriptingArray>();
    arrayClass->flags = kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeSerializable;
    // Only the fixed part before the elements. The element data starts at this offset, and its
    // size depends on each array's length.
    arrayClass->instanceSize = static_cast<int32_t>(ScriptingArray::kDataOffset);
    const uint8_t kind = rank == 1 ? kTypeSzArray : kTypeArray;
    arrayClass->type = ScriptingType{kind, false, arrayClass.get()};
    arrayClass->byReferenceType = ScriptingType{kind, true, arrayClass.get()};
    arrayClass->elementClass = elementClass;
    arrayClass->rank = rank;
    arrayClass->arrayElementSize = ValueSizeOf(elementClass);
    // An array needs no scanning for references only if its elements are stored inline and hold
    // none. Elements of a reference type are themselves pointers, whatever their class contains.
    arrayClass->isPointerFree = elementClass->isValueType && elementClass->isPointerFree;
    // The typed placement applies to one-dimensional arrays alone; other ranks construct a plain
    // ScriptingArray. If TypeArraysOf runs only later, it replaces the plain one.
    if (rank == 1 && elementClass->arrayPlacement != nullptr)
        arrayClass->placement = elementClass->arrayPlacement;
    else
        arrayClass->placement = [](void* memory) { new (memory) ScriptingArray; };

    ScriptingClass* result = arrayClass.get();
    // The vector holds pointers, so growing it does not move the class, and the raw pointers in
    // the maps and in the type's own typeClass stay valid.
    g_State->derivedClasses.push_back(std::move(arrayClass));
    g_State->arrayClasses[{elementClass, rank}] = result;
    // Published last, once the class is filled in. The release store pairs with the acquire load
    // in ArrayClassOf, so a thread that sees the pointer without the lock also sees the finished
    // class.
    if (rank == 1)
        std::atomic_ref<ScriptingClass*>(elementClass->arrayClass).store(result, std::memory_order_release);
    return result;
}
} // namespace

// Null without a runtime or an element class. Higher ranks, and a first request for rank 1, go
// through the lock and the map.
ScriptingClass* ArrayClassOf(ScriptingClass* elementClass, int32_t rank)
{
    if (g_State == nullptr || elementClass == nullptr)
        return nullptr;
    // The common case, an element class whose one-dimensional array class is made, takes no lock.
    if (rank == 1)
    {
        ScriptingClass* made =
            std::atomic_ref<ScriptingClass*>(elementClass->arrayClass).load(std::memory_order_acquire);
        if (made != nullptr)
            return made;
    }
    std::lock_guard<std::mutex> lock(DerivedClassMutex());
    return FindOrMakeArrayClass(elementClass, rank);
}

// Builds the list class for one element class by copying the core library's list definition, then
// remembers it. A null placement means the caller knows only the metadata, and the definition's
// placement is used. Returns null if the definition is not found.
ScriptingClass* ListClassOf(ScriptingClass* elementClass, void (*placement)(void* memory))
{
    if (g_State == nullptr || elementClass == nullptr)
        return nullptr;
    // Held to the end of the function. The item array class is therefore fetched with
    // FindOrMakeArrayClass: ArrayClassOf would lock the same non-recursive mutex again.
    std::lock_guard<std::mutex> lock(DerivedClassMutex());
    auto found = g_State->listClasses.find(elementClass);
    if (found != g_State->listClasses.end())
    {
        // A list class first made from metadata takes the typed placement once C++ names its type.
        ScriptingClass* listClass = found->second;
        // Still having the definition's placement means no typed one was given yet. Once a
        // different one is in place, later calls leave it alone.
        if (placement != nullptr && listClass->placement == listClass->genericDefinition->placement)
            PublishPlacement(listClass, placement);
        return listClass;
    }
    ScriptingClass* definition = GetCoreLibrary()->FindClass("System.Collections.Generic", "List`1");
    if (definition == nullptr)
        return nullptr;

    auto listClass = std::make_unique<ScriptingClass>();
    listClass->name = definition->name;
    listClass->namespaceName = definition->namespaceName;
    listClass->image = definition->image;
    listClass->parent = definition->parent;
    listClass->flags = definition->flags;
    listClass->instanceSize = definition->instanceSize;
    listClass->type = ScriptingType{kTypeGenericInstance, false, listClass.get()};
    listClass->byReferenceType = ScriptingType{kTypeGenericInstance, true, listClass.get()};
    listClass->genericDefinition = definition;
    listClass->genericArgument = elementClass;
    listClass->isPointerFree = false;
    listClass->placement = placement != nullptr ? placement : definition->placement;

    // The definition's fields, with the item arrays typed by the element class.
    ScriptingClass* arrayClass = FindOrMakeArrayClass(elementClass, 1);
    for (const ScriptingField* definitionField : definition->fields)
    {
        // A copy, so giving the field a new parent and type leaves the shared definition untouched
        // for other element classes.
        auto* field = new ScriptingField(*definitionField);
        field->parent = listClass.get();
        field->attributes = definitionField->attributes;
        if (field->name == "_items" || field->name == "EmptyArray")
        {
            // The copied resolver would still answer for the definition, so it gives way to the
            // fixed array type. That pointer aims into a class owned by derivedClasses, which
            // stays until Shutdown.
            field->typeResolver = nullptr;
            field->fixedType = &arrayClass->type;
        }
        listClass->fields.push_back(field);
    }
    for (const ScriptingMethodInfo* definitionMethod : definition->methods)
    {
        auto* method = new ScriptingMethodInfo(*definitionMethod);
        // FindOverride stops its walk at the declaring class, so the copy must name the list class
        // and not the definition, which is not on the list class's parent chain.
        method->declaringClass = listClass.get();
        listClass->methods.push_back(method);
    }

    ScriptingClass* result = listClass.get();
    g_State->derivedClasses.push_back(std::move(listClass));
    g_State->listClasses[elementClass] = result;
    return result;
}

// Gives a class's one-dimensional arrays their typed placement; the first caller wins and later
// ones are ignored. Works in either order with ArrayClassOf: an array class already made is
// updated here, and one made later picks up arrayPlacement.
void TypeArraysOf(ScriptingClass* scriptClass, void (*arrayPlacement)(void* memory))
{
    if (std::atomic_ref<void (*)(void*)>(scriptClass->arrayPlacement).load(std::memory_order_acquire) !=
        nullptr)
        return;
    std::lock_guard<std::mutex> lock(DerivedClassMutex());
    // Tested again because another thread may have set it between the unlocked check and taking
    // the lock.
    if (scriptClass->arrayPlacement != nullptr)
        return;
    std::atomic_ref<void (*)(void*)>(scriptClass->arrayPlacement)
        .store(arrayPlacement, std::memory_order_release);
    if (scriptClass->arrayClass != nullptr)
        PublishPlacement(scriptClass->arrayClass, arrayPlacement);
}

namespace
{
// Handles whose target is gone are skipped. Objects of classes derived from attributeClass count
// too, and it may be an interface; a null attributeClass finds nothing. The result keeps the order
// of the handles.
std::vector<ScriptingObject*> AttributeObjectsOfClass(const std::vector<uint32_t>& handles,
                                                      const ScriptingClass* attributeClass)
{
    std::vector<ScriptingObject*> found;
    for (uint32_t handle : handles)
    {
        ScriptingObject* attribute = GetHandleTarget(handle);
        if (attribute != nullptr && IsSubclassOf(attribute->GetClass(), attributeClass))
            found.push_back(attribute);
    }
    return found;
}
} // namespace

// This and the two overloads below report only what is attached to the given item itself;
// attributes on a base class or an overridden method are not added.
std::vector<ScriptingObject*> DeclaredAttributeObjects(const ScriptingClass& scriptClass,
                                                       const ScriptingClass* attributeClass)
{
    return AttributeObjectsOfClass(scriptClass.attributeObjects, attributeClass);
}

std::vector<ScriptingObject*> DeclaredAttributeObjects(const ScriptingField& field,
                                                       const ScriptingClass* attributeClass)
{
    return AttributeObjectsOfClass(field.attributeObjects, attributeClass);
}

std::vector<ScriptingObject*> DeclaredAttributeObjects(const ScriptingMethodInfo& method,
                                                       const ScriptingClass* attributeClass)
{
    return AttributeObjectsOfClass(method.attributeObjects, attributeClass);
}

namespace
{
// A class counts as a subclass of itself. The interfaces are tested at each level, so one listed
// only on a parent is found too.
bool WalksUpTo(const ScriptingClass* scriptClass, const ScriptingClass* base)
{
    for (const ScriptingClass* current = scriptClass; current != nullptr; current = current->parent)
    {
        if (current == base)
            return true;
        if (base->IsInterface() && ImplementsInterface(current, base))
            return true;
    }
    return false;
}

// The answers for interfaces, remembered per thread under the class relations' count: component searches by
// interface ask them of the same few behaviour classes over and over, and a class that lacks the interface
// is walked up to the root each time.
struct RememberedRelation
{
    uint32_t count = 0;
    const ScriptingClass* scriptClass = nullptr;
    const ScriptingClass* base = nullptr;
    bool answer = false;
};
constexpr size_t kRememberedRelations = 32;
// Being thread-local, the table needs no lock. Each slot holds one answer, and a new pair landing
// on the same slot overwrites it.
thread_local RememberedRelation t_Relations[kRememberedRelations];
} // namespace

bool IsSubclassOf(const ScriptingClass* scriptClass, const ScriptingClass* base)
{
    if (scriptClass == nullptr || base == nullptr)
        return false;
    // For an ordinary base the walk is just pointer comparisons up the chain, so it is not cached.
    if (!base->IsInterface())
        return WalksUpTo(scriptClass, base);
    // Mixes both addresses into a slot number, dropping low bits that alignment keeps alike. For
    // 0x1040 and 0x2000 the mix is 0x1040 xor 0x400, or 0x1440; shifted right by four that is 324,
    // and 324 modulo 32 gives slot 4.
    const uintptr_t mix = reinterpret_cast<uintptr_t>(scriptClass) ^ (reinterpret_cast<uintptr_t>(base) >> 3);
    RememberedRelation& remembered = t_Relations[(mix >> 4) % kRememberedRelations];
    // Read before the walk, so the answer is stored under the count that held when the walk began.
    // Once the count changes, the slot no longer matches and the question is asked afresh.
    const uint32_t count = g_ClassRelationsCount.load(std::memory_order_relaxed);
    // All three must match, since different pairs share a slot. An unused slot has null classes
    // and cannot match, as both arguments are known to be non-null here.
    if (remembered.count == count && remembered.scriptClass == scriptClass && remembered.base == base)
        return remembered.answer;
    const bool answer = WalksUpTo(scriptClass, base);
    remembered = {count, scriptClass, base, answer};
    return answer;
}

// The bytes a value takes in a field or array element: 8 for references and pointers, 0 for void,
// and -1 for kinds that cannot be stored so.
int32_t ValueSizeOf(const ScriptingClass* scriptClass)
{
    switch (scriptClass->type.kind)
    {
    case kTypeBoolean:
    case kTypeI1:
    case kTypeU1:
        return 1;
    case kTypeChar:
    case kTypeI2:
    case kTypeU2:
        return 2;
    case kTypeI4:
    case kTypeU4:
    case kTypeR4:
        return 4;
    case kTypeValueType:
        // An enum is as large as its underlying type, so one over a 2-byte integer gives 2. The
        // second test stops endless recursion when an enum is its own element class.
        if (scriptClass->isEnum && scriptClass->elementClass != scriptClass)
            return ValueSizeOf(scriptClass->elementClass);
        // instanceSize includes the object header, which an unboxed value lacks: a struct with 12
        // bytes of fields gives 12.
        return scriptClass->instanceSize - kScriptingObjectHeaderSize;
    case kTypeGenericInstance:
        return scriptClass->instanceSize - kScriptingObjectHeaderSize;
    case kTypeVoid:
        return 0;
    case kTypeByRef:
    case kTypeTypedByRef:
    case kTypeFunctionPointer:
        return -1;
    case kTypeI8:
    case kTypeU8:
    case kTypeR8:
    case kTypeString:
    case kTypePointer:
    case kTypeClass:
    case kTypeGenericParameter:
    case kTypeArray:
    case kTypeIntPtr:
    case kTypeUIntPtr:
    case kTypeObject:
    case kTypeSzArray:
    case kTypeMethodGenericParameter:
        return 8;
    default:
        return -1;
    }
}

// Finds the method to run for an object of objectClass, searching from the most derived class
// upwards. If nothing overrides it, the method passed in is returned, so the result is null only
// when the method was.
ScriptingMethodInfo* FindOverride(const ScriptingClass* objectClass, ScriptingMethodInfo* method)
{
    if (method == nullptr || objectClass == nullptr)
        return method;
    const bool isVirtual = (method->flags & kMethodAttributeVirtual) != 0;
    const bool isFinal = (method->flags & kMethodAttributeFinal) != 0;
    if (!isVirtual || isFinal)
        return method;

    const ScriptingClass* declaring = method->declaringClass;
    const bool throughInterface = declaring != nullptr && declaring->IsInterface();
    for (const ScriptingClass* current = objectClass; current != nullptr; current = current->parent)
    {
        // Reaching the declaring class means no class below it overrides the method. An interface
        // is not on a class's parent chain, so calls through one search up to the root.
        if (current == declaring)
            return method;
        for (ScriptingMethodInfo* candidate : current->methods)
        {
            if (candidate->IsStatic() || !SameSignature(candidate, method))
                continue;
            // An interface method may be implemented by a method not marked virtual. For a class
            // method, a non-virtual one with the same signature does not override it, and the
            // search goes on upwards.
            if (throughInterface || (candidate->flags & kMethodAttributeVirtual) != 0)
                return candidate;
        }
    }
    return method;
}

// Runs pending static constructors from the class itself up to the root, so a derived class's runs
// before its parent's.
void EnsureClassInitialized(ScriptingClass* scriptClass)
{
    for (ScriptingClass* current = scriptClass; current != nullptr; current = current->parent)
    {
        if (current->staticConstructor == nullptr || current->staticConstructorDone)
            continue;
        // Set before the call, so a constructor that leads back here for its own class finds it
        // done and does not recurse.
        current->staticConstructorDone = true;
        current->staticConstructor();
    }
}

// For a class that has no type object yet: each call allocates a new one and overwrites the stored
// handle, which Shutdown later frees. Returns null if the allocation fails.
ScriptingTypeObject* CreateTypeObject(ScriptingClass* scriptClass)
{
    auto* typeObject = static_cast<ScriptingTypeObject*>(AllocateObject(ClassOf<ScriptingTypeObject>()));
    if (typeObject == nullptr)
        return nullptr;
    typeObject->representedClass = scriptClass;
    scriptClass->typeObjectHandle = NewHandle(typeObject);
    // Without a handle nothing keeps the object alive, so its address is not kept either.
    if (scriptClass->typeObjectHandle != 0)
        scriptClass->typeObject = typeObject;
    return typeObject;
}
} // namespace script_runtime
