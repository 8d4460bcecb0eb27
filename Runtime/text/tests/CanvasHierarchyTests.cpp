/*
 * Checks which canvases the manager lists, which ones hang below a parent canvas, and in what
 * order both are kept. A root canvas, or a nested one that overrides sorting, is in the manager's
 * list; other nested canvases are reached through the nearest enabled canvas above them. Enabling,
 * reparenting, destroying and changing the sorting override must keep the two kinds of list in
 * step, so the tests look at both sides after such a change. The remaining tests cover the limits
 * in the setters, the comparison of nested canvases, the switch to a rect transform and the cached
 * bounds.
 */
#include "CanvasFixture.h"

#include "Runtime/objects/gameobject/DestroyObject.h"

#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>

#include <cmath>
#include <limits>

namespace
{
// Adds to the common fixture a way to install a tag manager with a second sorting layer, and a
// camera shared with the lambda of the sorting test.
class CanvasHierarchyTest : public CanvasTest
{
protected:
    // A tag manager whose sorting layers are "Default" and, after it, "Front" of the ID.
    static void InstallTagManagerWithLayer(uint32_t uniqueID)
    {
        // The layers are set through serialization: the defaults are written out, the layer list
        // at the end is replaced by a longer one, and a second manager reads the result.
        TagManager* defaults = Produce<TagManager>();
        defaults->Reset();
        std::vector<uint8_t> bytes = WriteToBytes(*defaults);
        StreamBytes defaultLayer;
        // The layer list is a count followed by a name and an ID for each layer.
        defaultLayer.Add<int32_t>(1).AddString("Default").Add<uint32_t>(0);
        // Comparing from the back proves that the stream ends with exactly this one-layer list,
        // which the cut below relies on. A failed ASSERT leaves only this function, so the calling
        // test would still go on.
        ASSERT_TRUE(std::equal(defaultLayer.Bytes().rbegin(), defaultLayer.Bytes().rend(), bytes.rbegin()));
        bytes.resize(bytes.size() - defaultLayer.Bytes().size());
        StreamBytes layers;
        layers.Add<int32_t>(2).AddString("Default").Add<uint32_t>(0).AddString("Front").Add<uint32_t>(
            uniqueID);
        bytes.insert(bytes.end(), layers.Bytes().begin(), layers.Bytes().end());
        TagManager* manager = Produce<TagManager>();
        manager->Reset();
        ReadFromBytes<StreamReadTransfer>(*manager, bytes);
        SetManagerInSlot(kTagManagerSlot, manager);
        ASSERT_TRUE(manager->IsSortingLayerUniqueIDValid(uniqueID));
    }

