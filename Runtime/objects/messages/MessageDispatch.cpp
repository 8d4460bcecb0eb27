/*
 * Decides which classes receive which message and calls their handlers. CreateMessageDispatchTable
 * numbers the messages in name order, classes register handlers under those numbers, and
 * BuildMessageDispatch passes handlers down the class tree, copies them into the table and sets
 * one bit for each class and message that fit. A send then costs a bit test and an array lookup.
 * The order create, register, build must be kept: without an index a registration is ignored, and
 * before the build no class handles anything. All state hangs on two global pointers, used without
 * locking.
 */
#include "Runtime/objects/messages/MessageDispatch.h"

#include "Runtime/foundation/containers/DynamicArray.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassRecord.h"
#include "Runtime/objects/gameobject/Component.h"
#include "Runtime/objects/messages/EngineMessages.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <string>

namespace
{
// One class's handlers, indexed by message index, with the parameter kinds it states for them (0: not
// stated), and its generic handler with its query.
struct ClassMessageHandlers
{
    // Grown together with parameterKinds, so that a handler and its stated kind sit at the same
    // index in both.
    dynamic_array<MessageHandler> handlers = dynamic_array<MessageHandler>(kMemBaseObject);
    dynamic_array<int32_t> parameterKinds = dynamic_array<int32_t>(kMemBaseObject);
    // Serves messages marked kSendToScripts for which the class has no specific handler.
    MessageHandler genericHandler = nullptr;
    CanHandleMessageQuery canHandle = nullptr;

    // An index of -1 turns into the largest size_t and fails the comparison, so a message without
    // an index yields null, just like one past the end.
    MessageHandler HandlerAt(int32_t messageIndex) const
    {
        return static_cast<size_t>(messageIndex) < handlers.size() ? handlers[messageIndex] : nullptr;
    }
    int32_t ParameterKindAt(int32_t messageIndex) const
    {
        return static_cast<size_t>(messageIndex) < parameterKinds.size() ? parameterKinds[messageIndex] : 0;
    }
};

using ClassHandlerRecords = dynamic_array<ClassMessageHandlers>;

// Creation fills messages and messageCount; the build fills the rest. While classCount is 0,
// Contains refuses every pair, so a query before the build answers false without touching the
// arrays.
struct MessageDispatchTable
{
    int32_t classCount = 0;
    int32_t messageCount = 0;
    ClassHandlerRecords classes = ClassHandlerRecords(kMemPermanent);
    dynamic_array<EngineMessage> messages = dynamic_array<EngineMessage>(kMemPermanent);
    // Bit (class ID + class count x message index) is set when the class handles the message.
    dynamic_array<uint32_t> dispatchBits = dynamic_array<uint32_t>(kMemPermanent);

    bool Contains(int32_t classID, int32_t messageIndex) const
    {
        return classID >= 0 && classID < classCount && messageIndex >= 0 && messageIndex < messageCount;
    }

    // All classes of message 0 come first, then those of message 1, and so on. With 250 classes,
    // class 56 and message 3 give 56 + 250 x 3 = 806, which is bit 6 of word 25.
    size_t BitIndex(int32_t classID, int32_t messageIndex) const
    {
        return static_cast<size_t>(classID) + static_cast<size_t>(classCount) * messageIndex;
    }

    bool HandlesMessage(int32_t classID, int32_t messageIndex) const
    {
        if (!Contains(classID, messageIndex))
            return false;
        size_t bit = BitIndex(classID, messageIndex);
        return (dispatchBits[bit / 32] & (1u << (bit % 32))) != 0;
    }

