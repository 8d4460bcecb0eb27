#include "CanvasFixture.h"

#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/text/canvas/RectTransformUtility.h"

#include <gtest/gtest.h>

namespace
{
using RectTransformUtilityTest = CanvasTest;

// A game object with a rect transform placed at the origin of the parent's space, of the size.
RectTransform& Element(const char* name, GameObject& parent, Vector2f size = Vector2f(0.0f, 0.0f))
{
    GameObject& gameObject = CanvasTest::NewObject(name);
    RectTransform& transform = *static_cast<RectTransform*>(gameObject.GetTransformComponent());
    transform.SetParent(parent.GetTransformComponent(), kLocalPositionStays);
    transform.SetSizeDelta(size);
    return transform;
}

// An overlay root canvas over the 800 x 600 screen at the scale factor.
Canvas& OverlayCanvas(float scale)
{
    Canvas& canvas = CanvasTest::NewOverlayCanvas("Canvas", 0);
    canvas.SetScaleFactor(scale);
    return canvas;
}

TEST_F(RectTransformUtilityTest, WithoutACameraTheWorldCornersAreScreenPointsAndTheEdgesCountAsInside)
{
    // World corners (75, 80) to (125, 120).
    GameObject& holder = NewObject("Holder");
    holder.GetTransformComponent()->SetPosition(Vector3f(100.0f, 100.0f, 0.0f));
    RectTransform& panel = Element("Panel", holder, Vector2f(50.0f, 40.0f));
    struct Case
    {
        Vector2f point;
        bool inside;
    } cases[] = {
        {{100.0f, 100.0f}, true}, {{125.0f, 100.0f}, true},   {{75.0f, 80.0f}, true},
        {{100.0f, 120.0f}, true}, {{125.01f, 100.0f}, false}, {{100.0f, 79.99f}, false},
        {{0.0f, 0.0f}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(&panel, c.point, nullptr), c.inside)
            << c.point.x << ", " << c.point.y;

    // Turned by 45 degrees about its centre: a point near the old corner is outside, one above the old top
    // edge inside.
    panel.SetLocalRotation(EulerToQuaternion(Vector3f(0.0f, 0.0f, 0.78539816f)));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, Vector2f(124.0f, 119.0f), nullptr));
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, Vector2f(100.0f, 125.0f), nullptr));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(nullptr, Vector2f(100.0f, 100.0f), nullptr));
}

TEST_F(RectTransformUtilityTest, ThroughACameraTheRayMustHitTheRectangle)
{
    Camera& camera = NewCamera("Eye");
    GameObject& holder = NewObject("Holder");
    holder.GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, 10.0f));
    RectTransform& panel = Element("Panel", holder, Vector2f(2.0f, 2.0f));
    auto screenOf = [&camera](const Vector3f& world)
    {
        Vector3f screenPoint;
        camera.WorldToScreenPoint(world, screenPoint);
        return Vector2f(screenPoint.x, screenPoint.y);
    };
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, Vector2f(400.0f, 300.0f), &camera));
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, screenOf({0.9f, -0.9f, 10.0f}), &camera));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, screenOf({1.1f, 0.0f, 10.0f}), &camera));
    // The same screen point without the camera is far from the rectangle's world corners.
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, Vector2f(400.0f, 300.0f), nullptr));
    // Behind the camera nothing is hit.
    holder.GetTransformComponent()->SetPosition(Vector3f(0.0f, 0.0f, -10.0f));
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(&panel, Vector2f(400.0f, 300.0f), &camera));
}

TEST_F(RectTransformUtilityTest, PointsSnapToThePixelsOfTheRootScale)
{
    Canvas& canvas = OverlayCanvas(2.0f);
    RectTransform& element = Element("Element", *canvas.GetGameObject());
    // Canvas x 10.3 is pixel 20.6, which rounds to 21, canvas x 10.5.
    const Vector2f snapped =
        RectTransformUtility::PixelAdjustPoint(Vector2f(10.3f, -4.1f), &element, &canvas);
    EXPECT_FLOAT_EQ(snapped.x, 10.5f);
    EXPECT_FLOAT_EQ(snapped.y, -4.0f);

    // A nested canvas snaps at its root's scale.
    Canvas& nested = Add<Canvas>(*element.GetGameObject());
    RectTransform& inner = Element("Inner", *element.GetGameObject());
    EXPECT_FLOAT_EQ(RectTransformUtility::PixelAdjustPoint(Vector2f(10.3f, 0.0f), &inner, &nested).x, 10.5f);
}

TEST_F(RectTransformUtilityTest, TheAncestorsBelowTheCanvasMoveThePointByTheirRoundingBeforeItSnaps)
{
    Canvas& canvas = OverlayCanvas(1.0f);
    RectTransform& parent = Element("Parent", *canvas.GetGameObject());
    parent.SetAnchoredPosition(Vector2f(0.3f, 0.0f));
    RectTransform& element = Element("Element", *parent.GetGameObject());
    // 0.45 moved by -0.3 lies at canvas x 0.45 and snaps to 0, element x -0.3; without the offset it would
    // lie at 0.75 and snap to 1.
    const Vector2f snapped = RectTransformUtility::PixelAdjustPoint(Vector2f(0.45f, 0.0f), &element, &canvas);
    EXPECT_NEAR(snapped.x, -0.3f, 1e-4f);
    EXPECT_NEAR(snapped.y, 0.0f, 1e-4f);
}

TEST_F(RectTransformUtilityTest, RectanglesSnapThroughTheirEdgeMiddles)
{
    Canvas& canvas = OverlayCanvas(1.0f);
    RectTransform& element = Element("Element", *canvas.GetGameObject(), Vector2f(100.6f, 40.4f));
    const Rectf snapped = RectTransformUtility::PixelAdjustRect(&element, &canvas);
    EXPECT_NEAR(snapped.x, -50.0f, 1e-4f);
    EXPECT_NEAR(snapped.y, -20.0f, 1e-4f);
    EXPECT_NEAR(snapped.width, 100.0f, 1e-4f);
    EXPECT_NEAR(snapped.height, 40.0f, 1e-4f);
    EXPECT_EQ(RectTransformUtility::PixelAdjustRect(nullptr, &canvas), Rectf(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST_F(RectTransformUtilityTest, NothingSnapsWithoutAPixelGrid)
{
    Canvas& canvas = OverlayCanvas(1.0f);
    RectTransform& element = Element("Element", *canvas.GetGameObject(), Vector2f(100.6f, 40.4f));
    const Vector2f point(10.3f, 0.6f);
    const Rectf rect = element.GetRect();
    auto expectUnchanged = [&](Transform* transform, Canvas* on, const char* what)
    {
        EXPECT_EQ(RectTransformUtility::PixelAdjustPoint(point, transform, on), point) << what;
        if (auto* rectTransform = dynamic_cast<RectTransform*>(transform))
        {
            EXPECT_EQ(RectTransformUtility::PixelAdjustRect(rectTransform, on), rect) << what;
        }
    };
    expectUnchanged(nullptr, &canvas, "no element");
    expectUnchanged(&element, nullptr, "no canvas");

    // An element of no size cannot be carried back from canvas space.
    element.SetLocalScale(Vector3f(0.0f, 1.0f, 1.0f));
    expectUnchanged(&element, &canvas, "a matrix without inverse");
    element.SetLocalScale(Vector3f(1.0f, 1.0f, 1.0f));

    canvas.SetRenderMode(RenderMode::World);
    expectUnchanged(&element, &canvas, "a world-space canvas");
}
} // namespace
