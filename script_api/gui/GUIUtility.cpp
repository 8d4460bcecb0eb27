#include "script_api/gui/GUIUtility.h"

#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Registration.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ScriptingBindings.h"
#include "Runtime/foundation/math/Rect.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/gui/Event.h"
#include "script_api/gui/GUI.h"
#include "script_api/gui/GUIClip.h"
#include "script_api/gui/GUIContent.h"
#include "script_api/gui/GUILayoutUtility.h"
#include "script_api/gui/GUISkin.h"
#include "script_api/gui/GUIStateObjectCache.h"
#include "script_api/math/Matrix4x4.h"
#include "script_api/math/Quaternion.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
enum GUIUtilityBinding
{
    kGetControlID,
    kGetNextControlID2,
    kGetHotControl,
    kSetHotControl,
    kGetKeyboardControl,
    kSetKeyboardControl,
    kGetSystemCopyBuffer,
    kSetSystemCopyBuffer,
    kGetDefaultSkin,
    kExitGUI,
    kGetGUIDepth,
    kGetPixelsPerPoint,
    kSetMouseUsed,
    kSetTextFieldInput,
};

NamedBindingSlot g_GUIUtilityBindings[] = {
    {"OxlenEngine.GUIUtility::GetControlID(System.Int32,OxlenEngine.FocusType)", {}},
    {"OxlenEngine.GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(System.Int32,OxlenEngine.FocusType,"
     "OxlenEngine.Rect&)",
     {}},
    {"OxlenEngine.GUIUtility::Internal_GetHotControl()", {}},
    {"OxlenEngine.GUIUtility::Internal_SetHotControl(System.Int32)", {}},
    {"OxlenEngine.GUIUtility::get_keyboardControl()", {}},
    {"OxlenEngine.GUIUtility::set_keyboardControl(System.Int32)", {}},
    {"OxlenEngine.GUIUtility::get_systemCopyBuffer()", {}},
    {"OxlenEngine.GUIUtility::set_systemCopyBuffer(System.String)", {}},
    {"OxlenEngine.GUIUtility::Internal_GetDefaultSkin(System.Int32)", {}},
    {"OxlenEngine.GUIUtility::Internal_ExitGUI()", {}},
    {"OxlenEngine.GUIUtility::Internal_GetGUIDepth()", {}},
    {"OxlenEngine.GUIUtility::Internal_GetPixelsPerPoint()", {}},
    {"OxlenEngine.GUIUtility::set_mouseUsed(System.Boolean)", {}},
    {"OxlenEngine.GUIUtility::set_textFieldInput(System.Boolean)", {}},
};

template <typename Function> Function Binding(GUIUtilityBinding binding)
{
    return g_GUIUtilityBindings[binding].Get<Function>();
}

// A script's member call on null raises System.NullReferenceException.
template <typename T> T* UtilityNotNull(T* value)
{
    if (value == nullptr)
        script_runtime::RaiseCoreException("System", "NullReferenceException", nullptr);
    return value;
}

bool IsExitGUI(const ScriptingException* exception)
{
    return exception != nullptr &&
           script_runtime::IsSubclassOf(exception->GetClass(), script_runtime::ClassOf<ExitGUIException>());
}
} // namespace

std::span<NamedBindingSlot> GUIUtilityBindingSlots()
{
    return g_GUIUtilityBindings;
}

int32_t GUIUtility::GetControlID(FocusType focus)
{
    return GetControlIDWithHint(0, focus);
}

int32_t GUIUtility::GetControlIDWithRect(int32_t hint, FocusType focus, Rect position)
{
    return INTERNAL_CALL_Internal_GetNextControlID2(hint, focus, position);
}

int32_t GUIUtility::get_hotControl()
{
    return Internal_GetHotControl();
}

void GUIUtility::set_hotControl(int32_t value)
{
    Internal_SetHotControl(value);
}

ScriptingObject* GUIUtility::GetStateObject(ScriptingTypeObject* type, int32_t controlID)
{
    if (type == nullptr)
        script_runtime::RaiseCoreException("System", "ArgumentNullException", "type");
    return GUIStateObjectCache::GetStateObject(type->representedClass, controlID);
}