    // Has no range check: the caller must have tested Contains first, or the word may lie outside
    // the array.
    void SetHandlesMessage(int32_t classID, int32_t messageIndex, bool handles)
    {
        size_t bit = BitIndex(classID, messageIndex);
        if (handles)
            dispatchBits[bit / 32] |= 1u << (bit % 32);
        else
            dispatchBits[bit / 32] &= ~(1u << (bit % 32));
    }
};

// Owned by this code and null before creation and after destruction; the queries below test for
// that.
MessageDispatchTable* g_DispatchTable = nullptr;
// The handlers registered during start-up; emptied once the table holds its copies.
ClassHandlerRecords* g_RegisteredHandlers = nullptr;

// Orders by text. The default order of const char* keys compares addresses, which would not
// recognise two records with equal names.
struct NameLess
{
    bool operator()(const char* a, const char* b) const { return std::strcmp(a, b) < 0; }
};

// Two nulls are equal and a null differs from any text; strcmp must not be given a null.
bool SameScriptTypeName(const char* a, const char* b)
{
    if (a == nullptr || b == nullptr)
        return a == b;
    return std::strcmp(a, b) == 0;
}

// Reports at most one conflict for a pair: options are compared only when kind and script type
// agree. It only reports; the table keeps the first definition either way.
void ReportConflict(const EngineMessage& first, const EngineMessage& later)
{
    if (first.parameterKind != later.parameterKind ||
        !SameScriptTypeName(first.scriptParameterTypeName, later.scriptParameterTypeName))
    {
        std::string message = std::string("There are conflicting definitions of the message: ") + later.name +
                              ". The parameter of one message has to be the same across all definitions of "
                              "that message.";
        ErrorString(message.c_str());
    }
    else if (first.options != later.options)
    {
        std::string message = std::string("There are conflicting options of the message: ") + later.name;
        ErrorString(message.c_str());
    }
}

// Made on the first registration or table creation; null only when there was no memory (reported).
ClassHandlerRecords* RegisteredHandlers()
{
    if (g_RegisteredHandlers == nullptr)
        g_RegisteredHandlers = OXLEN_NEW(ClassHandlerRecords, kMemBaseObject, kMemBaseObject);
    return g_RegisteredHandlers;
}

// The records of the class, growing the array to reach it.
ClassMessageHandlers* RegisteredHandlersOf(int32_t classID)
{
    ClassHandlerRecords* records = RegisteredHandlers();
    if (classID < 0 || records == nullptr)
        return nullptr;
    if (records->size() <= static_cast<size_t>(classID))
        records->resize(static_cast<size_t>(classID) + 1);
    // Reached when the resize did not give the wanted size; the registration is then dropped.
    if (records->size() <= static_cast<size_t>(classID))
        return nullptr;
    // Points into the array, so it is valid only until another registration makes the array grow.
    return &(*records)[classID];
}

// The map is ordered by class ID, so its last entry holds the largest. The -1 for no classes
// becomes a class count of 0 in BuildMessageDispatch.
int32_t LargestRegisteredClassID()
{
    const ClassRecordMap* records = GetClassRecordMap();
    if (records == nullptr || records->empty())
        return -1;
    return records->rbegin()->first;
}

// Every registered class takes, for the messages it has no handler of its own for, the handler and
// parameter kind of its nearest ancestor that has one (Object excluded), and likewise the generic handler.
void InheritHandlers(ClassHandlerRecords& records)
{
    const ClassRecordMap* classes = GetClassRecordMap();
    if (classes == nullptr)
        return;
    // The order of the classes does not matter: an ancestor handled earlier has only taken
    // handlers from further up, which this class would have reached by itself.
    for (const auto& [classID, record] : *classes)
    {
        if (static_cast<size_t>(classID) >= records.size())
            continue;
        // Walks from the parent upwards and stops before Object, so handlers registered for Object
        // are not passed on.
        for (const ClassRecord* ancestor = record.base;
             ancestor != nullptr && ancestor->classID != ClassID::Object; ancestor = ancestor->base)
        {
            if (static_cast<size_t>(ancestor->classID) >= records.size())
                continue;
            const ClassMessageHandlers& inherited = records[ancestor->classID];
            ClassMessageHandlers& own = records[classID];
            for (size_t index = 0; index < inherited.handlers.size(); ++index)
            {
                // Filled slots are left alone, so the nearest ancestor wins: if parent and
                // grandparent both handle index 5, the class takes the parent's handler.
                if (inherited.handlers[index] == nullptr ||
                    own.HandlerAt(static_cast<int32_t>(index)) != nullptr)
                    continue;
                if (own.handlers.size() <= index)
                {
                    own.handlers.resize(index + 1, nullptr);
                    own.parameterKinds.resize(index + 1, 0);
                }
                own.handlers[index] = inherited.handlers[index];
                // The stated kind moves with the handler, so the later kind check treats an
                // inherited handler like one registered for the class.
                own.parameterKinds[index] = inherited.ParameterKindAt(static_cast<int32_t>(index));
            }
            if (own.genericHandler == nullptr)
                own.genericHandler = inherited.genericHandler;
        }
    }
}

// Whether the class receives the message; a stated parameter kind that differs from the message's is
// reported and keeps the message from the class.
bool HasHandler(const ClassMessageHandlers& handlers, const EngineMessage& message)
{
    return handlers.HandlerAt(message.messageIndex) != nullptr ||
           (handlers.genericHandler != nullptr && (message.options & kSendToScripts) != 0);
}

// A stated 0 fits every message. It is also what a message served only by the generic handler
// yields, so such messages pass.
bool StatesOtherParameterKind(const ClassMessageHandlers& handlers, const EngineMessage& message)
{
    int32_t statedKind = handlers.ParameterKindAt(message.messageIndex);
    return statedKind != 0 && statedKind != message.parameterKind;
}

// The handler test comes first, so a kind mismatch is reported only for a class that would
// otherwise receive the message.
bool ComputeHandles(const ClassMessageHandlers& handlers, int32_t classID, const EngineMessage& message)
{
    if (!HasHandler(handlers, message))
        return false;
    if (StatesOtherParameterKind(handlers, message))
    {
        int32_t statedKind = handlers.ParameterKindAt(message.messageIndex);
        char text[4096];
        std::snprintf(text, sizeof(text),
                      "The message: %s in the class with classID: %d uses a parameter type that is different "
                      "from the message's parameter type: %d != %d.",
                      message.name, classID, statedKind, message.parameterKind);
        ErrorString(text);
        return false;
    }
    return true;
}
} // namespace

