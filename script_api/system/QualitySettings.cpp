/*
 * Forwards the quality getters and the vertical sync setter to native functions held in a table of
 * named slots. The class keeps no state of its own: a value goes straight to the binding, and a
 * read asks it again each time.
 */
#include "script_api/system/QualitySettings.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// Positions in g_QualityBindings; a new entry needs the same place in both.
enum QualityBinding
{
    kSetVSyncCount,
    kGetAntiAliasing,
    kGetActiveColorSpace,
};

NamedBindingSlot g_QualityBindings[] = {
    {"OxlenEngine.QualitySettings::set_vSyncCount(System.Int32)", {}},
    {"OxlenEngine.QualitySettings::get_antiAliasing()", {}},
    {"OxlenEngine.QualitySettings::get_activeColorSpace()", {}},
};
} // namespace

std::span<NamedBindingSlot> QualityBindingSlots()
{
    return g_QualityBindings;
}

void QualitySettings::set_vSyncCount(int32_t value)
{
    g_QualityBindings[kSetVSyncCount].Get<void (*)(int32_t)>()(value);
}

int32_t QualitySettings::get_antiAliasing()
{
    return g_QualityBindings[kGetAntiAliasing].Get<int32_t (*)()>()();
}

ColorSpace QualitySettings::get_activeColorSpace()
{
    // The binding returns a plain int32_t, and the cast does not check that it is one of
    // ColorSpace's values.
    return static_cast<ColorSpace>(g_QualityBindings[kGetActiveColorSpace].Get<int32_t (*)()>()());
}

void RegisterQualitySettings(script_runtime::ImageBuilder& image)
{
    // The enum is registered ahead of the class whose getter returns it.
    image.Enum<ColorSpace>("OxlenEngine", "ColorSpace");
    image
        .Class<QualitySettings, ScriptingObject>("OxlenEngine", "QualitySettings",
                                                 kTypeAttributePublic | kTypeAttributeSealed)
        .Method<&QualitySettings::set_vSyncCount>("set_vSyncCount")
        .Method<&QualitySettings::get_antiAliasing>("get_antiAliasing")
        .Method<&QualitySettings::get_activeColorSpace>("get_activeColorSpace");
}
} // namespace OxlenEngine
