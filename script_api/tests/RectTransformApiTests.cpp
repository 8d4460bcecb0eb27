/*
 * Drives rect transforms through their script handles and checks the result on the engine objects
 * behind them, covering layout values, corners, edge placement, sizing and the re-apply event. For
 * the event, a test image supplies a script class whose static method records each call; the
 * engine reaches it through the installed static call service when a panel awakes or is
 * deactivated. The event, the recorder and the service slot are static state, so the fixture
 * resets them around each test. Expected errors are read as raised exception text or captured
 * reports.
 */
#include "Platform/script_runtime/Registration.h"
#include "Runtime/Mono/ScriptStaticCalls.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "script_api/application/LogCallback.h"
#include "support/HierarchyFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// A script class whose static method records the rect transforms handed to the re-apply event and runs
// the test's hook while the engine is inside the call.
struct ReapplyHandler : ScriptingObject
{
    // Static because the script method has no instance; the values would carry over to the next
    // test if the fixture did not clear them.
    static inline std::vector<api::RectTransform*> s_Driven;
    static inline std::function<void(api::RectTransform*)> s_During;

    static void Record(api::RectTransform* driven)
    {
        // The call is recorded before the hook runs, so the hook already finds its own transform
        // in the list.
        s_Driven.push_back(driven);
        if (s_During)
            s_During(driven);
    }
};

// Registers the class under the namespace, class and method names that Handler() looks up; all
// three have to match there.
void RegisterRectTransformHandlerImage(script_runtime::ImageBuilder& image)
{
    image.Class<ReapplyHandler, ScriptingObject>("Tests", "ReapplyHandler")
        .Method<&ReapplyHandler::Record>("Record");
}

class RectTransformApiTest : public HierarchyTest
{
protected:
    void SetUp() override
    {
        HierarchyTest::SetUp();
        ReapplyHandler::s_Driven.clear();
        ReapplyHandler::s_During = nullptr;
    }
    void TearDown() override
    {
        // The event and the hook are dropped before the base fixture tears down. The hook may hold
        // references to locals of a test body that has already ended, so nothing during teardown
        // may reach it.
        api::RectTransform::s_ReapplyDrivenProperties = nullptr;
        ReapplyHandler::s_During = nullptr;
        ServiceSlot<ScriptStaticCallService>::Install(nullptr);
        HierarchyTest::TearDown();
    }
    // The image name is the key that Handler() passes to FindImage, so the two strings have to
    // stay equal.
    std::vector<script_runtime::ImageDefinition> TestImages() override
    {
        return {{"TransformTests.dll", &RegisterRectTransformHandlerImage}};
    }

    // Makes a new delegate on each call, with a null target because Record is static; the 1 is the
    // method's parameter count. Delegates from separate calls are different objects but hold the
    // same method and target, which matters when they are removed from the event.
    static api::ReapplyDrivenProperties* Handler()
    {
        ScriptingClass* handlerClass = ScriptingClassFromName(script_runtime::FindImage("TransformTests.dll"),
                                                              "Tests", "ReapplyHandler");
        return static_cast<api::ReapplyDrivenProperties*>(
            api::Delegate::Create(script_runtime::ClassOf<api::ReapplyDrivenProperties>(), nullptr,
                                  ScriptingClassFindMethod(handlerClass, "Record", 1)));
    }

    // Fills the array with 7s, a value none of the expected corners has, so a test can tell an
    // element that was written from one that was left alone.
    static ScriptingArrayOf<api::Vector3>* Corners(uint64_t length)
    {
        auto* corners = static_cast<ScriptingArrayOf<api::Vector3>*>(
            ScriptingArrayNew(script_runtime::ClassOf<api::Vector3>(), sizeof(api::Vector3), length));
        for (uint64_t i = 0; i < length; ++i)
            (*corners)[i] = api::Vector3{7.0f, 7.0f, 7.0f};
        return corners;
    }

    // A root rect transform whose rectangle is (-50, -25, 100, 50).
    RectTransform* Panel()
    {
        RectTransform* panel = NewTransform<RectTransform>("Panel");
        panel->SetSizeDelta(Vector2f(100.0f, 50.0f));
        return panel;
    }
};