void CreateMessageDispatchTable()
{
    CreateMessageDispatchTable(GetStaticMessageRecords(), GetStaticMessageRecordCount());
}

// Works in two passes over the records: the first collects the distinct names, the second writes
// the resulting indices back.
void CreateMessageDispatchTable(EngineMessage* const* records, size_t count)
{
    // Drops the old table along with handlers registered so far, whose positions belong to the old
    // numbering.
    DestroyMessageDispatchTable();
    g_DispatchTable = OXLEN_NEW(MessageDispatchTable, kMemPermanent);
    RegisteredHandlers();
    if (g_DispatchTable == nullptr)
        return;

    std::map<const char*, const EngineMessage*, NameLess> byName;
    for (size_t i = 0; i < count; ++i)
    {
        const EngineMessage& record = *records[i];
        if ((record.options & kNoDispatch) != 0)
            continue;
        // For a repeated name emplace keeps the first record; the later one is only compared with
        // it.
        auto [entry, inserted] = byName.emplace(record.name, &record);
        if (!inserted)
            ReportConflict(*entry->second, record);
    }

    std::map<const char*, int32_t, NameLess> indexByName;
    for (const auto& [name, record] : byName)
    {
        // The map runs in name order, so the index depends on the set of names and not on the
        // list's order. With the engine's own list ForceRecreateCollider gets 0, OnAnimatorIK 1
        // and OnAnimatorMove 2.
        int32_t index = static_cast<int32_t>(g_DispatchTable->messages.size());
        indexByName.emplace(name, index);
        g_DispatchTable->messages.push_back(*record);
        g_DispatchTable->messages.back().messageIndex = index;
    }
    g_DispatchTable->messageCount = static_cast<int32_t>(g_DispatchTable->messages.size());

    // Covers every record, also repeated ones, which all get the index of their name. A name that
    // takes no part gets -1, which also clears an index from an earlier table.
    for (size_t i = 0; i < count; ++i)
    {
        auto found = indexByName.find(records[i]->name);
        records[i]->messageIndex = found != indexByName.end() ? found->second : -1;
    }
}

