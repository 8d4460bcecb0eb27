/*
 * Checks the stored bytes, type trees and reference remapping of game objects, components and
 * transforms. The fixture builds one live game object with a transform and a plain component, and
 * the tests compare what the classes write with byte streams assembled by hand. Reading goes the
 * other way: instance IDs in those streams are looked up among the live objects, so a test has to
 * produce its objects before it builds or reads a stream. The last test sends the same references
 * through a functor that exchanges IDs, once with write-back and once without.
 */
#include "Runtime/objects/classes/ClassRegistration.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/events/EventManager.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/messages/MessageDispatch.h"
#include "Runtime/objects/registry/FindObjects.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/typetree/TypeTree.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/Produce.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "support/EngineClassesFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Game objects, components and transforms travel through the transfer records of their classes; their
// references resolve through a live registry.
class GameObjectTransferTest : public EngineClassesTest
{
protected:
    // "Hero" on layer 5 with tag 3, active, holding a transform and a plain component.
    GameObject* MakeHero()
    {
        GameObject* hero = Produce<GameObject>();
        hero->SetName("Hero");
        hero->SetLayer(5);
        hero->SetTag(3);
        transform = Produce<Transform>();
        transform->Reset();
        // The order of the two additions is the order in the stream: the transform becomes index 0
        // and the plain component index 1, and HeroBytes and the remapping test rely on it.
        hero->AddComponentInternal(transform);
        component = Produce<Component>();
        hero->AddComponentInternal(component);
        // HeroBytes stores 1 in the active byte, so the object has to be active before it is
        // written.
        hero->Activate();
        return hero;
    }

    // Builds the expected stream by hand, independent of the transfer code under test. With
    // components it dereferences the two fixture pointers, so MakeHero has to run first. The full
    // stream is 51 bytes: 4 for the count, 2 * 16 for the pairs and 15 for the remaining fields.
    std::vector<uint8_t> HeroBytes(bool bigEndian, bool withComponents) const
    {
        StreamBytes bytes(bigEndian);
        if (withComponents)
        {
            bytes.Add<int32_t>(2);
            // A pair is the class ID followed by a reference, which is a 4-byte instance ID and an
            // 8-byte path ID that is 0 here, 16 bytes in all.
            bytes.Add<int32_t>(4).Add<int32_t>(transform->GetInstanceID()).Add<int64_t>(0);
            bytes.Add<int32_t>(2).Add<int32_t>(component->GetInstanceID()).Add<int64_t>(0);
        }
        bytes.Add<uint32_t>(5);
        // A string is its length as a 32-bit number and then its characters, with no terminator.
        // The length follows the chosen byte order.
        bytes.Add<int32_t>(4).AddRaw("Hero");
        bytes.Add<uint16_t>(3).Add<uint8_t>(1);
        return bytes.Bytes();
    }

    // Both are set by MakeHero and stay null in a test that has not called it.
    Transform* transform = nullptr;
    Component* component = nullptr;
};

// One row of an expected type tree. The rows stand in the tree's flat order, a parent directly
// before its descendants, so the depth alone tells where a node belongs.
struct ExpectedNode
{
    const char* name;
    const char* type;
    uint8_t depth;
};

// Compares the tree with the rows position by position. A failed ASSERT leaves only this helper,
// not the calling test, so the checks after a call still run.
void ExpectNodes(const TypeTree& tree, const std::vector<ExpectedNode>& expected)
{
    // The counts have to agree before the loop, because each row's position is also used to
    // address a node in the tree.
    ASSERT_EQ(tree.NodeCount(), expected.size());
    for (size_t position = 0; position < expected.size(); ++position)
    {
        TypeTreeIterator node(&tree, position);
        // The streamed position tells which row failed, which matters because names such as "x" or
        // "m_FileID" occur several times in one tree.
        EXPECT_STREQ(node.GetName(), expected[position].name) << position;
        EXPECT_STREQ(node.GetType(), expected[position].type) << position;
        EXPECT_EQ(node.GetNode().m_Depth, expected[position].depth) << position;
    }
}

TEST_F(GameObjectTransferTest, GameObjectsStoreTheirComponentPairsAndFields)
{
    GameObject* hero = MakeHero();
    EXPECT_EQ(WriteToBytes(*hero), HeroBytes(false, true));
    // With option 0x40 the component list is missing altogether, its count included, so the stream
    // starts at the layer and has 15 bytes.
    EXPECT_EQ(WriteToBytes(*hero, 0x40), HeroBytes(false, false));

    // Reading resolves the components at once.
    for (bool bigEndian : {false, true})
    {
        GameObject* read = Produce<GameObject>();
        std::vector<uint8_t> bytes = HeroBytes(bigEndian, true);
        size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, bytes)
                               : ReadFromBytes<StreamReadTransfer>(*read, bytes);
        // The end position has to match the size: a field skipped or read with the wrong width
        // would leave it short of or past the 51 bytes.
        EXPECT_EQ(end, bytes.size());
        ASSERT_EQ(read->GetComponentCount(), 2u);
        // Comparing addresses shows that the stored ID led to the live transform itself and not to
        // a copy.
        EXPECT_EQ(&read->GetComponentAtIndex(0), transform);
        EXPECT_EQ(read->GetComponentClassIDAtIndex(1), Component::kClassID);
        EXPECT_EQ(&read->GetComponentAtIndex(1), component);
        EXPECT_STREQ(read->GetName(), "Hero");
        EXPECT_EQ(read->GetLayer(), 5u);
        EXPECT_EQ(read->GetTag(), 3);
        EXPECT_TRUE(read->IsSelfActive());
    }
}

