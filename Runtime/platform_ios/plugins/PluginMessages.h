#pragma once
#include "Runtime/foundation/threads/Mutex.h"

#include <cstdint>
#include <vector>

// A text owned by a plugin message: length and a NUL-terminated buffer of length + 1 bytes, or none.
class PluginMessageText
{
public:
    PluginMessageText() = default;
    // A null text is taken as empty.
    explicit PluginMessageText(const char* text);
    PluginMessageText(const PluginMessageText& other);
    PluginMessageText& operator=(const PluginMessageText& other);
    ~PluginMessageText();

    uint32_t Length() const { return m_Length; }
    // Never null: "" without a buffer.
    const char* CString() const { return m_Buffer != nullptr ? m_Buffer : ""; }

private:
    void Assign(const char* text, uint32_t length);

    uint32_t m_Length = 0;
    char* m_Buffer = nullptr;
};

enum PluginMessageValueType : int32_t
{
    kPluginValueNone = 1,
    kPluginValueInteger = 2,
    kPluginValueFloat = 3,
    kPluginValueText = 4,
    kPluginValueArray = 5,
};

// The argument of a plugin message: a tagged value; copies copy the text and the array deeply.
class PluginMessageValue
{
public:
    PluginMessageValue() = default;
    PluginMessageValue(const PluginMessageValue& other);
    PluginMessageValue& operator=(const PluginMessageValue& other);
    ~PluginMessageValue();

    static PluginMessageValue Integer(int32_t value);
    static PluginMessageValue Float(float value);
    static PluginMessageValue Text(const char* text);
    // count elements of type none.
    static PluginMessageValue Array(int32_t count);

    int32_t type = kPluginValueNone;
    int32_t integer = 0;
    float floatValue = 0.0f;
    PluginMessageText text;
    int32_t arrayCount = 0;
    PluginMessageValue* array = nullptr;

private:
    void CopyArray(const PluginMessageValue& other);
    void FreeArray();
};
static_assert(sizeof(PluginMessageValue) == 48);

struct PluginMessage
{
    PluginMessageText objectName;
    PluginMessageText methodName;
    PluginMessageValue argument;
};
static_assert(sizeof(PluginMessage) == 80);

// The messages plugins queued for the next frame, in arrival order; any thread may add.
struct PluginMessageQueue
{
    Mutex mutex;
    std::vector<PluginMessage> messages;
};

// Queues a call of the method with the text (integer -1, float -1.0) on the game object of that name. Null
// texts are taken as empty.
void SendScriptMessage(const char* objectName, const char* methodName, const char* argument);
// Made on first use, never destroyed.
PluginMessageQueue& GetPluginMessageQueue();
// Main thread, once a frame: takes the queued messages out and delivers them in order; messages queued
// meanwhile wait for the next delivery.
void DeliverPluginMessages(PluginMessageQueue& queue);
// The value as a script object (null for none, and for anything nested more than 10 deep).
void* PluginMessageValueToScript(const PluginMessageValue& value);
