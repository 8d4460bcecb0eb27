/*
 * Keeps an object's named values in two parallel managed arrays, where names[i] belongs to
 * values[i] for every i below memberCount. Writes go through AddValue, which refuses a name
 * already present, and reads go through Required, which raises when the name is missing. On top of
 * this store, GetExceptionObjectData writes six members of an exception and
 * ConstructExceptionFromData reads the same six back, so the two must agree on keys and value
 * types. Errors leave as managed exceptions, not as return codes.
 */
#include "Platform/script_runtime/Serialization.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Platform/script_runtime/TypeNames.h"

#include <algorithm>
#include <cstring>
#include <string>

using script_runtime::RaiseCoreException;

namespace
{
constexpr const char* kSerializationNamespace = "System.Runtime.Serialization";

// Compares UTF-16 units exactly, with no case folding or normalisation. The length test comes
// first, so std::equal cannot read past the end of a shorter right.
bool SameText(const ScriptingString* left, const ScriptingString* right)
{
    return left->length == right->length &&
           std::equal(left->Characters(), left->Characters() + left->length, right->Characters());
}

[[noreturn]] void RaiseSerializationException(const std::string& message)
{
    RaiseCoreException(kSerializationNamespace, "SerializationException", message.c_str());
}

// Returns a new array of 8 elements for a null old, otherwise one of twice the length with the
// first count elements copied: 8 full slots become 16. The old array is left unchanged, so the
// caller has to store the result.
template <typename Element>
ScriptingArrayOf<Element>* GrownCopy(ScriptingArrayOf<Element>* old, int32_t count)
{
    const uint64_t capacity = old == nullptr ? 8 : old->length * 2;
    auto* grown = static_cast<ScriptingArrayOf<Element>*>(
        script_runtime::AllocateArray(script_runtime::ClassOfSignatureType<Element>(), capacity));
    if (old != nullptr)
        std::memcpy(grown->Data(), old->Data(), static_cast<size_t>(count) * sizeof(Element));
    return grown;
}
} // namespace

// Records only the class's full name. The arrays are left to the first AddValue, which takes null
// names to mean that there is no storage yet.
void ScriptingSerializationInfo::Construct(ScriptingTypeObject* type)
{
    if (type == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "type");
    fullTypeName =
        script_runtime::NewStringFromUtf8(script_runtime::FullNameOf(type->representedClass).c_str());
}

// Linear search in order of adding; -1 when the name is absent. The null check here also serves
// AddValue and Required, which call this before they touch the arrays.
int32_t ScriptingSerializationInfo::IndexOf(ScriptingString* name)
{
    if (name == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "name");
    for (int32_t index = 0; index < memberCount; ++index)
        if (SameText((*names)[static_cast<size_t>(index)], name))
            return index;
    return -1;
}

void ScriptingSerializationInfo::AddValue(ScriptingString* name, ScriptingObject* value)
{
    if (IndexOf(name) >= 0)
        RaiseSerializationException("Cannot add the same member twice to a SerializationInfo object.");
    // The arrays always grow together, so the length of names stands for both. With 8 members in 8
    // slots, both are replaced by arrays of 16 before the ninth is written at index 8.
    if (names == nullptr || static_cast<uint64_t>(memberCount) == names->length)
    {
        names = GrownCopy(names, memberCount);
        values = GrownCopy(values, memberCount);
    }
    (*names)[static_cast<size_t>(memberCount)] = name;
    (*values)[static_cast<size_t>(memberCount)] = value;
    // Raised last, so IndexOf sees the new member only once its name and value are both in place.
    ++memberCount;
}

void ScriptingSerializationInfo::AddInt32(ScriptingString* name, int32_t value)
{
    AddValue(name, script_runtime::BoxValue(value));
}

// Shared lookup of the typed getters. A null valueClass skips the type check, and a stored null
// passes it for any class, so callers can get null back for a name that exists.
ScriptingObject* ScriptingSerializationInfo::Required(ScriptingString* name, ScriptingClass* valueClass)
{
    const int32_t index = IndexOf(name);
    if (index < 0)
        RaiseSerializationException("Member '" + script_runtime::StringToUtf8(name) + "' was not found.");
    ScriptingObject* value = (*values)[static_cast<size_t>(index)];
    if (value != nullptr && valueClass != nullptr &&
        !script_runtime::IsSubclassOf(value->GetClass(), valueClass))
        RaiseCoreException("System", "InvalidCastException", "Specified cast is not valid.");
    return value;
}

ScriptingObject* ScriptingSerializationInfo::GetValue(ScriptingString* name, ScriptingTypeObject* type)
{
    if (type == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "type");
    return Required(name, type->representedClass);
}

ScriptingString* ScriptingSerializationInfo::GetString(ScriptingString* name)
{
    return static_cast<ScriptingString*>(Required(name, script_runtime::ClassOf<ScriptingString>()));
}

// Gives Required no class, so only the presence of the name is checked there; the stored object
// goes to Unbox as it is.
int32_t ScriptingSerializationInfo::GetInt32(ScriptingString* name)
{
    ScriptingObject* value = Required(name, nullptr);
    return script_runtime::Unbox<int32_t>(value);
}

