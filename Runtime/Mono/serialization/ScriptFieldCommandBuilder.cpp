/*
 * Flattens the serializable fields of a script class into one linear command list and runs that
 * list against a transfer. BuildClassCommands walks base classes first, filters each field, picks
 * a storage family for it and either appends one command or places a nested class's commands
 * behind a header that counts them. When the list is complete, a last pass marks neighbouring
 * plain values that can be read as one span. RunScriptFieldTransfer takes its list from a cache
 * held by the script's record, or builds a temporary one when the key has no cached slot. Threads
 * may race to build that cache; an atomic exchange lets one result win, and readers take no lock.
 */
#include "Runtime/Mono/MonoManager.h"
#include "Runtime/Mono/MonoScript.h"
#include "Runtime/Mono/MonoScriptCache.h"
#include "Runtime/Mono/serialization/ScriptEngineValueTypes.h"
#include "Runtime/Mono/serialization/ScriptFieldCommands.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/foundation/threads/Thread.h"

#include <cstring>
#include <vector>

namespace
{
constexpr const char* kDepthLimitMessage =
    "Serialization depth limit exceeded at '%s'. There may be an object composition cycle in one or more of "
    "your serialized classes.";
// The unsupported enum message is reported with this line and an empty file name.
constexpr int32_t kUnsupportedEnumReportLine = 190;
// The cached keys, in build order.
constexpr uint16_t kCachedKeys[] = {kScriptTransferPlainRead, kScriptTransferWrite,
                                    kScriptTransferTypeTreeBuild, kScriptTransferRemap,
                                    kScriptTransferTypeTreeRead};

// What one build walks with.
struct Builder
{
    // Borrowed from the MonoManager, like the routine table for the key, so a Builder must not
    // outlive the build call that made it.
    const CommonScriptingClasses& common;
    const ScriptFieldKindRoutines* routines;
    uint16_t key;
    // In this mode fields whose family touches no references are left out, and so are nested
    // objects and arrays that end up with no commands.
    bool ReferencesOnly() const { return (key & kScriptTransferReferencesOnly) != 0; }
};

// The field being examined.
struct FieldDescriptor
{
    ScriptingField* field;
    ScriptingType* type;
    ScriptingClass* typeClass;
    int32_t typeCode;
    uint16_t attributes;
    const char* name;
    // ShouldTransferScriptField overwrites this before testing anything, so that call has to come
    // before the command is made.
    uint32_t metaFlags;
    // Nesting level, not inheritance level: a nested class or array element class adds one, while
    // a base class keeps the depth of the class derived from it.
    int32_t depth;
};

// Serves places that hold only a class and no field type, such as array elements.
int32_t TypeCodeOfClass(ScriptingClass* scriptClass)
{
    return ScriptingTypeGetKind(ScriptingClassGetType(scriptClass));
}

// Names the class that declares the offending field, not the field's type. The script lookup runs
// on the main thread only; on other threads the message goes out with context 0.
void ReportDepthLimit(ScriptingClass* declaringClass)
{
    const char* namespaceName = ScriptingClassGetNamespace(declaringClass);
    const char* className = ScriptingClassGetName(declaringClass);
    // Namespace "Game" with class "Item" gives "Game::Item"; an empty namespace gives just "Item".
    EngineString place = namespaceName[0] != '\0' ? Format("%s::%s", namespaceName, className) : className;
    int32_t contextID = 0;
    if (Thread::CurrentThreadIsMainThread())
        if (MonoManager* manager = GetMonoManagerIfExists())
            if (MonoScript* script = manager->FindScriptByClass(declaringClass))
                contextID = script->GetInstanceID();
    ErrorStringObject(Format(kDepthLimitMessage, place.c_str()).c_str(), contextID);
}

// The exclusions come first and the access tests last, so neither public access nor an attribute
// can bring back a field that was ruled out. Besides the answer, the call sets field.metaFlags and
// may set the list's depth flag.
bool ShouldTransferScriptField(ScriptFieldCommandList& list, ScriptingClass* declaringClass,
                               FieldDescriptor& field, const CommonScriptingClasses& common)
{
    field.metaFlags = kScriptFieldMetaFlags;
    if ((field.attributes &
         (kFieldAttributeStatic | kFieldAttributeInitOnly | kFieldAttributeNotSerialized)) != 0)
        return false;
    if (field.typeCode == kTypeClass)
    {
        // Delegates are classes too, so without this test they would go on to the access checks
        // like any other class field.
        if (ScriptingClassIsSubclassOf(field.typeClass, common.systemMulticastDelegate))
            return false;
        // A class that directly holds itself would expand inline without end. Types derived from
        // common.object are exempt because they become a single reference command. Longer cycles,
        // such as A holding B holding A, pass here and are ended by the depth limit below.
        if (field.typeClass == declaringClass && !ScriptingClassIsSubclassOf(field.typeClass, common.object))
            return false;
    }
    // Only class and array or list fields are cut off, since a struct cannot contain itself by
    // value and a cycle needs one of these. The test looks at the field's type alone, so at the
    // limit an int[] and an engine object reference are dropped as well, while an int or a string
    // is still kept.
    if (field.depth >= kScriptFieldDepthLimit &&
        (field.typeCode == kTypeClass || IsArrayOrListType(field.typeClass)))
    {
        // One message is enough per list; later fields at the limit are dropped silently.
        if (!list.depthLimitReported)
        {
            ReportDepthLimit(declaringClass);
            list.depthLimitReported = true;
        }
        return false;
    }
    if (std::strchr(field.name, '.') != nullptr)
        return false;
    if (ScriptingFieldIsPublic(field.attributes))
        return true;
    // The attribute is looked up on the class whose fields are being walked, which may be a base
    // of the class the build started with. If the attribute class was not found, the field still
    // gets its chance through the per-field attribute below.
    if (common.serializePrivateVariables != nullptr &&
        ScriptingClassHasAttribute(declaringClass, common.serializePrivateVariables))
        return true;
    return common.serializeField != nullptr &&
           ScriptingFieldHasAttribute(declaringClass, field.field, common.serializeField);
}

// Fills in only what describes the field. The caller still has to set the routine, and the family
// or element data where they apply.
ScriptFieldCommand MakeFieldCommand(const FieldDescriptor& field)
{
    ScriptFieldCommand command;
    command.field = field.field;
    command.fieldName = field.name;
    command.typeClass = field.typeClass;
    command.typeClassName = ScriptingClassGetName(field.typeClass);
    command.typeCode = field.typeCode;
    // MarkValueRun compares these offsets to find values that touch in memory.
    command.offset = ScriptingFieldGetOffset(field.field);
    command.metaFlags = field.metaFlags;
    return command;
}

// Declared ahead because the walk is mutually recursive: field and array commands call it for
// nested classes, and it calls them for each accepted field.
void BuildClassCommands(const Builder& builder, ScriptingClass* scriptClass, int32_t depth,
                        ScriptFieldCommandList& list, bool topLevel);

// Adds nothing when the class does not implement the callback interface or when the method cannot
// be resolved, so a missing callback never leaves a command without a method in the list.
void AppendCallbackCommand(const Builder& builder, ScriptingClass* scriptClass, bool beforeSerialize,
                           ScriptFieldCommandList& list)
{
    const CommonScriptingClasses& common = builder.common;
    if (common.iSerializationCallbackReceiver == nullptr ||
        !ScriptingClassIsSubclassOf(scriptClass, common.iSerializationCallbackReceiver))
        return;
    ScriptingMethod interfaceMethod = beforeSerialize
                                          ? common.iSerializationCallbackReceiverOnBeforeSerialize
                                          : common.iSerializationCallbackReceiverOnAfterDeserialize;
    if (interfaceMethod == nullptr)
        return;
    // The override is resolved on a throwaway instance made without a constructor.
    ScriptingObject* throwaway = ScriptingObjectNew(scriptClass);
    if (throwaway == nullptr)
        return;
    // The lookup goes from the interface method to the implementation for the object's actual
    // class, which is why an instance is needed and the class alone is not enough.
    ScriptingMethod method = ScriptingObjectGetVirtualMethod(throwaway, interfaceMethod);
    if (method == nullptr)
        return;
    ScriptFieldCommand command;
    command.routine = builder.routines->callbackRunner;
    command.method = method;
    command.beforeSerialize = beforeSerialize;
    command.afterDeserialize = !beforeSerialize;
    list.commands.push_back(command);
}

// Appends a header command and the nested list behind it.
void AppendNested(ScriptFieldCommand header, const ScriptFieldCommandList& nested,
                  ScriptFieldCommandList& list)
{
    // Counts the whole flattened list, deeper levels included. A nested class with one int and one
    // inner object of two fields gives 1 + 1 + 2 = 4, so adding the count steps over everything at
    // once.
    header.subCommandCount = static_cast<int32_t>(nested.commands.size());
    list.commands.push_back(header);
    list.commands.insert(list.commands.end(), nested.commands.begin(), nested.commands.end());
}

// The kind's routine of the family; an engine value type's from the table its library installed.
ScriptFieldRoutine FamilyRoutine(const Builder& builder, ScriptFieldFamily family, bool arrayElement)
{
    // These families have no entry in the routine table. Callers must be ready for a null result,
    // which makes them leave the field out.
    if (IsScriptEngineValueFamily(family))
        return FindScriptEngineValueRoutine(family, builder.key, arrayElement);
    const auto index = static_cast<size_t>(family);
    return arrayElement ? builder.routines->arrayElementRoutines[index]
                        : builder.routines->fieldRoutines[index];
}

// An array or list gets one command for the field itself. Its elements are handled either by an
// element routine of their family or by a nested command list behind that command.
void AppendArrayCommands(const Builder& builder, const FieldDescriptor& field, ScriptFieldCommandList& list)
{
    ScriptingClass* elementClass;
    if (ScriptingClassIsGenericList(field.typeClass))
    {
        // A list's element type is taken from its backing array field: List<int> stores an int[],
        // whose element class is int.
        ScriptingField* items = ScriptingGetListItemsField(field.typeClass);
        if (items == nullptr)
            return;
        elementClass = ScriptingTypeGetElementClass(ScriptingFieldGetType(items));
    }
    else
        elementClass = ScriptingTypeGetElementClass(field.type);
    if (elementClass == nullptr)
        return;
    const int32_t elementCode = TypeCodeOfClass(elementClass);
    // A local copy, since the descriptor is const and choosing the family may add flags for bool
    // or char elements.
    uint32_t metaFlags = field.metaFlags;
    ScriptFieldFamily family = SelectScriptFieldFamily(elementClass, elementCode, field.field, metaFlags);
    ScriptFieldCommand command = MakeFieldCommand(field);
    command.metaFlags = metaFlags;
    command.elementClass = elementClass;
    command.elementTypeCode = elementCode;
    command.elementClassName = ScriptingClassGetName(elementClass);
    command.routine = builder.routines->arrayRunner;
    if (family != ScriptFieldFamily::kNone)
    {
        ScriptFieldRoutine element = FamilyRoutine(builder, family, true);
        if (element == nullptr || (builder.ReferencesOnly() && !FamilyTouchesReferences(family)))
            return;
        command.family = family;
        command.elementRoutine = element;
        list.commands.push_back(command);
        return;
    }
    // Elements that are arrays themselves have neither kind, so an int[][] field gets no command.
    if ((elementCode != kTypeValueType && elementCode != kTypeClass) ||
        !IsSerializableScriptClass(elementClass))
        return;
    // The element class's own list, with its callbacks; its depth flag is not passed back.
    ScriptFieldCommandList nested;
    // The self-containment test in ShouldTransferScriptField does not catch a Node class with a
    // Node[] field, because the field's type is the array. Such a class recurses through here, and
    // the growing depth is what ends it.
    BuildClassCommands(builder, elementClass, field.depth + 1, nested, true);
    // Callback commands count as well, so an element class that receives callbacks is kept even if
    // it holds no references. In other modes an empty list still gets its header.
    if (builder.ReferencesOnly() && nested.commands.empty())
        return;
    command.elementRoutine = builder.routines->nestedElementRunner;
    AppendNested(command, nested, list);
}

// Arrays and lists are split off first, then a known family gives a single command, and only what
// is left is tried as a nested class. A field that fits none of these is skipped without a
// message.
void AppendFieldCommands(const Builder& builder, const FieldDescriptor& field, ScriptFieldCommandList& list)
{
    if (IsArrayOrListType(field.typeClass))
    {
        AppendArrayCommands(builder, field, list);
        return;
    }
    uint32_t metaFlags = field.metaFlags;
    ScriptFieldFamily family =
        SelectScriptFieldFamily(field.typeClass, field.typeCode, field.field, metaFlags);
    if (family != ScriptFieldFamily::kNone)
    {
        ScriptFieldRoutine routine = FamilyRoutine(builder, family, false);
        if (routine == nullptr || (builder.ReferencesOnly() && !FamilyTouchesReferences(family)))
            return;
        ScriptFieldCommand command = MakeFieldCommand(field);
        command.metaFlags = metaFlags;
        command.family = family;
        command.routine = routine;
        list.commands.push_back(command);
        return;
    }
    if ((field.typeCode != kTypeValueType && field.typeCode != kTypeClass) ||
        !IsSerializableScriptClass(field.typeClass))
        return;
    ScriptFieldCommandList nested;
    // Passing the flag in, and merging it back below, keeps a cycle that was already reported in
    // this list from being reported again at a deeper level.
    nested.depthLimitReported = list.depthLimitReported;
    BuildClassCommands(builder, field.typeClass, field.depth + 1, nested, true);
    if (builder.ReferencesOnly() && nested.commands.empty())
        return;
    list.depthLimitReported = list.depthLimitReported || nested.depthLimitReported;
    // The header is made after the nested list because its command count, and whether it is needed
    // at all, are known only then.
    ScriptFieldCommand header = MakeFieldCommand(field);
    header.routine = builder.routines->nestedRunner;
    AppendNested(header, nested, list);
}

// The walk up the hierarchy ends at the engine's script bases and at the root object. Any other
// base is walked without checking that it is marked serializable.
bool IsWalkedBase(ScriptingClass* parent, const CommonScriptingClasses& common)
{
    return parent != nullptr && parent != common.monoBehaviour && parent != common.scriptableObject &&
           parent != common.systemObject;
}

// For a class B derived from A the order is: before-serialize callback, fields of A, fields of B,
// after-deserialize callback. Bases are walked with topLevel false, so the callbacks appear once
// per object and enclose all its fields.
void BuildClassCommands(const Builder& builder, ScriptingClass* scriptClass, int32_t depth,
                        ScriptFieldCommandList& list, bool topLevel)
{
    if (topLevel)
        AppendCallbackCommand(builder, scriptClass, true, list);
    ScriptingClass* parent = ScriptingClassGetParent(scriptClass);
    if (IsWalkedBase(parent, builder.common))
        BuildClassCommands(builder, parent, depth, list, false);
    std::vector<ScriptingField*> fields;
    ScriptingClassGetFields(scriptClass, fields);
    for (ScriptingField* scriptField : fields)
    {
        FieldDescriptor field;
        field.field = scriptField;
        field.type = ScriptingFieldGetType(scriptField);
        if (field.type == nullptr)
            continue;
        field.typeClass = ScriptingClassFromType(field.type);
        field.typeCode = ScriptingTypeGetKind(field.type);
        field.attributes = ScriptingFieldGetFlags(scriptField);
        field.name = ScriptingFieldGetName(scriptField);
        field.metaFlags = 0;
        field.depth = depth;
        // The null test has to come first, because the filter and the append step use typeClass
        // without checking it.
        if (field.typeClass != nullptr && ShouldTransferScriptField(list, scriptClass, field, builder.common))
            AppendFieldCommands(builder, field, list);
    }
    if (topLevel)
        AppendCallbackCommand(builder, scriptClass, false, list);
}

// The stored size of the command's value when the kind reads it within a run, else 0.
int32_t RunValueSize(const ScriptFieldCommand& command, const ScriptFieldKindRoutines& routines)
{
    const auto family = static_cast<size_t>(command.family);
    if (command.subCommandCount != 0 || command.routine == nullptr ||
        command.routine != routines.fieldRoutines[family])
        return 0;
    return routines.runValueSizes[family];
}

// Splits a run into pieces that are contiguous in memory. Take offsets 16, 20 and 32 with sizes 4,
// 4 and 8. The first two join, so their runCopySize values become 8 and 0; 16 + 8 is not 32, so
// the third starts a new piece of 8. The first command then holds a count of 3 and a total of 16
// bytes.
void MarkValueRun(ScriptFieldCommand* first, ScriptFieldCommand* end, const ScriptFieldKindRoutines& routines)
{
    ScriptFieldCommand* piece = nullptr;
    int32_t byteCount = 0;
    for (ScriptFieldCommand* command = first; command != end; ++command)
    {
        command->runValueSize = RunValueSize(*command, routines);
        byteCount += command->runValueSize;
        if (piece != nullptr && piece->offset + piece->runCopySize == command->offset)
        {
            // The piece's size grows as values join, which keeps the adjacency test above pointing
            // at the end of the piece.
            piece->runCopySize += command->runValueSize;
            // Zero means the bytes are already covered by the command that opened the piece.
            command->runCopySize = 0;
            continue;
        }
        piece = command;
        command->runCopySize = command->runValueSize;
    }
    // The totals are stored on the first command of the run only.
    first->runCommandCount = static_cast<int32_t>(end - first);
    first->runByteCount = byteCount;
}

// Marks the runs of two or more adjacent values the kind reads as one span; a nested header's commands form
// runs of their own (they lie in another instance).
void MarkValueRuns(ScriptFieldCommand* begin, ScriptFieldCommand* end,
                   const ScriptFieldKindRoutines& routines)
{
    ScriptFieldCommand* command = begin;
    while (command != end)
    {
        if (command->subCommandCount != 0)
        {
            // Sub-commands sit directly behind their header, so the recursion gets exactly that
            // slice and the outer loop resumes after it.
            ScriptFieldCommand* subCommands = command + 1;
            MarkValueRuns(subCommands, subCommands + command->subCommandCount, routines);
            command = subCommands + command->subCommandCount;
            continue;
        }
        ScriptFieldCommand* runEnd = command;
        while (runEnd != end && RunValueSize(*runEnd, routines) != 0)
            ++runEnd;
        if (runEnd - command >= 2)
            MarkValueRun(command, runEnd, routines);
        // When the command cannot be in a run, runEnd has not moved; stepping by one keeps the
        // loop from standing still.
        command = runEnd != command ? runEnd : command + 1;
    }
}

// Null when no MonoManager exists, which callers treat as having nothing to build or match.
const CommonScriptingClasses* FindCommonClasses()
{
    MonoManager* manager = GetMonoManagerIfExists();
    return manager != nullptr ? &manager->GetCommonClasses() : nullptr;
}
} // namespace

