#pragma once
#include "Platform/script_runtime/ManagedObjects.h"
#include "Platform/script_runtime/ScriptInterface.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace OxlenEngine
{
// The value record of one screen resolution.
struct Resolution
{
    int32_t m_Width;
    int32_t m_Height;
    int32_t m_RefreshRate;

    int32_t get_width() const { return m_Width; }
    void set_width(int32_t value) { m_Width = value; }
    int32_t get_height() const { return m_Height; }
    void set_height(int32_t value) { m_Height = value; }
    int32_t get_refreshRate() const { return m_RefreshRate; }
    void set_refreshRate(int32_t value) { m_RefreshRate = value; }
    // "width x height @ refresh rateHz".
    ScriptingString* ToString() const;
};

// The former serialized name of a field.
struct FormerlySerializedAsAttribute : ScriptingObject
{
    ScriptingString* m_OldName;

    void Construct(ScriptingString* oldName) { m_OldName = oldName; }
    ScriptingString* get_oldName() { return m_OldName; }
};

// The documented default value of a script API member, kept as its text.
struct ApiDefaultValueAttribute : ScriptingObject
{
    ScriptingObject* m_Value;

    void Construct(ScriptingString* value) { m_Value = value; }
    ScriptingObject* get_value() { return m_Value; }
    // Another ApiDefaultValueAttribute whose value is null exactly when this one's is, or equal to it.
    bool Equals(ScriptingObject* other);
    // The value's hash; the attribute's own when the value is null.
    int32_t GetHashCode();
};

// Keeps a script API member out of the documentation.
struct ApiDocExclusionAttribute : ScriptingObject
{
    void Construct() {}
};

// The rules an ApiRuleAttribute can name by value ("OxlenEngine.ApiRuleKind").
enum class ApiRuleKind : int32_t
{
    None = 0,
    NoAllocation = 1,
    MainThreadOnly = 2,
    ThreadSafe = 3,
};

// A rule a script API member follows, as text.
struct ApiRuleAttribute : ScriptingObject
{
    ScriptingString* m_Rule;

    void Construct(ScriptingString* rule) { m_Rule = rule; }
    // Keeps the name of the value ("NoAllocation"); a value the enumeration does not name keeps its number.
    void ConstructFromKind(ApiRuleKind rule);
    ScriptingString* ToString() { return m_Rule; }
};

// The classes the serialization of script fields looks up by name: the serialization callbacks, the
// field and assembly markers and the cache index.
struct SerializationCallbackReceiverInterface : script_runtime::ScriptInterface
{
};

// Resolution, the serialization markers and the annotation attributes.
void RegisterScriptAnnotations(script_runtime::ImageBuilder& image);
} // namespace OxlenEngine
