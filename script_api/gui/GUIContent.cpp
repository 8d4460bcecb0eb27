/*
 * Builds the contents that controls show and keeps a few shared ones, so that drawing a plain text
 * needs no new content object. The constructors without a tooltip argument end in
 * ConstructWithTextAndTooltip, while the copying one takes all three fields from its source. The
 * shared contents are made by the static constructor, so the static calls first make sure that the
 * class has been started.
 */
#include "script_api/gui/GUIContent.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
ScriptingString* EmptyText()
{
    return script_runtime::NewStringFromUtf8("");
}

// The static pointers are null until the class has started; without this call, Temp and
// ClearStaticCache would write through null when C++ code is the first to use the class.
void EnsureContentStatics()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUIContent>());
}
} // namespace

GUIContent* NewGUIContent()
{
    auto* content = script_runtime::New<GUIContent>();
    content->Construct();
    return content;
}

void GUIContent::Construct()
{
    ConstructWithTextAndTooltip(EmptyText(), EmptyText());
}

// A null text is stored as it is; only the tooltip is filled in.
void GUIContent::ConstructWithText(ScriptingString* text)
{
    ConstructWithTextAndTooltip(text, EmptyText());
}

// Writes all three fields, so the image is null after every constructor that ends here.
void GUIContent::ConstructWithTextAndTooltip(ScriptingString* text, ScriptingString* tooltip)
{
    m_Text = text;
    m_Image = nullptr;
    m_Tooltip = tooltip;
}

void GUIContent::ConstructCopy(GUIContent* source)
{
    // Checked before the first assignment, so a failed copy leaves this content's fields as they
    // were.
    if (source == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    m_Text = source->m_Text;
    m_Image = source->m_Image;
    m_Tooltip = source->m_Tooltip;
}

void GUIContent::StaticConstruct()
{
    s_Text = NewGUIContent();
    s_Image = NewGUIContent();
    s_TextImage = NewGUIContent();
    none = NewGUIContent();
}

GUIContent* GUIContent::None()
{
    EnsureContentStatics();
    return none;
}

// Changes and returns one shared object, so a caller must finish with it before the next call:
// after Temp(a) and Temp(b), both returned pointers show b. Code that keeps a content needs its
// own from NewGUIContent.
GUIContent* GUIContent::Temp(ScriptingString* text)
{
    EnsureContentStatics();
    s_Text->m_Text = text;
    s_Text->m_Tooltip = EmptyText();
    return s_Text;
}

void GUIContent::ClearStaticCache()
{
    EnsureContentStatics();
    // Drops the references to the last text and image, which these static objects would otherwise
    // keep reachable.
    s_Text->m_Text = nullptr;
    s_Text->m_Tooltip = EmptyText();
    s_Image->m_Image = nullptr;
    s_Image->m_Tooltip = EmptyText();
    s_TextImage->m_Text = nullptr;
    s_TextImage->m_Image = nullptr;
}

void RegisterGUIContent(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    image
        .Class<GUIContent, ScriptingObject>("OxlenEngine", "GUIContent",
                                            kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&GUIContent::m_Text>("m_Text", kFieldAttributePrivate)
        .Field<&GUIContent::m_Image>("m_Image", kFieldAttributePrivate)
        .Field<&GUIContent::m_Tooltip>("m_Tooltip", kFieldAttributePrivate)
        .StaticField("s_Text", &GUIContent::s_Text, kPrivateStatic)
        .StaticField("s_Image", &GUIContent::s_Image, kPrivateStatic)
        .StaticField("s_TextImage", &GUIContent::s_TextImage, kPrivateStatic)
        .StaticField("none", &GUIContent::none, kFieldAttributePublic | kFieldAttributeStatic)
        .StaticConstructor(&GUIContent::StaticConstruct)
        .Constructor<&GUIContent::Construct>()
        .Constructor<&GUIContent::ConstructWithText>()
        .Constructor<&GUIContent::ConstructWithTextAndTooltip>()
        .Constructor<&GUIContent::ConstructCopy>()
        .Method<&GUIContent::get_text>("get_text")
        .Method<&GUIContent::set_text>("set_text")
        .Method<&GUIContent::Temp>("Temp", kMethodAttributePublic)
        .Method<&GUIContent::ClearStaticCache>("ClearStaticCache", kMethodAttributePublic);
}
} // namespace OxlenEngine
