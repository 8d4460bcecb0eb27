#include "script_api/gui/GUI.h"

#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Platform/script_runtime/Strings.h"
#include "Runtime/foundation/math/ColorRGBA.h"
#include "Runtime/foundation/math/Rect.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/debug/Debug.h"
#include "script_api/delegates/DelegateClass.h"
#include "script_api/graphics/Graphics.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUIClip.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUIObjectStack.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStyle.h"
#include "script_api/gui/GUIUtility.h"
#include "script_api/gui/SliderHandler.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/ValueRules.h"
#include "script_api/textures/Textures.h"

#include <string_view>

namespace OxlenEngine
{
namespace
{
enum GUIBinding
{
    kGUIGetColor,
    kGUISetColor,
    kGetChanged,
    kSetChanged,
    kDoLabel,
    kDoButton,
    kDoToggle,
    kGetBlendMaterial,
    kGetBlitMaterial,
    kGetUsePageScrollbars,
    kRepaintEditorWindow,
};

NamedBindingSlot g_GUIBindings[] = {
    {"OxlenEngine.GUI::INTERNAL_get_color(OxlenEngine.Color&)", {}},
    {"OxlenEngine.GUI::INTERNAL_set_color(OxlenEngine.Color&)", {}},
    {"OxlenEngine.GUI::get_changed()", {}},
    {"OxlenEngine.GUI::set_changed(System.Boolean)", {}},
    {"OxlenEngine.GUI::INTERNAL_CALL_DoLabel(OxlenEngine.Rect&,OxlenEngine.GUIContent,System.IntPtr)", {}},
    {"OxlenEngine.GUI::INTERNAL_CALL_DoButton(OxlenEngine.Rect&,OxlenEngine.GUIContent,System.IntPtr)", {}},
    {"OxlenEngine.GUI::INTERNAL_CALL_DoToggle(OxlenEngine.Rect&,System.Int32,System.Boolean,OxlenEngine."
     "GUIContent,System.IntPtr)",
     {}},
    {"OxlenEngine.GUI::get_blendMaterial()", {}},
    {"OxlenEngine.GUI::get_blitMaterial()", {}},
    {"OxlenEngine.GUI::get_usePageScrollbars()", {}},
    {"OxlenEngine.GUI::InternalRepaintEditorWindow()", {}},
};

template <typename Function> Function Binding(GUIBinding binding)
{
    return g_GUIBindings[binding].Get<Function>();
}

// The base library's string hash: h = 31 h + unit over the UTF-16 units, in 32-bit wrap-around.
int32_t StringHash(std::u16string_view text)
{
    uint32_t hash = 0;
    for (char16_t unit : text)
        hash = hash * 31u + unit;
    return static_cast<int32_t>(hash);
}

// A script's member call on null raises System.NullReferenceException.
template <typename T> T* NotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

// C++ callers do not start the class themselves: the entry points that read its statics do.
void EnsureGUIStatics()
{
    script_runtime::EnsureClassInitialized(script_runtime::ClassOf<GUI>());
}

GUISkin* CurrentSkin()
{
    EnsureGUIStatics();
    return NotNull(GUI::s_Skin);
}

intptr_t StylePointer(GUIStyle* style)
{
    return NotNull(style)->m_Ptr;
}

bool IsRepaint()
{
    return NotNull(Event::get_current())->get_type() == EventType::Repaint;
}
} // namespace

std::span<NamedBindingSlot> GUIBindingSlots()
{
    return g_GUIBindings;
}

void WindowFunction::Invoke(int32_t id)
{
    void* arguments[] = {&id};
    InvokeWithArguments(arguments);
}

void GUI::StaticConstruct()
{
    s_HotTextField = -1;
    s_BoxHash = StringHash(u"Box");
    s_ToggleHash = StringHash(u"Toggle");
    s_SliderHash = StringHash(u"Slider");
    s_BeginGroupHash = StringHash(u"BeginGroup");
    s_Skin = nullptr;
    nextScrollStepTime = SystemClock::get_now();
    scrollTroughSide = 0;
    s_ScrollViewStates = script_runtime::New<GUIObjectStack>();
    s_ScrollViewStates->Construct();
}

Color GUI::get_color()
{
    Color value{};
    INTERNAL_get_color(value);
    return value;
}

void GUI::set_color(Color value)
{
    INTERNAL_set_color(value);
}

GUISkin* GUI::get_skin()
{
    EnsureGUIStatics();
    GUIUtility::CheckOnGUI();
    return s_Skin;
}

void GUI::set_skin(GUISkin* value)
{
    EnsureGUIStatics();
    GUIUtility::CheckOnGUI();
    if (!Object::op_Implicit(value))
        value = GUIUtility::GetDefaultSkin();
    s_Skin = value;
    NotNull(value)->MakeCurrent();
}

Matrix4x4 GUI::get_matrix()
{
    return GUIClip::GetMatrix();
}

void GUI::set_matrix(Matrix4x4 value)
{
    GUIClip::SetMatrix(value);
}

void GUI::Box(Rect position, ScriptingString* text)
{
    BoxWithStyle(position, GUIContent::Temp(text), CurrentSkin()->m_box);
}

void GUI::BoxWithStyle(Rect position, GUIContent* content, GUIStyle* style)
{
    EnsureGUIStatics();
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlIDWithHint(s_BoxHash, FocusType::Passive);
    if (IsRepaint())
        NotNull(style)->Draw(position, content, id, false);
}

void GUI::Label(Rect position, ScriptingString* text)
{
    LabelWithStyle(position, GUIContent::Temp(text), CurrentSkin()->m_label);
}

void GUI::LabelWithStyle(Rect position, GUIContent* content, GUIStyle* style)
{
    INTERNAL_CALL_DoLabel(position, content, StylePointer(style));
}

bool GUI::Button(Rect position, ScriptingString* text)
{
    return ButtonWithStyle(position, GUIContent::Temp(text), CurrentSkin()->m_button);
}

bool GUI::ButtonWithStyle(Rect position, GUIContent* content, GUIStyle* style)
{
    return INTERNAL_CALL_DoButton(position, content, StylePointer(style));
}

bool GUI::Toggle(Rect position, bool value, GUIContent* content, GUIStyle* style)
{
    EnsureGUIStatics();
    const int32_t id = GUIUtility::GetControlIDWithRect(s_ToggleHash, FocusType::Native, position);
    return INTERNAL_CALL_DoToggle(position, id, value, content, StylePointer(style));
}

float GUI::HorizontalSlider(Rect position, float value, float leftValue, float rightValue, GUIStyle* slider,
                            GUIStyle* thumb)
{
    EnsureGUIStatics();
    const int32_t id = GUIUtility::GetControlIDWithRect(s_SliderHash, FocusType::Native, position);
    return Slider(position, value, 0.0f, leftValue, rightValue, slider, thumb, true, id);
}

float GUI::Slider(Rect position, float value, float size, float start, float end, GUIStyle* slider,
                  GUIStyle* thumb, bool horiz, int32_t id)
{
    EnsureGUIStatics();
    GUIUtility::CheckOnGUI();
    GUISliderArgs arguments{};
    arguments.Construct(position, value, size, start, end, slider, thumb, horiz, id);
    SliderHandler handler{arguments};
    return handler.Handle();
}

void GUI::BeginGroup(Rect position, GUIContent* content, GUIStyle* style)
{
    EnsureGUIStatics();
    GUIUtility::CheckOnGUI();
    const int32_t id = GUIUtility::GetControlIDWithHint(s_BeginGroupHash, FocusType::Passive);
    if (content != GUIContent::None() || style != GUIStyle::get_none())
    {
        Event* event = NotNull(Event::get_current());
        if (event->get_type() == EventType::Repaint)
            NotNull(style)->Draw(position, content, id, false);
        else if (position.ContainsVector2(event->get_mousePosition()))
            GUIUtility::set_mouseUsed(true);
    }
    GUIClip::Push(position, Vector2{0.0f, 0.0f}, Vector2{0.0f, 0.0f}, false);
}

void GUI::EndGroup()
{
    GUIClip::Pop();
}

void GUI::DrawTexture(Rect position, Texture* image)
{
    DrawTextureWithAspect(position, image, ScaleMode::StretchToFill, true, 0.0f);
}

void GUI::DrawTextureScaled(Rect position, Texture* image, ScaleMode scaleMode)
{
    DrawTextureWithAspect(position, image, scaleMode, true, 0.0f);
}

void GUI::DrawTextureBlended(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend)
{
    DrawTextureWithAspect(position, image, scaleMode, alphaBlend, 0.0f);
}

void GUI::DrawTextureWithAspect(Rect position, Texture* image, ScaleMode scaleMode, bool alphaBlend,
                                float imageAspect)
{
    if (!IsRepaint())
        return;
    if (!Object::op_Implicit(image))
    {
        Debug::LogWarning(
            script_runtime::NewStringFromUtf8("GUI.DrawTexture: the image is null or destroyed."));
        return;
    }
    if (imageAspect == 0.0f)
        imageAspect = static_cast<float>(image->get_width()) / static_cast<float>(image->get_height());
    InternalDrawTextureArguments arguments{};
    arguments.texture = image;
    arguments.color = Color32::op_ImplicitFromColor(get_color());
    arguments.mat = alphaBlend ? get_blendMaterial() : get_blitMaterial();
    const float destinationAspect = position.width / position.height;
    switch (scaleMode)
    {
    case ScaleMode::StretchToFill:
        arguments.screenRect = position;
        arguments.sourceRect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
        break;
    case ScaleMode::ScaleAndCrop:
        arguments.screenRect = position;
        if (imageAspect < destinationAspect)
        {
            const float fraction = imageAspect / destinationAspect;
            arguments.sourceRect = Rect{0.0f, (1.0f - fraction) * 0.5f, 1.0f, fraction};
        }
        else
        {
            const float fraction = destinationAspect / imageAspect;
            arguments.sourceRect = Rect{(1.0f - fraction) * 0.5f, 0.0f, fraction, 1.0f};
        }
        break;
    case ScaleMode::ScaleToFit:
        arguments.sourceRect = Rect{0.0f, 0.0f, 1.0f, 1.0f};
        if (imageAspect < destinationAspect)
        {
            const float fraction = imageAspect / destinationAspect;
            arguments.screenRect = Rect{position.x + (1.0f - fraction) * position.width * 0.5f, position.y,
                                        fraction * position.width, position.height};
        }
        else
        {
            const float fraction = destinationAspect / imageAspect;
            arguments.screenRect = Rect{position.x, position.y + (1.0f - fraction) * position.height * 0.5f,
                                        position.width, fraction * position.height};
        }
        break;
    default:
        return;
    }
    Graphics::DrawTexture(arguments);
}

void GUI::INTERNAL_get_color(Color& value)
{
    auto color = CopyAs<ColorRGBA>(value);
    Binding<void (*)(ColorRGBA*)>(kGUIGetColor)(&color);
    value = CopyAs<Color>(color);
}

void GUI::INTERNAL_set_color(Color& value)
{
    const auto color = CopyAs<ColorRGBA>(value);
    Binding<void (*)(const ColorRGBA*)>(kGUISetColor)(&color);
}

bool GUI::get_changed()
{
    return Binding<bool (*)()>(kGetChanged)();
}

void GUI::set_changed(bool value)
{
    Binding<void (*)(bool)>(kSetChanged)(value);
}

void GUI::INTERNAL_CALL_DoLabel(Rect& position, GUIContent* content, intptr_t style)
{
    const auto rect = CopyAs<Rectf>(position);
    Binding<void (*)(const Rectf*, ScriptingObject*, intptr_t)>(kDoLabel)(&rect, content, style);
}

bool GUI::INTERNAL_CALL_DoButton(Rect& position, GUIContent* content, intptr_t style)
{
    const auto rect = CopyAs<Rectf>(position);
    return Binding<bool (*)(const Rectf*, ScriptingObject*, intptr_t)>(kDoButton)(&rect, content, style);
}

bool GUI::INTERNAL_CALL_DoToggle(Rect& position, int32_t id, bool value, GUIContent* content, intptr_t style)
{
    const auto rect = CopyAs<Rectf>(position);
    return Binding<bool (*)(const Rectf*, int32_t, bool, ScriptingObject*, intptr_t)>(kDoToggle)(
        &rect, id, value, content, style);
}

Material* GUI::get_blendMaterial()
{
    return static_cast<Material*>(Binding<ScriptingObject* (*)()>(kGetBlendMaterial)());
}

Material* GUI::get_blitMaterial()
{
    return static_cast<Material*>(Binding<ScriptingObject* (*)()>(kGetBlitMaterial)());
}

bool GUI::get_usePageScrollbars()
{
    return Binding<bool (*)()>(kGetUsePageScrollbars)();
}

void GUI::InternalRepaintEditorWindow()
{
    Binding<void (*)()>(kRepaintEditorWindow)();
}

void RegisterGUI(script_runtime::ImageBuilder& image)
{
    // Statics left by an earlier runtime of the process name objects of its heap; the class initialisation
    // of this runtime makes them again.
    GUI::s_Skin = nullptr;
    GUI::s_ScrollViewStates = nullptr;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    // Assembly access (internal).
    constexpr uint16_t kInternalStatic = 0x3 | kFieldAttributeStatic;
    image.Enum<ScaleMode>("OxlenEngine", "ScaleMode");
    auto builder = image.Class<GUI, ScriptingObject>("OxlenEngine", "GUI")
                       .StaticField("s_HotTextField", &GUI::s_HotTextField, kPrivateStatic)
                       .StaticField("s_BoxHash", &GUI::s_BoxHash, kPrivateStatic)
                       .StaticField("s_ToggleHash", &GUI::s_ToggleHash, kPrivateStatic)
                       .StaticField("s_SliderHash", &GUI::s_SliderHash, kPrivateStatic)
                       .StaticField("s_BeginGroupHash", &GUI::s_BeginGroupHash, kPrivateStatic)
                       .StaticField("s_Skin", &GUI::s_Skin, kPrivateStatic)
                       .StaticField("nextScrollStepTime", &GUI::nextScrollStepTime, kInternalStatic)
                       .StaticField("scrollTroughSide", &GUI::scrollTroughSide, kInternalStatic)
                       .StaticField("s_ScrollViewStates", &GUI::s_ScrollViewStates, kPrivateStatic)
                       .StaticConstructor(&GUI::StaticConstruct)
                       .Method<&GUI::get_color>("get_color")
                       .Method<&GUI::set_color>("set_color")
                       .Method<&GUI::get_changed>("get_changed")
                       .Method<&GUI::set_changed>("set_changed")
                       .Method<&GUI::get_skin>("get_skin")
                       .Method<&GUI::set_skin>("set_skin")
                       .Method<&GUI::get_matrix>("get_matrix")
                       .Method<&GUI::set_matrix>("set_matrix")
                       .Method<&GUI::get_blendMaterial>("get_blendMaterial")
                       .Method<&GUI::get_blitMaterial>("get_blitMaterial")
                       .Method<&GUI::get_usePageScrollbars>("get_usePageScrollbars")
                       .Method<&GUI::InternalRepaintEditorWindow>("InternalRepaintEditorWindow")
                       .Method<&GUI::Box>("Box")
                       .Method<&GUI::BoxWithStyle>("Box")
                       .Method<&GUI::Label>("Label")
                       .Method<&GUI::LabelWithStyle>("Label")
                       .Method<&GUI::Button>("Button")
                       .Method<&GUI::ButtonWithStyle>("Button")
                       .Method<&GUI::Toggle>("Toggle")
                       .Method<&GUI::HorizontalSlider>("HorizontalSlider")
                       .Method<&GUI::Slider>("Slider")
                       .Method<&GUI::BeginGroup>("BeginGroup")
                       .Method<&GUI::EndGroup>("EndGroup")
                       .Method<&GUI::DrawTexture>("DrawTexture")
                       .Method<&GUI::DrawTextureScaled>("DrawTexture")
                       .Method<&GUI::DrawTextureBlended>("DrawTexture")
                       .Method<&GUI::DrawTextureWithAspect>("DrawTexture")
                       .Method<&GUI::CallWindowDelegate>("CallWindowDelegate", kPrivate)
                       .Method<&GUI::INTERNAL_get_color>("INTERNAL_get_color", kPrivate)
                       .Method<&GUI::INTERNAL_set_color>("INTERNAL_set_color", kPrivate)
                       .Method<&GUI::INTERNAL_CALL_DoLabel>("INTERNAL_CALL_DoLabel", kPrivate)
                       .Method<&GUI::INTERNAL_CALL_DoButton>("INTERNAL_CALL_DoButton", kPrivate)
                       .Method<&GUI::INTERNAL_CALL_DoToggle>("INTERNAL_CALL_DoToggle", kPrivate);
    RegisterDelegateClass<WindowFunction>(image, "", "WindowFunction").NestedIn(builder.Get());
}
} // namespace OxlenEngine
