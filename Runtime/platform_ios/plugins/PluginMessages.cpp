/*
 * Carries calls from native plugins over to script methods. SendScriptMessage copies its texts
 * into a message and appends it under the queue's mutex; DeliverPluginMessages later empties the
 * queue, finds each target object by name, converts the argument to a script object and makes the
 * call. The text and value types own their buffers, so a queued message does not depend on the
 * sender's pointers. Conversion and call both go through the script service slot; without a
 * service the argument converts to null and the message is only reported on the console.
 */
#include "Runtime/platform_ios/plugins/PluginMessages.h"

#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/platform_ios/entry/PluginMessageScriptService.h"

#include <atomic>
#include <cstring>
#include <new>

PluginMessageText::PluginMessageText(const char* text)
{
    if (text != nullptr)
        Assign(text, static_cast<uint32_t>(std::strlen(text)));
}

PluginMessageText::PluginMessageText(const PluginMessageText& other)
{
    Assign(other.m_Buffer, other.m_Length);
}

PluginMessageText& PluginMessageText::operator=(const PluginMessageText& other)
{
    // Assigning a text to itself must be skipped: the buffer is freed before the source is read,
    // and here both are the same memory.
    if (this != &other)
    {
        OXLEN_FREE(kMemUtility, m_Buffer);
        // Assign returns early for an empty source, so the members are reset first; otherwise they
        // would still refer to the freed buffer.
        m_Buffer = nullptr;
        m_Length = 0;
        Assign(other.m_Buffer, other.m_Length);
    }
    return *this;
}

PluginMessageText::~PluginMessageText()
{
    OXLEN_FREE(kMemUtility, m_Buffer);
}

// Overwrites the members without freeing them, so it may only run while no buffer is held. Empty
// input leaves the text without a buffer.
void PluginMessageText::Assign(const char* text, uint32_t length)
{
    if (text == nullptr || length == 0)
        return;
    // The extra byte holds the terminator: "abc" takes 4 bytes while m_Length is 3.
    m_Buffer = static_cast<char*>(OXLEN_MALLOC(kMemUtility, length + 1));
    std::memcpy(m_Buffer, text, length);
    m_Buffer[length] = '\0';
    m_Length = length;
}

PluginMessageValue::PluginMessageValue(const PluginMessageValue& other)
    : type(other.type), integer(other.integer), floatValue(other.floatValue), text(other.text)
{
    CopyArray(other);
}

PluginMessageValue& PluginMessageValue::operator=(const PluginMessageValue& other)
{
    if (this != &other)
    {
        FreeArray();
        type = other.type;
        integer = other.integer;
        floatValue = other.floatValue;
        text = other.text;
        CopyArray(other);
    }
    return *this;
}

PluginMessageValue::~PluginMessageValue()
{
    FreeArray();
}

PluginMessageValue PluginMessageValue::Integer(int32_t value)
{
    PluginMessageValue result;
    result.type = kPluginValueInteger;
    result.integer = value;
    return result;
}

PluginMessageValue PluginMessageValue::Float(float value)
{
    PluginMessageValue result;
    result.type = kPluginValueFloat;
    result.floatValue = value;
    return result;
}

PluginMessageValue PluginMessageValue::Text(const char* value)
{
    PluginMessageValue result;
    result.type = kPluginValueText;
    result.text = PluginMessageText(value);
    return result;
}

PluginMessageValue PluginMessageValue::Array(int32_t count)
{
    PluginMessageValue result;
    result.type = kPluginValueArray;
    if (count <= 0)
        return result;
    // This is raw storage, so the elements are constructed in place below. FreeArray is the
    // counterpart: it runs their destructors by hand before freeing the block.
    result.array = static_cast<PluginMessageValue*>(
        OXLEN_MALLOC(kMemUtility, sizeof(PluginMessageValue) * static_cast<size_t>(count)));
    for (int32_t index = 0; index < count; ++index)
        new (&result.array[index]) PluginMessageValue();
    result.arrayCount = count;
    return result;
}

// Drops the current pointer without freeing it, so callers must hold no array: the copy
// constructor starts with none and the assignment calls FreeArray first. Nested arrays are copied
// level by level, because each element's copy constructor comes back here.
void PluginMessageValue::CopyArray(const PluginMessageValue& other)
{
    array = nullptr;
    arrayCount = 0;
    if (other.arrayCount <= 0)
        return;
    void* storage =
        OXLEN_MALLOC(kMemUtility, sizeof(PluginMessageValue) * static_cast<size_t>(other.arrayCount));
    array = static_cast<PluginMessageValue*>(storage);
    for (int32_t index = 0; index < other.arrayCount; ++index)
        new (&array[index]) PluginMessageValue(other.array[index]);
    arrayCount = other.arrayCount;
}