GUISkin* GUIUtility::GetDefaultSkin()
{
    return Internal_GetDefaultSkin(s_SkinMode);
}

float GUIUtility::get_pixelsPerPoint()
{
    return Internal_GetPixelsPerPoint();
}

void GUIUtility::CheckOnGUI()
{
    if (Internal_GetGUIDepth() <= 0)
        script_runtime::RaiseCoreException("System", "ArgumentException",
                                           "GUI functions can only be called from inside OnGUI.");
}

void GUIUtility::BeginGUI(int32_t skinMode, int32_t instanceID, int32_t useGUILayout)
{
    s_SkinMode = skinMode;
    s_OriginalID = instanceID;
    GUI::set_skin(nullptr);
    if (useGUILayout != 0)
    {
        GUILayoutUtility::SelectIDList(instanceID, false);
        GUILayoutUtility::Begin(instanceID);
    }
    GUI::set_changed(false);
}

void GUIUtility::EndGUI(int32_t layoutType)
{
    try
    {
        if (layoutType != 0 && UtilityNotNull(Event::get_current())->get_type() == EventType::Layout)
        {
            if (layoutType == 1)
                GUILayoutUtility::Layout();
            else if (layoutType == 2)
                GUILayoutUtility::LayoutWholeScreen();
        }
        GUILayoutUtility::SelectIDList(s_OriginalID, false);
        GUIContent::ClearStaticCache();
    }
    catch (...)
    {
        Internal_ExitGUI();
        throw;
    }
    Internal_ExitGUI();
}

bool GUIUtility::EndGUIFromException(ScriptingException* exception)
{
    if (exception == nullptr || !(IsExitGUI(exception) || IsExitGUI(exception->innerException)))
        return false;
    Internal_ExitGUI();
    return true;
}

void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint)
{
    const Vector2 pivot = GUIClip::Unclip(pivotPoint);
    const Vector3 at{pivot.x, pivot.y, 0.0f};
    const Vector3 back{-pivot.x, -pivot.y, 0.0f};
    const Matrix4x4 scaling = Matrix4x4::TRS(at, Quaternion::get_identity(), Vector3{scale.x, scale.y, 1.0f});
    const Matrix4x4 untranslate = Matrix4x4::TRS(back, Quaternion::get_identity(), Vector3{1.0f, 1.0f, 1.0f});
    GUI::set_matrix(Matrix4x4::op_Multiply(Matrix4x4::op_Multiply(scaling, untranslate), GUI::get_matrix()));
}

int32_t GUIUtility::GetControlIDWithHint(int32_t hint, FocusType focus)
{
    return Binding<int32_t (*)(int32_t, int32_t)>(kGetControlID)(hint, static_cast<int32_t>(focus));
}

int32_t GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2(int32_t hint, FocusType focus, Rect& position)
{
    const auto rect = CopyAs<Rectf>(position);
    return Binding<int32_t (*)(int32_t, int32_t, const Rectf*)>(kGetNextControlID2)(
        hint, static_cast<int32_t>(focus), &rect);
}

int32_t GUIUtility::Internal_GetHotControl()
{
    return Binding<int32_t (*)()>(kGetHotControl)();
}

void GUIUtility::Internal_SetHotControl(int32_t value)
{
    Binding<void (*)(int32_t)>(kSetHotControl)(value);
}

int32_t GUIUtility::get_keyboardControl()
{
    return Binding<int32_t (*)()>(kGetKeyboardControl)();
}

void GUIUtility::set_keyboardControl(int32_t value)
{
    Binding<void (*)(int32_t)>(kSetKeyboardControl)(value);
}

ScriptingString* GUIUtility::get_systemCopyBuffer()
{
    return Binding<ScriptingString* (*)()>(kGetSystemCopyBuffer)();
}

void GUIUtility::set_systemCopyBuffer(ScriptingString* value)
{
    Binding<void (*)(BindingString)>(kSetSystemCopyBuffer)(BindingString{value});
}

GUISkin* GUIUtility::Internal_GetDefaultSkin(int32_t skinMode)
{
    return static_cast<GUISkin*>(Binding<ScriptingObject* (*)(int32_t)>(kGetDefaultSkin)(skinMode));
}