// Covers one-dimensional, zero-based arrays and generic lists. A multidimensional array such as
// int[,] has another kind and does not count. The class must not be null.
bool IsArrayOrListType(ScriptingClass* scriptClass)
{
    return TypeCodeOfClass(scriptClass) == kTypeSzArray || ScriptingClassIsGenericList(scriptClass);
}

// Decides whether a class may be expanded inline: it has to be concrete, marked serializable and
// come from an image the MonoManager knows. Without a manager nothing qualifies.
bool IsSerializableScriptClass(ScriptingClass* scriptClass)
{
    if ((ScriptingClassGetFlags(scriptClass) & kTypeAttributeSerializable) == 0 ||
        ScriptingClassIsAbstract(scriptClass) || ScriptingClassIsInterface(scriptClass))
        return false;
    ScriptingImage* image = ScriptingClassGetImage(scriptClass);
    // Core library types are refused even when they carry the serializable flag, as
    // System.DateTime does.
    if (image == ScriptingGetCorlib())
        return false;
    MonoManager* manager = GetMonoManagerIfExists();
    return manager != nullptr && manager->GetImageIndex(image) >= 0;
}

// Primitives and strings are settled by type code alone and work without a MonoManager; everything
// else is compared with the common classes. metaFlags is only added to, and only for bool and
// char. kNone leaves the caller to try the type as a nested class.
ScriptFieldFamily SelectScriptFieldFamily(ScriptingClass* typeClass, int32_t typeCode, ScriptingField* field,
                                          uint32_t& metaFlags)
{
    switch (typeCode)
    {
    case kTypeBoolean:
        // Bool shares the byte family, as char shares the 16-bit one, so these flags are what
        // still sets them apart from plain numbers.
        metaFlags |= kScriptBoolMetaFlags;
        return ScriptFieldFamily::kUInt8;
    case kTypeChar:
        metaFlags |= kScriptCharMetaFlags;
        return ScriptFieldFamily::kUInt16;
    case kTypeI1:
        return ScriptFieldFamily::kSInt8;
    case kTypeU1:
        return ScriptFieldFamily::kUInt8;
    case kTypeI2:
        return ScriptFieldFamily::kSInt16;
    case kTypeU2:
        return ScriptFieldFamily::kUInt16;
    case kTypeI4:
        return ScriptFieldFamily::kSInt32;
    case kTypeU4:
        return ScriptFieldFamily::kUInt32;
    case kTypeI8:
        return ScriptFieldFamily::kSInt64;
    case kTypeU8:
        return ScriptFieldFamily::kUInt64;
    case kTypeR4:
        return ScriptFieldFamily::kFloat;
    case kTypeR8:
        return ScriptFieldFamily::kDouble;
    case kTypeString:
        return ScriptFieldFamily::kString;
    default:
        break;
    }
    const CommonScriptingClasses* common = FindCommonClasses();
    if (common == nullptr || typeClass == nullptr)
        return ScriptFieldFamily::kNone;
    const struct
    {
        ScriptingClass* scriptClass;
        ScriptFieldFamily family;
    } valueTypes[] = {
        {common->vector3, ScriptFieldFamily::kVector3},
        {common->vector2, ScriptFieldFamily::kVector2},
        {common->vector4, ScriptFieldFamily::kVector4},
        {common->rect, ScriptFieldFamily::kRect},
        {common->quaternion, ScriptFieldFamily::kQuaternion},
        {common->matrix4x4, ScriptFieldFamily::kMatrix4x4},
        {common->bounds, ScriptFieldFamily::kBounds},
        {common->color, ScriptFieldFamily::kColor},
        {common->color32, ScriptFieldFamily::kColor32},
        {common->layerMask, ScriptFieldFamily::kLayerMask},
    };
    for (const auto& valueType : valueTypes)
        if (valueType.scriptClass != nullptr && typeClass == valueType.scriptClass)
            return valueType.family;
    if (ScriptingClassIsEnum(typeClass))
    {
        ScriptingType* baseType = ScriptingClassGetEnumBaseType(typeClass);
        // A missing base type leaves the code at 0, which ends in the error below.
        const int32_t baseCode = baseType != nullptr ? ScriptingTypeGetKind(baseType) : 0;
        // Enums are stored as their underlying integer, and only int and byte are handled; an enum
        // based on long, for example, is reported and gets no family.
        if (baseCode == kTypeI4)
            return ScriptFieldFamily::kSInt32;
        if (baseCode == kTypeU1)
            return ScriptFieldFamily::kUInt8;
        ReportStringAtLine(FormatUnsupportedEnumFieldMessage(field).c_str(), kReportError,
                           kUnsupportedEnumReportLine);
        return ScriptFieldFamily::kNone;
    }
    const struct
    {
        ScriptingClass* scriptClass;
        ScriptFieldFamily family;
    } specialTypes[] = {
        {common->animationCurve, ScriptFieldFamily::kAnimationCurve},
        {common->gradient, ScriptFieldFamily::kGradient},
        {common->rectOffset, ScriptFieldFamily::kRectOffset},
        {common->gUIStyle, ScriptFieldFamily::kGUIStyle},
    };
    for (const auto& specialType : specialTypes)
        if (specialType.scriptClass != nullptr && typeClass == specialType.scriptClass)
            return specialType.family;
    // Unlike the exact matches above, this accepts any derived class. It makes such fields
    // references instead of expanding the object's own fields inline.
    if (typeCode == kTypeClass && ScriptingClassIsSubclassOf(typeClass, common->object))
        return ScriptFieldFamily::kReference;
    return ScriptFieldFamily::kNone;
}