namespace script_runtime
{
namespace
{
// The member names of an exception's data.
constexpr const char* kClassNameKey = "ClassName";
constexpr const char* kMessageKey = "Message";
constexpr const char* kInnerExceptionKey = "InnerException";
constexpr const char* kResultKey = "HResult";
constexpr const char* kStackTraceKey = "StackTraceString";
constexpr const char* kSourceKey = "Source";

ScriptingSerializationInfo* RequiredInfo(ScriptingSerializationInfo* info)
{
    if (info == nullptr)
        RaiseCoreException("System", "ArgumentNullException", "info");
    return info;
}

int32_t GetStreamingState(ScriptingStreamingContext* self)
{
    return self->state;
}

// Writes in place through self, since the context is a plain value with no object header; it is
// registered below as the type's .ctor.
void ConstructStreamingContext(ScriptingStreamingContext* self, int32_t state)
{
    self->state = state;
}
} // namespace

// The class name comes from the object's own class, so a derived exception writes its own name. If
// info already holds one of the six names, AddValue raises, and the members added before that
// point stay in info.
void GetExceptionObjectData(ScriptingException* self, ScriptingSerializationInfo* info,
                            ScriptingStreamingContext)
{
    RequiredInfo(info);
    info->AddValue(NewStringFromUtf8(kClassNameKey), NewStringFromUtf8(FullNameOf(self->GetClass()).c_str()));
    info->AddValue(NewStringFromUtf8(kMessageKey), self->message);
    // Stored as a reference to the inner exception object, not as a copy of its data; null when
    // there is none.
    info->AddValue(NewStringFromUtf8(kInnerExceptionKey), self->innerException);
    info->AddInt32(NewStringFromUtf8(kResultKey), self->hResult);
    info->AddValue(NewStringFromUtf8(kStackTraceKey), self->stackTrace);
    // Written although it is null, because ConstructExceptionFromData asks for this name and a
    // missing one raises.
    info->AddValue(NewStringFromUtf8(kSourceKey), nullptr);
}

// Fills self member by member, so when one is missing or has the wrong type, the fields read
// before it are already set.
void ConstructExceptionFromData(ScriptingException* self, ScriptingSerializationInfo* info,
                                ScriptingStreamingContext)
{
    RequiredInfo(info);
    // The result is dropped; the call is there to raise when the member is missing or is neither a
    // string nor null.
    info->GetString(NewStringFromUtf8(kClassNameKey));
    self->message = info->GetString(NewStringFromUtf8(kMessageKey));
    // GetValue has checked the object against the exception class, which is what makes the
    // static_cast valid; a null inner exception passes through as null.
    self->innerException = static_cast<ScriptingException*>(
        info->GetValue(NewStringFromUtf8(kInnerExceptionKey), GetTypeObject(ClassOf<ScriptingException>())));
    self->hResult = info->GetInt32(NewStringFromUtf8(kResultKey));
    self->stackTrace = info->GetString(NewStringFromUtf8(kStackTraceKey));
    info->GetString(NewStringFromUtf8(kSourceKey));
}

void RegisterSerialization(ImageBuilder& image)
{
    image.ValueType<ScriptingStreamingContext>(kSerializationNamespace, "StreamingContext")
        .Field<&ScriptingStreamingContext::state>("m_state", kFieldAttributePrivate)
        .InstanceFunction<&ConstructStreamingContext>(".ctor", kMethodAttributePublic |
                                                                   kMethodAttributeSpecialName |
                                                                   kMethodAttributeRuntimeSpecialName)
        .InstanceFunction<&GetStreamingState>("get_State");
    // AddValue and AddInt32 are both registered under the name AddValue, as overloads that differ
    // in the type of their value parameter.
    image
        .Class<ScriptingSerializationInfo, ScriptingObject>(kSerializationNamespace, "SerializationInfo",
                                                            kTypeAttributePublic | kTypeAttributeSealed)
        .Field<&ScriptingSerializationInfo::fullTypeName>("m_fullTypeName", kFieldAttributePrivate)
        .Field<&ScriptingSerializationInfo::names>("m_members", kFieldAttributePrivate)
        .Field<&ScriptingSerializationInfo::values>("m_data", kFieldAttributePrivate)
        .Field<&ScriptingSerializationInfo::memberCount>("m_currMember", kFieldAttributePrivate)
        .Constructor<&ScriptingSerializationInfo::Construct>()
        .Method<&ScriptingSerializationInfo::AddValue>("AddValue")
        .Method<&ScriptingSerializationInfo::AddInt32>("AddValue")
        .Method<&ScriptingSerializationInfo::GetValue>("GetValue")
        .Method<&ScriptingSerializationInfo::GetString>("GetString")
        .Method<&ScriptingSerializationInfo::GetInt32>("GetInt32")
        .Method<&ScriptingSerializationInfo::GetMemberCount>("get_MemberCount")
        .Method<&ScriptingSerializationInfo::GetFullTypeName>("get_FullTypeName");
}
} // namespace script_runtime
