/*
 * Builds the default text settings, repairs loaded ones and describes FontData to the script
 * runtime. The registration stores private fields under their own names and, for some, an older
 * name, so saved data can fill them by either. After a load the runtime reaches OnAfterDeserialize
 * through the implemented callback interface, and that is where sizes are brought into range.
 */
#include "ui_package/core/FontData.h"

#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/OxlenEngineImage.h"
#include "script_api/serialization/ScriptAnnotations.h"
#include "script_api/text/Font.h"
#include "ui_package/UIPackageImage.h"

#include <algorithm>

namespace UIPackage
{
namespace api = OxlenEngine;

// A fresh object comes back from each call, so a caller may change its copy without touching
// another text's settings.
FontData* FontData::get_defaultFontData()
{
    // Fields not assigned below keep the zeros of a plain construction, so the font is null and
    // best fit is off until a caller sets them.
    auto* fontData = script_runtime::New<FontData>();
    fontData->m_FontSize = 14;
    fontData->m_LineSpacing = 1.0f;
    fontData->m_MinSize = 10;
    fontData->m_MaxSize = 40;
    fontData->m_RichText = true;
    return fontData;
}

// Loaded values bypass the setters, and the setters do not clamp either, so this limits just what
// came from saved data. A stored size of -5 becomes 0 and 500 becomes 300.
void FontData::OnAfterDeserialize()
{
    m_FontSize = std::clamp(m_FontSize, 0, 300);
    // The two bounds are clamped separately and not ordered against each other: a stored minimum
    // of 50 with a maximum of 20 stays as it is.
    m_MinSize = std::clamp(m_MinSize, 0, 300);
    m_MaxSize = std::clamp(m_MaxSize, 0, 300);
}

void RegisterFontData(script_runtime::ImageBuilder& image)
{
    // The attribute class is looked up by name in the engine's image and used at once, so that
    // image has to be registered before this one.
    ScriptingClass* serializeField =
        script_runtime::FindImage(api::kOxlenEngineImageName)->FindClass("OxlenEngine", "SerializeField");
    // Makes a new attribute holding a field's older name. With "fontSize" on m_FontSize, data
    // saved under the older name still loads; dropping the attribute would lose that value.
    auto formerly = [](const char* name)
    {
        auto* attribute = script_runtime::New<api::FormerlySerializedAsAttribute>();
        attribute->Construct(script_runtime::NewStringFromUtf8(name));
        return attribute;
    };
    // The fields stay private to scripts, so it is the SerializeField attribute on each of them
    // that makes the serializer store them.
    constexpr uint16_t kSerialized = kFieldAttributePrivate;
    using F = FontData;
    // Attribute calls apply to the field named just before them, so a new field has to bring its
    // own attributes directly after it.
    image
        .Class<F, ScriptingObject>(kUINamespace, "FontData",
                                   kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&F::m_Font>("m_Font", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerly("font"))
        .Field<&F::m_FontSize>("m_FontSize", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerly("fontSize"))
        .Field<&F::m_FontStyle>("m_FontStyle", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerly("fontStyle"))
        .Field<&F::m_BestFit>("m_BestFit", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&F::m_MinSize>("m_MinSize", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&F::m_MaxSize>("m_MaxSize", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&F::m_Alignment>("m_Alignment", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerly("alignment"))
        .Field<&F::m_RichText>("m_RichText", kSerialized)
        .FieldAttribute(serializeField)
        .FieldAttributeObject(formerly("richText"))
        .Field<&F::m_HorizontalOverflow>("m_HorizontalOverflow", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&F::m_VerticalOverflow>("m_VerticalOverflow", kSerialized)
        .FieldAttribute(serializeField)
        .Field<&F::m_LineSpacing>("m_LineSpacing", kSerialized)
        .FieldAttribute(serializeField)
        .Method<&F::get_defaultFontData>("get_defaultFontData")
        .Method<&F::get_font>("get_font")
        .Method<&F::set_font>("set_font")
        .Method<&F::get_fontSize>("get_fontSize")
        .Method<&F::set_fontSize>("set_fontSize")
        .Method<&F::get_fontStyle>("get_fontStyle")
        .Method<&F::set_fontStyle>("set_fontStyle")
        .Method<&F::get_bestFit>("get_bestFit")
        .Method<&F::set_bestFit>("set_bestFit")
        .Method<&F::get_minSize>("get_minSize")
        .Method<&F::set_minSize>("set_minSize")
        .Method<&F::get_maxSize>("get_maxSize")
        .Method<&F::set_maxSize>("set_maxSize")
        .Method<&F::get_alignment>("get_alignment")
        .Method<&F::set_alignment>("set_alignment")
        .Method<&F::get_richText>("get_richText")
        .Method<&F::set_richText>("set_richText")
        .Method<&F::get_horizontalOverflow>("get_horizontalOverflow")
        .Method<&F::set_horizontalOverflow>("set_horizontalOverflow")
        .Method<&F::get_verticalOverflow>("get_verticalOverflow")
        .Method<&F::set_verticalOverflow>("set_verticalOverflow")
        .Method<&F::get_lineSpacing>("get_lineSpacing")
        .Method<&F::set_lineSpacing>("set_lineSpacing")
        .Method<&F::OnBeforeSerialize>("OnBeforeSerialize")
        .Method<&F::OnAfterDeserialize>("OnAfterDeserialize")
        .Implements(script_runtime::ClassOf<api::SerializationCallbackReceiverInterface>());
}
} // namespace UIPackage