// Appends to the list and leaves existing commands in place. If the routines, the common classes
// or the class are missing, it returns before touching the list, so a fresh list keeps no runner.
void BuildScriptFieldCommands(ScriptingClass* scriptClass, int32_t depth, uint16_t key,
                              ScriptFieldCommandList& list, bool topLevel)
{
    const ScriptFieldKindRoutines* routines = GetScriptFieldKindRoutines(key);
    const CommonScriptingClasses* common = FindCommonClasses();
    if (routines == nullptr || common == nullptr || scriptClass == nullptr)
        return;
    list.runner = routines->listRunner != nullptr ? routines->listRunner : &RunScriptFieldCommands;
    // Remembers where this build starts, so that run marking leaves commands added earlier alone.
    const size_t firstNew = list.commands.size();
    BuildClassCommands(Builder{*common, routines, key}, scriptClass, depth, list, topLevel);
    // Runs are marked once over the finished flat list, since nested lists are copied into their
    // parents while the build is still going on.
    MarkValueRuns(list.commands.begin() + firstNew, list.commands.end(), *routines);
}

// Builds the lists for all cached keys together, whichever key was asked for. The caller owns the
// result until it is installed in a record.
ScriptFieldCommandCache* BuildScriptFieldCommandCache(ScriptingClass* scriptClass)
{
    auto* cache = OXLEN_NEW(ScriptFieldCommandCache, kMemScriptManager);
    bool depthLimitReported = false;
    for (uint16_t key : kCachedKeys)
    {
        // slotCount serves as the next free index and ends up as the number of filled slots.
        ScriptFieldCommandCache::Slot& slot = cache->slots[cache->slotCount++];
        slot.key = key;
        // Handing the flag from one key to the next avoids logging the same cycle again for every
        // key.
        slot.list.depthLimitReported = depthLimitReported;
        BuildScriptFieldCommands(scriptClass, 0, key, slot.list, true);
        depthLimitReported = slot.list.depthLimitReported;
    }
    return cache;
}

