/*
 * Answers script hit tests on GUI elements and layers by calling functions held in a shared table
 * of binding slots. Each public HitTest goes through its INTERNAL_CALL_HitTest, which copies the
 * position into the engine's vector type and calls the slot picked by the enum. The slots start
 * empty, so they have to be filled through GUIElementBindingSlots before a hit test runs.
 */
#include "script_api/elements/GUIElements.h"

#include "Platform/script_runtime/Registration.h"
#include "Runtime/foundation/math/Vector3.h"
#include "script_api/bindings/BindingSlotTable.h"
#include "script_api/math/ValueRules.h"

namespace OxlenEngine
{
namespace
{
// The values index g_GUIElementBindings and must follow the order of its entries: kLayerHitTest is
// 1 and picks the second.
enum GUIElementBinding
{
    kElementHitTest,
    kLayerHitTest,
};

NamedBindingSlot g_GUIElementBindings[] = {
    {"OxlenEngine.GUIElement::INTERNAL_CALL_HitTest(OxlenEngine.GUIElement,OxlenEngine.Vector3&,OxlenEngine."
     "Camera)",
     {}},
    {"OxlenEngine.GUILayer::INTERNAL_CALL_HitTest(OxlenEngine.GUILayer,OxlenEngine.Vector3&)", {}},
};
} // namespace

std::span<NamedBindingSlot> GUIElementBindingSlots()
{
    return g_GUIElementBindings;
}

bool GUIElement::HitTest(Vector3 screenPosition)
{
    return INTERNAL_CALL_HitTest(this, screenPosition, nullptr);
}

bool GUIElement::INTERNAL_CALL_HitTest(GUIElement* self, Vector3& screenPosition, Camera* camera)
{
    const Vector3f position = CopyAs<Vector3f>(screenPosition);
    // The signature given to Get must agree with the bound function. It receives the address of
    // the local copy, so the caller's vector stays unchanged.
    return g_GUIElementBindings[kElementHitTest]
        .Get<bool (*)(ScriptingObject*, const Vector3f*, ScriptingObject*)>()(self, &position, camera);
}

GUIElement* GUILayer::HitTest(Vector3 screenPosition)
{
    return INTERNAL_CALL_HitTest(this, screenPosition);
}

GUIElement* GUILayer::INTERNAL_CALL_HitTest(GUILayer* self, Vector3& screenPosition)
{
    const Vector3f position = CopyAs<Vector3f>(screenPosition);
    // The binding returns the common object type; the cast does no run-time check and keeps null
    // as null.
    return static_cast<GUIElement*>(
        g_GUIElementBindings[kLayerHitTest].Get<ScriptingObject* (*)(ScriptingObject*, const Vector3f*)>()(
            self, &position));
}

void RegisterGUIElements(script_runtime::ImageBuilder& image)
{
    constexpr uint16_t kPrivate = kMethodAttributePrivate;
    image
        .Class<GUIElement, Behaviour>("OxlenEngine", "GUIElement",
                                      kTypeAttributePublic | kTypeAttributeAbstract)
        .Constructor<&GUIElement::Construct>()
        .Method<&GUIElement::HitTest>("HitTest")
        .Method<&GUIElement::INTERNAL_CALL_HitTest>("INTERNAL_CALL_HitTest", kPrivate);
    image.Class<GUILayer, Behaviour>("OxlenEngine", "GUILayer", kTypeAttributePublic | kTypeAttributeSealed)
        .Constructor<&GUILayer::Construct>()
        .Method<&GUILayer::HitTest>("HitTest")
        .Method<&GUILayer::INTERNAL_CALL_HitTest>("INTERNAL_CALL_HitTest", kPrivate);
}
} // namespace OxlenEngine
