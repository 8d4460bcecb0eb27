/*
 * Keeps typed values under text keys in one process-wide state, and turns them into a save text
 * and back. Every access goes through Statics(), which prepares that state on first use. Setters
 * and getters check the kind of a stored value before touching it, and a real change marks the
 * state dirty. Loading runs from LoadFromText through ParseText into the values, while Encode goes
 * the other way and keeps its result as the pending text.
 */
#include "game/state/PersistenceStore.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Strings.h"
#include "game/state/SaveTextFormat.h"
#include "game/state/ScriptLog.h"
#include "game/state/StateTexts.h"
#include "script_api/application/Application.h"

#include <cmath>
#include <ctime>
#include <utility>

namespace Morrowcart
{

// The paths in here are empty until InitializeStatics has run, so the methods reach the state
// through Statics() and not directly.
PersistenceStore::State PersistenceStore::s_State;
bool PersistenceStore::s_Initialized = false;

namespace
{
[[noreturn]] void RaiseTypeMismatch()
{
    script_runtime::RaiseCoreException("System", "InvalidCastException", "Specified cast is not valid.");
}

// Both arguments must hold the same kind, because std::get throws on a mismatch; StoreValue
// compares the kinds first.
bool SameValue(const StoredValue& stored, const StoredValue& value)
{
    if (std::holds_alternative<float>(stored))
        return std::get<float>(stored) == std::get<float>(value);
    return stored == value;
}

// Stores the value unless the key holds one of another kind (raises) or an equal one (no change).
void StoreValue(StoredValues& values, bool& dirty, std::string_view key, StoredValue value)
{
    if (const StoredValue* stored = values.Find(key))
    {
        // A key stored without a value has no kind yet, so it accepts a value of any kind.
        if (!std::holds_alternative<std::monostate>(*stored))
        {
            if (stored->index() != value.index())
                RaiseTypeMismatch();
            if (SameValue(*stored, value))
                return;
        }
    }
    // For example, SetInt("a", 5) on a missing key stores 5 and sets dirty, a second SetInt("a",
    // 5) returns above, and SetFloat("a", 5) raises with the 5 still in place.
    values.Set(key, std::move(value));
    dirty = true;
}

// The stored value of kind T; nothing for a missing key or one without value; raises for another kind.
template <typename T> std::optional<T> Stored(const StoredValues& values, std::string_view key)
{
    const StoredValue* stored = values.Find(key);
    // This test has to come before the kind check, or a key without a value would raise instead of
    // falling back to the caller's default.
    if (stored == nullptr || std::holds_alternative<std::monostate>(*stored))
        return std::nullopt;
    if (!std::holds_alternative<T>(*stored))
        RaiseTypeMismatch();
    return std::get<T>(*stored);
}

// A key that exists without a value yields the default, but nothing is stored and dirty stays as
// it was; only a missing key is filled in.
template <typename T>
T StoredOrDefault(StoredValues& values, bool& dirty, std::string_view key, T defaultValue)
{
    if (values.Contains(key))
        return Stored<T>(values, key).value_or(defaultValue);
    values.Set(key, defaultValue);
    dirty = true;
    return defaultValue;
}
} // namespace

void PersistenceStore::InitializeStatics(std::string_view persistentDataPath)
{
    // Calling this again drops all values and also resets loadedOnce, so Load would read the file
    // again.
    s_State = State{};
    s_State.dataPath = std::string(persistentDataPath);
    // The parts are joined as they are, with no path separator added here.
    s_State.fileBase = s_State.dataPath + std::string(StateTexts::kBaseName);
    s_State.backupBase = s_State.fileBase;
    s_State.primaryPath = s_State.dataPath + std::string(StateTexts::kPrimaryFileName);
    s_Initialized = true;
}

PersistenceStore::State& PersistenceStore::Statics()
{
    // An earlier explicit InitializeStatics call keeps its own path, since the application is
    // asked only while the flag is false.
    if (!s_Initialized)
        InitializeStatics(script_runtime::StringToUtf8(OxlenEngine::Application::get_persistentDataPath()));
    return s_State;
}

void PersistenceStore::SetInt(std::string_view key, int32_t value)
{
    StoreValue(Statics().values, Statics().dirty, key, value);
}

void PersistenceStore::SetFloat(std::string_view key, float value)
{
    StoreValue(Statics().values, Statics().dirty, key, value);
}

void PersistenceStore::SetBool(std::string_view key, bool value)
{
    StoreValue(Statics().values, Statics().dirty, key, value);
}

void PersistenceStore::SetString(std::string_view key, std::string_view value)
{
    StoreValue(Statics().values, Statics().dirty, key, std::string(value));
}

int32_t PersistenceStore::GetInt(std::string_view key)
{
    return Stored<int32_t>(Statics().values, key).value_or(0);
}

int32_t PersistenceStore::GetInt(std::string_view key, int32_t defaultValue)
{
    return StoredOrDefault(Statics().values, Statics().dirty, key, defaultValue);
}

float PersistenceStore::GetFloat(std::string_view key)
{
    return Stored<float>(Statics().values, key).value_or(0.0f);
}

float PersistenceStore::GetFloat(std::string_view key, float defaultValue)
{
    return StoredOrDefault(Statics().values, Statics().dirty, key, defaultValue);
}

bool PersistenceStore::GetBool(std::string_view key)
{
    return Stored<bool>(Statics().values, key).value_or(false);
}

bool PersistenceStore::GetBool(std::string_view key, bool defaultValue)
{
    return StoredOrDefault(Statics().values, Statics().dirty, key, defaultValue);
}

// Unlike the typed getters this never raises, as any kind is turned into text. With a missing key
// and no default it returns an empty text but leaves the key behind, so HasKey is true afterwards
// and a later setter of any kind may fill it.
std::string PersistenceStore::GetString(std::string_view key, std::optional<std::string_view> defaultValue)
{
    if (const StoredValue* stored = Statics().values.Find(key))
        return ValueText(*stored);
    Statics().values.Set(key, defaultValue ? StoredValue(std::string(*defaultValue)) : StoredValue());
    Statics().dirty = true;
    return defaultValue ? std::string(*defaultValue) : std::string();
}

// A lookup only: a missing key is not created and dirty does not change.
std::optional<std::string> PersistenceStore::GetString(std::string_view key)
{
    if (const StoredValue* stored = Statics().values.Find(key))
        return ValueText(*stored);
    return std::nullopt;
}

bool PersistenceStore::HasKey(std::string_view key)
{
    return Statics().values.Contains(key);
}

void PersistenceStore::DeleteKey(std::string_view key)
{
    Statics().values.Remove(key);
    Statics().dirty = true;
}

// The loaded text is kept, so a later ParseText would bring its values back; ClearValues drops
// both.
void PersistenceStore::DeleteAll()
{
    Statics().values.Clear();
    Statics().dirty = true;
}

void PersistenceStore::ClearValues()
{
    Statics().values.Clear();
    Statics().loadedText.clear();
}

void PersistenceStore::LoadFromText(std::optional<std::string_view> text)
{
    if (!text)
    {
        // Without a text the values already held stay, because parsing is skipped.
        Statics().loadedText.clear();
        return;
    }
    Statics().loadedText = std::string(*text);
    // An empty text (an empty file) is a save cut before its first byte.
    if (Statics().loadedText.empty())
        LogErrorLine(GetFilePath(false) + std::string(StateTexts::kIncompleteTextLog));
    ParseText();
}

void PersistenceStore::ParseText()
{
    // Also ends the empty-text case of LoadFromText, which has been logged by then, with the
    // values untouched.
    if (Statics().loadedText.empty())
        return;
    std::string refusal;
    if (!ParseSaveText(Statics().loadedText, GetFilePath(false), ParseReports::kWarn, Statics().values,
                       refusal))
        LogErrorLine(refusal);
}

// Dirty is not cleared here, so encoding alone does not count as saving.
std::string PersistenceStore::Encode()
{
    Statics().pendingText = EncodeDictionary(Statics().values);
    return Statics().pendingText;
}

std::string PersistenceStore::EncodeDictionary(const StoredValues& values)
{
    // The header carries the current time, so encoding the same values at two moments can give
    // different texts.
    return EncodeSaveText(values, FormatHeaderDate(std::time(nullptr)));
}

void PersistenceStore::DecodeInto(std::optional<std::string_view> text, StoredValues& values)
{
    if (!text)
        return;
    std::string refusal;
    if (!ParseSaveText(*text, StateTexts::kSavedTextName, ParseReports::kSilent, values, refusal))
        LogErrorLine(refusal);
}

// Dirty is left alone, so a value changed while the save was under way stays marked for the next
// one.
void PersistenceStore::OnSaved() {}

void PersistenceStore::OnSaveFailed(std::string_view message)
{
    LogErrorLine(std::string(StateTexts::kSaveFailedLog) + std::string(message));
    Statics().dirty = true;
}
} // namespace Morrowcart
