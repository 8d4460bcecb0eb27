/*
 * Checks how canvas group alphas are stored, announced and multiplied along the transform chain.
 * The first tests set, load or awaken one group and read the message log, which holds entries from
 * the objects passed to Record; each TakeLog empties it, so its place decides which calls an
 * expectation covers. The last test builds a small hierarchy under a root canvas and walks upwards
 * with GetCanvasGroupAlpha, then compares the walk with the alpha that nested canvases work out.
 * Groups that must ignore their parents are built from serialized bytes by the two helpers.
 */
#include "CanvasFixture.h"

#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"

#include <gmock/gmock.h>

namespace
{
using CanvasGroupTest = CanvasTest;
using ::testing::ElementsAre;

std::vector<uint8_t> StoredGroup(float alpha, bool ignoreParentGroups)
{
    StreamBytes bytes;
    // The order and widths must match what the group's transfer reads: 4 + 8 + 1 = 13 bytes, then
    // padding. The group's own fields follow as a float and three one-byte flags, the last being
    // ignoreParentGroups.
    bytes.Add<int32_t>(0).Add<int64_t>(0).Add<uint8_t>(1).Align();
    bytes.Add<float>(alpha).Add<uint8_t>(1).Add<uint8_t>(1).Add<uint8_t>(ignoreParentGroups ? 1 : 0).Align();
    return bytes.Bytes();
}

// A group read from its stored form, then added to the game object.
CanvasGroup& AddStoredGroup(GameObject& gameObject, float alpha, bool ignoreParentGroups)
{
    CanvasGroup* group = Produce<CanvasGroup>();
    // The bytes are read before the group joins an object, so it already has its final alpha and
    // flags when it is added.
    ReadFromBytes<StreamReadTransfer>(*group, StoredGroup(alpha, ignoreParentGroups));
    gameObject.AddComponentInternal(group);
    return *group;
}

TEST_F(CanvasGroupTest, TheAlphaIsComparedBeforeClampingAndToldToTheSubtree)
{
    GameObject& panel = NewObject("Panel");
    Record(panel);
    GameObject& child = NewObject("Child", &panel);
    Record(child);
    CanvasGroup& group = Add<CanvasGroup>(panel);
    TakeLog();

    // 1.5 is stored as 1.0, yet both objects are told, because the comparison uses the value
    // passed in and not the clamped one.
    group.SetAlpha(1.5f);
    EXPECT_EQ(group.GetAlpha(), 1.0f);
    EXPECT_THAT(TakeLog(), ElementsAre("Panel OnCanvasGroupChanged", "Child OnCanvasGroupChanged"));
    group.SetAlpha(0.3f);
    // Repeating 0.3 adds no entries: the two calls together leave just one message for each
    // object.
    group.SetAlpha(0.3f);
    EXPECT_EQ(group.GetAlpha(), 0.3f);
    EXPECT_THAT(TakeLog(), ElementsAre("Panel OnCanvasGroupChanged", "Child OnCanvasGroupChanged"));

    // Disabling tells the subtree of an active object; an inactive one hears nothing.
    group.SetEnabled(false);
    EXPECT_THAT(TakeLog(), ElementsAre("Panel OnCanvasGroupChanged", "Child OnCanvasGroupChanged"));
    group.SetEnabled(true);
    TakeLog();
    // The log was emptied just before, so the empty result below covers the deactivation as well
    // as the disabling and the new alpha.
    panel.SetActive(false);
    group.SetEnabled(false);
    group.SetAlpha(0.6f);
    EXPECT_THAT(TakeLog(), ElementsAre());

    // Reparenting tells the new subtree.
    panel.SetActive(true);
    group.SetEnabled(true);
    GameObject& other = NewObject("Other");
    TakeLog();
    panel.GetTransformComponent()->SetParent(other.GetTransformComponent(), kWorldPositionStays);
    // A superset is enough here, since a reparented object can log other messages along with the
    // group's.
    EXPECT_THAT(TakeLog(),
                ::testing::IsSupersetOf({"Panel OnCanvasGroupChanged", "Child OnCanvasGroupChanged"}));
}

TEST_F(CanvasGroupTest, AwakingTellsTheSubtreeUnlessTheModeHasBothLoadAndRunTimeBits)
{
    GameObject& panel = NewObject("Panel");
    Record(panel);
    CanvasGroup& group = Add<CanvasGroup>(panel);
    for (int32_t mode : {0, 1, 3, 4, 5, 7, 8})
    {
        TakeLog();
        group.AwakeFromLoad(static_cast<AwakeFromLoadMode>(mode));
        // Modes 5 and 7 contain both bits of the mask 5 and stay silent; 0, 1, 3, 4 and 8 lack at
        // least one of them and send one message.
        EXPECT_EQ(TakeLog().size(), (mode & 5) == 5 ? 0u : 1u) << mode;
    }
}

TEST_F(CanvasGroupTest, ALoadedAlphaIsKeptInRange)
{
    for (float stored : {-0.2f, 1.7f, 0.4f})
    {
        CanvasGroup* group = Produce<CanvasGroup>();
        ReadFromBytes<StreamReadTransfer>(*group, StoredGroup(stored, false));
        group->CheckConsistency();
        // -0.2 becomes 0, 1.7 becomes 1 and 0.4 stays, as read after both the transfer and the
        // consistency check.
        EXPECT_EQ(group->GetAlpha(), std::clamp(stored, 0.0f, 1.0f)) << stored;
    }
}

TEST_F(CanvasGroupTest, EnabledGroupsMultiplyUpToTheCanvasAndAGroupIgnoringItsParentsEndsTheWalk)
{
    Canvas& root = NewCanvas("Root");
    CanvasGroup& onRoot = Add<CanvasGroup>(*root.GetGameObject());
    onRoot.SetAlpha(0.5f);
    GameObject& outer = NewObject("Outer", root.GetGameObject());
    CanvasGroup& outerGroup = Add<CanvasGroup>(outer);
    outerGroup.SetAlpha(0.5f);
    GameObject& inner = NewObject("Inner", &outer);
    CanvasGroup& innerGroup = AddStoredGroup(inner, 0.5f, false);
    GameObject& ignoring = NewObject("Ignoring", &outer);
    AddStoredGroup(ignoring, 0.5f, true);
    GameObject& element = NewObject("Element", &inner);
    const Transform* stop = root.GetTransform();

    // The stop transform's own group is left out: Inner 0.5 times Outer 0.5 gives 0.25, without
    // the root's 0.5.
    EXPECT_EQ(GetCanvasGroupAlpha(element.GetTransformComponent(), stop), 0.25f);
    // Without a stop the walk goes to the top and takes the root's group too.
    EXPECT_EQ(GetCanvasGroupAlpha(element.GetTransformComponent(), nullptr), 0.125f);
    outerGroup.SetEnabled(false);
    // A disabled group counts as if it were absent, so only Inner's 0.5 remains.
    EXPECT_EQ(GetCanvasGroupAlpha(element.GetTransformComponent(), stop), 0.5f);
    outerGroup.SetEnabled(true);
    inner.SetActive(false);
    EXPECT_EQ(GetCanvasGroupAlpha(element.GetTransformComponent(), stop), 0.25f) << "activity does not count";
    inner.SetActive(true);

    // The canvas alpha: groups from a nested canvas up to its parent canvas, times the parent's alpha.
    Canvas& nested = Add<Canvas>(element);
    EXPECT_EQ(nested.GetParentCanvas(), &root);
    EXPECT_EQ(root.GetCanvasAlpha(), 0.5f);
    root.UpdateBatches(false);
    // Inner 0.5 times Outer 0.5 times the root canvas's 0.5 is 0.125. The last alpha is read after
    // the root's UpdateBatches, whereas GetCanvasAlpha below is asked with no update in between.
    EXPECT_EQ(nested.GetLastCanvasAlpha(), 0.125f);
    innerGroup.SetEnabled(false);
    EXPECT_EQ(nested.GetCanvasAlpha(), 0.25f);

    // A group that ignores its parents: its alpha alone, and the parent canvas's is not applied either.
    EXPECT_EQ(GetCanvasGroupAlpha(ignoring.GetTransformComponent(), stop), 0.5f);
    Canvas& ignoringCanvas = Add<Canvas>(ignoring);
    EXPECT_EQ(ignoringCanvas.GetCanvasAlpha(), 0.5f);
}
} // namespace
