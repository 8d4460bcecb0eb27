/*
 * Lays out rect transforms under various parents and checks the rectangles, positions and messages
 * that result. Anchors, pivot, anchored position and size delta go in; the rectangle around the
 * pivot and the local position in the parent come out, and a moved local position is carried back
 * into the anchored position. Fakes for sprite shapes, static script calls and field renaming sit
 * in their service slots. Messages and script calls go to the shared call log, renamings to a list
 * of their own.
 */
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/objects/classes/FieldRenaming.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/script/ScriptStaticCallService.h"
#include "Runtime/objects/transform/SpriteShapeSource.h"
#include "support/TransformFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The sprite renderer's stand-in: the sprite it shows, if any.
class SpriteRenderer : public Component
{
    OXLEN_CLASS(SpriteRenderer, Component)

public:
    using Component::Component;

    bool hasSprite = false;
    SpriteShape shape;
};

class FakeSpriteShapeSource : public SpriteShapeSource
{
public:
    // Fills the shape when there is a sprite; otherwise it leaves the argument alone and returns
    // false.
    bool GetSpriteShape(Component& spriteRenderer, SpriteShape& shape) override
    {
        // The cast is unchecked, so the component passed in must be this SpriteRenderer.
        SpriteRenderer& renderer = static_cast<SpriteRenderer&>(spriteRenderer);
        if (renderer.hasSprite)
            shape = renderer.shape;
        return renderer.hasSprite;
    }
};

class FakeScriptStaticCalls : public ScriptStaticCallService
{
public:
    void CallStaticMethodWithObject(const char* assemblyName, const char* namespaceName,
                                    const char* className, const char* methodName, Object& argument) override
    {
        // One line per call carries the assembly, class, method and argument name, so a single
        // string comparison checks the whole call.
        CallLog().push_back(std::string("call ") + assemblyName + " " + namespaceName + "." + className +
                            "::" + methodName + " with " + argument.GetName());
    }
};

std::vector<std::string>& DeclaredRenamings()
{
    // Lives as long as the process, so entries from one test would reach the next unless SetUp
    // clears them.
    static std::vector<std::string> renamings;
    return renamings;
}

// The slot takes a plain function, which has no fixture to write to, hence the shared list.
void RecordRenaming(const char* typeName, const char* oldName, const char* newName)
{
    DeclaredRenamings().push_back(std::string(typeName) + " " + oldName + " -> " + newName);
}

