// An arriving remote procedure call run on a script method: the arguments unpacked from the call's bits by
// the method's declared parameter types, then the call on the behaviour's instance.
#include "Platform/RakNet/StringCompressor.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingApi.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/strings/Format.h"
#include "Runtime/networking/NetworkManager.h"
#include "Runtime/networking/NetworkMessageInfoValue.h"
#include "Runtime/networking/StatePacker.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace
{
// Characters an arriving string is decoded into: a longer one is cut.
constexpr int kRPCStringCapacity = 4096;

// Not every kind is valid everywhere: Byte is accepted only as an array element, while MessageInfo
// and Array are accepted only as parameters.
enum class RPCArgumentKind
{
    Boolean,
    Byte,
    Int,
    Float,
    String,
    Player,
    ViewID,
    Vector3,
    Quaternion,
    MessageInfo,
    Array,
    Unsupported
};

// The kind of a parameter or array element by its element type code, value types by their class.
RPCArgumentKind KindOfClass(uint8_t typeCode, ScriptingClass* typeClass)
{
    const CommonScriptingClasses& common = GetScriptingManager().GetCommonClasses();
    switch (typeCode)
    {
    case kTypeBoolean:
        return RPCArgumentKind::Boolean;
    case kTypeU1:
        return RPCArgumentKind::Byte;
    case kTypeI4:
        return RPCArgumentKind::Int;
    case kTypeR4:
        return RPCArgumentKind::Float;
    case kTypeString:
        return RPCArgumentKind::String;
    case kTypeValueType:
        // All structs share one type code, so the class decides. Classes are compared by pointer
        // with the common ones, and any other struct is unsupported.
        if (typeClass == nullptr)
            return RPCArgumentKind::Unsupported;
        if (typeClass == common.networkPlayer)
            return RPCArgumentKind::Player;
        if (typeClass == common.networkViewID)
            return RPCArgumentKind::ViewID;
        if (typeClass == common.vector3)
            return RPCArgumentKind::Vector3;
        if (typeClass == common.quaternion)
            return RPCArgumentKind::Quaternion;
        if (typeClass == common.networkMessageInfo)
            return RPCArgumentKind::MessageInfo;
        return RPCArgumentKind::Unsupported;
    // Nothing is said about the elements yet; ReadArray classifies the element class with this
    // same function and refuses the ones it cannot fill.
    case kTypeSzArray:
        return RPCArgumentKind::Array;
    default:
        return RPCArgumentKind::Unsupported;
    }
}

bool IsArrayElementKind(RPCArgumentKind kind)
{
    // A message info is filled in locally and has no bits in the stream, and arrays of arrays are
    // not read, so neither can be an element.
    return kind != RPCArgumentKind::MessageInfo && kind != RPCArgumentKind::Array &&
           kind != RPCArgumentKind::Unsupported;
}

// The values of one invocation's parameters: blocks of 1024 bytes (a larger value gets a block of its own),
// every value 16-byte aligned, all freed when the invocation ends.
class RPCScratchArena
{
public:
    void* Allocate(size_t size)
    {
        // Rounds up to whole 16-byte chunks and takes at least one, so that even a size of 0 gets
        // an address of its own. 12 bytes give 27 / 16 = 1 chunk, 20 bytes give 35 / 16 = 2.
        const size_t chunks = std::max<size_t>((size + sizeof(Chunk) - 1) / sizeof(Chunk), 1);
        // When the last block lacks room, a new one is started and the rest of the old one stays
        // unused. Values already handed out do not move, because a growing vector moves only the
        // pointers to the blocks. The 4096-byte string buffer needs 256 chunks, more than the
        // usual 64, and so gets a block of exactly that size.
        if (m_Blocks.empty() || m_UsedChunks + chunks > m_BlockChunks)
        {
            m_BlockChunks = std::max(kBlockChunks, chunks);
            m_Blocks.push_back(std::make_unique<Chunk[]>(m_BlockChunks));
            m_UsedChunks = 0;
        }
        void* value = &m_Blocks.back()[m_UsedChunks];
        m_UsedChunks += chunks;
        return value;
    }
    // The blocks are freed as plain bytes and no destructor runs for the value, so use this only
    // for types that need none.
    template <typename Value> Value* New() { return new (Allocate(sizeof(Value))) Value(); }

private:
    struct alignas(16) Chunk
    {
        unsigned char bytes[16];
    };
    static constexpr size_t kBlockChunks = 1024 / sizeof(Chunk);

    std::vector<std::unique_ptr<Chunk[]>> m_Blocks;
    // Size and fill level of the last block only; earlier blocks are never allocated from again.
    size_t m_BlockChunks = 0;
    size_t m_UsedChunks = 0;
};

// Reads one call's arguments in declaration order.
class RPCArgumentReader
{
public:
    // The packer and the string decoder read from the same stream and so share one read position.
    // The packer is given no states, so values arrive whole and without change bits.
    RPCArgumentReader(RakNet::BitStream& stream, RPCScratchArena& arena)
        : m_Stream(stream), m_Packer(stream, true), m_Arena(arena)
    {
    }
    // The strings and arrays made for the call are held only by the argument pointers, where the collector
    // does not look: strong handles keep them until the call is over.
    ~RPCArgumentReader()
    {
        for (ScriptingGCHandle handle : m_Handles)
            ScriptingGCHandleFree(handle);
    }
    RPCArgumentReader(const RPCArgumentReader&) = delete;
    RPCArgumentReader& operator=(const RPCArgumentReader&) = delete;

    // The argument pointer of a value of the kind (the object itself for strings and arrays); null when the
    // stream ends early or holds an impossible count.
    void* Read(RPCArgumentKind kind, ScriptingType* type, const NetworkMessageInfoValue& info)
    {
        switch (kind)
        {
        case RPCArgumentKind::Boolean:
            return Packed<bool>();
        case RPCArgumentKind::Int:
        // A player is sent as a plain 32-bit integer, so it is read just like an int.
        case RPCArgumentKind::Player:
            return Packed<int32_t>();
        case RPCArgumentKind::Float:
        {
            auto* value = m_Arena.New<float>();
            // The precision matters only when writing differences; while reading it has no effect.
            m_Packer.Serialize(*value, 0.0f);
            return m_Packer.NoError() ? value : nullptr;
        }
        case RPCArgumentKind::String:
            return DecodeString();
        case RPCArgumentKind::ViewID:
            return Packed<NetworkViewID>();
        case RPCArgumentKind::Vector3:
        {
            auto* value = m_Arena.New<Vector3f>();
            m_Packer.Serialize(*value, 0.0f);
            return m_Packer.NoError() ? value : nullptr;
        }
        case RPCArgumentKind::Quaternion:
        {
            auto* value = m_Arena.New<Quaternionf>();
            m_Packer.Serialize(*value, 0.0f);
            return m_Packer.NoError() ? value : nullptr;
        }
        // Takes no bits from the stream: the value is a copy of what InvokeRPC filled in. A method
        // can therefore declare this parameter at any position without shifting the arguments
        // around it.
        case RPCArgumentKind::MessageInfo:
            return new (m_Arena.Allocate(sizeof(NetworkMessageInfoValue))) NetworkMessageInfoValue(info);
        case RPCArgumentKind::Array:
            return ReadArray(ScriptingTypeGetElementClass(type));
        // InvokeRPC turns these kinds away before reading, so null here only repeats that refusal.
        case RPCArgumentKind::Byte:
        case RPCArgumentKind::Unsupported:
            return nullptr;
        }
        return nullptr;
    }

private:
    // The packer's error state is sticky: after one failed read, every later packed value of the
    // call comes back null too.
    template <typename Value> void* Packed()
    {
        auto* value = m_Arena.New<Value>();
        m_Packer.Serialize(*value);
        return m_Packer.NoError() ? value : nullptr;
    }

    ScriptingString* DecodeString()
    {
        // One buffer serves every string of the call.
        if (m_Text == nullptr)
            m_Text = static_cast<char*>(m_Arena.Allocate(kRPCStringCapacity));
        if (!RakNet::StringCompressor::Instance()->DecodeString(m_Text, kRPCStringCapacity, &m_Stream))
            return nullptr;
        // The managed string has to be made before the next string is decoded, because that
        // overwrites the shared buffer.
        return Held(ScriptingStringNew(m_Text));
    }

    // Every managed object the reader makes has to pass through here, so that it survives
    // collections during later allocations and its handle is freed by the destructor.
    template <typename Managed> Managed* Held(Managed* object)
    {
        m_Handles.push_back(ScriptingGCHandleNew(object));
        return object;
    }

    // A count, then the elements: strings one by one, every other kind as the elements' raw bytes. The count
    // is checked against the bits left before anything is made from it.
    void* ReadArray(ScriptingClass* elementClass)
    {
        const RPCArgumentKind elementKind =
            KindOfClass(ScriptingTypeGetKind(ScriptingClassGetType(elementClass)), elementClass);
        int32_t count = 0;
        m_Packer.Serialize(count);
        // A negative count must be refused here, since the casts to unsigned below would turn it
        // into a huge one.
        if (!m_Packer.NoError() || count < 0 || !IsArrayElementKind(elementKind))
            return nullptr;
        // Taken after the count has been read, so it covers only the elements and whatever follows
        // them. With 320 bits left, at most 10 strings pass the test below.
        const uint64_t unreadBits = m_Stream.GetNumberOfUnreadBits();
        if (elementKind == RPCArgumentKind::String)
        {
            // Every string carries at least its 32-bit length.
            if (uint64_t(count) * 32 > unreadBits)
                return nullptr;
            ScriptingArray* array =
                Held(ScriptingArrayNew(elementClass, sizeof(ScriptingString*), uint32_t(count)));
            // The array is already held while the strings are allocated. If one of them cannot be
            // decoded, the whole argument fails and the partly filled array is simply given up
            // with its handle.
            for (int32_t index = 0; index < count; ++index)
            {
                ScriptingString* text = DecodeString();
                if (text == nullptr)
                    return nullptr;
                ScriptingArraySetObject(array, index, text);
            }
            return array;
        }
        const int32_t elementSize = ScriptingClassGetValueSize(elementClass);
        // Multiplied in 64 bits, so that a large count cannot wrap around and slip past the test.
        // Three elements of 12 bytes make 36 bytes and need 288 unread bits.
        const uint64_t byteCount = uint64_t(count) * uint64_t(elementSize);
        if (byteCount * 8 > unreadBits)
            return nullptr;
        ScriptingArray* array = Held(ScriptingArrayNew(elementClass, elementSize, uint32_t(count)));
        // An empty array has no element 0 whose address could be taken; it is returned as it is
        // and still counts as a valid argument.
        if (count > 0)
        {
            int length = static_cast<int>(byteCount);
            // Without states the packer reads exactly this many bytes straight into the array's
            // storage, which is why only element kinds of a fixed size come this way.
            m_Packer.Serialize(static_cast<char*>(ScriptingArrayElementAddress(array, 0, elementSize)),
                               length);
        }
        return m_Packer.NoError() ? array : nullptr;
    }

    RakNet::BitStream& m_Stream;
    StatePacker m_Packer;
    RPCScratchArena& m_Arena;
    // One handle for each string or array made for this call, including those of an argument that
    // failed halfway.
    std::vector<ScriptingGCHandle> m_Handles;
    // Allocated from the arena with the first string, so calls without strings do not pay for the
    // 4096 bytes.
    char* m_Text = nullptr;
};

bool ReturnsEnumerator(ScriptingMethod method)
{
    ScriptingType* type = ScriptingMethodGetReturnType(method);
    // Looks at the declared return type, not at the returned object, and needs the exact class: a
    // method declared to return a type that merely implements it does not count.
    return type != nullptr &&
           ScriptingClassFromType(type) == GetScriptingManager().GetCommonClasses().systemIEnumerator;
}
} // namespace

