// The script class PersistenceStore: the store's operations with the script side's texts.
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Strings.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/RemoteValueTable.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformServices.h"
#include "game/state/GameStateStore.h"
#include "game/state/PersistenceStore.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/ScriptValues.h"
#include "game/state/StateTexts.h"
#include "sprite_ui/support/KitMethods.h"

#include <optional>
#include <string>

namespace Morrowcart
{
namespace
{
// Keeps a missing script string apart from an empty one: null gives nullopt, while a string of
// length 0 gives an engaged optional holding an empty text. The wrappers below use it where the
// store's parameter is itself optional; the others convert with Utf8 directly.
std::optional<std::string> OptionalUtf8(const ScriptingString* text)
{
    if (text == nullptr)
        return std::nullopt;
    return Utf8(text);
}

// The C++ type of the script class; its members are the wrappers below.
struct PersistenceStoreScript : ScriptingObject
{
    static void SetInt(ScriptingString* key, int32_t value) { PersistenceStore::SetInt(Utf8(key), value); }
    static void SetFloat(ScriptingString* key, float value) { PersistenceStore::SetFloat(Utf8(key), value); }
    static void SetBool(ScriptingString* key, bool value) { PersistenceStore::SetBool(Utf8(key), value); }
    static void SetString(ScriptingString* key, ScriptingString* value)
    {
        PersistenceStore::SetString(Utf8(key), Utf8(value));
    }
    static int32_t GetInt(ScriptingString* key) { return PersistenceStore::GetInt(Utf8(key)); }
    // The form with a caller's default is registered under the same script name as the
    // one-argument form. It needs a C++ name of its own, because the registration takes the
    // method's address as a template argument and an overloaded name would be ambiguous there.
    static int32_t GetIntOr(ScriptingString* key, int32_t value)
    {
        return PersistenceStore::GetInt(Utf8(key), value);
    }
    static float GetFloat(ScriptingString* key) { return PersistenceStore::GetFloat(Utf8(key)); }
    static float GetFloatOr(ScriptingString* key, float value)
    {
        return PersistenceStore::GetFloat(Utf8(key), value);
    }
    static bool GetBool(ScriptingString* key) { return PersistenceStore::GetBool(Utf8(key)); }
    static bool GetBoolOr(ScriptingString* key, bool value)
    {
        return PersistenceStore::GetBool(Utf8(key), value);
    }
    // A key for which the store returns no text comes back to the script as null, so the script
    // can tell it from a stored empty text.
    static ScriptingString* GetString(ScriptingString* key)
    {
        const std::optional<std::string> text = PersistenceStore::GetString(Utf8(key));
        return text ? NewString(*text) : nullptr;
    }
    static ScriptingString* GetStringOr(ScriptingString* key, ScriptingString* value)
    {
        // The converted text is held in a local because the optional handed on is only a view of
        // it; the characters have to live until the store's call has returned. A null default
        // travels as nullopt, not as an empty text.
        const std::optional<std::string> defaultText = OptionalUtf8(value);
        return NewString(PersistenceStore::GetString(
            Utf8(key), defaultText ? std::optional<std::string_view>(*defaultText) : std::nullopt));
    }
    static bool HasKey(ScriptingString* key) { return PersistenceStore::HasKey(Utf8(key)); }
    static void DeleteKey(ScriptingString* key) { PersistenceStore::DeleteKey(Utf8(key)); }
    // Null is passed on as nullopt, which leaves it to the store to tell a missing text from an
    // empty one.
    static void LoadFromText(ScriptingString* text)
    {
        const std::optional<std::string> loaded = OptionalUtf8(text);
        PersistenceStore::LoadFromText(loaded ? std::optional<std::string_view>(*loaded) : std::nullopt);
    }
    static ScriptingString* Encode() { return NewString(PersistenceStore::Encode()); }
    // The store's save text of a remote values table, and a received save text's values added to one.
    static ScriptingString* EncodeTable(RemoteValueTable* table)
    {
        // The table is first converted to StoredValues, so this encodes the values of the given
        // table and not those held by the store; Encode is the method for the latter.
        return NewString(PersistenceStore::EncodeDictionary(ToStoredValues(table)));
    }
    // The table is a by-reference parameter, yet it is never replaced: entries are set on the
    // caller's own table. Keys that the text doesn't contain keep their values, and keys in both
    // take the text's value.
    static void DecodeTable(ScriptingString* text, RemoteValueTable*& table)
    {
        // This return comes before the table is looked at, so a null text has no effect whatever
        // the table is.
        if (text == nullptr)
            return;
        // The text is decoded into an empty local set and turned into a table of its own first.
        // The caller's table is touched only after the whole text has been decoded.
        StoredValues values;
        PersistenceStore::DecodeInto(Utf8(text), values);
        RemoteValueTable* decoded = TableOf(values);
        // Required is evaluated once per entry, inside the loop, so a text that decodes to no
        // entries never asks for the caller's table.
        for (int32_t i = 0; i < decoded->get_Count(); ++i)
            Required(table)->Set(decoded->KeyAt(i), decoded->ValueAt(i));
    }
    static ScriptingString* Escape(ScriptingString* text)
    {
        // The namespace has to be spelled out: inside this struct the plain name finds the wrapper
        // itself, which takes a script string. The same holds for Unescape and ValueFromText.
        return NewString(Morrowcart::Escape(Utf8(text)));
    }
    static ScriptingString* Unescape(ScriptingString* text)
    {
        return NewString(Morrowcart::Unescape(Utf8(text)));
    }
    // Parses the text as the kind its tag names and returns the result as a script object, boxed
    // for int, float and bool.
    static ScriptingObject* ValueFromText(ScriptingString* tag, ScriptingString* text)
    {
        StoredValue value;
        // Only kBadValue raises the script's FormatException; with any other result the code goes
        // on to box whatever the value holds.
        if (Morrowcart::ValueFromText(Utf8(tag), Utf8(text), value) == ValueParse::kBadValue)
            script_runtime::RaiseCoreException("System", "FormatException",
                                               "Input string was not in a correct format.");
        // One overload for each kind of value, all returning ScriptingObject* because std::visit
        // needs a single result type. A new alternative in StoredValue needs its own overload
        // here; a numeric one could otherwise convert silently to one of those present.
        struct Boxer
        {
            ScriptingObject* operator()(std::monostate) const { return nullptr; }
            ScriptingObject* operator()(int32_t v) const { return script_runtime::BoxValue(v); }
            ScriptingObject* operator()(float v) const { return script_runtime::BoxValue(v); }
            ScriptingObject* operator()(bool v) const { return script_runtime::BoxValue(v); }
            // A script string is already an object, so it is returned as it is, without a box.
            ScriptingObject* operator()(const std::string& v) const { return NewString(v); }
        };
        return std::visit(Boxer{}, value);
    }
    static ScriptingString* GetFilePath(bool forceCurrent)
    {
        return NewString(PersistenceStore::GetFilePath(forceCurrent));
    }
    // SyncRemote's failure callback finds this wrapper by its registered name, which is why it
    // takes a script string.
    static void OnSaveFailed(ScriptingString* message) { PersistenceStore::OnSaveFailed(Utf8(message)); }
    static bool WriteSaveFile(ScriptingString* text) { return PersistenceStore::WriteSaveFile(Utf8(text)); }
    // Null and empty lists give different results, so both are kept apart. Two nulls merge to an
    // empty text, but null with an empty list and the separator ";" has one element without a
    // number and gives one false mark.
    static ScriptingString* MergeMaxLists(ScriptingString* a, ScriptingString* b, ScriptingString* separator)
    {
        const std::optional<std::string> first = OptionalUtf8(a);
        const std::optional<std::string> second = OptionalUtf8(b);
        return NewString(PersistenceStore::MergeMaxLists(
            first ? std::optional<std::string_view>(*first) : std::nullopt,
            second ? std::optional<std::string_view>(*second) : std::nullopt, Utf8(separator)));
    }
    // Calls the store's overload with an optional result; no result becomes null on the script
    // side.
    static ScriptingString* ScaleProgressList(ScriptingString* text)
    {
        const std::optional<std::string> given = OptionalUtf8(text);
        const std::optional<std::string> scaled = PersistenceStore::ScaleProgressList(
            given ? std::optional<std::string_view>(*given) : std::nullopt);
        return scaled ? NewString(*scaled) : nullptr;
    }
    static ScriptingArrayOf<ScriptingString*>* SplitChars(ScriptingString* text)
    {
        // The store splits by UTF-8 character, so a character of several bytes becomes one script
        // string instead of several broken ones.
        const std::vector<std::string> characters = PersistenceStore::SplitChars(Utf8(text));
        ScriptingArrayOf<ScriptingString*>* array = NewArray<ScriptingString*>(characters.size());
        for (size_t i = 0; i < characters.size(); ++i)
            (*array)[i] = NewString(characters[i]);
        return array;
    }
};
} // namespace

// A callback of the class to the store's static method of the name.
template <typename Callback> Callback* StoreCallback(std::string_view method)
{
    // The target is null because the method is static. The method is looked up by its script name,
    // so the name passed must be one registered in RegisterPersistenceStore, and renaming it there
    // breaks the callback. The cast is unchecked: the method's parameters have to fit the Callback
    // type.
    return static_cast<Callback*>(OxlenEngine::Delegate::Create(
        script_runtime::ClassOf<Callback>(), nullptr,
        SpriteUI::MethodNamed(script_runtime::ClassOf<PersistenceStoreScript>(), method)));
}

// Fetches the remote data and names the store method to run on completion. Without a life-cycle
// object nothing is fetched and no callback is created.
void PersistenceStore::ReloadThen(std::string_view storeMethod)
{
    if (AppLifecycle* lifecycle = AppLifecycle::get_Instance())
        lifecycle->FetchRemoteData(StoreCallback<AppLifecycle::CompletionCallback>(storeMethod));
}

void PersistenceStore::SyncRemote(bool alsoReport)
{
    // Without the life-cycle object nothing is handed over and Dirty keeps its value.
    AppLifecycle* lifecycle = AppLifecycle::get_Instance();
    if (lifecycle == nullptr)
        return;
    // This check precedes the one for Dirty, so the line is logged even when there is nothing to
    // send. Dirty and the pending text stay as they are, and a later call outside the scripted run
    // can still upload the changes.
    if (lifecycle->CanPause() && GameStateStore::ScriptedRun)
    {
        LogLine(StateTexts::kScriptedRunLog);
        return;
    }
    if (!Statics().dirty)
        return;
    // The upload carries the store's whole encoded text, not just the values changed since the
    // last one.
    const std::string text = Encode();
    lifecycle->UploadSave(NewString(text), StoreCallback<ActionCallback>("OnSaved"),
                          StoreCallback<TextCallback>("OnSaveFailed"), alsoReport);
    // Both are reset once the text has been handed over, without waiting for the outcome, which
    // arrives through OnSaved or OnSaveFailed. A false Dirty therefore means handed over, not
    // stored remotely.
    Statics().pendingText.clear();
    Statics().dirty = false;
}

void PersistenceStore::ResetAndSync()
{
    // The life-cycle object is asked first, so that its absence is logged even without a platform service.
    if (AppLifecycle::get_Instance() == nullptr || !PlatformServices::get_IsCreated())
        return;
    // Clearing has to come first, because SyncRemote encodes the values as they stand at that
    // moment. The checks above make sure that nothing is cleared when there is no one to hand the
    // result to.
    ClearValues();
    SyncRemote(true);
}

// Methods whose parameters need no conversion are bound to PersistenceStore directly, the rest
// through the wrappers. The script names also serve StoreCallback, which looks methods up by them.
void RegisterPersistenceStore(script_runtime::ImageBuilder& image)
{
    // Sealed and abstract together are how .NET metadata marks a static class.
    constexpr uint32_t kStaticClass = kTypeAttributePublic | kTypeAttributeSealed | kTypeAttributeAbstract;
    image.Class<PersistenceStoreScript, ScriptingObject>("", "PersistenceStore", kStaticClass)
        .Method<&PersistenceStoreScript::SetInt>("SetInt")
        .Method<&PersistenceStoreScript::SetFloat>("SetFloat")
        .Method<&PersistenceStoreScript::SetBool>("SetBool")
        .Method<&PersistenceStoreScript::SetString>("SetString")
        .Method<&PersistenceStoreScript::GetInt>("GetInt")
        .Method<&PersistenceStoreScript::GetIntOr>("GetInt")
        .Method<&PersistenceStoreScript::GetFloat>("GetFloat")
        .Method<&PersistenceStoreScript::GetFloatOr>("GetFloat")
        .Method<&PersistenceStoreScript::GetBool>("GetBool")
        .Method<&PersistenceStoreScript::GetBoolOr>("GetBool")
        .Method<&PersistenceStoreScript::GetString>("GetString")
        .Method<&PersistenceStoreScript::GetStringOr>("GetString")
        .Method<&PersistenceStoreScript::HasKey>("HasKey")
        .Method<&PersistenceStoreScript::DeleteKey>("DeleteKey")
        .Method<&PersistenceStore::DeleteAll>("DeleteAll")
        .Method<&PersistenceStore::GetDirty>("get_Dirty")
        .Method<&PersistenceStore::SetDirty>("set_Dirty")
        .Method<&PersistenceStore::Load>("Load")
        .Method<&PersistenceStoreScript::LoadFromText>("LoadFromText")
        .Method<&PersistenceStore::ParseText>("ParseText")
        .Method<&PersistenceStoreScript::Encode>("Encode")
        .Method<&PersistenceStoreScript::EncodeTable>("EncodeTable")
        .Method<&PersistenceStoreScript::DecodeTable>("DecodeTable")
        .Method<&PersistenceStoreScript::Escape>("Escape")
        .Method<&PersistenceStoreScript::Unescape>("Unescape")
        .Method<&PersistenceStoreScript::ValueFromText>("ValueFromText")
        .Method<&PersistenceStoreScript::GetFilePath>("GetFilePath")
        .Method<&PersistenceStore::SelectNewestFile>("SelectNewestFile")
        .Method<&PersistenceStore::SyncRemote>("SyncRemote")
        .Method<&PersistenceStore::OnSaved>("OnSaved")
        .Method<&PersistenceStoreScript::OnSaveFailed>("OnSaveFailed")
        .Method<&PersistenceStore::ClearValues>("ClearValues")
        .Method<&PersistenceStore::ResetAndSync>("ResetAndSync")
        .Method<&PersistenceStoreScript::WriteSaveFile>("WriteSaveFile")
        .Method<&PersistenceStore::CheckMigration>("CheckMigration")
        .Method<&PersistenceStore::OnMigrationLoaded>("OnMigrationLoaded")
        .Method<&PersistenceStore::OnMigrationReloaded>("OnMigrationReloaded")
        .Method<&PersistenceStore::OnMigrationDone>("OnMigrationDone")
        .Method<&PersistenceStoreScript::MergeMaxLists>("MergeMaxLists")
        .Method<&PersistenceStoreScript::ScaleProgressList>("ScaleProgressList")
        .Method<&PersistenceStoreScript::SplitChars>("SplitChars");
}
} // namespace Morrowcart
