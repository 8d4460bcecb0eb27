/*
 * Tests how transforms are linked into a tree: moving between parents and among siblings, the
 * messages each change sends, repair of damaged links and values, and lookup by path. A link has
 * two halves, the parent's child list and the child's pointer up, and many tests check both
 * because some operations change just one of them. Recorded transforms write their messages into a
 * shared call log, which is cleared after the set-up so that the expected list holds the tested
 * step alone. The hexadecimal number in a message is a set of change bits, and the expected values
 * fix which bits go to the moved transform and which to its descendants.
 */
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/TransformFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
class TransformHierarchyTest : public TransformTest
{
protected:
    // Reads the parent's list only, not the children's links up. The two can differ, for example
    // after RemoveFromParent, so tests that care check GetParent as well.
    static std::vector<Transform*> Children(const Transform& parent)
    {
        std::vector<Transform*> children;
        for (size_t i = 0; i < parent.GetChildCount(); ++i)
            children.push_back(&parent.GetChild(i));
        return children;
    }

    // The tolerance is absolute and applies to each component by itself.
    static void ExpectNear(const Vector3f& actual, const Vector3f& expected, float tolerance = 1e-4f)
    {
        EXPECT_NEAR(actual.x, expected.x, tolerance);
        EXPECT_NEAR(actual.y, expected.y, tolerance);
        EXPECT_NEAR(actual.z, expected.z, tolerance);
    }
};

// A refused move must leave no trace: no message, no change in the parent's list and no change in
// the links up.
TEST_F(TransformHierarchyTest, RefusedReparentingChangesNothing)
{
    Transform* root = NewTransform("root");
    Transform* child = NewTransform("child", root);
    Transform* grandchild = NewTransform("grandchild", child);
    Transform* other = NewTransform("other");
    Record(*child, "child");
    CallLog().clear();

    // The current parent: accepted, nothing happens.
    EXPECT_TRUE(child->SetParent(root, kLocalPositionStays));
    // Itself or a descendant: a cycle.
    EXPECT_FALSE(child->SetParent(child, kLocalPositionStays));
    // The descendant is two levels down, so the cycle check has to follow the whole chain of
    // parents, not just the direct one.
    EXPECT_FALSE(root->SetParent(grandchild, kWorldPositionStays));
    // A game object being destroyed, on either side.
    other->GetGameObject()->MarkBeingDestroyed();
    EXPECT_FALSE(child->SetParent(other, kLocalPositionStays));
    EXPECT_FALSE(other->SetParent(root, kLocalPositionStays));
    grandchild->GetGameObject()->MarkBeingDestroyed();
    // Even a move to the root, which involves no other game object, is refused while the
    // transform's own is being destroyed.
    EXPECT_FALSE(grandchild->SetParent(nullptr, kLocalPositionStays));

    EXPECT_THAT(CallLog(), IsEmpty());
    EXPECT_THAT(Children(*root), ElementsAre(child));
    EXPECT_EQ(grandchild->GetParent(), child);
    EXPECT_EQ(root->GetParent(), nullptr);
}

TEST_F(TransformHierarchyTest, ReparentingWhileTheParentIsDeactivatedIsRefusedWithAReport)
{
    Transform* parent = NewTransform("parent");
    Transform* child = NewTransform("child", parent);
    Transform* other = NewTransform("other");
    TestComponent* component = AddTestComponent(*parent->GetGameObject(), "watcher");
    // Starts as true so that the test also fails if the callback never runs.
    bool moved = true;
    // Runs inside Deactivate, while the parent is still in the middle of changing state. The new
    // parent is not affected, so it is the old parent's state that blocks the move.
    component->onDeactivate = [&](TestComponent&) { moved = child->SetParent(other, kWorldPositionStays); };

    ConsoleCapture console;
    parent->GetGameObject()->Deactivate(kDeactivateNormal);
    EXPECT_FALSE(moved);
    EXPECT_TRUE(
        console.Contains("Cannot change GameObject hierarchy while activating or deactivating the parent."));
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(other->GetChildCount(), 0u);
}

