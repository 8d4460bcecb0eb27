/*
 * These tests drive the script-side Transform through its handle and compare the outcome with the
 * engine Transform behind it, or with values worked out by hand. A test builds a small hierarchy
 * with NewTransform, gets the handle with HandleOf, acts on one side and reads the other. Script
 * exceptions are caught by RaisedBy and compared as text. Steps within a test build on the
 * placement and parents left by earlier steps, so reordering them changes the expected values.
 */
#include "Runtime/foundation/math/RotationConversion.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "support/HierarchyFixture.h"

#include <cstring>
#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Sine and cosine of 45 degrees. Used twice in a quaternion it gives a quarter turn of unit
// length, since 2 * 0.7071 * 0.7071 is 1; (0, k, 0, k) turns 90 degrees about y.
constexpr float kHalfSqrt2 = 0.70710678f;

class TransformApiTest : public HierarchyTest
{
protected:
    // Names are collected in child index order, so one comparison of the vectors checks both which
    // children there are and how they are ordered.
    static std::vector<std::string> ChildNames(::Transform& transform)
    {
        std::vector<std::string> names;
        for (size_t i = 0; i < transform.GetChildCount(); ++i)
            names.push_back(transform.GetChild(i).GetGameObject()->GetName());
        return names;
    }
};

