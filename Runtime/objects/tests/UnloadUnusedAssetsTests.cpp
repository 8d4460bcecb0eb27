/*
 * Runs the unloading of unused assets over a small hand-made reference graph and checks which
 * objects survive and what is written to the console. A fake scanner, installed in a service slot,
 * supplies the references that decide what is reachable.
 */
#include "Runtime/objects/deletion/ObjectReferenceScanner.h"
#include "Runtime/objects/deletion/UnloadUnusedAssets.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/objects/ObjectModelFixture.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

using ::testing::MatchesRegex;

namespace
{
// References given per instance ID; records which objects were scanned.
class FakeReferenceScanner : public ObjectReferenceScanner
{
public:
    // An ID without an entry gets an empty list and so reaches nothing. Entries of a std::map stay
    // in place when others are added, so the loop holds even if the callback leads to another
    // visit.
    void VisitReferences(Object& object, ReachableCallback reachable, void* context) override
    {
        scanned.push_back(object.GetInstanceID());
        for (int32_t target : references[object.GetInstanceID()])
            reachable(target, context);
    }

    std::map<int32_t, std::vector<int32_t>> references;
    std::vector<int32_t> scanned;
};

class UnloadUnusedAssetsTest : public ObjectModelTest
{
protected:
    void TearDown() override
    {
        // The installed scanner is a local of the test body and is already gone here, so the slot
        // is emptied before the base class tears down.
        ServiceSlot<ObjectReferenceScanner>::Install(nullptr);
        ObjectModelTest::TearDown();
    }

    // Hands out the ID, not the pointer, because the tests ask about the object after it may have
    // been deleted.
    int32_t ProduceAsset() { return Produce<TestPlainObject>()->GetInstanceID(); }
    static bool IsLoaded(int32_t instanceID) { return GetInstanceIDMap().count(instanceID) != 0; }
};

TEST_F(UnloadUnusedAssetsTest, KeepsRootsAndWhatTheyReachAndUnloadsTheRest)
{
    FakeReferenceScanner scanner;
    ServiceSlot<ObjectReferenceScanner>::Install(&scanner);
    const int32_t root = Produce<TestComponent>()->GetInstanceID();
    const int32_t usedMaterial = ProduceAsset();
    const int32_t usedTexture = ProduceAsset();
    const int32_t orphanMaterial = ProduceAsset();
    const int32_t orphanTexture = ProduceAsset();
    Object* hidden = Produce<TestPlainObject>();
    // Nothing refers to this object; the hide flag alone must keep it loaded.
    hidden->SetHideFlags(32);
    const int32_t hiddenAsset = hidden->GetInstanceID();
    // The list mixes a real asset with 0 and 999999, which must not disturb the marking. The
    // material below refers back to the root, a cycle that must end, and the orphans show that a
    // reference from an unreachable object saves nothing.
    scanner.references[root] = {usedMaterial, 0, 999999};
    scanner.references[usedMaterial] = {usedTexture, root};
    scanner.references[orphanMaterial] = {orphanTexture};
    // Counted after the last object is made, so the message must name this number less the two
    // orphans.
    const size_t loadedBefore = GetInstanceIDMap().size();
    ConsoleCapture console;

    CollectUnusedAssets(false);

    EXPECT_TRUE(IsLoaded(root));
    EXPECT_TRUE(IsLoaded(usedMaterial));
    EXPECT_TRUE(IsLoaded(usedTexture));
    EXPECT_TRUE(IsLoaded(hiddenAsset));
    EXPECT_FALSE(IsLoaded(orphanMaterial));
    EXPECT_FALSE(IsLoaded(orphanTexture));
    EXPECT_EQ(std::count(scanner.scanned.begin(), scanner.scanned.end(), root), 1)
        << "each object is scanned once";
    ASSERT_EQ(console.Texts().size(), 2u);
    EXPECT_EQ(console.Texts()[0].text,
              "\nUnloading 2 unused Assets to reduce memory usage. Loaded Objects now: " +
                  std::to_string(loadedBefore - 2) + ".\n");
    // The times vary from run to run, so just the shape of the line is compared, including its
    // double space before DeleteObjects.
    EXPECT_THAT(
        console.Texts()[1].text,
        MatchesRegex("Total: [0-9.]+ ms \\(FindLiveObjects: [0-9.]+ ms CreateObjectMapping: [0-9.]+ ms "
                     "MarkObjects: [0-9.]+ ms  DeleteObjects: [0-9.]+ ms\\)\n\n"));
}

// With no scanner nothing can be shown to be unused, so even an unreferenced asset stays, and the
// message still appears with a count of 0.
TEST_F(UnloadUnusedAssetsTest, WithoutAReferenceScannerNothingIsUnloaded)
{
    const int32_t asset = ProduceAsset();
    ConsoleCapture console;

    CollectUnusedAssets(false);

    EXPECT_TRUE(IsLoaded(asset));
    ASSERT_FALSE(console.Texts().empty());
    EXPECT_THAT(console.Texts()[0].text, MatchesRegex("\nUnloading 0 unused Assets.*"));
}
} // namespace
