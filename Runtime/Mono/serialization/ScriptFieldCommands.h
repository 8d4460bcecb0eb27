#pragma once
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/foundation/containers/DynamicArray.h"

#include <cstdint>

struct MonoScriptCache;
struct CommonScriptingClasses;

// The serialized fields of a script instance are moved by flat command lists, compiled once per script
// class and transfer kind: which fields, in which order, with which routine. Running a list over an
// instance performs the transfer; nested serializable classes are flattened into the same list (a header
// command followed by their own commands).

// Low byte: the transfer kind; high byte: the references-only flag (the remap kind only).
enum ScriptTransferKey : uint16_t
{
    kScriptTransferPlainRead = 1,
    kScriptTransferSwappedRead = 2,
    kScriptTransferWrite = 3,
    kScriptTransferTypeTreeRead = 5,
    kScriptTransferTypeTreeBuild = 6,
    kScriptTransferRemap = 0x0107,
};
constexpr uint16_t kScriptTransferReferencesOnly = 0x0100;

// Every script field's node carries this meta flag; bools add 0x100, chars 0x2000000.
constexpr uint32_t kScriptFieldMetaFlags = 0x800;
constexpr uint32_t kScriptBoolMetaFlags = 0x100;
constexpr uint32_t kScriptCharMetaFlags = 0x2000000;

// Class-typed and array fields at this depth or deeper are refused.
constexpr int32_t kScriptFieldDepthLimit = 8;

// The routine family a field type is transferred with (one routine per family and kind).
enum class ScriptFieldFamily : uint8_t
{
    kNone,
    kUInt8,
    kSInt8,
    kUInt16,
    kSInt16,
    kSInt32,
    kUInt32,
    kSInt64,
    kUInt64,
    kFloat,
    kDouble,
    kString,
    kVector2,
    kVector3,
    kVector4,
    kQuaternion,
    kRect,
    kMatrix4x4,
    kBounds,
    kColor,
    kColor32,
    kLayerMask,
    kAnimationCurve,
    kGradient,
    kRectOffset,
    kGUIStyle,
    kReference,
    kCount,
};
constexpr size_t kScriptFieldFamilyCount = static_cast<size_t>(ScriptFieldFamily::kCount);

// The families whose values can hold object references.
constexpr bool FamilyTouchesReferences(ScriptFieldFamily family)
{
    return family == ScriptFieldFamily::kReference || family == ScriptFieldFamily::kGUIStyle;
}

struct ScriptFieldCommand;
struct ScriptFieldTransferContext;
using ScriptFieldRoutine = void (*)(const ScriptFieldCommand& command, ScriptFieldTransferContext& context);
using ScriptFieldListRunner = void (*)(const ScriptFieldCommand* begin, const ScriptFieldCommand* end,
                                       ScriptFieldTransferContext& context);

// One command: a field with its routine, a header of nested commands, or a serialization callback.
struct ScriptFieldCommand
{
    ScriptFieldRoutine routine = nullptr;
    ScriptingField* field = nullptr;
    const char* fieldName = nullptr;
    const char* typeClassName = nullptr;
    ScriptingClass* typeClass = nullptr;
    int32_t typeCode = 0;
    // Counted from the start of a boxed object (the 16-byte header included).
    int32_t offset = 0;
    uint32_t metaFlags = 0;
    ScriptFieldFamily family = ScriptFieldFamily::kNone;
    // Array commands.
    ScriptingClass* elementClass = nullptr;
    int32_t elementTypeCode = 0;
    ScriptFieldRoutine elementRoutine = nullptr;
    // Header commands of nested classes (single or array): the commands that follow and belong to it.
    int32_t subCommandCount = 0;
    const char* elementClassName = nullptr;
    // Callback commands.
    ScriptingMethod method = nullptr;
    bool beforeSerialize = false;
    bool afterDeserialize = false;
    // Runs of two or more adjacent single values of the families a kind reads as one span (its
    // runValueSizes), marked by the list builder within each nested list. On the run's first command: its
    // length in commands and in stored bytes; 0 on every other command.
    int32_t runCommandCount = 0;
    int32_t runByteCount = 0;
    // On each command of a run: the stored bytes of its value, and the bytes copied from there into the
    // instance (its value and those of the run's values that follow it directly in the instance too; 0 when
    // it was copied with the value before it).
    int32_t runValueSize = 0;
    int32_t runCopySize = 0;
};

struct ScriptFieldCommandList
{
    dynamic_array<ScriptFieldCommand> commands{kMemDynamicArray};
    // Runs the list: the kind's list runner, set when the list is built.
    ScriptFieldListRunner runner = nullptr;
    // Set once the depth message has been reported for this list.
    bool depthLimitReported = false;
};