// The message records keep their old indices, but sends with them do nothing while the table is
// null.
void DestroyMessageDispatchTable()
{
    OXLEN_DELETE(g_DispatchTable, kMemPermanent);
    g_DispatchTable = nullptr;
    OXLEN_DELETE(g_RegisteredHandlers, kMemBaseObject);
    g_RegisteredHandlers = nullptr;
}

// Registering again for the same class and message replaces the earlier handler and kind. Must
// come before BuildMessageDispatch, as the table works on copies made there.
void RegisterMessageCallback(int32_t classID, const EngineMessage& message, MessageHandler handler,
                             int32_t parameterKind)
{
    if (!message.HasIndex())
        return;
    ClassMessageHandlers* records = RegisteredHandlersOf(classID);
    if (records == nullptr)
        return;
    size_t index = static_cast<size_t>(message.messageIndex);
    if (records->handlers.size() <= index)
    {
        records->handlers.resize(index + 1, nullptr);
        records->parameterKinds.resize(index + 1, 0);
    }
    // Covers a failed growth of either array; writing to only one would part the handler from its
    // kind.
    if (records->handlers.size() <= index || records->parameterKinds.size() <= index)
        return;
    records->handlers[index] = handler;
    records->parameterKinds[index] = parameterKind;
}

// One generic handler per class: a second call replaces both the handler and its query.
void RegisterGenericMessageHandler(int32_t classID, MessageHandler handler, CanHandleMessageQuery canHandle)
{
    if (ClassMessageHandlers* records = RegisteredHandlersOf(classID))
    {
        records->genericHandler = handler;
        records->canHandle = canHandle;
    }
}

void BuildMessageDispatch()
{
    ClassHandlerRecords* registeredRecords = RegisteredHandlers();
    if (g_DispatchTable == nullptr || registeredRecords == nullptr)
        return;
    ClassHandlerRecords& registered = *registeredRecords;
    int32_t classCount = LargestRegisteredClassID() + 1;
    // Gives every class ID up to the largest a record, also unused IDs, and cuts off records above
    // it. With a largest ID of 226 there are 227.
    registered.resize(static_cast<size_t>(classCount));
    // Must run before the copy below, as the table would otherwise lack the inherited handlers.
    InheritHandlers(registered);

    MessageDispatchTable& table = *g_DispatchTable;
    table.classes = registered;
    // Taken from the copy's real size, so the table never claims more classes than it holds.
    table.classCount = static_cast<int32_t>(table.classes.size());
    size_t bitCount = static_cast<size_t>(table.classCount) * static_cast<size_t>(table.messageCount);
    table.dispatchBits.clear();
    // Rounds up to whole 32-bit words: 100 bits need (100 + 31) / 32 = 4. The clear before it
    // makes every word start at 0, also on a repeated build.
    table.dispatchBits.resize((bitCount + 31) / 32, 0u);
    // Without the full bit array the class count goes to 0, so nothing is dispatched and no bit
    // outside the array is touched.
    if (table.dispatchBits.size() != (bitCount + 31) / 32)
        table.classCount = 0;

    for (int32_t classID = 0; classID < table.classCount; ++classID)
    {
        for (const EngineMessage& message : table.messages)
        {
            if (!ComputeHandles(table.classes[classID], classID, message))
                continue;
            size_t bit =
                static_cast<size_t>(classID) + static_cast<size_t>(table.classCount) * message.messageIndex;
            table.dispatchBits[bit / 32] |= 1u << (bit % 32);
        }
    }

    // The table has its own copies now. A further build would replace them with only what was
    // registered since.
    registered.clear();
}

