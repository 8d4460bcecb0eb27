/*
 * Ties the lifetime of a script gradient to its native counterpart and defines the colour and
 * alpha key value types. Constructing a Gradient calls the bound Init, and finalising it calls the
 * bound Cleanup, both with the managed object as the only argument. The key types are plain data
 * and never reach the bindings here.
 */
#include "script_api/system/Gradient.h"

#include "Platform/script_runtime/Registration.h"
#include "script_api/bindings/BindingSlotTable.h"

namespace OxlenEngine
{
namespace
{
// The order must match g_GradientBindings, which these values index; swapping one list alone would
// make construction call Cleanup.
enum GradientBinding
{
    kGradientInit,
    kGradientCleanup,
};

NamedBindingSlot g_GradientBindings[] = {
    {"OxlenEngine.Gradient::Init()", {}},
    {"OxlenEngine.Gradient::Cleanup()", {}},
};
} // namespace

std::span<NamedBindingSlot> GradientBindingSlots()
{
    return g_GradientBindings;
}

void GradientColorKey::Construct(Color col, float t)
{
    color = col;
    time = t;
}

void GradientAlphaKey::Construct(float a, float t)
{
    alpha = a;
    time = t;
}

void Gradient::Construct()
{
    Init();
}

// Does not test m_Ptr first, so Cleanup is reached whatever Init left in that field.
void Gradient::Finalize()
{
    Cleanup();
}

void Gradient::Init()
{
    g_GradientBindings[kGradientInit].Get<void (*)(ScriptingObject*)>()(this);
}

void Gradient::Cleanup()
{
    g_GradientBindings[kGradientCleanup].Get<void (*)(ScriptingObject*)>()(this);
}

void RegisterGradient(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    // Family access (protected), as a finaliser is declared.
    constexpr uint16_t kProtectedVirtual = 0x4 | kMethodAttributeVirtual;
    image.ValueType<GradientColorKey>("OxlenEngine", "GradientColorKey")
        .Field<&GradientColorKey::color>("color")
        .Field<&GradientColorKey::time>("time")
        .Constructor<&GradientColorKey::Construct>();
    image.ValueType<GradientAlphaKey>("OxlenEngine", "GradientAlphaKey")
        .Field<&GradientAlphaKey::alpha>("alpha")
        .Field<&GradientAlphaKey::time>("time")
        .Constructor<&GradientAlphaKey::Construct>();
    // Init and Cleanup are registered as private: scripts reach them through the constructor and
    // the finaliser, which keeps the two calls paired.
    image
        .Class<Gradient, ScriptingObject>("OxlenEngine", "Gradient",
                                          kTypeAttributePublic | kTypeAttributeSerializable)
        .Field<&Gradient::m_Ptr>("m_Ptr", kFieldAttributePrivate)
        .Constructor<&Gradient::Construct>()
        .Method<&Gradient::Finalize>("Finalize", kProtectedVirtual)
        .Method<&Gradient::Init>("Init", kPrivate)
        .Method<&Gradient::Cleanup>("Cleanup", kPrivate);
}
} // namespace OxlenEngine
