/*
 * Passes string-preference calls from scripts on to native functions kept in a table of named
 * slots, and registers the class with the runtime image. A call picks its slot by enumerator,
 * gives Get the function's signature and hands over its strings wrapped as BindingString.
 * SetString adds a step of its own: a refused store becomes an exception. The class of that
 * exception is set by RegisterPlayerPrefs, so registration has to come before a store that can
 * fail.
 */
#include "script_api/preferences/PlayerPrefs.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Indexes into g_PlayerPrefsBindings, in the order of its entries: kHasKey is 2 and selects the
// third entry. Adding or moving one means changing both lists, or a call would run another
// function under the wrong signature.
enum PlayerPrefsBinding
{
    kTrySetSetString,
    kGetString,
    kHasKey,
    kDeleteKey,
    kSave,
};

NamedBindingSlot g_PlayerPrefsBindings[] = {
    {"OxlenEngine.PlayerPrefs::TrySetSetString(System.String,System.String)", {}},
    {"OxlenEngine.PlayerPrefs::GetString(System.String,System.String)", {}},
    {"OxlenEngine.PlayerPrefs::HasKey(System.String)", {}},
    {"OxlenEngine.PlayerPrefs::DeleteKey(System.String)", {}},
    {"OxlenEngine.PlayerPrefs::Save()", {}},
};

// Null until RegisterPlayerPrefs stores the class here; SetString allocates from it.
ScriptingClass* g_PlayerPrefsException = nullptr;
} // namespace

std::span<NamedBindingSlot> PlayerPrefsBindingSlots()
{
    // The span is mutable and views the table itself, so a function written through it is the one
    // the methods below call.
    return g_PlayerPrefsBindings;
}

bool PlayerPrefs::TrySetSetString(ScriptingString* key, ScriptingString* value)
{
    auto native = g_PlayerPrefsBindings[kTrySetSetString].Get<bool (*)(BindingString, BindingString)>();
    return native(BindingString{key}, BindingString{value});
}

void PlayerPrefs::SetString(ScriptingString* key, ScriptingString* value)
{
    if (TrySetSetString(key, value))
        return;
    // Allocation and construction are separate steps, so the message constructor is called by hand
    // before the object is raised.
    auto* exception =
        static_cast<ScriptingException*>(script_runtime::AllocateObject(g_PlayerPrefsException));
    exception->ConstructWithMessage(script_runtime::NewStringFromUtf8(kSetFailedText));
    script_runtime::Raise(exception);
}

ScriptingString* PlayerPrefs::GetString(ScriptingString* key, ScriptingString* defaultValue)
{
    auto native = g_PlayerPrefsBindings[kGetString].Get<ScriptingString* (*)(BindingString, BindingString)>();
    return native(BindingString{key}, BindingString{defaultValue});
}

ScriptingString* PlayerPrefs::GetStringOrEmpty(ScriptingString* key)
{
    return GetString(key, script_runtime::NewStringFromUtf8(""));
}

bool PlayerPrefs::HasKey(ScriptingString* key)
{
    return g_PlayerPrefsBindings[kHasKey].Get<bool (*)(BindingString)>()(BindingString{key});
}

void PlayerPrefs::DeleteKey(ScriptingString* key)
{
    g_PlayerPrefsBindings[kDeleteKey].Get<void (*)(BindingString)>()(BindingString{key});
}

void PlayerPrefs::Save()
{
    g_PlayerPrefsBindings[kSave].Get<void (*)()>()();
}

void RegisterPlayerPrefs(script_runtime::ImageBuilder& image)
{
    constexpr uint32_t kSealed = kTypeAttributePublic | kTypeAttributeSealed;
    // The exception has no C++ struct of its own: it takes ScriptingException as base and reuses
    // that type's message constructor.
    g_PlayerPrefsException = image
                                 .PlainClass("OxlenEngine", "PlayerPrefsException",
                                             script_runtime::ClassOf<ScriptingException>(), kSealed)
                                 .Constructor<&ScriptingException::ConstructWithMessage>()
                                 .Get();
    // Scripts see two GetString overloads, told apart by parameter count, while TrySetSetString is
    // private and reached through SetString.
    image.Class<PlayerPrefs, ScriptingObject>("OxlenEngine", "PlayerPrefs", kSealed)
        .Method<&PlayerPrefs::TrySetSetString>("TrySetSetString", kMethodAttributePrivate)
        .Method<&PlayerPrefs::SetString>("SetString")
        .Method<&PlayerPrefs::GetString>("GetString")
        .Method<&PlayerPrefs::GetStringOrEmpty>("GetString")
        .Method<&PlayerPrefs::HasKey>("HasKey")
        .Method<&PlayerPrefs::DeleteKey>("DeleteKey")
        .Method<&PlayerPrefs::Save>("Save");
}
} // namespace OxlenEngine
