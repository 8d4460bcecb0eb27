#include "Runtime/Mono/ScriptMessages.h"

#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingExceptions.h"
#include "Runtime/foundation/memory/MemoryManager.h"
#include "Runtime/objects/classes/ClassIDs.h"
#include "Runtime/objects/delayedcalls/DelayedCallManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"

#include <cstring>
#include <emmintrin.h>
#include <optional>
#include <vector>

namespace
{
// The delayed-call mode of invokes.
constexpr uint32_t kInvokeMode = 3;
// The smallest repeat rate above which repeating invokes are accepted (0 means a single call).
constexpr float kMinimumRepeatRate = 0.00001F;

void CallInvokedMethod(Object* object, void* userData)
{
    auto* behaviour = static_cast<MonoBehaviour*>(object);
    if (behaviour->GetInstance() != nullptr)
        behaviour->CallMethodByName(static_cast<const char*>(userData));
}

void FreeInvokedName(void* userData)
{
    OXLEN_FREE(kMemMono, userData);
}

bool IsInvokeOfName(void* userData, void* name)
{
    return std::strcmp(static_cast<const char*>(userData), static_cast<const char*>(name)) == 0;
}

// A message name as UTF-8 for the message natives, converted when a receiver is first looked for (a game
// object and hierarchy without script behaviours never asks): an ASCII name (every engine message and the
// kits' own) is copied into the inline buffer, so that a message sent every frame converts and allocates
// nothing; any other name is converted.
class MessageName
{
public:
    explicit MessageName(BindingString name) : m_Name(name) {}
    MessageName(const MessageName&) = delete;
    MessageName& operator=(const MessageName&) = delete;

    const char* c_str()
    {
        if (m_Text == nullptr)
            Convert();
        return m_Text;
    }

private:
    void Convert()
    {
        m_Text = m_Inline;
        const ScriptingString* text = m_Name.text;
        if (text != nullptr && text->length < kInlineLength)
        {
            // Copied eight units at a time (narrowed by one pack), then four, and the rest unit by unit,
            // every unit's bits gathered and checked once; a zero unit ends the name as it ends the converted
            // text. The loads read only units of the text.
            const char16_t* units = text->Characters();
            const int32_t length = text->length;
            __m128i seenWide = _mm_setzero_si128();
            int32_t index = 0;
            for (; index + 8 <= length; index += 8)
            {
                const __m128i eight = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units + index));
                seenWide = _mm_or_si128(seenWide, eight);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(m_Inline + index),
                                 _mm_packus_epi16(eight, eight));
            }
            if (index + 4 <= length)
            {
                const __m128i four = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(units + index));
                seenWide = _mm_or_si128(seenWide, four);
                const int32_t narrowed = _mm_cvtsi128_si32(_mm_packus_epi16(four, four));
                std::memcpy(m_Inline + index, &narrowed, sizeof(narrowed));
                index += 4;
            }
            char16_t seen = 0;
            for (; index < length; ++index)
            {
                seen |= units[index];
                m_Inline[index] = static_cast<char>(units[index]);
            }
            m_Inline[length] = '\0';
            const bool wideAscii = _mm_movemask_epi8(_mm_cmpeq_epi16(
                                       _mm_and_si128(seenWide, _mm_set1_epi16(static_cast<int16_t>(0xFF80))),
                                       _mm_setzero_si128())) == 0xFFFF;
            if (wideAscii && seen < 0x80)
                return;
        }
        m_Text = m_Converted.emplace(BindingString::ToUtf8(m_Name)).c_str();
    }

    static constexpr int32_t kInlineLength = 64;
    BindingString m_Name;
    char m_Inline[kInlineLength];
    const char* m_Text = nullptr;
    std::optional<EngineString> m_Converted;
};

// A name given as UTF-8 text.
struct PlainName
{
    const char* text;
    const char* c_str() const { return text; }
};

// The sends of the header for a name given as text or as a script string (any type with c_str()).
template <typename Name>
bool SendNamedMessage(GameObject& gameObject, Name& methodName, ScriptingObject* argument)
{
    if (!gameObject.IsActiveInHierarchy() || gameObject.GetComponentCount() == 0)
        return false;
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = false;
    // The component list may change under the calls: it is read again by index each time.
    for (size_t index = 0; index < gameObject.GetComponentCount(); ++index)
    {
        if (gameObject.GetComponentClassIDAtIndex(index) != static_cast<int32_t>(ClassID::MonoBehaviour))
            continue;
        auto& behaviour = static_cast<MonoBehaviour&>(gameObject.GetComponentAtIndex(index));
        if (behaviour.GetInstance() == nullptr)
            continue;
        ScriptingMethod method = behaviour.FindMethod(methodName.c_str());
        if (method == nullptr)
            continue;
        behaviour.CallMethodAndStartCoroutine(method, argument);
        received = true;
        if (DereferenceInstanceID(gameObjectID) == nullptr)
            return true;
    }
    return received;
}

