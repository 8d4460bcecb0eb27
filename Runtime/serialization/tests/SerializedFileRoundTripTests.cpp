/*
 * Builds a small linked scene, writes it in many combinations of format, byte order and type
 * trees, and compares the objects read back with the originals. SetUp gives each original its path
 * ID, Writer adds them to a new writer with the chosen settings, and ReadAll creates empty objects
 * and fills them from the file. A second test makes writes fail and checks that the folder is left
 * as it was.
 */
#include "Runtime/foundation/files/FileOperations.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/RectTransform.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "support/SerializedFileFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace
{
// A small scene written to disk and read back into fresh objects: a game object with a transform, a child
// game object with a rect transform under it, a named asset referring to the game object and to itself, and
// the tag manager.
class SerializedFileRoundTripTest : public SerializedFileTest
{
protected:
    void SetUp() override
    {
        SerializedFileTest::SetUp();
        GameObject* hero = Produce<GameObject>();
        hero->SetName("Hero");
        hero->SetLayer(5);
        Transform* heroTransform = Produce<Transform>();
        heroTransform->Reset();
        heroTransform->SetLocalPosition(Vector3f(1.0f, 2.0f, 3.0f));
        hero->AddComponentInternal(heroTransform);

        GameObject* hand = Produce<GameObject>();
        hand->SetName("Hand");
        RectTransform* handRect = Produce<RectTransform>();
        handRect->Reset();
        hand->AddComponentInternal(handRect);
        handRect->SetParent(heroTransform, kLocalPositionStays);
        handRect->SetSizeDelta(Vector2f(30.0f, 40.0f));
        handRect->SetAnchoredPosition(Vector2f(5.0f, -6.0f));

        TestObject* asset = Produce<TestObject>();
        FillTestObject(*asset);
        asset->m_Reference.SetInstanceID(hero->GetInstanceID());
        // The asset refers to itself, so a reference must also resolve to the very object that is
        // being read.
        asset->m_References[0].SetInstanceID(asset->GetInstanceID());

        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        tags->RegisterTag(20000, "Enemy");
        tags->RegisterLayer(9, "Water2");

        // The path IDs are given out of order and one is negative. The map sorts them, so the
        // objects are written as -3, 7, 12, 40, 50, 100.
        m_Originals = {{100, hero}, {7, heroTransform}, {-3, hand}, {50, handRect}, {12, asset}, {40, tags}};
        // All objects get their places before any is written, because references point forwards as
        // well as back: the transform at 7 has the rect transform at 50 as its child.
        for (const auto& [pathID, object] : m_Originals)
            Place(*object, pathID);
    }

    SerializedFileWriter Writer(int32_t format, bool bigEndian, bool typeTrees) const
    {
        SerializedFileWriter writer;
        writer.SetFormatVersion(format);
        writer.SetBigEndian(bigEndian);
        writer.SetWriteTypeTrees(typeTrees);
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value.
        for (const auto& [pathID, object] : m_Originals)
            EXPECT_TRUE(writer.AddObject(pathID, *object));
        return writer;
    }

    // Makes an object of its stored class for every object of the file, then reads them all, so that their
    // references find each other.
    std::map<int64_t, Object*> ReadAll(SerializedFile& file, int* guidedReads)
    {
        std::map<int64_t, Object*> read;
        for (const ObjectInfo& info : file.GetObjects())
        {
            Object* object = ProduceObject(info.classID, 0, kMemBaseObject, kCreateObjectDefault);
            // Ties the new object to its path ID before any reading starts, so that a reference to
            // it can be resolved even if it has not been read yet.
            mapping.PlaceForReading(object->GetInstanceID(), {0, info.pathID});
            read[info.pathID] = object;
        }
        // A second pass on purpose: reading in the loop above would meet references to objects
        // that do not exist yet.
        for (const auto& [pathID, object] : read)
        {
            const TypeTree* storedTree = nullptr;
            bool guided = false;
            file.ReadObject(pathID, 1, true, storedTree, guided, *object);
            *guidedReads += guided ? 1 : 0;
            // The stored tree must be handed out exactly when the file was written with trees.
            EXPECT_EQ(storedTree != nullptr, file.HasTypeTrees());
        }
        return read;
    }

    std::map<int64_t, Object*> m_Originals;
};

TEST_F(SerializedFileRoundTripTest, EveryFormatAndByteOrderReadsBackWhatWasWritten)
{
    // Eight formats, two byte orders and two tree settings make 32 files, each replacing the one
    // before under the same name.
    for (int32_t format = 8; format <= 15; ++format)
    {
        for (bool bigEndian : {false, true})
        {
            for (bool typeTrees : {false, true})
            {
                // Attached to most checks, because a failure inside three nested loops would not
                // otherwise say which combination it belongs to.
                const std::string what = "format " + std::to_string(format) +
                                         (bigEndian ? " big" : " little") +
                                         (typeTrees ? " with trees" : " without trees");
                ConsoleCapture console;
                ASSERT_TRUE(Writer(format, bigEndian, typeTrees).WriteToFile(Path("scene").c_str())) << what;
                SerializedFile* file = Open("scene");
                ASSERT_NE(file, nullptr) << what;
                EXPECT_EQ(file->GetEndianess(), bigEndian ? kBigEndian : kLittleEndian) << what;
                EXPECT_EQ(file->HasTypeTrees(), typeTrees) << what;

                int guidedReads = 0;
                std::map<int64_t, Object*> read = ReadAll(*file, &guidedReads);
                // The layouts are the same on both sides, so even files with type trees must be
                // read the plain way.
                EXPECT_EQ(guidedReads, 0) << what;
                ASSERT_EQ(read.size(), m_Originals.size()) << what;
                for (const auto& [pathID, original] : m_Originals)
                {
                    ASSERT_EQ(read[pathID]->GetClassID(), original->GetClassID()) << what;
                    // The copies have instance IDs of their own, so the objects are compared by
                    // what they write to a file, where references to the same place come out
                    // alike.
                    EXPECT_EQ(WriteToBytes(*read[pathID], kTransferSerializedFile),
                              WriteToBytes(*original, kTransferSerializedFile))
                        << what << " path ID " << pathID;
                }
                GameObject& hero = static_cast<GameObject&>(*read[100]);
                Transform& heroTransform = static_cast<Transform&>(*read[7]);
                // Equal bytes do not show which live objects the links lead to, so the addresses
                // are checked too: the copies must refer to each other and not to the originals.
                ASSERT_EQ(hero.GetComponentCount(), 1u) << what;
                EXPECT_EQ(&hero.GetComponentAtIndex(0), &heroTransform) << what;
                ASSERT_EQ(heroTransform.GetChildCount(), 1u) << what;
                EXPECT_EQ(heroTransform.GetChild(0).GetParent(), &heroTransform) << what;
                EXPECT_EQ(static_cast<TestObject&>(*read[12]).m_Reference.GetInstanceID(),
                          hero.GetInstanceID());
                EXPECT_EQ(console.All(), "") << what;
            }
        }
    }
}

TEST_F(SerializedFileRoundTripTest, AFailedWriteLeavesNoPartialFileAndKeepsTheEarlierOne)
{
    SerializedFileWriter writer = Writer(15, false, true);
    ASSERT_TRUE(writer.WriteToFile(Path("scene").c_str()));
    // Kept in memory, because the last failing write below aims at this same file.
    const std::vector<uint8_t> earlier = Load("scene");

    ConsoleCapture console;
    // A folder in the way of the rename, a missing folder, a format that is not written.
    std::filesystem::create_directory(Path("folder"));
    // The target is an existing folder: the write must fail and leave the folder standing.
    EXPECT_FALSE(writer.WriteToFile(Path("folder").c_str()));
    EXPECT_TRUE(std::filesystem::is_directory(Path("folder")));
    EXPECT_FALSE(writer.WriteToFile(Path("missing/scene").c_str()));
    // One below the lowest format of the round trip, so the write is refused although the path is
    // good.
    writer.SetFormatVersion(7);
    EXPECT_FALSE(writer.WriteToFile(Path("scene").c_str()));

    EXPECT_EQ(Load("scene"), earlier);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Path("")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    // A temporary file left by any of the three failures would appear here as an extra name.
    EXPECT_EQ(names, (std::vector<std::string>{"folder", "scene"}));
    EXPECT_TRUE(console.Contains("could not be written")) << console.All();
    EXPECT_TRUE(console.Contains("Serialized file format 7 cannot be written."));

    // Path ID 7 already belongs to the hero's transform, and 0 is not accepted as a path ID.
    EXPECT_FALSE(writer.AddObject(7, *m_Originals[100]));
    EXPECT_FALSE(writer.AddObject(0, *m_Originals[100]));
}
} // namespace