TEST_F(RectTransformApiTest, LayoutValuesCrossByAddressAndSmallChangesAreIgnored)
{
    RectTransform* panel = Panel();
    auto* handle = HandleOf<api::RectTransform>(panel);
    // The pivot is in the middle, so the rectangle starts at minus half the size: -0.5 * 100 = -50
    // and -0.5 * 50 = -25.
    api::Rect rect = handle->get_rect();
    EXPECT_EQ((std::vector<float>{rect.x, rect.y, rect.width, rect.height}),
              (std::vector<float>{-50.0f, -25.0f, 100.0f, 50.0f}));

    // Each row ties a script setter and getter to the engine getter for the same value, so one
    // loop checks both directions of the crossing.
    struct Case
    {
        const char* name;
        void (api::RectTransform::*set)(api::Vector2);
        api::Vector2 (api::RectTransform::*get)();
        const Vector2f& (RectTransform::*engine)() const;
    } cases[] = {
        {"anchorMin", &api::RectTransform::set_anchorMin, &api::RectTransform::get_anchorMin,
         &RectTransform::GetAnchorMin},
        {"anchorMax", &api::RectTransform::set_anchorMax, &api::RectTransform::get_anchorMax,
         &RectTransform::GetAnchorMax},
        {"anchoredPosition", &api::RectTransform::set_anchoredPosition,
         &api::RectTransform::get_anchoredPosition, &RectTransform::GetAnchoredPosition},
        {"sizeDelta", &api::RectTransform::set_sizeDelta, &api::RectTransform::get_sizeDelta,
         &RectTransform::GetSizeDelta},
        {"pivot", &api::RectTransform::set_pivot, &api::RectTransform::get_pivot, &RectTransform::GetPivot},
    };
    for (const Case& c : cases)
    {
        (handle->*c.set)(api::Vector2{0.25f, 0.75f});
        EXPECT_EQ((panel->*c.engine)(), Vector2f(0.25f, 0.75f)) << c.name;
        api::Vector2 read = (handle->*c.get)();
        EXPECT_EQ(Vector2f(read.x, read.y), Vector2f(0.25f, 0.75f)) << c.name;
        // Within the engine's tolerance nothing is stored.
        (handle->*c.set)(api::Vector2{0.25f + 1e-7f, 0.75f});
        // 0.25 + 1e-7 is a different float from 0.25, so this exact comparison would fail if the
        // setter had stored it.
        EXPECT_EQ((panel->*c.engine)(), Vector2f(0.25f, 0.75f)) << c.name;
    }
}

TEST_F(RectTransformApiTest, CornersGoClockwiseFromTheMinimumAndShortArraysOnlyLog)
{
    ::Transform* holder = NewTransform("Holder");
    // The offset, the scale and the quarter turn about z make world corners differ from local
    // ones. With the panel at the holder's origin, (-50, -25) turns to (25, -50), scales to (50,
    // -100) and lands at (60, -80).
    holder->SetLocalPosition(Vector3f(10.0f, 20.0f, 0.0f));
    holder->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    RectTransform* panel = Panel();
    panel->SetParent(holder, kLocalPositionStays);
    panel->SetLocalRotation(Quaternionf(0.0f, 0.0f, 0.70710678f, 0.70710678f));
    auto* handle = HandleOf<api::RectTransform>(panel);

    // Lower left, upper left, upper right, lower right: callers rely on this order, so it is part
    // of the contract.
    const Vector3f local[] = {
        {-50.0f, -25.0f, 0.0f}, {-50.0f, 25.0f, 0.0f}, {50.0f, 25.0f, 0.0f}, {50.0f, -25.0f, 0.0f}};
    ScriptingArrayOf<api::Vector3>* corners = Corners(4);
    handle->GetLocalCorners(corners);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near((*corners)[i], local[i])) << i;
    // The same array is reused, so the local corners must be overwritten. The tolerance is wider
    // because rotation, scale and offset add rounding to larger coordinates.
    handle->GetWorldCorners(corners);
    for (size_t i = 0; i < 4; ++i)
        EXPECT_TRUE(Near((*corners)[i], panel->TransformPoint(local[i]), 1e-3f)) << i;

    ReportCapture reports;
    // Three elements are one too few. Both calls must log and write nothing, not even the three
    // corners that would fit; a null array is reported in the same way.
    ScriptingArrayOf<api::Vector3>* three = Corners(3);
    handle->GetLocalCorners(three);
    handle->GetWorldCorners(three);
    handle->GetWorldCorners(nullptr);
    for (uint64_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Near((*three)[i], Vector3f(7.0f, 7.0f, 7.0f))) << "left untouched";
    reports.ExpectTexts(testing::ElementsAre(api::RectTransform::kLocalCornersError,
                                             api::RectTransform::kWorldCornersError,
                                             api::RectTransform::kWorldCornersError));
}