void ExpectRect(const Rectf& actual, const Rectf& expected, float tolerance = 1e-4f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class RectTransformTest : public TransformTest
{
protected:
    void SetUp() override
    {
        // The list is cleared and the recorder installed before TransformTest::SetUp, because the
        // renaming is declared during set-up; installed later, it would record nothing.
        DeclaredRenamings().clear();
        ServiceSlot<FieldRenamingFunction>::Install(&RecordRenaming);
        ServiceSlot<SpriteShapeSource>::Install(&sprites);
        ServiceSlot<ScriptStaticCallService>::Install(&scripts);
        TransformTest::SetUp();
    }

    void TearDown() override
    {
        // The slot and services are emptied before the base teardown. The fakes are members of
        // this fixture, and a pointer left in a slot would dangle once the fixture is gone.
        SetManagerInSlot(kMonoManagerSlot, nullptr);
        ServiceSlot<ScriptStaticCallService>::Install(nullptr);
        ServiceSlot<SpriteShapeSource>::Install(nullptr);
        ServiceSlot<FieldRenamingFunction>::Install(nullptr);
        TransformTest::TearDown();
    }

    void RegisterFixtureClasses() override
    {
        TransformTest::RegisterFixtureClasses();
        RegisterClassOf<SpriteRenderer>();
    }

    // A root rect transform whose rectangle is (-w/2, -h/2, w, h).
    RectTransform* NewCanvas(const char* name, const Vector2f& size, Transform* parent = nullptr)
    {
        RectTransform* canvas = NewTransform<RectTransform>(name, parent);
        // The default anchors meet in one point, so the size delta is the whole size: 400 by 200
        // gives (-200, -100, 400, 200) around the centred pivot.
        canvas->SetSizeDelta(size);
        return canvas;
    }

    // Anchored to the parent's corners, as large as the parent plus the size delta.
    RectTransform* NewStretched(const char* name, Transform* parent, const Vector2f& sizeDelta = Vector2f())
    {
        RectTransform* stretched = NewTransform<RectTransform>(name, parent);
        stretched->SetAnchorMin(Vector2f(0.0f, 0.0f));
        stretched->SetAnchorMax(Vector2f(1.0f, 1.0f));
        stretched->SetSizeDelta(sizeDelta);
        return stretched;
    }

    FakeSpriteShapeSource sprites;
    FakeScriptStaticCalls scripts;
};

TEST_F(RectTransformTest, ANewRectTransformCentresItsDefaultSquareAndAlwaysListens)
{
    Transform* plain = NewTransform("plain");
    // A parent away from the origin shows that the child's local position starts at zero rather
    // than at the parent's values.
    plain->SetLocalPosition(Vector3f(7.0f, 8.0f, 9.0f));
    RectTransform* rect = NewTransform<RectTransform>("ui", plain);

    ExpectRect(rect->GetRect(), Rectf(-50.0f, -50.0f, 100.0f, 100.0f));
    EXPECT_EQ(rect->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    EXPECT_EQ(rect->GetAnchorMin(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(rect->GetSizeDelta(), Vector2f(100.0f, 100.0f));
    EXPECT_TRUE(rect->HasChangeListener());
    rect->SupportedMessagesDidChange(0);
    EXPECT_TRUE(rect->HasChangeListener());

    // A reset restores the layout defaults.
    rect->SetPivot(Vector2f(0.0f, 1.0f));
    rect->SetAnchoredPosition(Vector2f(3.0f, 4.0f));
    rect->Reset();
    EXPECT_EQ(rect->GetPivot(), Vector2f(0.5f, 0.5f));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(0.0f, 0.0f));
}

TEST_F(RectTransformTest, TheLayoutPlacesTheRectangleInTheParentsRectangle)
{
    struct Case
    {
        Vector2f anchorMin, anchorMax, anchoredPosition, sizeDelta, pivot;
        // Relative to the pivot, so its corner is minus the pivot times the size.
        Rectf rect;
        Vector2f localPosition;
    };
    // Size is the part of the parent between the anchors plus the size delta. In the third case
    // the anchors span 400 by 100, which gives 380 by 110; the pivot (0.5, 1) then puts the corner
    // at (-190, -110). The pivot itself sits at the same fraction of the anchored area, here the
    // middle of its top edge at (0, 0), moved by the anchored position.
    const Case cases[] = {
        // Stretched over the whole parent.
        {{0.0f, 0.0f},
         {1.0f, 1.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f},
         {0.5f, 0.5f},
         {-200.0f, -100.0f, 400.0f, 200.0f},
         {0.0f, 0.0f}},
        // Centred, moved, pivot at the lower left.
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {10.0f, 20.0f},
         {100.0f, 100.0f},
         {0.0f, 0.0f},
         {0.0f, 0.0f, 100.0f, 100.0f},
         {10.0f, 20.0f}},
        // The lower half, narrowed by 20 and raised by 10, pivot at the top centre.
        {{0.0f, 0.0f},
         {1.0f, 0.5f},
         {0.0f, 0.0f},
         {-20.0f, 10.0f},
         {0.5f, 1.0f},
         {-190.0f, -110.0f, 380.0f, 110.0f},
         {0.0f, 0.0f}},
    };
    RectTransform* canvas = NewCanvas("canvas", Vector2f(400.0f, 200.0f));
    ExpectRect(canvas->GetRect(), Rectf(-200.0f, -100.0f, 400.0f, 200.0f));
    for (const Case& c : cases)
    {
        RectTransform* rect = NewTransform<RectTransform>("ui", canvas);
        rect->SetAnchorMin(c.anchorMin);
        rect->SetAnchorMax(c.anchorMax);
        rect->SetPivot(c.pivot);
        rect->SetSizeDelta(c.sizeDelta);
        rect->SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rect->GetRect(), c.rect);
        EXPECT_EQ(rect->GetLocalPosition(), Vector3f(c.localPosition.x, c.localPosition.y, 0.0f));
    }
}

TEST_F(RectTransformTest, AMovedPositionBecomesTheAnchoredPosition)
{
    RectTransform* rect = NewTransform<RectTransform>("ui");
    Record(*rect, "ui");
    CallLog().clear();

    rect->SetLocalPosition(Vector3f(10.0f, 0.0f, 0.0f));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(10.0f, 0.0f));
    // A single entry: bringing the anchored position into line raises no second notification.
    EXPECT_THAT(CallLog(), ElementsAre("ui OnTransformChanged 0x1"));

    // Depth is not part of the layout.
    rect->SetLocalPosition(Vector3f(10.0f, 0.0f, 5.0f));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(10.0f, 0.0f));
    // An approximately equal value changes nothing.
    CallLog().clear();
    rect->SetAnchoredPosition(Vector2f(10.00001f, 0.0f));
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(10.0f, 0.0f));
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(RectTransformTest, ResizingCascadesToStretchedChildrenBeforeTheParent)
{
    RectTransform* canvas = NewCanvas("canvas", Vector2f(400.0f, 200.0f));
    RectTransform* stretched = NewStretched("stretched", canvas);
    RectTransform* inner = NewStretched("inner", stretched, Vector2f(-10.0f, -10.0f));
    RectTransform* centred = NewTransform<RectTransform>("centred", canvas);
    for (RectTransform* rect : {canvas, stretched, inner, centred})
        Record(*rect, rect->GetName(), false);
    CallLog().clear();

    canvas->SetSizeDelta(Vector2f(300.0f, 100.0f));
    // The deepest rectangle reports first. The centred child is absent, because its anchors meet
    // in one point and its size does not depend on the parent.
    EXPECT_THAT(CallLog(), ElementsAre("inner OnRectTransformDimensionsChange",
                                       "stretched OnRectTransformDimensionsChange",
                                       "canvas OnRectTransformDimensionsChange"));
    ExpectRect(stretched->GetRect(), Rectf(-150.0f, -50.0f, 300.0f, 100.0f));
    // The stretched parent is now 300 by 100; the size delta of -10 takes off 10 both ways,
    // leaving 290 by 90.
    ExpectRect(inner->GetRect(), Rectf(-145.0f, -45.0f, 290.0f, 90.0f));
    ExpectRect(centred->GetRect(), Rectf(-50.0f, -50.0f, 100.0f, 100.0f));

    // A new parent lays the rect transform out again.
    CallLog().clear();
    // The centred parent is 100 by 100, so the stretched child shrinks to that and its own
    // stretched child must be told as well.
    stretched->SetParent(centred, kLocalPositionStays);
    ExpectRect(stretched->GetRect(), Rectf(-50.0f, -50.0f, 100.0f, 100.0f));
    EXPECT_THAT(CallLog(), ::testing::Contains("inner OnRectTransformDimensionsChange"));
}