    // Null until a test creates a camera; the sorting test sets it before the first call of its
    // lambda, which reads it through this.
    Camera* camera = nullptr;
};
using ::testing::ElementsAre;

TEST_F(CanvasHierarchyTest, ANewCanvasTakesItsDefaultsAndANewRootJoinsTheList)
{
    Canvas& canvas = NewCanvas("Root");
    EXPECT_EQ(canvas.GetRenderMode(), RenderMode::World);
    EXPECT_EQ(canvas.GetPlaneDistance(), 100.0f);
    EXPECT_TRUE(canvas.GetReceivesEvents());
    EXPECT_EQ(canvas.GetScaleFactor(), 1.0f);
    EXPECT_EQ(canvas.GetReferencePixelsPerUnit(), 100.0f);
    EXPECT_EQ(canvas.GetNestedOrderIndex(), 0.0f);
    EXPECT_TRUE(canvas.IsRootCanvas());
    EXPECT_THAT(Listed(), ElementsAre(&canvas));
    EXPECT_EQ(canvas.GetRenderOrder(), 0);
    // The instruction list starts out dirty, so the first update builds it.
    EXPECT_TRUE(canvas.GetInstructionList().IsDirty(InstructionList::HierarchyDirty));
    canvas.SetEnabled(false);
    EXPECT_TRUE(Listed().empty());
    // Leaving the list does not reset the render order that the canvas last had.
    EXPECT_EQ(canvas.GetRenderOrder(), 0);
}

TEST_F(CanvasHierarchyTest, ANestedCanvasBehindADisabledOneTakesTheNextActiveCanvasAbove)
{
    Canvas& root = NewCanvas("Root");
    Canvas& middle = NewCanvas("Middle", root.GetGameObject());
    Canvas& inner = NewCanvas("Inner", middle.GetGameObject());
    EXPECT_EQ(inner.GetParentCanvas(), &middle);
    EXPECT_THAT(Listed(), ElementsAre(&root));
    EXPECT_THAT(std::vector<Canvas*>(root.GetNestedCanvases().begin(), root.GetNestedCanvases().end()),
                ElementsAre(&middle));

    // Disabling Middle hands Inner to the root and takes Middle out of the root's nested list, so
    // its parent becomes null. Enabling it again must undo both steps and leave one entry in each
    // nested list.
    middle.SetEnabled(false);
    EXPECT_EQ(inner.GetParentCanvas(), &root);
    EXPECT_EQ(middle.GetParentCanvas(), nullptr);
    EXPECT_THAT(std::vector<Canvas*>(root.GetNestedCanvases().begin(), root.GetNestedCanvases().end()),
                ElementsAre(&inner));
    EXPECT_THAT(Listed(), ElementsAre(&root));

    middle.SetEnabled(true);
    EXPECT_EQ(inner.GetParentCanvas(), &middle);
    EXPECT_EQ(middle.GetParentCanvas(), &root);
    EXPECT_TRUE(middle.GetNestedCanvases().size() == 1 && root.GetNestedCanvases().size() == 1);
}

TEST_F(CanvasHierarchyTest, ReparentingAndDestroyingMoveCanvasesBetweenTheLists)
{
    Canvas& root = NewCanvas("Root");
    Canvas& other = NewCanvas("Other");
    Canvas& nested = NewCanvas("Nested", root.GetGameObject());
    EXPECT_THAT(Listed(), ElementsAre(&root, &other));

    nested.GetTransform()->SetParent(other.GetTransform(), kWorldPositionStays);
    EXPECT_EQ(nested.GetParentCanvas(), &other);
    EXPECT_TRUE(root.GetNestedCanvases().empty());
    EXPECT_EQ(other.GetNestedCanvases().size(), 1u);
    // Losing a nested canvas marks the old parent's bounds, which may have included it.
    EXPECT_TRUE(root.IsBoundsDirty());

    // Without a parent the canvas becomes a root and is appended behind the existing ones.
    nested.GetTransform()->SetParent(nullptr, kWorldPositionStays);
    EXPECT_TRUE(nested.IsRootCanvas());
    EXPECT_THAT(Listed(), ElementsAre(&root, &other, &nested));

    nested.GetTransform()->SetParent(other.GetTransform(), kWorldPositionStays);
    // Nested is a child of Other again, so destroying Other's object takes both out of the lists.
    DestroyObjectImmediate(other.GetGameObject(), false);
    EXPECT_THAT(Listed(), ElementsAre(&root));
}

TEST_F(CanvasHierarchyTest, OverrideSortingMovesANestedCanvasBetweenItsParentsListAndTheManagers)
{
    Canvas& root = NewCanvas("Root");
    Canvas& nested = NewCanvas("Nested", root.GetGameObject());
    // A root canvas does not take the override: the getter still returns false afterwards.
    root.SetOverrideSorting(true);
    EXPECT_FALSE(root.GetOverrideSorting());

    nested.SetOverrideSorting(true);
    EXPECT_THAT(Listed(), ElementsAre(&root, &nested));
    EXPECT_TRUE(root.GetNestedCanvases().empty());
    // Overriding changes the sorting root but not the root canvas, so the two must not be used for
    // each other.
    EXPECT_EQ(nested.GetSortingRoot(), &nested);
    EXPECT_EQ(nested.GetRootCanvas(), &root);

    nested.SetOverrideSorting(false);
    EXPECT_THAT(Listed(), ElementsAre(&root));
    EXPECT_EQ(root.GetNestedCanvases().size(), 1u);
    EXPECT_EQ(nested.GetSortingRoot(), &root);
}

TEST_F(CanvasHierarchyTest, OverlayCanvasesAreListedInSortingOrderAfterEqualOnes)
{
    Canvas& five = NewOverlayCanvas("Five", 5);
    Canvas& one = NewOverlayCanvas("One", 1);
    Canvas& world = NewCanvas("World");
    Canvas& laterOne = NewOverlayCanvas("Later one", 1);
    // Later one also has order 1 and is placed behind One but ahead of Five. The world canvas,
    // though created earlier, stays behind the overlays.
    EXPECT_THAT(Listed(), ElementsAre(&one, &laterOne, &five, &world));
    // The render order is the position in the manager's list, here the third entry.
    EXPECT_EQ(five.GetRenderOrder(), 2);

    // The order re-sorts the overlay canvases; their positions stay theirs.
    five.SetSortingOrder(0);
    EXPECT_THAT(Listed(), ElementsAre(&five, &one, &laterOne, &world));
}

TEST_F(CanvasHierarchyTest, EachModeIsSortedAmongItselfInThePositionsItHeld)
{
    auto cameraCanvas = [this](const char* name, float plane) -> Canvas&
    {
        Canvas& canvas = NewCanvas(name);
        // The camera is assigned before the mode, because a camera canvas without a camera counts
        // as an overlay canvas.
        canvas.SetWorldCameraID(camera->GetInstanceID());
        canvas.SetRenderMode(RenderMode::Camera);
        canvas.SetPlaneDistance(plane);
        return canvas;
    };
    camera = &NewCamera("Camera");
    Canvas& near = cameraCanvas("Near", 10.0f);
    Canvas& worldA = NewCanvas("World A");
    Canvas& far = cameraCanvas("Far", 50.0f);
    Canvas& overlayHigh = NewCanvas("Overlay high");
    Canvas& worldB = NewCanvas("World B");
    Canvas& overlayLow = NewCanvas("Overlay low");
    overlayHigh.SetSortingOrder(4);
    overlayLow.SetSortingOrder(-2);
    // The mode changes only after both sorting orders are set, and the list still keeps the order
    // of creation until it is sorted explicitly.
    for (Canvas* overlay : {&overlayHigh, &overlayLow})
        overlay->SetRenderMode(RenderMode::Overlay);
    EXPECT_THAT(Listed(), ElementsAre(&near, &worldA, &far, &overlayHigh, &worldB, &overlayLow));
    GetCanvasManager()->SortCanvases();
    // Camera canvases hold positions 0 and 2 and are put farthest plane first, 50 before 10.
    // Overlays hold 3 and 5 and go by order, -2 before 4. The world canvases at 1 and 4 compare
    // equal and keep their places.
    EXPECT_THAT(Listed(), ElementsAre(&far, &worldA, &near, &overlayLow, &worldB, &overlayHigh));
}

TEST_F(CanvasHierarchyTest, TheSettersKeepTheirGuards)
{
    Canvas& root = NewOverlayCanvas("Root", 0);
    Canvas& nested = NewCanvas("Nested", root.GetGameObject());

    root.SetScaleFactor(0.0f);
    EXPECT_EQ(root.GetScaleFactor(), 0.0001f);
    root.SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    // NaN leaves the factor at 0.0001, so it cannot reach the layout calculations.
    EXPECT_EQ(root.GetScaleFactor(), 0.0001f);
    // On a nested canvas the scale factor and the reference pixels go to the root, which applies
    // its own lower limit: -1 becomes 0.0001 there.
    nested.SetScaleFactor(3.0f);
    EXPECT_EQ(root.GetScaleFactor(), 3.0f);
    nested.SetReferencePixelsPerUnit(-1.0f);
    EXPECT_EQ(root.GetReferencePixelsPerUnit(), 0.0001f);

    root.SetSortingOrder(40000);
    // The order is kept in 16 bits, so 40000 wraps to 40000 - 65536 = -25536.
    EXPECT_EQ(root.GetSortingOrder(), -25536);
    nested.SetSortingOrder(7);
    // The nested canvas does not override sorting, so its 7 is dropped and it reports the root's
    // order.
    EXPECT_EQ(nested.GetSortingOrder(), -25536);

    const uint32_t front = 77;
    InstallTagManagerWithLayer(front);
    root.SetSortingLayerID(front);
    EXPECT_EQ(root.GetSortingLayerID(), 0) << "overlay canvases keep theirs";
    root.SetRenderMode(RenderMode::World);
    nested.SetSortingLayerID(front);
    EXPECT_EQ(root.GetSortingLayerID(), 0) << "a nested canvas that does not override sorting has none";
    root.SetSortingLayerID(front);
    EXPECT_EQ(nested.GetSortingLayerID(), 77);
    // The cached value is the layer's position in the tag manager's list and not its ID: Front
    // comes after Default and so has 1.
    EXPECT_EQ(root.GetCachedSortingLayerValue(), 1);
    root.SetSortingLayerID(12345);
    EXPECT_EQ(root.GetSortingLayerID(), 0) << "an unknown layer is the default one";
    EXPECT_EQ(root.GetCachedSortingLayerValue(), 0);

    root.SetPixelPerfect(true);
    EXPECT_TRUE(nested.GetPixelPerfect());
    nested.SetOverridePixelPerfect(true);
    // With the override set, the nested canvas uses its own flag, which is still false, and no
    // longer the root's true.
    EXPECT_FALSE(nested.GetPixelPerfect());

    Canvas* loaded = Produce<Canvas>();
    loaded->SetScaleFactor(0.0005f);
    loaded->CheckConsistency();
    // The consistency check has a higher lower limit than the setter: 0.001 against 0.0001.
    EXPECT_EQ(loaded->GetScaleFactor(), 0.001f);
}

TEST_F(CanvasHierarchyTest, ACanvasOnAPlainTransformGetsARectTransform)
{
    GameObject* gameObject = Produce<GameObject>();
    gameObject->Reset();
    Transform* transform = Produce<Transform>();
    transform->Reset();
    gameObject->AddComponentInternal(transform);
    Canvas& canvas = Add<Canvas>(*gameObject);
    canvas.CheckConsistency();
    EXPECT_NE(canvas.GetRectTransform(), nullptr);
    // The plain transform is replaced and not kept beside the new one, so no component of exactly
    // that class is left.
    EXPECT_EQ(gameObject->FindComponentExact(Transform::kClassID), nullptr);
}

TEST_F(CanvasHierarchyTest, NestedCanvasesCompareByLayerThenOrderThenMarkerIndex)
{
    Canvas& root = NewCanvas("Root");
    Canvas& a = NewCanvas("A", root.GetGameObject());
    Canvas& b = NewCanvas("B", root.GetGameObject());
    a.SetNestedOrderIndex(1.0f);
    b.SetNestedOrderIndex(0.0f);
    EXPECT_TRUE(CompareNestedCanvases(&b, &a));
    EXPECT_FALSE(CompareNestedCanvases(&a, &b));
    b.SetNestedOrderIndex(-1.0f);
    // An index of -1 means that the canvas has no marker, and it sorts behind the canvases that
    // have one, not before index 0.
    EXPECT_TRUE(CompareNestedCanvases(&a, &b));
    EXPECT_FALSE(CompareNestedCanvases(&b, &a));
    a.SetOverrideSorting(true);
    a.SetSortingOrder(-1);
    // Order is compared before the marker index. A at -1 goes before B, which has the root's order
    // 0; A at 1 goes after B although B's index is negative.
    EXPECT_TRUE(CompareNestedCanvases(&a, &b));
    a.SetSortingOrder(1);
    EXPECT_TRUE(CompareNestedCanvases(&b, &a));
}

TEST_F(CanvasHierarchyTest, BoundsAreEmptyWithoutBatchesAndCachedUntilMarked)
{
    Canvas& root = NewCanvas("Root");
    Canvas& nested = NewCanvas("Nested", root.GetGameObject());
    // With no batches the box is empty, which shows as a minimum of positive infinity. Asking the
    // root for its bounds also clears the mark on the nested canvas.
    EXPECT_EQ(root.GetBounds().m_Min.x, std::numeric_limits<float>::infinity());
    EXPECT_FALSE(root.IsBoundsDirty());
    EXPECT_FALSE(nested.IsBoundsDirty());
    nested.SetBoundsDirtyUpwards();
    EXPECT_TRUE(root.IsBoundsDirty());
}
} // namespace
