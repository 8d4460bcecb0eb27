#pragma once
#include "Platform/script_runtime/Heap.h"
#include "Platform/script_runtime/Invocation.h"
#include "Platform/script_runtime/Liveness.h"
#include "Platform/script_runtime/Metadata.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/foundation/strings/EngineString.h"
#include "Runtime/objects/Object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// The engine's one layer over the script runtime: every engine operation on script entities has one
// name here and a fixed answer for null inputs. Unless a comment says otherwise an operation does not
// test its arguments for null.

// A callable script method; null when a lookup failed.
using ScriptingMethod = ScriptingMethodInfo*;

class ScriptingArguments;

// Search flags of ScriptingClassFindMethodWithFlags.
enum ScriptingMethodSearchFlags : int32_t
{
    kSearchInstanceOnly = 1 << 0,
    kSearchStaticOnly = 1 << 1,
    kSearchParameterlessOnly = 1 << 2,
    kSearchThisClassOnly = 1 << 3,
};

// Bit 0 of ScriptingMethodInvokeConverting's flags: convert the arguments to the parameter types.
constexpr int32_t kInvokeConvertArguments = 1;

// Domain, images and threads.
ScriptingDomain* ScriptingGetDomain();
ScriptingImage* ScriptingGetCorlib();
ScriptingImage* ScriptingClassGetImage(ScriptingClass* scriptClass);
const char* ScriptingClassGetAssemblyName(ScriptingClass* scriptClass);
// Null when the calling thread is not attached.
ScriptingThread* ScriptingThreadCurrent();
ScriptingThread* ScriptingThreadAttach(ScriptingDomain* domain);
// Detaches the calling thread (the thread of the record).
void ScriptingThreadDetach(ScriptingThread* thread);
// Counted attachment through four slots: null when all four belong to other threads.
ScriptingThread* AttachCurrentThreadCounted(ScriptingDomain* domain);
// False when the calling thread holds no slot.
bool DetachCurrentThreadCounted();

// Classes.
ScriptingClass* ScriptingClassFromName(ScriptingImage* image, const char* namespaceName,
                                       const char* className);
const char* ScriptingClassGetName(ScriptingClass* scriptClass);
const char* ScriptingClassGetNamespace(ScriptingClass* scriptClass);
ScriptingClass* ScriptingClassGetParent(ScriptingClass* scriptClass);
ScriptingClass* ScriptingClassGetDeclaringClass(ScriptingClass* scriptClass);
bool ScriptingClassIsSubclassOf(ScriptingClass* scriptClass, ScriptingClass* base);
bool ScriptingClassIsValueType(ScriptingClass* scriptClass);
bool ScriptingClassIsEnum(ScriptingClass* scriptClass);
bool ScriptingClassIsGeneric(ScriptingClass* scriptClass);
bool ScriptingClassIsInterface(ScriptingClass* scriptClass);
bool ScriptingClassIsAbstract(ScriptingClass* scriptClass);
uint32_t ScriptingClassGetFlags(ScriptingClass* scriptClass);
int32_t ScriptingClassGetInstanceSize(ScriptingClass* scriptClass);
int32_t ScriptingClassGetValueSize(ScriptingClass* scriptClass);
int32_t ScriptingArrayClassGetElementSize(ScriptingClass* arrayClass);
ScriptingType* ScriptingClassGetType(ScriptingClass* scriptClass);
// Null when the class is null. Inline, with the next but one: every GetComponent from scripts asks both.
inline ScriptingObject* ScriptingClassGetTypeObject(ScriptingClass* scriptClass)
{
    return script_runtime::GetTypeObject(scriptClass);
}
ScriptingClass* ScriptingClassFromType(ScriptingType* type);
// Null for a null object.
inline ScriptingClass* ScriptingClassFromTypeObject(ScriptingObject* typeObject)
{
    return typeObject != nullptr ? static_cast<ScriptingTypeObject*>(typeObject)->representedClass : nullptr;
}
ScriptingClass* ScriptingTypeGetElementClass(ScriptingType* type);
uint8_t ScriptingTypeGetKind(ScriptingType* type);
// The full type name, on the heap: free it with ScriptingFree.
char* ScriptingTypeGetName(ScriptingType* type);
// The runtime's free, for the texts it hands out.
void ScriptingFree(void* memory);
ScriptingType* ScriptingClassGetEnumBaseType(ScriptingClass* scriptClass);
bool ScriptingClassHasAttribute(ScriptingClass* scriptClass, ScriptingClass* attributeClass);
bool ScriptingClassIsGenericList(ScriptingClass* scriptClass);
ScriptingField* ScriptingGetListItemsField(ScriptingClass* scriptClass);

// Methods.
ScriptingMethod ScriptingClassFindMethod(ScriptingClass* scriptClass, const char* name,
                                         int32_t parameterCount);
ScriptingMethod ScriptingClassFindMethodWithFlags(ScriptingClass* scriptClass, const char* name,
                                                  int32_t parameterCount, int32_t flags);
void ScriptingClassGetMethods(ScriptingClass* scriptClass, std::vector<ScriptingMethod>& methods);
// A null class gives null.
ScriptingMethod ScriptingFindMethod(ScriptingClass* scriptClass, const char* name, int32_t flags);
ScriptingMethod ScriptingFindMethodBelow(const char* name, ScriptingClass* scriptClass,
                                         ScriptingClass* stopClass);