TEST_F(RectTransformTest, ReparentingThatKeepsTheWorldPlacementKeepsTheRectangleSize)
{
    Transform* left = NewTransform("left");
    left->SetLocalPosition(Vector3f(100.0f, 50.0f, 0.0f));
    RectTransform* from = NewCanvas("from", Vector2f(400.0f, 200.0f), left);
    Transform* right = NewTransform("right");
    // The new parent is moved, turned and scaled by two, so copying the local values across would
    // shift the mover.
    right->SetLocalTRS(Vector3f(-30.0f, 10.0f, 0.0f), EulerToQuaternion(Vector3f(0.0f, 0.0f, 0.3f)),
                       Vector3f(2.0f, 2.0f, 2.0f));
    RectTransform* to = NewCanvas("to", Vector2f(200.0f, 100.0f), right);
    // Its size is 400 - 100 by 200 - 50, that is 300 by 150. The new parent is 200 by 100, so with
    // unchanged anchors the size delta has to become (100, 50) to keep it.
    RectTransform* mover = NewStretched("mover", from, Vector2f(-100.0f, -50.0f));
    mover->SetAnchoredPosition(Vector2f(20.0f, 10.0f));

    Vector3f position = mover->GetPosition();
    Rectf rect = mover->GetRect();
    ASSERT_TRUE(mover->SetParent(to, kWorldPositionStays));
    Vector3f kept = mover->GetPosition();
    EXPECT_NEAR(kept.x, position.x, 1e-3f);
    EXPECT_NEAR(kept.y, position.y, 1e-3f);
    EXPECT_NEAR(kept.z, position.z, 1e-3f);
    EXPECT_NEAR(mover->GetRect().width, rect.width, 1e-3f);
    EXPECT_NEAR(mover->GetRect().height, rect.height, 1e-3f);
}