// The lists of one script class for the cached kinds, hung on its MonoScriptCache record.
struct ScriptFieldCommandCache
{
    static constexpr int32_t kSlotCapacity = 7;
    struct Slot
    {
        uint16_t key = 0;
        ScriptFieldCommandList list;
    };
    int32_t slotCount = 0;
    Slot slots[kSlotCapacity];
};

// {array, count} of an array or list field: the array's length, or the list's size. A null T[] field gives
// no array and count -1.
struct ScriptArrayRecord
{
    ScriptingArray* array = nullptr;
    int32_t count = -1;
};

// The state of one run of a list.
struct ScriptFieldTransferContext
{
    // 1 when the instance is an object with its header, 0 when it is the raw data of an embedded struct.
    bool isBoxed = true;
    // May be null (a run without an instance).
    void* instance = nullptr;
    ScriptingClass* scriptClass = nullptr;
    const ScriptFieldCommand* current = nullptr;
    const ScriptFieldCommand* end = nullptr;
    // The kind's transfer object.
    void* transfer = nullptr;
    // The array an array command's element routine works on.
    ScriptArrayRecord* array = nullptr;

    template <typename Transfer> Transfer& GetTransfer() const { return *static_cast<Transfer*>(transfer); }
    // The field's storage in the instance.
    uint8_t* FieldAddress(const ScriptFieldCommand& command) const
    {
        return static_cast<uint8_t*>(instance) + command.offset - (isBoxed ? 0 : kScriptingObjectHeaderSize);
    }
};

// What a transfer kind supplies to the building of its lists: its routine per family (single fields and
// array elements) and its runners.
struct ScriptFieldKindRoutines
{
    ScriptFieldRoutine fieldRoutines[kScriptFieldFamilyCount] = {};
    ScriptFieldRoutine arrayElementRoutines[kScriptFieldFamilyCount] = {};
    ScriptFieldRoutine arrayRunner = nullptr;
    ScriptFieldRoutine nestedRunner = nullptr;
    ScriptFieldRoutine nestedElementRunner = nullptr;
    ScriptFieldRoutine callbackRunner = nullptr;
    // Runs a whole top-level list with the same effect as each command's routine in turn; null: those.
    ScriptFieldListRunner listRunner = nullptr;
    // The stored size of a single value of each family whose adjacent values the kind's list runner reads as
    // one span (fixed-size, nothing between them); 0 for a family read on its own.
    uint8_t runValueSizes[kScriptFieldFamilyCount] = {};
};

// The routines of a key's kind; null for a kind that transfers no script fields.
const ScriptFieldKindRoutines* GetScriptFieldKindRoutines(uint16_t key);

// The list of the class and key from the record's cache (built and installed on first use); null without a
// record or for a key that is not cached.
const ScriptFieldCommandList* GetScriptFieldCommands(MonoScriptCache* record, uint16_t key);

// Appends the commands of the class for the key (at top level with its callback commands).
void BuildScriptFieldCommands(ScriptingClass* scriptClass, int32_t depth, uint16_t key,
                              ScriptFieldCommandList& list, bool topLevel);

ScriptFieldCommandCache* BuildScriptFieldCommandCache(ScriptingClass* scriptClass);
void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache);

// A T[] field, or a "List`1" of the core library.
bool IsArrayOrListType(ScriptingClass* scriptClass);
// A class whose fields may be nested in script data: Serializable, concrete, not from the core library, from
// an image the script manager loaded.
bool IsSerializableScriptClass(ScriptingClass* scriptClass);

// The family of a field or element type (code and class), with the meta flags it adds; an enum of another
// underlying type than Int32 or Byte is reported with its field and gives none.
ScriptFieldFamily SelectScriptFieldFamily(ScriptingClass* typeClass, int32_t typeCode, ScriptingField* field,
                                          uint32_t& metaFlags);

// Runs the list over the instance; the context carries the transfer, the instance and its class.
void RunScriptFieldCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end,
                            ScriptFieldTransferContext& context);

// A stored bool may be any byte (a damaged file's); the field it is read into holds 0 or 1, since the C++
// classes read such fields as bool, and a bool holding another byte is undefined.
inline void KeepScriptBoolsZeroOrOne(const ScriptFieldCommand& command, uint8_t* bytes, size_t count)
{
    if ((command.metaFlags & kScriptBoolMetaFlags) == 0)
        return;
    for (size_t index = 0; index < count; ++index)
        bytes[index] = bytes[index] != 0 ? 1 : 0;
}

// Runs the class's list for the key over the instance: the cached list when the record has one, else a list
// built for this call.
void RunScriptFieldTransfer(uint16_t key, void* transfer, ScriptingObject* instance,
                            ScriptingClass* scriptClass, MonoScriptCache* record);