TEST_F(GameObjectTransferTest, AComponentStoresItsGameObject)
{
    GameObject* hero = MakeHero();
    StreamBytes expected;
    expected.Add<int32_t>(hero->GetInstanceID()).Add<int64_t>(0);
    EXPECT_EQ(WriteToBytes(*component), expected.Bytes());
    // The reference to the game object is all that a plain component stores, so leaving it out
    // gives an empty stream.
    EXPECT_TRUE(WriteToBytes(*component, 0x40).empty());

    Component* read = Produce<Component>();
    ReadFromBytes<StreamReadTransfer>(*read, expected.Bytes());
    EXPECT_EQ(read->GetGameObject(), hero);

    // An ID that names no game object reads as detached.
    StreamBytes unknown;
    // The ID belongs to a live object, but that object is a transform, so the lookup has to check
    // the type as well. The component still points to the hero from the read before, which shows
    // that a failed lookup clears the old link.
    unknown.Add<int32_t>(transform->GetInstanceID()).Add<int64_t>(0);
    ReadFromBytes<StreamReadTransfer>(*read, unknown.Bytes());
    EXPECT_EQ(read->GetGameObject(), nullptr);
}

TEST_F(GameObjectTransferTest, TransformsStoreTheirLocalValuesChildrenAndParent)
{
    GameObject* hero = MakeHero();
    Transform* parent = Produce<Transform>();
    Transform* child = Produce<Transform>();
    StreamBytes stored;
    stored.Add<int32_t>(hero->GetInstanceID()).Add<int64_t>(0);
    // Ten floats in stored order: the rotation x, y, z, w, then the position, then the scale.
    for (float value : {0.0f, 0.0f, 0.0f, 1.0f, 1.5f, 2.5f, 3.5f, -1.0f, -1.0f, -1.0f})
        stored.Add<float>(value);
    stored.Add<int32_t>(1).Add<int32_t>(child->GetInstanceID()).Add<int64_t>(0);
    stored.Add<int32_t>(parent->GetInstanceID()).Add<int64_t>(0);

    Transform* read = Produce<Transform>();
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*read, stored.Bytes()), stored.Bytes().size());
    EXPECT_EQ(read->GetGameObject(), hero);
    EXPECT_EQ(read->GetLocalPosition().y, 2.5f);
    EXPECT_EQ(read->GetLocalScale().z, -1.0f);
    // The scale kind has no field in the stream, so it has to follow from the scale that was read,
    // here -1 on all three axes.
    EXPECT_EQ(read->GetScaleKind(), 6);
    ASSERT_EQ(read->GetChildCount(), 1u);
    EXPECT_EQ(&read->GetChild(0), child);
    EXPECT_EQ(read->GetParent(), parent);
    // Writing the object back covers the fields that were not checked one by one, such as the
    // rotation.
    EXPECT_EQ(WriteToBytes(*read), stored.Bytes());

    // Without the hierarchy links only the local values remain.
    std::vector<uint8_t> local = WriteToBytes(*read, 0x40);
    // The first 12 bytes are the game object reference and the ten floats take the next 40, so the
    // local values lie in bytes 12 to 51. The children and the parent follow from byte 52.
    EXPECT_EQ(local, std::vector<uint8_t>(stored.Bytes().begin() + 12, stored.Bytes().begin() + 52));

    // A change of the read transform reaches the child it read.
    child->SetParentInternal(read);
    // Asking for the matrix fills the child's cache. Without this call the cache could be invalid
    // from the start and the last check would prove nothing.
    child->GetLocalToWorldMatrix();
    read->SetLocalPosition(Vector3f(9.0f, 9.0f, 9.0f));
    EXPECT_FALSE(child->IsWorldMatrixCacheValid());
}

