#include "script_api/gui/GUIStyleState.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/textures/Textures.h"

namespace OxlenEngine
{
namespace
{
enum GUIStyleStateBinding
{
    kGUIStyleStateInit,
    kGUIStyleStateCleanup,
    kGetBackground,
    kSetTextColor,
};

NamedBindingSlot g_GUIStyleStateBindings[] = {
    {"OxlenEngine.GUIStyleState::Init()", {}},
    {"OxlenEngine.GUIStyleState::Cleanup()", {}},
    {"OxlenEngine.GUIStyleState::GetBackgroundInternal()", {}},
    {"OxlenEngine.GUIStyleState::INTERNAL_set_textColor(OxlenEngine.Color&)", {}},
};
} // namespace

std::span<NamedBindingSlot> GUIStyleStateBindingSlots()
{
    return g_GUIStyleStateBindings;
}

void GUIStyleState::Construct()
{
    Init();
}

void GUIStyleState::ConstructForStyle(ScriptingObject* sourceStyle, intptr_t source)
{
    m_SourceStyle = sourceStyle;
    m_Ptr = source;
    m_Background = GetBackgroundInternal();
}

void GUIStyleState::Finalize()
{
    if (m_SourceStyle == nullptr)
        Cleanup();
}

void GUIStyleState::set_textColor(Color value)
{
    INTERNAL_set_textColor(value);
}

void GUIStyleState::Init()
{
    g_GUIStyleStateBindings[kGUIStyleStateInit].Get<void (*)(GUIStyleState*)>()(this);
}

void GUIStyleState::Cleanup()
{
    g_GUIStyleStateBindings[kGUIStyleStateCleanup].Get<void (*)(GUIStyleState*)>()(this);
}

Texture2D* GUIStyleState::GetBackgroundInternal()
{
    return g_GUIStyleStateBindings[kGetBackground].Get<Texture2D* (*)(GUIStyleState*)>()(this);
}

void GUIStyleState::INTERNAL_set_textColor(Color& value)
{
    g_GUIStyleStateBindings[kSetTextColor].Get<void (*)(GUIStyleState*, Color*)>()(this, &value);
}

void RegisterGUIStyleState(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    image
        .Class<GUIStyleState, ScriptingObject>("OxlenEngine", "GUIStyleState",
                                               kTypeAttributePublic | kTypeAttributeSealed |
                                                   kTypeAttributeSerializable)
        .Field<&GUIStyleState::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Field<&GUIStyleState::m_SourceStyle>("m_SourceStyle", kFieldAttributePrivate)
        .Field<&GUIStyleState::m_Background>("m_Background", kFieldAttributePrivate)
        .Constructor<&GUIStyleState::Construct>()
        .Constructor<&GUIStyleState::ConstructForStyle>()
        .Method<&GUIStyleState::Finalize>("Finalize", kProtectedVirtual)
        .Method<&GUIStyleState::set_textColor>("set_textColor")
        .Method<&GUIStyleState::Init>("Init", kPrivate)
        .Method<&GUIStyleState::Cleanup>("Cleanup", kPrivate)
        .Method<&GUIStyleState::GetBackgroundInternal>("GetBackgroundInternal", kPrivate)
        .Method<&GUIStyleState::INTERNAL_set_textColor>("INTERNAL_set_textColor", kPrivate);
}
} // namespace OxlenEngine