TEST_F(TransformHierarchyTest, KeepingLocalValuesAnnouncesEveryValueAndTellsBothParents)
{
    Transform* oldParent = NewTransform("old");
    Transform* newParent = NewTransform("new");
    Transform* sibling = NewTransform("sibling", newParent);
    Transform* mover = NewTransform("mover", oldParent);
    Transform* below = NewTransform("below", mover);
    newParent->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    mover->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    // With false the messages are still logged, but no OnTransformChanged lines appear, as for a
    // game object without a listener.
    Record(*oldParent, "old", false);
    Record(*newParent, "new", false);
    Record(*mover, "mover");
    Record(*below, "below");
    CallLog().clear();

    EXPECT_TRUE(mover->SetParent(newParent, kLocalPositionStays));
    // The order is fixed: first the whole subtree hears that a change is coming, then each
    // transform gets its bits followed by the parent message, and last the old and the new parent
    // are told. 0x2b is 0x20 for the new parent plus 0x0b for position, rotation and scale; below
    // gets the same with the ancestor bit 0x100, hence 0x12b.
    EXPECT_THAT(CallLog(),
                ElementsAre("mover OnBeforeTransformParentChanged", "below OnBeforeTransformParentChanged",
                            "mover OnTransformChanged 0x2b", "mover OnTransformParentChanged",
                            "below OnTransformChanged 0x12b", "below OnTransformParentChanged",
                            "old OnTransformChildrenChanged", "new OnTransformChildrenChanged"));
    EXPECT_THAT(Children(*newParent), ElementsAre(sibling, mover));
    EXPECT_EQ(oldParent->GetChildCount(), 0u);
    EXPECT_EQ(mover->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    // The new parent sits at (5, 0, 0) without rotation or scale, so the kept local (1, 2, 3)
    // becomes (6, 2, 3) in the world.
    ExpectNear(mover->GetPosition(), Vector3f(6.0f, 2.0f, 3.0f));

    // To the root.
    CallLog().clear();
    EXPECT_TRUE(mover->SetParent(nullptr, kLocalPositionStays));
    EXPECT_THAT(Children(*newParent), ElementsAre(sibling));
    EXPECT_EQ(mover->GetParent(), nullptr);
    // The former parent is the last to be told, since a move to the root has no new parent to
    // follow it.
    EXPECT_EQ(CallLog().back(), "new OnTransformChildrenChanged");
}

TEST_F(TransformHierarchyTest, KeepingTheWorldPlacementRecomputesTheLocalValues)
{
    Transform* oldParent = NewTransform("old");
    // Both parents are scaled uniformly. A rotated parent with unequal scales could skew the
    // child, and a skew cannot be expressed by local position, rotation and scale, so the world
    // placement could not be kept exactly.
    oldParent->SetLocalTRS(Vector3f(1.0f, 2.0f, 3.0f), EulerToQuaternion(Vector3f(0.3f, 0.2f, 0.1f)),
                           Vector3f(2.0f, 2.0f, 2.0f));
    Transform* newParent = NewTransform("new");
    newParent->SetLocalTRS(Vector3f(-4.0f, 0.5f, 7.0f), EulerToQuaternion(Vector3f(-0.5f, 1.1f, 0.4f)),
                           Vector3f(-1.5f, -1.5f, -1.5f));
    Transform* mover = NewTransform("mover", oldParent);
    mover->SetLocalTRS(Vector3f(0.5f, -1.0f, 2.0f), EulerToQuaternion(Vector3f(0.7f, -0.3f, 0.9f)),
                       Vector3f(1.5f, 0.5f, 2.0f));
    Record(*mover, "mover");

    // Taken before the move; the local values are rewritten by it, and these world values are what
    // must survive.
    Vector3f position = mover->GetPosition();
    Quaternionf rotation = mover->GetRotation();
    Matrix3x3f rotationScale = mover->GetWorldRotationScaleMatrix();
    CallLog().clear();
    EXPECT_TRUE(mover->SetParent(newParent, kWorldPositionStays));

    // Entry 0 is the message sent before the change. Here the bits are 0x20 alone, without the
    // 0x0b that a move with kept local values adds, because the world placement stays the same.
    EXPECT_EQ(CallLog()[1], "mover OnTransformChanged 0x20");
    ExpectNear(mover->GetPosition(), position);
    Quaternionf kept = mover->GetRotation();
    // A quaternion and its negation describe the same rotation, so the dot product may come out
    // near 1 or near -1.
    EXPECT_NEAR(std::fabs(Dot(kept, rotation)), 1.0f, 1e-5f);
    Matrix3x3f keptRotationScale = mover->GetWorldRotationScaleMatrix();
    for (int axis = 0; axis < 3; ++axis)
        EXPECT_NEAR(keptRotationScale.Get(axis, axis), rotationScale.Get(axis, axis), 1e-4f) << axis;
}

TEST_F(TransformHierarchyTest, ASilentMoveSendsNothingButInvalidatesTheSubtreesCaches)
{
    Transform* oldParent = NewTransform("old");
    Transform* newParent = NewTransform("new");
    newParent->SetLocalPosition(Vector3f(0.0f, 3.0f, 0.0f));
    Transform* mover = NewTransform("mover", oldParent);
    Transform* below = NewTransform("below", mover);
    Record(*mover, "mover");
    Record(*newParent, "new");
    // Fills the cache first; without a valid cache beforehand, the checks for an invalid one after
    // the move would prove nothing.
    below->GetLocalToWorldMatrix();
    ASSERT_TRUE(below->IsWorldMatrixCacheValid());
    CallLog().clear();

    EXPECT_TRUE(mover->SetParent(newParent, kSilentReparent | kWorldPositionStays));
    EXPECT_THAT(CallLog(), IsEmpty());
    EXPECT_FALSE(mover->IsWorldMatrixCacheValid());
    EXPECT_FALSE(below->IsWorldMatrixCacheValid());
    // Silence takes precedence over kWorldPositionStays: the local values are left alone. Keeping
    // the world position would have needed a local position of (0, -3, 0) under the parent at (0,
    // 3, 0).
    EXPECT_EQ(mover->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));
    // Asking for the matrix rebuilds it through the new parent, whose offset of 3 now shows up two
    // levels down.
    EXPECT_EQ(below->GetLocalToWorldMatrix().GetPosition(), Vector3f(0.0f, 3.0f, 0.0f));
}