TEST_F(GameObjectTransferTest, TypeTreesNameEveryStoredField)
{
    GameObject* hero = MakeHero();
    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, hero, sizeof(GameObject));
    hero->BuildObjectTypeTree(transfer);
    // Vectors and strings share one shape: an "Array" node with "size" and "data" below it. The
    // pair under "data" describes one element, however many components the hero holds.
    ExpectNodes(tree, {{"Base", "GameObject", 0},
                       {"m_Component", "vector", 1},
                       {"Array", "Array", 2},
                       {"size", "int", 3},
                       {"data", "pair", 3},
                       {"first", "int", 4},
                       {"second", "PPtr<Component>", 4},
                       {"m_FileID", "int", 5},
                       {"m_PathID", "SInt64", 5},
                       {"m_Layer", "unsigned int", 1},
                       {"m_Name", "string", 1},
                       {"Array", "Array", 2},
                       {"size", "int", 3},
                       {"data", "char", 3},
                       {"m_Tag", "UInt16", 1},
                       {"m_IsActive", "bool", 1}});
    EXPECT_EQ(TypeTreeIterator(&tree, 0).GetNode().m_Version, 4);
    // Masking before comparing requires all the bits of 0x10041 and leaves other flags free to
    // change.
    EXPECT_EQ(TypeTreeIterator(&tree, 1).GetNode().m_MetaFlags & 0x10041u, 0x10041u);

    TypeTree transformTree;
    TypeTreeBuildTransfer transformTransfer(kNoTransferOptions, transformTree, transform, sizeof(Transform));
    transform->BuildObjectTypeTree(transformTransfer);
    ExpectNodes(transformTree, {{"Base", "Transform", 0},
                                {"m_GameObject", "PPtr<GameObject>", 1},
                                {"m_FileID", "int", 2},
                                {"m_PathID", "SInt64", 2},
                                {"m_LocalRotation", "Quaternionf", 1},
                                {"x", "float", 2},
                                {"y", "float", 2},
                                {"z", "float", 2},
                                {"w", "float", 2},
                                {"m_LocalPosition", "Vector3f", 1},
                                {"x", "float", 2},
                                {"y", "float", 2},
                                {"z", "float", 2},
                                {"m_LocalScale", "Vector3f", 1},
                                {"x", "float", 2},
                                {"y", "float", 2},
                                {"z", "float", 2},
                                {"m_Children", "vector", 1},
                                {"Array", "Array", 2},
                                {"size", "int", 3},
                                {"data", "PPtr<Transform>", 3},
                                {"m_FileID", "int", 4},
                                {"m_PathID", "SInt64", 4},
                                {"m_Father", "PPtr<Transform>", 1},
                                {"m_FileID", "int", 2},
                                {"m_PathID", "SInt64", 2}});
    // Nodes are addressed by their flat position in the list above: 4 is m_LocalRotation and 23 is
    // m_Father. A field added before them shifts both numbers.
    EXPECT_EQ(TypeTreeIterator(&transformTree, 4).GetNode().m_MetaFlags & 0x800u, 0x800u);
    EXPECT_EQ(TypeTreeIterator(&transformTree, 23).GetNode().m_MetaFlags & 0x10001u, 0x10001u);
}

// Replaces one instance ID by another and records the meta flags each reference came with.
class ReplacingFunctor : public GenerateIDFunctor
{
public:
    ReplacingFunctor(int32_t from, int32_t to) : m_From(from), m_To(to) {}
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags metaFlags) override
    {
        // The ID is recorded as it came in, before any exchange, so the list shows what the object
        // held and in which order it was visited.
        seen.push_back({instanceID, metaFlags});
        return instanceID == m_From ? m_To : instanceID;
    }
    std::vector<std::pair<int32_t, TransferMetaFlags>> seen;

private:
    int32_t m_From;
    int32_t m_To;
};

TEST_F(GameObjectTransferTest, RemappingResolvesTheNewReferences)
{
    GameObject* hero = MakeHero();
    Component* replacement = Produce<Component>();
    ReplacingFunctor functor(component->GetInstanceID(), replacement->GetInstanceID());
    // The last argument turns on write-back: the IDs that the functor returns replace the
    // references in the object.
    ReferenceRemapTransfer transfer(kNoTransferOptions, functor, true);
    hero->RemapObjectReferences(transfer);

    ASSERT_EQ(functor.seen.size(), 2u);
    EXPECT_EQ(functor.seen[0].first, transform->GetInstanceID());
    // The references inside the pairs arrive with the flags of the m_Component field around them,
    // the same bits that the type tree test checks.
    EXPECT_EQ(functor.seen[0].second & 0x10041u, 0x10041u);
    EXPECT_EQ(&hero->GetComponentAtIndex(0), transform);
    EXPECT_EQ(&hero->GetComponentAtIndex(1), replacement);

    // Without write-back nothing changes.
    ReplacingFunctor back(replacement->GetInstanceID(), component->GetInstanceID());
    // This functor would turn the replacement back into the first component, so a result written
    // by mistake would show at index 1.
    ReferenceRemapTransfer visitOnly(kNoTransferOptions, back, false);
    hero->RemapObjectReferences(visitOnly);
    EXPECT_EQ(&hero->GetComponentAtIndex(1), replacement);
}
} // namespace