TEST_F(RectTransformTest, AddingFitsTheRectangleToTheSprite)
{
    struct Case
    {
        bool renderer;
        bool sprite;
        SpriteShape shape;
        Vector2f sizeDelta;
        Vector2f pivot;
    };
    // The first two numbers divided by the third give the size: 64 / 100 is 0.64. The pivot is the
    // negated offset over the size, so -0.16 gives 0.16 / 0.64 = 0.25. A zero width leaves no
    // ratio, and pivot x is 0.5. A renderer without a sprite gives 1 by 1, and without a renderer
    // the default 100 by 100 stays.
    const Case cases[] = {
        {true, true, {64.0f, 32.0f, 100.0f, {-0.32f, -0.16f}}, {0.64f, 0.32f}, {0.5f, 0.5f}},
        {true, true, {64.0f, 32.0f, 100.0f, {-0.16f, 0.0f}}, {0.64f, 0.32f}, {0.25f, 0.0f}},
        {true, true, {0.0f, 32.0f, 100.0f, {-0.32f, -0.16f}}, {0.0f, 0.32f}, {0.5f, 0.5f}},
        {true, false, {}, {1.0f, 1.0f}, {0.5f, 0.5f}},
        {false, false, {}, {100.0f, 100.0f}, {0.5f, 0.5f}},
    };
    for (const Case& c : cases)
    {
        GameObject* gameObject = NewGameObject("sprite");
        if (c.renderer)
        {
            // The renderer must be in place before ResetOnAdd, which takes it into account when
            // fitting the rectangle.
            SpriteRenderer* renderer = AddComponent<SpriteRenderer>(*gameObject);
            renderer->hasSprite = c.sprite;
            renderer->shape = c.shape;
        }
        // Added from code: reset, attached, reset again, then fitted.
        RectTransform* rect = Produce<RectTransform>();
        rect->Reset();
        gameObject->AddComponentInternal(rect);
        rect->Reset();
        rect->ResetOnAdd();
        EXPECT_NEAR(rect->GetSizeDelta().x, c.sizeDelta.x, 1e-6f)
            << c.renderer << c.sprite << c.shape.rectWidth;
        EXPECT_NEAR(rect->GetSizeDelta().y, c.sizeDelta.y, 1e-6f);
        EXPECT_NEAR(rect->GetPivot().x, c.pivot.x, 1e-6f);
        EXPECT_NEAR(rect->GetPivot().y, c.pivot.y, 1e-6f);
    }
}

TEST_F(RectTransformTest, RemovalTellsTheHierarchyAndScriptsReapplyTheirDrivenValues)
{
    RectTransform* rect = NewTransform<RectTransform>("ui");
    RectTransform* child = NewTransform<RectTransform>("child", rect);
    Record(*rect, "ui", false);
    Record(*child, "child", false);
    CallLog().clear();

    // No script manager: no scripts run.
    rect->AwakeFromLoad(kAwakeLoadedFromFile);
    EXPECT_THAT(CallLog(), IsEmpty());

    // A plain object is enough, since the presence of something in the slot is what counts here.
    SetManagerInSlot(kMonoManagerSlot, Produce<TestPlainObject>());
    // Component destruction sends the removal messages to the rect transform and its child and
    // then calls the scripts; the normal deactivation and the awake call just the scripts, which
    // makes three calls in total.
    rect->Deactivate(kDeactivateForComponentDestroy);
    rect->Deactivate(kDeactivateNormal);
    rect->AwakeFromLoad(kAwakeLoadedFromFile);
    const char* call = "call OxlenEngine.dll OxlenEngine.RectTransform::SendReapplyDrivenProperties with ui";
    EXPECT_THAT(CallLog(),
                ElementsAre("ui OnRectTransformRemoved", "child OnRectTransformRemoved", call, call, call));
}

TEST_F(RectTransformTest, TheOldAnchoredPositionNameIsDeclaredAtStartUp)
{
    // The test declares nothing itself: the entry was recorded during SetUp.
    EXPECT_THAT(DeclaredRenamings(), ElementsAre("RectTransform m_Position -> m_AnchoredPosition"));
}

TEST_F(RectTransformTest, AMergedTransformsPositionBecomesTheAnchoredPosition)
{
    GameObject* gameObject = NewGameObject("merged");
    RectTransform* rect = Produce<RectTransform>();
    rect->Reset();
    gameObject->AddTransformDirect(rect);
    Transform* plain = Produce<Transform>();
    plain->Reset();
    plain->SetLocalPosition(Vector3f(10.0f, 20.0f, 30.0f));
    // Puts a second transform on the same game object, which EnsureUniqueTransform then has to
    // reduce to one.
    gameObject->AddTransformDirect(plain);

    EXPECT_FALSE(gameObject->EnsureUniqueTransform(false, false));
    EXPECT_EQ(gameObject->GetTransformComponent(), rect);
    // x and y pass into the anchored position; depth 30 has no place there and survives in the
    // local position alone.
    EXPECT_EQ(rect->GetAnchoredPosition(), Vector2f(10.0f, 20.0f));
    EXPECT_EQ(rect->GetLocalPosition(), Vector3f(10.0f, 20.0f, 30.0f));
}
} // namespace