ScriptingClass* ScriptingClassSkipGenericAncestors(ScriptingClass* scriptClass, ScriptingClass* stopClass);
const char* ScriptingMethodGetName(ScriptingMethod method);
ScriptingClass* ScriptingMethodGetClass(ScriptingMethod method);
int32_t ScriptingMethodGetParameterCount(ScriptingMethod method);
// Null when the index is not below the parameter count.
ScriptingType* ScriptingMethodGetParameterType(ScriptingMethod method, int32_t index);
ScriptingType* ScriptingMethodGetReturnType(ScriptingMethod method);
bool ScriptingMethodIsInstance(ScriptingMethod method);
bool ScriptingMethodHasAttribute(ScriptingMethod method, ScriptingClass* attributeClass);
ScriptingMethod ScriptingObjectGetVirtualMethod(ScriptingObject* object, ScriptingMethod method);
// Clears the exception out parameter first; a managed exception comes back through it (result null).
inline ScriptingObject* ScriptingMethodInvoke(ScriptingMethod method, ScriptingObject* target,
                                              void** arguments, ScriptingObject** exception)
{
    return script_runtime::Invoke(method, target, arguments, exception);
}
ScriptingObject* ScriptingMethodInvokeConverting(ScriptingMethod method, ScriptingObject* target,
                                                 ScriptingArguments& arguments, ScriptingObject** exception,
                                                 int32_t flags);

// Fields.
void ScriptingClassGetFields(ScriptingClass* scriptClass, std::vector<ScriptingField*>& fields);
ScriptingField* ScriptingClassFindField(ScriptingClass* scriptClass, const char* name);
const char* ScriptingFieldGetName(ScriptingField* field);
ScriptingType* ScriptingFieldGetType(ScriptingField* field);
ScriptingClass* ScriptingFieldGetParent(ScriptingField* field);
int32_t ScriptingFieldGetOffset(ScriptingField* field);
uint16_t ScriptingFieldGetFlags(ScriptingField* field);
bool ScriptingFieldIsPublic(uint16_t fieldAttributes);
// The class argument is not used.
bool ScriptingFieldHasAttribute(ScriptingClass* scriptClass, ScriptingField* field,
                                ScriptingClass* attributeClass);

// Objects.
// A zeroed object, no constructor run; null when allocating (class initialisation included) failed.
ScriptingObject* ScriptingObjectNew(ScriptingClass* scriptClass);
void ScriptingObjectRunDefaultConstructor(ScriptingObject* object, ScriptingObject** exception);
// Null does nothing; an exception is logged.
void ScriptingObjectInvokeDefaultConstructor(ScriptingObject* object);
ScriptingClass* ScriptingObjectGetClass(ScriptingObject* object);
ScriptingObject* ScriptingNullObject();

// Strings.
ScriptingString* ScriptingStringNew(const char* utf8);
ScriptingString* ScriptingStringNewLength(const char* utf8, size_t byteCount);
// Null gives the empty string.
EngineString ScriptingStringToUtf8(ScriptingString* text);

// Arrays.
// The element size argument is not used: the runtime takes it from the class.
ScriptingArray* ScriptingArrayNew(ScriptingClass* elementClass, int32_t elementSize, uint32_t length);
ScriptingClass* ScriptingArrayClassOf(ScriptingClass* elementClass, int32_t rank);
// 0 for null.
uint32_t ScriptingArrayLength(ScriptingArray* array);
// The same for callers that have tested for null already.
uint32_t ScriptingArrayLengthUnchecked(ScriptingArray* array);
void* ScriptingArrayElementAddress(ScriptingArray* array, int32_t index, int32_t elementSize);
void* ScriptingArrayElementPointer(ScriptingArray* array, int32_t index);
ScriptingObject* ScriptingArrayGetObject(ScriptingArray* array, int32_t index);
void ScriptingArraySetObject(ScriptingArray* array, int32_t index, ScriptingObject* value);
void ScriptingArraySetPointer(ScriptingArray* array, int32_t index, void* value);

// Garbage collector.
ScriptingGCHandle ScriptingGCHandleNew(ScriptingObject* object);
void ScriptingGCHandleFree(ScriptingGCHandle handle);
inline ScriptingObject* ScriptingGCHandleGetTarget(ScriptingGCHandle handle)
{
    return script_runtime::GetHandleTarget(handle);
}
// A full collection, then the finalisers it queued (on the calling thread, the main thread).
void ScriptingCollectGarbage();
// Runs the queued finalisers; the player loop calls it on the main thread once a frame.
int32_t ScriptingRunPendingFinalizers();

// The reachability scan of the unused-asset collection.
using ScriptingLivenessState = script_runtime::LivenessState;
ScriptingLivenessState* ScriptingLivenessBegin(ScriptingClass* filterClass, int32_t maxCount,
                                               script_runtime::LivenessCallback callback, void* userData,
                                               script_runtime::WorldCallback onWorldStopped,
                                               script_runtime::WorldCallback onWorldStarted);
void ScriptingLivenessFromRoot(ScriptingObject* root, ScriptingLivenessState* state);
void ScriptingLivenessFromStatics(ScriptingLivenessState* state);
void ScriptingLivenessEnd(ScriptingLivenessState* state);

// "Unsupported enum type '%s' used for field '%s' in class '%s'".
EngineString FormatUnsupportedEnumFieldMessage(ScriptingField* field);