// An element's destructor frees its own nested array first. The members are reset so that the
// value can take a new array afterwards.
void PluginMessageValue::FreeArray()
{
    for (int32_t index = 0; index < arrayCount; ++index)
        array[index].~PluginMessageValue();
    OXLEN_FREE(kMemUtility, array);
    array = nullptr;
    arrayCount = 0;
}

void SendScriptMessage(const char* objectName, const char* methodName, const char* argument)
{
    PluginMessage message;
    message.objectName = PluginMessageText(objectName);
    message.methodName = PluginMessageText(methodName);
    message.argument = PluginMessageValue::Text(argument);
    // The type stays text, so ConvertValue reads neither of these two numbers.
    message.argument.integer = -1;
    message.argument.floatValue = -1.0f;

    PluginMessageQueue& queue = GetPluginMessageQueue();
    // The texts are copied before the lock is taken; only the append, which copies the message
    // once more, runs under it.
    ScopedMutexLock lock(queue.mutex);
    queue.messages.push_back(message);
}

PluginMessageQueue& GetPluginMessageQueue()
{
    static PluginMessageQueue* s_Queue = new PluginMessageQueue();
    return *s_Queue;
}

namespace
{
constexpr int32_t kMaxConversionDepth = 10;
std::atomic<int32_t> s_ConversionDepth{0};

void* ConvertValue(PluginMessageScriptService& scripts, const PluginMessageValue& value)
{
    switch (value.type)
    {
    case kPluginValueInteger:
        return scripts.BoxInt32(value.integer);
    case kPluginValueFloat:
        return scripts.BoxFloat(value.floatValue);
    case kPluginValueText:
        return scripts.NewString(value.text.CString(), value.text.Length());
    case kPluginValueArray:
    {
        void* array = scripts.NewObjectArray(value.arrayCount);
        // Elements go back through the public function so that each nesting level is counted
        // against the depth limit. An element of type none is stored as null.
        for (int32_t index = 0; index < value.arrayCount; ++index)
            scripts.SetArrayElement(array, index, PluginMessageValueToScript(value.array[index]));
        return array;
    }
    default:
        return nullptr;
    }
}
} // namespace

void* PluginMessageValueToScript(const PluginMessageValue& value)
{
    PluginMessageScriptService* scripts = ServiceSlot<PluginMessageScriptService>::Get();
    if (scripts == nullptr)
        return nullptr;
    // The destructor lowers the counter on every way out, including the early return below.
    struct DepthScope
    {
        DepthScope() { ++s_ConversionDepth; }
        ~DepthScope() { --s_ConversionDepth; }
    } depth;
    // The outermost value counts as depth 1, so values at depth 10 still convert and those at
    // depth 11 become null within their array.
    if (s_ConversionDepth > kMaxConversionDepth)
        return nullptr;
    return ConvertValue(*scripts, value);
}

void DeliverPluginMessages(PluginMessageQueue& queue)
{
    // Scripts run without the lock: a message they send waits in the queue for the next delivery.
    std::vector<PluginMessage> messages;
    {
        ScopedMutexLock lock(queue.mutex);
        messages.swap(queue.messages);
    }
    for (const PluginMessage& message : messages)
    {
        const char* objectName = message.objectName.CString();
        const char* methodName = message.methodName.CString();
        Transform* transform = Transform::FindFromRoot(objectName);
        GameObject* object = transform != nullptr ? transform->GetGameObject() : nullptr;
        // A missing object costs only this message; the rest of the batch is still delivered.
        if (object == nullptr)
        {
            PrintToConsole("SendMessage: object %s not found!\n", objectName);
            continue;
        }
        PluginMessageScriptService* scripts = ServiceSlot<PluginMessageScriptService>::Get();
        void* argument = PluginMessageValueToScript(message.argument);
        // A missing service and a call that returns false give the same console line.
        if (scripts == nullptr || !scripts->SendScriptMessageToGameObject(*object, methodName, argument))
            PrintToConsole("SendMessage: object %s does not have receiver for function %s!\n", objectName,
                           methodName);
    }
}