void GUIUtility::Internal_ExitGUI()
{
    Binding<void (*)()>(kExitGUI)();
}

int32_t GUIUtility::Internal_GetGUIDepth()
{
    return Binding<int32_t (*)()>(kGetGUIDepth)();
}

float GUIUtility::Internal_GetPixelsPerPoint()
{
    return Binding<float (*)()>(kGetPixelsPerPoint)();
}

void GUIUtility::set_mouseUsed(bool value)
{
    Binding<void (*)(bool)>(kSetMouseUsed)(value);
}

void GUIUtility::set_textFieldInput(bool value)
{
    Binding<void (*)(bool)>(kSetTextFieldInput)(value);
}

void RegisterGUIUtility(script_runtime::ImageBuilder& image)
{
    GUIUtility::s_SkinMode = 0;
    GUIUtility::s_OriginalID = 0;
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    constexpr uint16_t kPrivateStatic = kFieldAttributePrivate | kFieldAttributeStatic;
    image.Enum<FocusType>("OxlenEngine", "FocusType");
    image
        .Class<ExitGUIException, ScriptingException>("OxlenEngine", "ExitGUIException",
                                                     kTypeAttributePublic | kTypeAttributeSealed |
                                                         kTypeAttributeSerializable)
        .Constructor<&ScriptingException::Construct>();
    image.Class<GUIUtility, ScriptingObject>("OxlenEngine", "GUIUtility")
        .StaticField("s_SkinMode", &GUIUtility::s_SkinMode, kPrivateStatic)
        .StaticField("s_OriginalID", &GUIUtility::s_OriginalID, kPrivateStatic)
        .Method<&GUIUtility::GetControlID>("GetControlID")
        .Method<&GUIUtility::GetControlIDWithHint>("GetControlID")
        .Method<&GUIUtility::GetControlIDWithRect>("GetControlID")
        .Method<&GUIUtility::INTERNAL_CALL_Internal_GetNextControlID2>(
            "INTERNAL_CALL_Internal_GetNextControlID2", kPrivate)
        .Method<&GUIUtility::get_hotControl>("get_hotControl")
        .Method<&GUIUtility::set_hotControl>("set_hotControl")
        .Method<&GUIUtility::Internal_GetHotControl>("Internal_GetHotControl", kPrivate)
        .Method<&GUIUtility::Internal_SetHotControl>("Internal_SetHotControl", kPrivate)
        .Method<&GUIUtility::get_keyboardControl>("get_keyboardControl")
        .Method<&GUIUtility::set_keyboardControl>("set_keyboardControl")
        .Method<&GUIUtility::GetStateObject>("GetStateObject")
        .Method<&GUIUtility::GetDefaultSkin>("GetDefaultSkin")
        .Method<&GUIUtility::Internal_GetDefaultSkin>("Internal_GetDefaultSkin", kPrivate)
        .Method<&GUIUtility::get_systemCopyBuffer>("get_systemCopyBuffer")
        .Method<&GUIUtility::set_systemCopyBuffer>("set_systemCopyBuffer")
        .Method<&GUIUtility::get_pixelsPerPoint>("get_pixelsPerPoint")
        .Method<&GUIUtility::Internal_GetPixelsPerPoint>("Internal_GetPixelsPerPoint", kPrivate)
        .Method<&GUIUtility::set_mouseUsed>("set_mouseUsed")
        .Method<&GUIUtility::set_textFieldInput>("set_textFieldInput")
        .Method<&GUIUtility::CheckOnGUI>("CheckOnGUI")
        .Method<&GUIUtility::Internal_GetGUIDepth>("Internal_GetGUIDepth", kPrivate)
        .Method<&GUIUtility::BeginGUI>("BeginGUI", kPrivate)
        .Method<&GUIUtility::EndGUI>("EndGUI", kPrivate)
        .Method<&GUIUtility::EndGUIFromException>("EndGUIFromException", kPrivate)
        .Method<&GUIUtility::Internal_ExitGUI>("Internal_ExitGUI", kPrivate)
        .Method<&GUIUtility::ScaleAroundPivot>("ScaleAroundPivot");
}
} // namespace OxlenEngine
