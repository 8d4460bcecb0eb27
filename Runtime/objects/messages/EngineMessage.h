#pragma once
#include <cstdint>

// What a message carries, as stated by the message and by the classes that handle it. A class ID stands
// for an object of that class (the script side passes its script object).
enum MessageParameterKind : int32_t
{
    kMessageParameterNone = 0,
    kMessageParameterInt = 100000,
    kMessageParameterBool = 100001, // held as an integer
    kMessageParameterFloat = 100002,
    kMessageParameterScriptObject = 100003, // passed to scripts unchanged
    kMessageParameterCollision = 100004,
    kMessageParameterVelocityChange = 100005, // read by native handlers only
    kMessageParameterAnimatorMove = 100006,   // read by native handlers only
    kMessageParameterCollision2D = 100007,
    kMessageParameterAudioMixerFloat = 100008, // read by native handlers only
    kMessageParameterAudioMixerFlag = 100009,  // read by native handlers only
};

// Option bits of a message.
enum MessageOptions : uint32_t
{
    kMessageOptionNone = 0,
    // Scripts may receive it: a class without its own handler uses its generic handler.
    kSendToScripts = 1u << 0,
    // The message takes no part in dispatch and gets no index.
    kNoDispatch = 1u << 1,
    // Script behaviours receive it only while enabled.
    kOnlyToEnabledScripts = 1u << 2,
};

// One engine message: its name, the script-side type an integer parameter becomes for script methods
// (or null), the index the dispatch table gives it (-1 until then, and for good when it takes no part in
// dispatch), its parameter kind and its options.
struct EngineMessage
{
    const char* name;
    const char* scriptParameterTypeName;
    int32_t messageIndex;
    int32_t parameterKind;
    uint32_t options;

    constexpr EngineMessage(const char* messageName, int32_t kind, uint32_t messageOptions,
                            const char* scriptTypeName = nullptr)
        : name(messageName), scriptParameterTypeName(scriptTypeName), messageIndex(-1), parameterKind(kind),
          options(messageOptions)
    {
    }

    bool HasIndex() const { return messageIndex >= 0; }
};