// All arguments are unpacked before the method runs, so a call that does not fit has no effect on
// the script. The result is true only if the method ran without throwing.
bool NetworkManager::InvokeRPC(MonoBehaviour& behaviour, ScriptingMethodInfo* method,
                               RakNet::BitStream& stream, const RakNet::SystemAddress& sender,
                               const NetworkViewID& viewID, RakNet::RakNetTime timestamp,
                               int32_t contextInstanceID)
{
    const int32_t parameterCount = ScriptingMethodGetParameterCount(method);
    std::vector<void*> arguments(static_cast<size_t>(parameterCount), nullptr);
    // Declared before the reader so that it is destroyed after it: the reader's values and text
    // buffer live in the arena, and both must last until the method has returned.
    RPCScratchArena arena;
    RPCArgumentReader reader(stream, arena);
    NetworkMessageInfoValue info;
    // Milliseconds become seconds: a timestamp of 2500 gives 2.5.
    info.time = static_cast<double>(timestamp) / 1000.0;
    info.sender = GetPlayerIndexFromAddress(sender);
    info.viewID = viewID;

    bool matches = true;
    for (int32_t index = 0; index < parameterCount; ++index)
    {
        ScriptingType* type = ScriptingMethodGetParameterType(method, index);
        const RPCArgumentKind kind = KindOfClass(ScriptingTypeGetKind(type), ScriptingClassFromType(type));
        if (kind == RPCArgumentKind::Unsupported || kind == RPCArgumentKind::Byte)
            matches = false;
        // After the first mismatch the read position no longer tells where the next argument
        // starts, so the remaining parameters are skipped.
        if (!matches)
            continue;
        arguments[static_cast<size_t>(index)] = reader.Read(kind, type, info);
        // Null always means failure here, so the method is never invoked with a null argument
        // taken from the network.
        matches = arguments[static_cast<size_t>(index)] != nullptr;
    }
    if (!matches)
    {
        ErrorStringObject(
            Format("Failed to invoke arriving RPC method because the parameters didn't match the "
                   "function declaration. '%s' of '%s'.",
                   ScriptingMethodGetName(method), ScriptingClassGetName(ScriptingMethodGetClass(method)))
                .c_str(),
            contextInstanceID);
        return false;
    }

    ScriptingObject* instance = behaviour.GetInstance();
    ScriptingObject* exception = nullptr;
    // For value types the entries point into the arena; for strings and arrays they are the
    // objects themselves.
    ScriptingObject* result = ScriptingMethodInvoke(method, instance, arguments.data(), &exception);
    if (exception != nullptr)
    {
        LogScriptingException(exception, ScriptingObjectGetInstanceID(instance), "");
        return false;
    }
    // Only a method declared as an enumerator starts a coroutine. The cached pointer is looked at
    // after the call because the script may have destroyed its own behaviour, which must then not
    // be touched.
    if (result != nullptr && ReturnsEnumerator(method) && ScriptingObjectGetCachedPtr(instance) != nullptr)
    {
        // Keeps the enumerator from being collected while the coroutine is created; after the
        // handle is freed, this function no longer keeps it alive.
        const ScriptingGCHandle enumerator = ScriptingGCHandleNew(result);
        behaviour.CreateCoroutine(result, method);
        ScriptingGCHandleFree(enumerator);
    }
    return true;
}