void DestroyScriptFieldCommandCache(ScriptFieldCommandCache* cache)
{
    if (cache != nullptr)
        OXLEN_DELETE(cache, kMemScriptManager);
}

// The returned list lies inside the record's cache, so it must not be used after that cache is
// destroyed. Null means there is no record or the key is not among the cached ones, and the caller
// has to build its own list.
const ScriptFieldCommandList* GetScriptFieldCommands(MonoScriptCache* record, uint16_t key)
{
    if (record == nullptr)
        return nullptr;
    // Acquire pairs with the exchange that installs the cache, so a thread that sees the pointer
    // also sees the filled slots.
    ScriptFieldCommandCache* cache = record->fieldCommandCache.load(std::memory_order_acquire);
    while (cache == nullptr)
    {
        ScriptFieldCommandCache* built = BuildScriptFieldCommandCache(record->scriptClass);
        ScriptFieldCommandCache* expected = nullptr;
        // A failed exchange writes the installed pointer into expected. The strong form fails only
        // if another cache is really there, so cache is set on either path and the loop body runs
        // once.
        if (record->fieldCommandCache.compare_exchange_strong(expected, built, std::memory_order_seq_cst))
            cache = built;
        else
        {
            // Another thread installed its cache first.
            DestroyScriptFieldCommandCache(built);
            cache = expected;
        }
    }
    for (int32_t index = 0; index < cache->slotCount; ++index)
        if (cache->slots[index].key == key)
            return &cache->slots[index].list;
    return nullptr;
}