TEST_F(TransformHierarchyTest, SiblingIndexMovesWithinTheParent)
{
    struct Case
    {
        // The index is the place in the finished order. Taking b out of a, b, c, d leaves a, c, d,
        // and index 2 then gives a, c, b, d. Both -1 and an index past the end mean last, and the
        // current index 1 is no move and sends nothing.
        int32_t index;
        std::vector<const char*> order;
        bool moves;
    };
    const Case cases[] = {
        {0, {"b", "a", "c", "d"}, true},  {2, {"a", "c", "b", "d"}, true},  {-1, {"a", "c", "d", "b"}, true},
        {99, {"a", "c", "d", "b"}, true}, {1, {"a", "b", "c", "d"}, false},
    };
    for (const Case& c : cases)
    {
        // A new parent for each case, because the previous case has changed the order.
        Transform* parent = NewTransform("parent");
        for (const char* name : {"a", "b", "c", "d"})
            NewTransform(name, parent);
        Transform& moved = parent->GetChild(1);
        Record(moved, "b");
        CallLog().clear();

        moved.SetSiblingIndex(c.index, true);
        std::vector<std::string> order;
        for (Transform* child : Children(*parent))
            order.push_back(child->GetName());
        EXPECT_THAT(order, ::testing::ElementsAreArray(c.order)) << c.index;
        if (c.moves)
            EXPECT_THAT(CallLog(), ElementsAre("b OnTransformChanged 0x80", "b OnTransformParentChanged"))
                << c.index;
        else
            EXPECT_THAT(CallLog(), IsEmpty()) << c.index;
    }

    // Without a listener a sibling move tells nobody; a root has no siblings.
    Transform* parent = NewTransform("quiet");
    Transform* first = NewTransform("first", parent);
    NewTransform("second", parent);
    Record(*first, "first", false);
    CallLog().clear();
    // The child does move to the end, as the check below shows; only the message is left out. This
    // differs from a change of parent, which is announced without a listener too.
    first->SetSiblingIndex(-1, true);
    parent->SetSiblingIndex(0, true);
    EXPECT_EQ(&parent->GetChild(1), first);
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(TransformHierarchyTest, RemovingFromTheParentDetachesAndTellsWhenAsked)
{
    Transform* parent = NewTransform("parent");
    Transform* child = NewTransform("child", parent);
    Transform* quiet = NewTransform("quiet", parent);
    Record(*parent, "parent", false);
    Record(*child, "child", false);
    CallLog().clear();

    // Only the parent's half of the link is cut. The child's pointer up remains, so GetParent
    // alone does not tell whether a transform is still listed.
    child->RemoveFromParent(true);
    EXPECT_THAT(CallLog(),
                ElementsAre("child OnBeforeTransformParentChanged", "child OnTransformParentChanged",
                            "parent OnTransformChildrenChanged"));
    EXPECT_THAT(Children(*parent), ElementsAre(quiet));
    // The link up stays for the destroy that follows.
    EXPECT_EQ(child->GetParent(), parent);
    // The parent does not list it, so there is no place among siblings to move to.
    child->SetSiblingIndex(0, true);
    EXPECT_THAT(Children(*parent), ElementsAre(quiet));

    CallLog().clear();
    // The transform itself is not recorded, but its parent is, so the empty log shows that the
    // parent was not told.
    quiet->RemoveFromParent(false);
    EXPECT_EQ(parent->GetChildCount(), 0u);
    EXPECT_THAT(CallLog(), IsEmpty());
}

TEST_F(TransformHierarchyTest, ChangeBitsReachDescendantsWithTheAncestorBit)
{
    Transform* parent = NewTransform("parent");
    Transform* child = NewTransform("child", parent);
    Transform* grandchild = NewTransform("grandchild", child);
    Record(*parent, "parent");
    Record(*child, "child");
    Record(*grandchild, "grandchild");
    CallLog().clear();

    parent->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    // Bit 0x1 stands for the position that was set; descendants get it together with 0x100, which
    // says that the change came from above.
    EXPECT_THAT(CallLog(), ElementsAre("parent OnTransformChanged 0x1", "child OnTransformChanged 0x101",
                                       "grandchild OnTransformChanged 0x101"));

    // A transform with pending bits of its own hears them without the ancestor bit.
    child->SetLocalScaleDeferred(Vector3f(2.0f, 2.0f, 2.0f));
    CallLog().clear();
    parent->SetLocalRotation(EulerToQuaternion(Vector3f(0.0f, 1.0f, 0.0f)));
    // The deferred scale sent nothing when it was set. Its bits waited and now join those caused
    // by the parent's rotation, so the child gets 0xb. The grandchild gets the same bits with
    // 0x100 added, 0x10b.
    EXPECT_THAT(CallLog(), ElementsAre("parent OnTransformChanged 0x2", "child OnTransformChanged 0xb",
                                       "grandchild OnTransformChanged 0x10b"));

    // A parent change reaches a game object without listener too, as "OnTransformParentChanged".
    Transform* unlistened = NewTransform("unlistened");
    Record(*unlistened, "unlistened", false);
    CallLog().clear();
    unlistened->SetParent(grandchild, kLocalPositionStays);
    EXPECT_THAT(CallLog(),
                ElementsAre("unlistened OnBeforeTransformParentChanged",
                            "unlistened OnTransformParentChanged", "grandchild OnTransformChildrenChanged"));
}

TEST_F(TransformHierarchyTest, ResetAndAPlainAwakeAnnounceTheLocalValues)
{
    Transform* transform = NewTransform("transform");
    Record(*transform, "transform");
    transform->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
    CallLog().clear();

    transform->Reset();
    transform->AwakeFromLoad(kAwakePlain);
    transform->AwakeFromLoad(kAwakeLoadedFromFile);
    // Three calls, two messages: the awake of a transform loaded from a file announces nothing
    // here. The plain awake sends the same 0xb as Reset, with 0x40 added.
    EXPECT_THAT(CallLog(),
                ElementsAre("transform OnTransformChanged 0xb", "transform OnTransformChanged 0x4b"));
    EXPECT_EQ(transform->GetLocalPosition(), Vector3f(0.0f, 0.0f, 0.0f));

    // A detached transform resets silently and keeps its pending bits.
    Transform* detached = Produce<Transform>();
    detached->Reset();
    // With nobody to send them to, the bits stay pending instead of being dropped.
    EXPECT_EQ(detached->GetPendingChangeBits(), kPositionRotationScaleChanged);
}

TEST_F(TransformHierarchyTest, ScaleKindsFollowTheLocalScale)
{
    struct Case
    {
        Vector3f scale;
        uint8_t kind;
    };
    // Kind 0 is a scale of one within a small tolerance, so 1.00005 still counts; 1 is uniform and
    // 2 is not uniform. An odd number of negative components adds 4: (-2, 3, 2) gives 2 + 4 = 6,
    // while in (-2, -3, 2) the two signs cancel and it stays 2. Equal negative components count as
    // not uniform, so (-1, -1, -1) is 6 and not 5.
    const Case cases[] = {
        {{1.0f, 1.0f, 1.0f}, 0},    {{1.0f, 1.00005f, 1.0f}, 0}, {{2.0f, 2.0f, 2.0f}, 1},
        {{-1.0f, -1.0f, -1.0f}, 6}, {{2.0f, 3.0f, 2.0f}, 2},     {{-2.0f, 3.0f, 2.0f}, 6},
        {{-2.0f, -3.0f, 2.0f}, 2},
    };
    Transform* transform = NewTransform("transform");
    for (const Case& c : cases)
    {
        transform->SetLocalScale(c.scale);
        EXPECT_EQ(transform->GetScaleKind(), c.kind) << c.scale.x << " " << c.scale.y << " " << c.scale.z;
    }
}

TEST_F(TransformHierarchyTest, ConsistencyRepairsValuesAndLinksWithReports)
{
    Transform* parent = NewTransform("parent");
    Transform* twice = NewTransform("twice", parent);
    Transform* foreign = NewTransform("foreign", NewTransform("elsewhere"));
    Transform* stray = NewTransform("stray");
    // AppendChildInternal touches the list alone, so foreign keeps its own parent. The list is now
    // twice, null, twice, foreign, twice. The cast gives the braced list a single element type,
    // which a bare nullptr among pointers would prevent.
    for (Transform* child : {static_cast<Transform*>(nullptr), twice, foreign, twice})
        parent->AppendChildInternal(child);
    // Believes it is a child, but the parent does not list it.
    stray->SetParentInternal(parent);

    float nan = std::numeric_limits<float>::quiet_NaN();
    float infinity = std::numeric_limits<float>::infinity();
    Transform* broken = NewTransform("broken");
    broken->SetLocalRotation(Quaternionf(nan, 0.0f, 0.0f, 0.0f));
    broken->SetLocalPosition(Vector3f(infinity, 1.0f, -infinity));
    broken->SetLocalScale(Vector3f(2.0f, nan, 2.0f));
    broken->CheckConsistency();
    // One bad component replaces the whole rotation by the identity, whereas position and scale
    // are repaired component by component and keep their finite values.
    EXPECT_EQ(broken->GetLocalRotation(), Quaternionf(0.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_EQ(broken->GetLocalPosition(), Vector3f(0.0f, 1.0f, 0.0f));
    EXPECT_EQ(broken->GetLocalScale(), Vector3f(2.0f, 0.0f, 2.0f));

    // Created after the check of the broken values, so the reports below concern the links only.
    ConsoleCapture console;
    // Checking the child adds it to the list of the parent it names, at the end and without a
    // report, so it is already listed when the parent is checked.
    stray->CheckConsistency();
    parent->CheckConsistency();
    std::vector<std::string> reports;
    for (const ConsoleCapture::Line& line : console.Texts())
        reports.push_back(line.text.substr(0, line.text.find('\n')));
    // The two surplus links to the same child share one report. The null entry and the child of
    // another parent have one each.
    EXPECT_THAT(reports, ElementsAre("CheckConsistency: Transform child is linked multiple times to parent; "
                                     "removed extraneous links from parent",
                                     "CheckConsistency: Transform child can't be loaded",
                                     "CheckConsistency: Transform child has another parent"));
    EXPECT_THAT(Children(*parent), ElementsAre(twice, stray));
}

// A damaged file can list a child whose own link names no parent (its parent reference did not resolve) or
// another one; the awake after loading takes such entries out, so that destroying the child cannot leave the
// freed transform in the list, and lists a child its parent missed.
TEST_F(TransformHierarchyTest, TheAwakeAfterLoadingMakesTheLinksAgree)
{
    Transform* parent = NewTransform("parent");
    Transform* kept = NewTransform("kept", parent);
    Transform* orphan = NewTransform("orphan");
    Transform* foreign = NewTransform("foreign", NewTransform("elsewhere"));
    // The parent's list is now kept, orphan, foreign, while neither of the last two names this
    // parent.
    for (Transform* child : {orphan, foreign})
        parent->AppendChildInternal(child);
    Transform* stray = NewTransform("stray");
    stray->SetParentInternal(parent);

    ConsoleCapture console;
    for (Transform* transform : {stray, orphan, foreign, kept, parent})
        transform->AwakeFromLoad(kAwakeLoadedFromFile);
    // The child's own link decides in both directions: orphan and foreign leave the list, with one
    // report each, and stray joins it without one. No child's link is changed to fit the list.
    EXPECT_THAT(Children(*parent), ElementsAre(kept, stray));
    EXPECT_EQ(console.Texts().size(), 2u);
    EXPECT_EQ(orphan->GetParent(), nullptr);
    EXPECT_STREQ(foreign->GetParent()->GetName(), "elsewhere");
}

TEST_F(TransformHierarchyTest, PathsFindChildrenParentsAndRoots)
{
    // Read before "root": a name that is a prefix of the path's first name does not match it.
    Transform* prefix = NewTransform("roo");
    Transform* root = NewTransform("root");
    Transform* arm = NewTransform("arm", root);
    Transform* hand = NewTransform("hand", arm);
    Transform* leg = NewTransform("leg", root);
    Transform* other = NewTransform("other");
    Transform* inactive = NewTransform("hidden", root);
    inactive->GetGameObject()->Deactivate(kDeactivateNormal);

    struct Case
    {
        Transform* start;
        const char* path;
        Transform* expected;
    };
    // The empty path is the start itself, and a slash at the end is ignored. Going up from a root
    // finds nothing, so "../arm" fails there. From arm, "hand/../../leg" goes to hand, back to
    // arm, up to root and down to leg. A leading slash starts at the roots whatever the start is,
    // so "/arm" fails because arm is not a root. Names must match in full: "ar" does not find arm.
    const Case cases[] = {
        {root, "", root},          {root, "arm", arm},
        {root, "arm/hand", hand},  {hand, "..", arm},
        {hand, "../..", root},     {arm, "hand/../../leg", leg},
        {arm, "../leg", leg},      {root, "..", nullptr},
        {root, "../arm", nullptr}, {root, "arm/foot", nullptr},
        {root, "ar", nullptr},     {root, "arm/", arm},
        {hand, "/root/leg", leg},  {hand, "/other", other},
        {hand, "/arm", nullptr},   {root, "hidden", inactive},
        {root, "/roo", prefix},    {root, "/rootx", nullptr},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.start->Find(c.path, false), c.expected) << c.start->GetName() << " " << c.path;

    // Active only: an inactive child is passed by.
    EXPECT_EQ(root->Find("hidden", true), nullptr);
    // From the roots: a rooted path needs a root; an unrooted one takes any active game object.
    EXPECT_EQ(Transform::FindFromRoot("/root/arm/hand"), hand);
    // The search may begin in the middle of a tree: arm is not a root, but it is active and has a
    // child named hand.
    EXPECT_EQ(Transform::FindFromRoot("arm/hand"), hand);
    EXPECT_EQ(Transform::FindFromRoot("/arm/hand"), nullptr);
    EXPECT_EQ(Transform::FindFromRoot("/"), nullptr);
    // Unlike Find with false, this lookup passes by inactive game objects.
    EXPECT_EQ(Transform::FindFromRoot("/root/hidden"), nullptr);
    EXPECT_EQ(Transform::FindFromRoot("/ro"), nullptr);
}

TEST_F(TransformHierarchyTest, PathLookupsGiveUpBeyondTwoThousandNestedSteps)
{
    Transform* root = NewTransform("root");
    Transform* child = NewTransform("child", root);
    // Each "child/../" is two steps, down and up again, so n round trips and the last "child" make
    // 2n + 1 steps and end at the child whatever n is. Only the nesting can make the lookup fail.
    auto roundTrips = [](int count)
    {
        std::string path;
        for (int i = 0; i < count; ++i)
            path += "child/../";
        return path + "child";
    };
    // 999 round trips nest 1,999 lookups; 1,000 would nest 2,001.
    EXPECT_EQ(root->Find(roundTrips(999).c_str(), false), child);
    EXPECT_EQ(root->Find(roundTrips(1000).c_str(), false), nullptr);
    // A lookup that gave up leaves nothing behind that would count against the next one.
    EXPECT_EQ(root->Find("child", false), child);
}

TEST_F(TransformHierarchyTest, PathsAndDepthFollowTheParentChain)
{
    Transform* root = NewTransform("root");
    Transform* arm = NewTransform("arm", root);
    Transform* hand = NewTransform("hand", arm);

    // The transform passed in is left out of the path, so root->Find with this result leads back
    // to hand. With null the path runs from the topmost parent and includes its name.
    EXPECT_EQ(hand->CalculateTransformPath(root), "arm/hand");
    EXPECT_EQ(hand->CalculateTransformPath(nullptr), "root/arm/hand");
    EXPECT_EQ(root->CalculateTransformPath(root), "");
    EXPECT_EQ(hand->GetHierarchyDepth(), 2);
    EXPECT_EQ(root->GetHierarchyDepth(), 0);
    EXPECT_TRUE(hand->IsChildOf(*root));
    // A transform counts as a child of itself, so a caller that needs a real descendant has to
    // rule out equality separately.
    EXPECT_TRUE(hand->IsChildOf(*hand));
    EXPECT_FALSE(root->IsChildOf(*hand));
}
} // namespace
