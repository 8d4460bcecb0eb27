/*
 * These tests check hit testing through the script API, by element and by layer, against native
 * objects on a 640 x 480 screen. The fixture gives its camera the right half of the screen and
 * attaches a GUI layer to it, so a result that took the wrong rectangle shows up in the numbers.
 * An element test reads the rectangle the element was last handed, while the layer test compares
 * instance IDs, because the script side answers with handles and not with native pointers.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "script_api/elements/GUIElements.h"
#include "support/CameraScriptFixture.h"
#include "support/GUIElementFixture.h"

#include <gmock/gmock.h>

namespace
{
namespace api = OxlenEngine;

// Elements on the test's 640 x 480 screen, seen by a camera whose viewport is its right half.
class GUIElementApiTest : public CameraScriptTest
{
protected:
    void SetUp() override
    {
        CameraScriptTest::SetUp();
        camera = NewCamera("Camera");
        camera->SetNormalizedViewportRect(Rectf(0.5f, 0.0f, 0.5f, 1.0f));
        layer = Produce<GUILayer>();
        camera->GetGameObject()->AddComponentInternal(layer);
    }
    void RegisterFurtherClasses() override
    {
        CameraScriptTest::RegisterFurtherClasses();
        RegisterGUIElementTestClasses();
    }

    bool ElementHit(FixedGUIElement* element, api::Vector3 position, Camera* on)
    {
        return api::GUIElement::INTERNAL_CALL_HitTest(HandleOf<api::GUIElement>(element), position,
                                                      on != nullptr ? HandleOf(on) : nullptr);
    }

    Camera* camera = nullptr;
    GUILayer* layer = nullptr;
};
} // namespace

TEST_F(GUIElementApiTest, AnElementsHitTestTakesTheCamerasPixelRectangleOrTheWholeScreen)
{
    FixedGUIElement* element = AddFixedGUIElement(*NewObject("Element"), Rectf(0.0f, 0.0f, 10.0f, 10.0f));
    const struct
    {
        api::Vector3 position;
        bool hit;
    } cases[] = {{{0.0f, 0.0f, 0.0f}, true},
                 {{9.9f, 9.9f, 5.0f}, true},
                 {{10.0f, 5.0f, 0.0f}, false},
                 {{5.0f, 10.0f, 0.0f}, false}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(ElementHit(element, c.position, camera), c.hit) << c.position.x << ", " << c.position.y;
        // The viewport of 0.5 to 1 across 640 pixels becomes x 320 and width 320. This must be
        // read before the next call, which overwrites the noted rectangle.
        EXPECT_EQ(element->lastCameraRect, Rectf(320.0f, 0.0f, 320.0f, 480.0f));
        EXPECT_EQ(HandleOf<api::GUIElement>(element)->HitTest(c.position), c.hit);
        EXPECT_EQ(element->lastCameraRect, Rectf(0.0f, 0.0f, 640.0f, 480.0f));
    }
}

TEST_F(GUIElementApiTest, ALayersHitTestAnswersTheElementsHandleOrNull)
{
    GameObject* object = NewObject("Element");
    // The element covers the whole screen, so the miss at x 100 can come only from the viewport,
    // which begins at x 320; x 400 lies inside both.
    FixedGUIElement* element = AddFixedGUIElement(*object, Rectf(0.0f, 0.0f, 640.0f, 480.0f));
    layer->Render();
    api::GUILayer* handle = HandleOf<api::GUILayer>(layer);
    api::GUIElement* hit = handle->HitTest(api::Vector3{400.0f, 100.0f, 0.0f});
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(ScriptingObjectGetInstanceID(hit), element->GetInstanceID());
    EXPECT_EQ(ScriptingObjectGetInstanceID(hit->get_gameObject()), object->GetInstanceID());
    // Outside the camera's viewport.
    EXPECT_EQ(handle->HitTest(api::Vector3{100.0f, 100.0f, 0.0f}), nullptr);
}