// Every command needs a non-null routine, as none is checked here. An empty range runs nothing.
void RunScriptFieldCommands(const ScriptFieldCommand* begin, const ScriptFieldCommand* end,
                            ScriptFieldTransferContext& context)
{
    context.current = begin;
    context.end = end;
    while (context.current != context.end)
    {
        // The position moves on before the call, so a routine finds the command after its own in
        // context.current. The loop reads that field again each time, so a routine that advances
        // it decides what runs next.
        const ScriptFieldCommand& command = *context.current++;
        command.routine(command, context);
    }
}

// The lists hold no instance data: the object and the transfer travel in the context, which lets
// one cached list serve many instances.
void RunScriptFieldTransfer(uint16_t key, void* transfer, ScriptingObject* instance,
                            ScriptingClass* scriptClass, MonoScriptCache* record)
{
    ScriptFieldTransferContext context;
    context.isBoxed = true;
    context.instance = instance;
    context.scriptClass = scriptClass;
    context.transfer = transfer;
    // A list built without the script manager has no commands and no runner.
    auto run = [&context](const ScriptFieldCommandList& list)
    {
        if (list.runner != nullptr)
            list.runner(list.commands.begin(), list.commands.end(), context);
    };
    if (const ScriptFieldCommandList* cached = GetScriptFieldCommands(record, key))
    {
        run(*cached);
        return;
    }
    // This list is destroyed on return, so nothing may keep pointers to its commands after the
    // run. It is also rebuilt on each such call, which makes uncached keys more costly.
    ScriptFieldCommandList temporary;
    BuildScriptFieldCommands(scriptClass, 0, key, temporary, true);
    run(temporary);
}