TEST_F(RectTransformApiTest, PlacingAgainstAParentEdgeSetsAnchorsSizeAndPosition)
{
    using Edge = api::RectTransform::Edge;
    // The inset is 10 and the size 100 with a centred pivot, so the pivot lies 10 + 50 = 60 inside
    // the edge. Right and top anchor at 1 and count back to -60; left and bottom anchor at 0 and
    // count up to 60.
    struct Case
    {
        Edge edge;
        int axis;
        float anchor;
        float anchoredPosition;
    } cases[] = {
        {Edge::Right, 0, 1.0f, -60.0f},
        {Edge::Left, 0, 0.0f, 60.0f},
        {Edge::Top, 1, 1.0f, -60.0f},
        {Edge::Bottom, 1, 0.0f, 60.0f},
    };
    for (const Case& c : cases)
    {
        // A fresh panel for each edge, so the values of the untouched axis cannot come from an
        // earlier case.
        RectTransform* panel = Panel();
        auto* handle = HandleOf<api::RectTransform>(panel);
        handle->SetInsetAndSizeFromParentEdge(c.edge, 10.0f, 100.0f);
        const int other = 1 - c.axis;
        const auto at = [](const Vector2f& v, int axis) { return axis == 0 ? v.x : v.y; };
        EXPECT_EQ(at(panel->GetAnchorMin(), c.axis), c.anchor) << static_cast<int>(c.edge);
        EXPECT_EQ(at(panel->GetAnchorMax(), c.axis), c.anchor) << static_cast<int>(c.edge);
        EXPECT_EQ(at(panel->GetSizeDelta(), c.axis), 100.0f) << static_cast<int>(c.edge);
        EXPECT_EQ(at(panel->GetAnchoredPosition(), c.axis), c.anchoredPosition) << static_cast<int>(c.edge);
        // The other axis keeps its values.
        EXPECT_EQ(at(panel->GetAnchorMin(), other), 0.5f);
        EXPECT_EQ(at(panel->GetAnchorMax(), other), 0.5f);
        // These are the sizes Panel() set: 100 across and 50 up.
        EXPECT_EQ(at(panel->GetSizeDelta(), other), other == 0 ? 100.0f : 50.0f);
    }
}

TEST_F(RectTransformApiTest, SizingWithTheCurrentAnchorsSubtractsTheParentsAnchoredShare)
{
    RectTransform* parent = NewTransform<RectTransform>("Parent");
    parent->SetSizeDelta(Vector2f(400.0f, 300.0f));
    RectTransform* underRect = NewTransform<RectTransform>("UnderRect", parent);
    ::Transform* plainParent = NewTransform("Plain");
    RectTransform* underPlain = NewTransform<RectTransform>("UnderPlain", plainParent);
    RectTransform* root = NewTransform<RectTransform>("Root");
    // The anchors span half of the parent's width, 0.75 - 0.25 = 0.5. Under the 400 wide parent
    // they already cover 200, so a width of 300 needs a size delta of 100. A plain transform
    // parent and no parent both count as size zero, so there the delta is the full 300.
    for (RectTransform* sized : {underRect, underPlain, root})
    {
        sized->SetAnchorMin(Vector2f(0.25f, 0.5f));
        sized->SetAnchorMax(Vector2f(0.75f, 0.5f));
        HandleOf<api::RectTransform>(sized)->SetSizeWithCurrentAnchors(api::RectTransform::Axis::Horizontal,
                                                                       300.0f);
    }
    EXPECT_EQ(underRect->GetSizeDelta().x, 100.0f);
    EXPECT_EQ(underPlain->GetSizeDelta().x, 300.0f);
    EXPECT_EQ(root->GetSizeDelta().x, 300.0f);
    api::Vector2 parentSize = HandleOf<api::RectTransform>(underRect)->GetParentSize();
    EXPECT_EQ(Vector2f(parentSize.x, parentSize.y), Vector2f(400.0f, 300.0f));
}

