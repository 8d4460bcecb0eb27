/*
 * Implements the text form of a screen resolution and the comparison, hashing and rule naming of
 * the annotation attributes, and registers these types with the script runtime. The attribute
 * types are declared in C++ directly over ScriptingObject, so AttributeClass re-parents them to
 * System.Attribute after registration. Equals and GetHashCode of ApiDefaultValueAttribute belong
 * together: both treat string values by their text, through SameText and TextHash.
 */
#include "script_api/serialization/ScriptAnnotations.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "script_api/format/NumberFormatting.h"
#include "script_api/math/ValueRules.h"

#include <array>
#include <cstring>
#include <string>

namespace OxlenEngine
{
namespace
{
// Gives null when there is no core library loaded; the callers then use that null as the parent
// class.
ScriptingClass* AttributeBase()
{
    ScriptingImage* coreLibrary = script_runtime::GetCoreLibrary();
    return coreLibrary != nullptr ? coreLibrary->FindClass("System", "Attribute") : nullptr;
}

// An attribute class over a C++ type: registered under System.Object's layout, then placed under
// System.Attribute (which adds no fields).
template <typename T>
script_runtime::ClassBuilder<T> AttributeClass(script_runtime::ImageBuilder& image, const char* name)
{
    script_runtime::ClassBuilder<T> builder = image.Class<T, ScriptingObject>("OxlenEngine", name);
    // The parent is replaced only after the class exists. This works because the base adds no
    // fields, so the offsets laid out under System.Object stay valid.
    if (builder.Get() != nullptr)
        builder.Get()->parent = AttributeBase();
    return builder;
}

// Lengths are compared first, so memcmp reads the same number of bytes from both strings. Lengths
// count 16-bit units, hence the multiplication by sizeof(char16_t). Neither argument may be null.
bool SameText(const ScriptingString* a, const ScriptingString* b)
{
    return a->length == b->length && std::memcmp(a->Characters(), b->Characters(),
                                                 static_cast<size_t>(a->length) * sizeof(char16_t)) == 0;
}

// A hash of the text's units.
int32_t TextHash(const ScriptingString* text)
{
    // The sum is unsigned so that overflow wraps instead of being undefined. The one-unit text "A"
    // gives 5381 * 33 + 65 = 177638, and an empty text gives 5381.
    uint32_t hash = 5381;
    for (int32_t i = 0; i < text->length; ++i)
        hash = hash * 33u + text->Characters()[i];
    return static_cast<int32_t>(hash);
}
} // namespace

ScriptingString* Resolution::ToString() const
{
    // The three numbers fill the placeholders in order, so 1920, 1080 and 60 give "1920 x 1080 @
    // 60Hz".
    const std::array<FormatArgument, 3> values = {FormatInteger32{m_Width}, FormatInteger32{m_Height},
                                                  FormatInteger32{m_RefreshRate}};
    return NewScriptString(FormatComposite("{0} x {1} @ {2}Hz", values));
}

bool ApiDefaultValueAttribute::Equals(ScriptingObject* other)
{
    // The classes must be identical, so an instance of a derived class is unequal. This check is
    // also what makes the cast on the next step valid.
    if (other == nullptr || other->GetClass() != GetClass())
        return false;
    ScriptingObject* otherValue = static_cast<ApiDefaultValueAttribute*>(other)->m_Value;
    // With a null on either side the pointers decide: two nulls are equal, one null is not. Past
    // this point both values can be dereferenced.
    if (m_Value == nullptr || otherValue == nullptr)
        return m_Value == otherValue;
    // Strings are compared by content, so two separate string objects holding "None" count as
    // equal. Values of other classes fall through to a comparison by identity.
    ScriptingClass* stringClass = script_runtime::ClassOf<ScriptingString>();
    if (m_Value->GetClass() == stringClass && otherValue->GetClass() == stringClass)
        return SameText(static_cast<ScriptingString*>(m_Value), static_cast<ScriptingString*>(otherValue));
    return m_Value == otherValue;
}

int32_t ApiDefaultValueAttribute::GetHashCode()
{
    // A string is hashed by its text because Equals compares it by text; hashing its address would
    // give equal attributes different hashes.
    if (m_Value != nullptr && m_Value->GetClass() == script_runtime::ClassOf<ScriptingString>())
        return TextHash(static_cast<ScriptingString*>(m_Value));
    const ScriptingObject* identity = m_Value != nullptr ? m_Value : this;
    return static_cast<int32_t>(reinterpret_cast<uintptr_t>(identity) >> 4);
}

void ApiRuleAttribute::ConstructFromKind(ApiRuleKind rule)
{
    switch (rule)
    {
    case ApiRuleKind::None:
        m_Rule = NewScriptString("None");
        return;
    case ApiRuleKind::NoAllocation:
        m_Rule = NewScriptString("NoAllocation");
        return;
    case ApiRuleKind::MainThreadOnly:
        m_Rule = NewScriptString("MainThreadOnly");
        return;
    case ApiRuleKind::ThreadSafe:
        m_Rule = NewScriptString("ThreadSafe");
        return;
    }
    // Reached only by a value outside the four named ones, since the cases above return. A rule of
    // 7 is stored as the text "7".
    m_Rule = NewScriptString(std::to_string(static_cast<int32_t>(rule)));
}

void RegisterScriptAnnotations(script_runtime::ImageBuilder& image)
{
    image.ValueType<Resolution>("OxlenEngine", "Resolution")
        .Field<&Resolution::m_Width>("m_Width", kFieldAttributePrivate)
        .Field<&Resolution::m_Height>("m_Height", kFieldAttributePrivate)
        .Field<&Resolution::m_RefreshRate>("m_RefreshRate", kFieldAttributePrivate)
        .Method<&Resolution::get_width>("get_width")
        .Method<&Resolution::set_width>("set_width")
        .Method<&Resolution::get_height>("get_height")
        .Method<&Resolution::set_height>("set_height")
        .Method<&Resolution::get_refreshRate>("get_refreshRate")
        .Method<&Resolution::set_refreshRate>("set_refreshRate")
        .Method<&Resolution::ToString>("ToString");

    image.Interface<SerializationCallbackReceiverInterface>("OxlenEngine", "ISerializationCallbackReceiver")
        .AbstractMethod<void()>("OnBeforeSerialize")
        .AbstractMethod<void()>("OnAfterDeserialize");
    ScriptingClass* attribute = AttributeBase();
    image.PlainClass("OxlenEngine", "SerializeField", attribute);
    image.PlainClass("OxlenEngine", "SerializePrivateVariables", attribute);
    image.PlainClass("OxlenEngine", "AssemblyIsEditorAssembly", attribute);
    // Unlike the three markers before it, this class is placed directly under System.Object and is
    // no attribute.
    image.PlainClass("OxlenEngine", "CacheIndex", script_runtime::ClassOf<ScriptingObject>());

    AttributeClass<FormerlySerializedAsAttribute>(image, "FormerlySerializedAsAttribute")
        .Field<&FormerlySerializedAsAttribute::m_OldName>("m_oldName", kFieldAttributePrivate)
        .Constructor<&FormerlySerializedAsAttribute::Construct>()
        .Method<&FormerlySerializedAsAttribute::get_oldName>("get_oldName");
    AttributeClass<ApiDefaultValueAttribute>(image, "ApiDefaultValueAttribute")
        .Field<&ApiDefaultValueAttribute::m_Value>("m_Value", kFieldAttributePrivate)
        .Constructor<&ApiDefaultValueAttribute::Construct>()
        .Method<&ApiDefaultValueAttribute::get_value>("get_value")
        .Method<&ApiDefaultValueAttribute::Equals>("Equals")
        .Method<&ApiDefaultValueAttribute::GetHashCode>("GetHashCode");
    AttributeClass<ApiDocExclusionAttribute>(image, "ApiDocExclusionAttribute")
        .Constructor<&ApiDocExclusionAttribute::Construct>();
    image.Enum<ApiRuleKind>("OxlenEngine", "ApiRuleKind");
    // The two constructors differ in their parameter, a string or an ApiRuleKind; both end up
    // filling the same m_Rule text.
    AttributeClass<ApiRuleAttribute>(image, "ApiRuleAttribute")
        .Field<&ApiRuleAttribute::m_Rule>("m_Rule", kFieldAttributePrivate)
        .Constructor<&ApiRuleAttribute::Construct>()
        .Constructor<&ApiRuleAttribute::ConstructFromKind>()
        .Method<&ApiRuleAttribute::ToString>("ToString");
}
} // namespace OxlenEngine