template <typename Name>
bool BroadcastNamedMessage(GameObject& gameObject, Name& methodName, ScriptingObject* argument)
{
    const int32_t gameObjectID = gameObject.GetInstanceID();
    bool received = SendNamedMessage(gameObject, methodName, argument);
    // Without a receiver no script ran, so the game object is still there.
    auto* self = received ? static_cast<GameObject*>(DereferenceInstanceID(gameObjectID)) : &gameObject;
    Transform* transform = self != nullptr ? self->GetTransformComponent() : nullptr;
    if (transform == nullptr)
        return received;
    std::vector<int32_t> childIDs;
    childIDs.reserve(transform->GetChildCount());
    for (size_t index = 0; index < transform->GetChildCount(); ++index)
        childIDs.push_back(transform->GetChild(index).GetGameObject()->GetInstanceID());
    for (int32_t childID : childIDs)
    {
        if (auto* child = static_cast<GameObject*>(DereferenceInstanceID(childID)))
            received |= BroadcastNamedMessage(*child, methodName, argument);
    }
    return received;
}

char* CopyName(const char* name)
{
    const size_t size = std::strlen(name) + 1;
    auto* copy = static_cast<char*>(OXLEN_MALLOC(kMemMono, size));
    std::memcpy(copy, name, size);
    return copy;
}
} // namespace

void InvokeDelayed(MonoBehaviour& behaviour, const char* methodName, float time, float repeatRate)
{
    if (!(repeatRate > kMinimumRepeatRate || repeatRate == 0.0F))
        RaiseOxlenException("Invoke repeat rate has to be larger than 0.00001F)");
    GetDelayedCallManager().ScheduleCall(&CallInvokedMethod, behaviour.GetInstanceID(), CopyName(methodName),
                                         &FreeInvokedName, kInvokeMode, time, repeatRate);
}

void CancelInvokeByName(MonoBehaviour& behaviour, const char* methodName)
{
    GetDelayedCallManager().CancelCalls(behaviour.GetInstanceID(), &CallInvokedMethod, &IsInvokeOfName,
                                        const_cast<char*>(methodName));
}

bool SendMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObject* argument)
{
    PlainName name{methodName};
    return SendNamedMessage(gameObject, name, argument);
}

bool BroadcastMessageToGameObject(GameObject& gameObject, const char* methodName, ScriptingObject* argument)
{
    PlainName name{methodName};
    return BroadcastNamedMessage(gameObject, name, argument);
}

Object* DereferenceInstanceID(int32_t instanceID)
{
    return DereferencePPtr(instanceID);
}

void MonoBehaviour_Invoke(ScriptingObject* self, BindingString methodName, float time)
{
    InvokeDelayed(*ScriptingObjectToObject<MonoBehaviour>(self), BindingString::ToUtf8(methodName).c_str(),
                  time, 0.0F);
}

void MonoBehaviour_InvokeRepeating(ScriptingObject* self, BindingString methodName, float time,
                                   float repeatRate)
{
    InvokeDelayed(*ScriptingObjectToObject<MonoBehaviour>(self), BindingString::ToUtf8(methodName).c_str(),
                  time, repeatRate);
}

void MonoBehaviour_CancelInvoke(ScriptingObject* self, BindingString methodName)
{
    CancelInvokeByName(*ScriptingObjectToObject<MonoBehaviour>(self),
                       BindingString::ToUtf8(methodName).c_str());
}

void Component_SendMessage(ScriptingObject* self, BindingString methodName, ScriptingObject* value, int32_t)
{
    if (GameObject* gameObject = ScriptingObjectToObject<Component>(self)->GetGameObject())
    {
        MessageName name(methodName);
        SendNamedMessage(*gameObject, name, value);
    }
}

void Component_BroadcastMessage(ScriptingObject* self, BindingString methodName, ScriptingObject* value,
                                int32_t)
{
    if (GameObject* gameObject = ScriptingObjectToObject<Component>(self)->GetGameObject())
    {
        MessageName name(methodName);
        BroadcastNamedMessage(*gameObject, name, value);
    }
}

void GameObject_SendMessage(ScriptingObject* self, BindingString methodName, ScriptingObject* value, int32_t)
{
    MessageName name(methodName);
    SendNamedMessage(*ScriptingObjectToObject<GameObject>(self), name, value);
}