TEST_F(RectTransformApiTest, TheEngineReachesReapplyHandlersThroughTheScriptRuntime)
{
    // Declared first so that the closing check covers the whole test, including the event raised
    // with no handler.
    ReportCapture reports;
    // Without a handler the event does nothing.
    EXPECT_EQ(RaisedBy([] { api::RectTransform::SendReapplyDrivenProperties(nullptr); }), "");

    RectTransform* panel = Panel();
    api::RectTransform::add_reapplyDrivenProperties(Handler());
    // The engine's awake call goes through this service, so it has to be installed before the
    // panel awakes.
    ServiceSlot<ScriptStaticCallService>::Install(&GetScriptStaticCalls());
    panel->AwakeFromLoad(kAwakePlain);
    ASSERT_EQ(ReapplyHandler::s_Driven.size(), 1u);
    // The handler must receive the same wrapper object that the test gets for the panel, not a
    // second wrapper for the same transform.
    EXPECT_EQ(ReapplyHandler::s_Driven[0], HandleOf<api::RectTransform>(panel));

    // Two handlers run in the order they were added; removing one leaves the other.
    api::ReapplyDrivenProperties* second = Handler();
    api::RectTransform::add_reapplyDrivenProperties(second);
    panel->AwakeFromLoad(kAwakePlain);
    // One call from the first awake plus two from this one.
    EXPECT_EQ(ReapplyHandler::s_Driven.size(), 3u);
    api::RectTransform::remove_reapplyDrivenProperties(second);
    // Removal matches by method and target, not by object. Both handlers are equal in that sense,
    // so removing the second one twice also takes out the first, and the event becomes null.
    api::RectTransform::remove_reapplyDrivenProperties(second);
    EXPECT_EQ(api::RectTransform::s_ReapplyDrivenProperties, nullptr);
    panel->AwakeFromLoad(kAwakePlain);
    EXPECT_EQ(ReapplyHandler::s_Driven.size(), 3u);
    reports.ExpectNoReports();
}

TEST_F(RectTransformApiTest, TheReapplyEventAcceptsOnlyItsOwnDelegates)
{
    // A delegate of another class, forced past the C++ type check by the cast below, so that the
    // runtime's own check has to refuse it.
    api::LogCallback* logHandler = api::LogCallback::FromNative(+[](const char*, const char*, int32_t) {});
    EXPECT_EQ(RaisedBy(
                  [&]
                  {
                      api::RectTransform::add_reapplyDrivenProperties(
                          reinterpret_cast<api::ReapplyDrivenProperties*>(logHandler));
                  }),
              "System.InvalidCastException: Cannot cast from source type 'LogCallback' to destination type "
              "'ReapplyDrivenProperties'.");
    // The refused delegate must not have been stored before the exception was raised.
    EXPECT_EQ(api::RectTransform::s_ReapplyDrivenProperties, nullptr);

    // A native function cannot take a rect transform.
    EXPECT_EQ(RaisedBy(
                  []
                  {
                      api::Delegate::FromNativeFunction(
                          script_runtime::ClassOf<api::ReapplyDrivenProperties>(), nullptr, nullptr);
                  }),
              "System.NotSupportedException: Cannot marshal type 'OxlenEngine.RectTransform'.");

    // The tracker of driven values keeps nothing.
    api::DrivenPropertiesTracker tracker{};
    tracker.Add(nullptr, nullptr, api::DrivenTransformProperties{});
    tracker.Clear();
}

TEST_F(RectTransformApiTest, AReparentDuringDeactivationIsRefusedAndReportedOnce)
{
    ReportCapture reports;
    ServiceSlot<ScriptStaticCallService>::Install(&GetScriptStaticCalls());
    RectTransform* panel = Panel();
    ::Transform* child = NewTransform("Child", panel);
    ::Transform* elsewhere = NewTransform("Elsewhere");
    // Added after the transforms are made, so creating them cannot reach the handler and the
    // attempts counted come from the deactivation alone.
    api::RectTransform::add_reapplyDrivenProperties(Handler());
    int attempts = 0;
    ReapplyHandler::s_During = [&](api::RectTransform*)
    {
        ++attempts;
        // Runs while the engine is still deactivating the panel, the child's parent. The hierarchy
        // is locked at that point, so the call has to log and return without moving the child.
        HandleOf(child)->set_parent(HandleOf(elsewhere));
    };

    panel->GetGameObject()->SetActive(false);
    EXPECT_EQ(attempts, 1);
    // Both ends are checked: the child still names the panel as its parent, and the new parent has
    // gained no child.
    EXPECT_EQ(child->GetParent(), panel);
    EXPECT_EQ(elsewhere->GetChildCount(), 0u);
    reports.ExpectReports(
        {"Cannot change GameObject hierarchy while activating or deactivating the parent."});
}
} // namespace