int32_t GetMessageCount()
{
    return g_DispatchTable != nullptr ? g_DispatchTable->messageCount : 0;
}

// The pointer leads into the table's copy and is valid until the table is destroyed or created
// anew.
const EngineMessage* GetMessageByIndex(int32_t messageIndex)
{
    if (g_DispatchTable == nullptr || messageIndex < 0 || messageIndex >= g_DispatchTable->messageCount)
        return nullptr;
    return &g_DispatchTable->messages[messageIndex];
}

const char* GetMessageName(int32_t messageIndex)
{
    const EngineMessage* message = GetMessageByIndex(messageIndex);
    return message != nullptr ? message->name : "";
}

// An unknown index gives the same answer as a message without a parameter; GetMessageByIndex tells
// them apart.
int32_t GetMessageParameterKind(int32_t messageIndex)
{
    const EngineMessage* message = GetMessageByIndex(messageIndex);
    return message != nullptr ? message->parameterKind : kMessageParameterNone;
}

bool ClassHandlesMessage(int32_t classID, int32_t messageIndex)
{
    return g_DispatchTable != nullptr && g_DispatchTable->HandlesMessage(classID, messageIndex);
}

void SetClassHandlesMessage(int32_t classID, int32_t messageIndex, bool handles)
{
    if (g_DispatchTable == nullptr || !g_DispatchTable->Contains(classID, messageIndex))
        return;
    // Only a class the build found a fitting handler for is switched on: the dispatch calls that handler.
    const ClassMessageHandlers& handlers = g_DispatchTable->classes[classID];
    const EngineMessage& message = g_DispatchTable->messages[messageIndex];
    // Switching off needs no such test. A refused switch-on changes nothing and is not reported.
    if (handles && (!HasHandler(handlers, message) || StatesOtherParameterKind(handlers, message)))
        return;
    g_DispatchTable->SetHandlesMessage(classID, messageIndex, handles);
}

// Asks without sending. A specific handler settles it by class alone; otherwise the generic
// handler's query decides for this one component. The component must not be null.
bool ComponentWillHandleMessage(Component* component, int32_t messageIndex)
{
    int32_t classID = component->GetClassID();
    if (!ClassHandlesMessage(classID, messageIndex))
        return false;
    const ClassMessageHandlers& handlers = g_DispatchTable->classes[classID];
    if (handlers.HandlerAt(messageIndex) != nullptr)
        return true;
    if (handlers.genericHandler == nullptr || handlers.canHandle == nullptr ||
        (g_DispatchTable->messages[messageIndex].options & kSendToScripts) == 0)
        return false;
    // The query gets no payload, so it can decide only by the component and the message index.
    MessageData empty;
    return handlers.canHandle(component, messageIndex, empty);
}

// Takes only the index from the message and does not compare the data's kind with it, so the
// sender must pass data of the message's kind. An index of -1 ends at the first test.
void SendMessageToComponent(Component* component, const EngineMessage& message, MessageData& data)
{
    int32_t classID = component->GetClassID();
    int32_t index = message.messageIndex;
    if (!ClassHandlesMessage(classID, index))
        return;
    const ClassMessageHandlers& handlers = g_DispatchTable->classes[classID];
    MessageHandler handler = handlers.HandlerAt(index);
    // A set bit means that the class has a specific or a generic handler, as both the build and
    // SetClassHandlesMessage require one, so the call below has a target.
    if (handler == nullptr)
        handler = handlers.genericHandler;
    handler(component, index, data);
}