TEST_F(TransformApiTest, ValuesCrossToTheEngineTransform)
{
    ::Transform* parent = NewTransform("Parent");
    // The parent is moved, scaled and turned so that the child's local and world values differ.
    // Under an identity parent, a binding that confused the two spaces would still pass.
    parent->SetLocalPosition(Vector3f(10.0f, 0.0f, 0.0f));
    parent->SetLocalScale(Vector3f(2.0f, 2.0f, 2.0f));
    parent->SetLocalRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2));
    ::Transform* child = NewTransform("Child", parent);
    api::Transform* handle = HandleOf(child);

    handle->set_localPosition(api::Vector3{1.0f, 2.0f, 3.0f});
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_TRUE(Near(handle->get_localPosition(), Vector3f(1.0f, 2.0f, 3.0f)));
    // Worked through: local (1, 2, 3) is scaled to (2, 4, 6), turned about y to (6, 4, -2) and
    // moved by 10 along x, so the world position is (16, 4, -2).
    EXPECT_TRUE(Near(handle->get_position(), child->GetPosition()));
    handle->set_position(api::Vector3{4.0f, 5.0f, 6.0f});
    EXPECT_TRUE(Near(api::Vector3{4.0f, 5.0f, 6.0f}, child->GetPosition()));

    // A world rotation is written under a turned parent, so the setter has to take the parent's
    // rotation out for the getter to return the same value.
    handle->set_rotation(api::Quaternion{0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2});
    EXPECT_TRUE(SameRotation(handle->get_rotation(), Quaternionf(0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2)));
    EXPECT_TRUE(SameRotation(handle->get_rotation(), child->GetRotation()));

    handle->set_localScale(api::Vector3{3.0f, 1.0f, 1.0f});
    EXPECT_EQ(child->GetLocalScale(), Vector3f(3.0f, 1.0f, 1.0f));
    // The expected scale is asked of the engine object instead of being written out, so this
    // checks the crossing to script and not the scale arithmetic.
    EXPECT_TRUE(Near(handle->get_lossyScale(), child->GetLossyScale()));

    Matrix4x4f localToWorld = child->GetLocalToWorldMatrix();
    Matrix4x4f worldToLocal = child->GetWorldToLocalMatrix();
    api::Matrix4x4 scriptLocalToWorld = handle->get_localToWorldMatrix();
    api::Matrix4x4 scriptWorldToLocal = handle->get_worldToLocalMatrix();
    // A bytewise comparison needs the script matrix to have the same element order and layout as
    // the engine's. It is also stricter than a float comparison: 0 and -0 would differ here.
    EXPECT_EQ(std::memcmp(&scriptLocalToWorld, &localToWorld, sizeof(localToWorld)), 0);
    EXPECT_EQ(std::memcmp(&scriptWorldToLocal, &worldToLocal, sizeof(worldToLocal)), 0);

    api::Vector3 point{1.0f, 0.0f, 0.0f};
    EXPECT_TRUE(Near(handle->TransformPoint(point), child->TransformPoint(Vector3f(1.0f, 0.0f, 0.0f))));
    EXPECT_TRUE(
        Near(handle->TransformPoint(1.0f, 0.0f, 0.0f), child->TransformPoint(Vector3f(1.0f, 0.0f, 0.0f))));
    EXPECT_TRUE(
        Near(handle->TransformDirection(point), child->TransformDirection(Vector3f(1.0f, 0.0f, 0.0f))));
    EXPECT_TRUE(
        Near(handle->InverseTransformPoint(point), child->InverseTransformPoint(Vector3f(1.0f, 0.0f, 0.0f))));

    // A destroyed transform raises the null-reference error from every binding.
    DestroyObjectImmediate(parent->GetGameObject(), false);
    // The handle belongs to the child, although the parent's object was destroyed: destruction
    // takes the children along. The handle itself outlives the engine transform and can still be
    // called, but the raw child pointer must not be used from here on.
    EXPECT_EQ(RaisedBy([&] { handle->get_position(); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy(
                  [&] {
                      handle->set_localScale(api::Vector3{1.0f, 1.0f, 1.0f});
                  }),
              "System.NullReferenceException: ");
}

TEST_F(TransformApiTest, LocalRotationIsReadAsStoredAndWrittenNormalised)
{
    ::Transform* transform = NewTransform("Turned");
    api::Transform* handle = HandleOf(transform);

    // A zero quaternion has no length to divide by, so the setter stores the identity. The next
    // write, (0, 0, 0, 4), has length 4 and is divided down to (0, 0, 0, 1).
    handle->set_localRotation(api::Quaternion{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(transform->GetLocalRotation(), Quaternionf::Identity());
    handle->set_localRotation(api::Quaternion{0.0f, 0.0f, 0.0f, 4.0f});
    EXPECT_EQ(transform->GetLocalRotation(), Quaternionf::Identity());

    // Stored unnormalised by the engine: read back as it is, while the Euler angles normalise first.
    transform->SetLocalRotation(Quaternionf(0.0f, 2.0f * kHalfSqrt2, 0.0f, 2.0f * kHalfSqrt2));
    api::Quaternion stored = handle->get_localRotation();
    // Both components are about 1.414, which makes the length 2. A getter that normalised would
    // return 0.707 here.
    EXPECT_FLOAT_EQ(stored.y, 2.0f * kHalfSqrt2);
    EXPECT_FLOAT_EQ(stored.w, 2.0f * kHalfSqrt2);
    EXPECT_TRUE(Near(handle->get_localEulerAngles(), Vector3f(0.0f, 90.0f, 0.0f), 1e-3f));

    // 90 degrees about z is (0, 0, sin 45, cos 45). The Euler comparisons use the looser tolerance
    // of 1e-3 because they are in degrees and come back through a quaternion.
    handle->set_localEulerAngles(api::Vector3{0.0f, 0.0f, 90.0f});
    EXPECT_TRUE(SameRotation(handle->get_localRotation(), Quaternionf(0.0f, 0.0f, kHalfSqrt2, kHalfSqrt2)));
    EXPECT_TRUE(Near(handle->get_localEulerAngles(), Vector3f(0.0f, 0.0f, 90.0f), 1e-3f));
}

TEST_F(TransformApiTest, AnEqualLocalScaleMarksNothing)
{
    ::Transform* transform = NewTransform("Scaled");
    api::Transform* handle = HandleOf(transform);
    handle->set_localScale(api::Vector3{2.0f, 2.0f, 2.0f});
    // Called for its side effect: computing the matrix fills the cache. Without a valid cache
    // beforehand, the checks below would say nothing about what the setter invalidates, hence the
    // ASSERT.
    transform->GetLocalToWorldMatrix();
    ASSERT_TRUE(transform->IsWorldMatrixCacheValid());

    handle->set_localScale(api::Vector3{2.0f, 2.0f, 2.0f});
    EXPECT_TRUE(transform->IsWorldMatrixCacheValid());
    // One changed component, z from 2 to 3, is enough to invalidate the cached matrix. It also
    // shows that the setter's early exit compares the whole vector.
    handle->set_localScale(api::Vector3{2.0f, 2.0f, 3.0f});
    EXPECT_FALSE(transform->IsWorldMatrixCacheValid());
}

TEST_F(TransformApiTest, EulerAnglesAndTheAxesFollowTheWorldRotation)
{
    ::Transform* parent = NewTransform("Parent");
    parent->SetLocalRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2));
    api::Transform* handle = HandleOf(NewTransform("Child", parent));

    // 90 degrees about y from the parent: forward is world +x, up stays +y.
    EXPECT_TRUE(Near(handle->get_eulerAngles(), Vector3f(0.0f, 90.0f, 0.0f), 1e-3f));
    EXPECT_TRUE(Near(handle->get_forward(), Vector3f(1.0f, 0.0f, 0.0f)));
    EXPECT_TRUE(Near(handle->get_up(), Vector3f(0.0f, 1.0f, 0.0f)));

    // The value is a world rotation, so the parent's turn about y leaves no trace in the result.
    // Turning by -90 degrees about x takes up from +y to -z and forward from +z to +y.
    handle->set_eulerAngles(api::Vector3{-90.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Near(handle->get_up(), Vector3f(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(Near(handle->get_forward(), Vector3f(0.0f, 1.0f, 0.0f)));

    // The setter builds a fresh orientation with up towards +y. Taking the shortest turn from the
    // previous forward, +y, would also reach -z but leave up pointing at -y.
    handle->set_forward(api::Vector3{0.0f, 0.0f, -1.0f});
    EXPECT_TRUE(Near(handle->get_forward(), Vector3f(0.0f, 0.0f, -1.0f)));
    EXPECT_TRUE(Near(handle->get_up(), Vector3f(0.0f, 1.0f, 0.0f)));
}

TEST_F(TransformApiTest, TranslateTurnsTheVectorForEverySpaceButWorld)
{
    // The lambdas capture nothing, so they convert to plain function pointers and each row can
    // name a different overload. The start is (10, 0, 0): one unit along local +z ends at x = 11,
    // one unit along world +z at z = 1.
    struct Case
    {
        const char* form;
        void (*move)(api::Transform*, api::Vector3);
        Vector3f expected;
    } cases[] = {
        // Turned 90 degrees about y: local +z is world +x.
        {"Translate(v)", [](api::Transform* t, api::Vector3 v) { t->Translate(v); }, {11.0f, 0.0f, 0.0f}},
        {"Translate(v, Self)",
         [](api::Transform* t, api::Vector3 v) { t->Translate(v, api::Space::Self); },
         {11.0f, 0.0f, 0.0f}},
        {"Translate(v, 7)",
         [](api::Transform* t, api::Vector3 v) { t->Translate(v, api::Space{7}); },
         {11.0f, 0.0f, 0.0f}},
        {"Translate(v, World)",
         [](api::Transform* t, api::Vector3 v) { t->Translate(v, api::Space::World); },
         {10.0f, 0.0f, 1.0f}},
    };
    // A new transform is made for each row, so moves do not add up from one case to the next.
    for (const Case& c : cases)
    {
        ::Transform* transform = NewTransform("Mover");
        transform->SetLocalPosition(Vector3f(10.0f, 0.0f, 0.0f));
        transform->SetLocalRotation(Quaternionf(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2));
        c.move(HandleOf(transform), api::Vector3{0.0f, 0.0f, 1.0f});
        EXPECT_TRUE(Near(api::Vector3{c.expected.x, c.expected.y, c.expected.z}, transform->GetPosition()))
            << c.form;
    }
}

TEST_F(TransformApiTest, RotateTurnsAboutLocalAxesOnlyForSelf)
{
    // The order of the factors decides the axes: start * turn turns about the object's own x axis,
    // turn * start about the world's. With these values the products are (0.5, 0.5, -0.5, 0.5) and
    // (0.5, 0.5, 0.5, 0.5), so the sign of z tells them apart.
    const Quaternionf start(0.0f, kHalfSqrt2, 0.0f, kHalfSqrt2);
    // EulerToQuaternion takes radians, while the script Rotate takes degrees; the factor is pi /
    // 180.
    const Quaternionf turn = EulerToQuaternion(Vector3f(90.0f * 0.017453292f, 0.0f, 0.0f));
    const Quaternionf local = Normalize(start * turn);
    const Quaternionf world = Normalize(turn * start);
    struct Case
    {
        const char* form;
        void (*rotate)(api::Transform*);
        Quaternionf expected;
    } cases[] = {
        {"Rotate(v)",
         [](api::Transform* t) {
             t->Rotate(api::Vector3{90.0f, 0.0f, 0.0f});
         },
         local},
        {"Rotate(x, y, z)", [](api::Transform* t) { t->Rotate(90.0f, 0.0f, 0.0f); }, local},
        {"Rotate(v, Self)",
         [](api::Transform* t) {
             t->Rotate(api::Vector3{90.0f, 0.0f, 0.0f}, api::Space::Self);
         },
         local},
        {"Rotate(x, y, z, World)", [](api::Transform* t) { t->Rotate(90.0f, 0.0f, 0.0f, api::Space::World); },
         world},
        {"Rotate(v, 5)",
         [](api::Transform* t) {
             // A value that is neither Self nor World counts as World here, whereas Translate
             // takes such a value as Self. The two methods must keep these different fallbacks.
             t->Rotate(api::Vector3{90.0f, 0.0f, 0.0f}, api::Space{5});
         },
         world},
    };
    for (const Case& c : cases)
    {
        ::Transform* transform = NewTransform("Spinner");
        transform->SetLocalRotation(start);
        c.rotate(HandleOf(transform));
        EXPECT_TRUE(SameRotation(HandleOf(transform)->get_rotation(), c.expected)) << c.form;
    }
}

TEST_F(TransformApiTest, ParentsAreSetKeepingWorldOrLocalPlacement)
{
    // Capturing starts before the first reparenting, so ExpectNoReports below covers all the
    // changes made to the plain transforms.
    ReportCapture reports;
    ::Transform* parent = NewTransform("Parent");
    parent->SetLocalPosition(Vector3f(5.0f, 0.0f, 0.0f));
    ::Transform* child = NewTransform("Child");
    child->SetLocalPosition(Vector3f(1.0f, 0.0f, 0.0f));
    api::Transform* handle = HandleOf(child);
    api::Transform* parentHandle = HandleOf(parent);

    EXPECT_EQ(handle->get_parent(), nullptr);
    // Setting the parent keeps the world placement: the child stays at x = 1 under a parent at x =
    // 5, so its local x becomes -4. Detaching it afterwards gives 1 again.
    handle->set_parent(parentHandle);
    EXPECT_EQ(handle->get_parent(), parentHandle);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(-4.0f, 0.0f, 0.0f));
    handle->SetParent(nullptr);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(1.0f, 0.0f, 0.0f));
    // With false the local placement is kept instead: local x stays 1 and the world x becomes 5 +
    // 1 = 6.
    handle->SetParent(parentHandle, false);
    EXPECT_EQ(child->GetLocalPosition(), Vector3f(1.0f, 0.0f, 0.0f));
    EXPECT_TRUE(Near(handle->get_position(), Vector3f(6.0f, 0.0f, 0.0f)));
    // Naming the current parent again leaves it in place. The child therefore still has a parent
    // when the destroyed handle is passed below, and the null result there is a real change.
    handle->SetParent(parentHandle);
    EXPECT_EQ(child->GetParent(), parent);

    // A destroyed parent handle makes a root without a check.
    ::Transform* gone = NewTransform("Gone");
    api::Transform* goneHandle = HandleOf(gone);
    DestroyObjectImmediate(gone->GetGameObject(), false);
    handle->set_parent(goneHandle);
    EXPECT_EQ(child->GetParent(), nullptr);
    reports.ExpectNoReports();

    // Only a RectTransform's own class warns, with the transform as context.
    RectTransform* panel = NewTransform<RectTransform>("Panel");
    // The warning does not stop the change: the panel still ends up under the new parent.
    HandleOf<api::RectTransform>(panel)->set_parent(parentHandle);
    EXPECT_EQ(panel->GetParent(), parent);
    // An ASSERT, because the lines below index the first report.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text, api::Transform::kRectTransformParentWarning);
    EXPECT_EQ(reports.Reports()[0].instanceID, panel->GetInstanceID());
}

TEST_F(TransformApiTest, ChildrenAreCountedIndexedAndReordered)
{
    ::Transform* root = NewTransform("Root");
    NewTransform("A", root);
    NewTransform("B", root);
    ::Transform* c = NewTransform("C", root);
    api::Transform* handle = HandleOf(root);

    EXPECT_EQ(handle->get_childCount(), 3);
    EXPECT_EQ(handle->GetChild(2), HandleOf(c));
    // The nearest invalid indices on both sides of the valid range, 0 to 2.
    for (int32_t outside : {-1, 3})
        EXPECT_EQ(RaisedBy([&] { handle->GetChild(outside); }),
                  "OxlenEngine.OxlenException: Transform child out of bounds")
            << outside;

    // Moving C to the front leaves A and B in their relative order.
    HandleOf(c)->SetAsFirstSibling();
    EXPECT_EQ(ChildNames(*root), (std::vector<std::string>{"C", "A", "B"}));
    // A root has no parent whose child list could be reordered; the call has to return normally
    // and leave it a root.
    handle->SetAsFirstSibling();
    EXPECT_EQ(root->GetParent(), nullptr);

    EXPECT_TRUE(HandleOf(c)->IsChildOf(handle));
    // A transform counts as a child of itself. A null argument raises instead of giving false.
    EXPECT_TRUE(handle->IsChildOf(handle));
    EXPECT_FALSE(handle->IsChildOf(HandleOf(c)));
    EXPECT_EQ(RaisedBy([&] { handle->IsChildOf(nullptr); }), "System.NullReferenceException: ");
}

TEST_F(TransformApiTest, FindWalksPathsBelowTheTransform)
{
    ::Transform* root = NewTransform("Root");
    NewTransform("a", root);
    ::Transform* secondA = NewTransform("a", root);
    ::Transform* b = NewTransform("b", secondA);
    ::Transform* sleeping = NewTransform("Sleeping", root);
    sleeping->GetGameObject()->SetActive(false);
    api::Transform* handle = HandleOf(root);

    // Two children are called "a" and the second alone has a "b", so "a/b" is found only if the
    // search goes on to the next sibling of the same name. An empty path gives the transform
    // itself, ".." its parent, and inactive children are found too.
    struct Case
    {
        api::Transform* from;
        const char* path;
        ::Transform* expected;
    } cases[] = {
        {handle, "a/b", b},           {handle, "", root},
        {HandleOf(b), "..", secondA}, {handle, "Sleeping", sleeping},
        {handle, "a/c", nullptr},     {HandleOf(b), "../..", root},
    };
    for (const Case& c : cases)
    {
        api::Transform* found = c.from->Find(Str(c.path));
        EXPECT_EQ(found, c.expected != nullptr ? HandleOf(c.expected) : nullptr) << c.path;
    }
    // A null path acts like an empty one and does not raise.
    EXPECT_EQ(handle->Find(nullptr), handle);
    EXPECT_EQ(handle->FindChild(Str("a/b")), HandleOf(b));
}

TEST_F(TransformApiTest, TheEnumeratorReadsTheChildCountOnEveryStep)
{
    ::Transform* root = NewTransform("Root");
    NewTransform("First", root);
    api::Transform* handle = HandleOf(root);

    api::Transform::Enumerator* children = handle->GetEnumerator();
    EXPECT_EQ(children->outer, handle);
    // The index starts one before the first child, so reading the current element before MoveNext
    // raises the same error as GetChild out of range.
    EXPECT_EQ(children->currentIndex, -1);
    EXPECT_EQ(RaisedBy([&] { children->get_Current(); }),
              "OxlenEngine.OxlenException: Transform child out of bounds");

    std::vector<std::string> seen;
    while (children->MoveNext())
    {
        auto* child = static_cast<api::Transform*>(children->get_Current());
        seen.push_back(Text(child->get_name()));
        // The child is added once, after the first step. Adding one on every step would keep the
        // walk going for ever, because MoveNext compares with the present count.
        if (seen.size() == 1)
            NewTransform("AddedDuringTheWalk", root);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"First", "AddedDuringTheWalk"}));

    // Reset goes back to before the first child. With "First" detached, index 0 is now the child
    // added during the walk, and the step after it finds the end.
    children->Reset();
    root->GetChild(0).SetParent(nullptr, kWorldPositionStays);
    ASSERT_TRUE(children->MoveNext());
    EXPECT_EQ(Text(static_cast<api::Transform*>(children->get_Current())->get_name()), "AddedDuringTheWalk");
    EXPECT_FALSE(children->MoveNext());
}
} // namespace
