/*
 * Writes materials to bytes and reads them back to check the stored form of their values, shader
 * reference, keywords, queue and tags. Some tests patch a name inside the bytes between the two
 * steps, keeping its length so that the data around it still lines up. Floats are compared by
 * name, because ids depend on the order in which names were first used. A material that has been
 * read but not awoken has saved values and no sheet, a state that one test depends on.
 */
#include "MaterialTestFixture.h"
#include "Runtime/serialization/transfer/GenerateIDFunctor.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/StreamReadTransfer.h"
#include "Runtime/serialization/transfer/SwappedStreamReadTransfer.h"
#include "Runtime/shaders/prismatica/ShaderTagRegistry.h"
#include "Runtime/testsupport/serialization/GuidedRead.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace
{
using ::testing::UnorderedElementsAre;

// Where the text first appears in the bytes; npos when it does not.
size_t Find(const std::vector<uint8_t>& bytes, const std::string& text)
{
    const auto found = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
    return found == bytes.end() ? std::string::npos : static_cast<size_t>(found - bytes.begin());
}

// The saved floats by name, which stay the same across runs where ids do not.
std::map<std::string, float> FloatsByName(const Material& material)
{
    std::map<std::string, float> floats;
    for (const auto& [id, value] : material.GetSavedProperties().m_Floats.entries)
        floats[FastPropertyName{id}.GetName()] = value;
    return floats;
}

// Records the references it is shown and returns each one unchanged, so a remapping pass becomes a
// plain visit that leaves the object as it was.
class CollectIDs final : public GenerateIDFunctor
{
public:
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        // Zero stands for an empty reference and is not collected.
        if (instanceID != 0)
            ids.push_back(instanceID);
        return instanceID;
    }
    std::vector<int32_t> ids;
};

class MaterialTransferTest : public MaterialTest
{
protected:
    // A material of a shader declaring the names, each a Float of value 1, 2, ... in the order given.
    Material* MaterialWithFloats(const std::vector<std::string>& names)
    {
        // For the names _First and _Second this builds: _First ("P", Float) = 1 _Second ("P",
        // Float) = 2. The differing defaults let a test tell which entry a value came from.
        std::string properties;
        for (size_t i = 0; i < names.size(); ++i)
            properties += names[i] + " (\"P\", Float) = " + std::to_string(i + 1) + " ";
        return Material::CreateMaterial(MakeShader("Floats", properties), 0);
    }
};

TEST_F(MaterialTransferTest, EachMapIsWrittenInByteOrderOfTheNamesWhateverTheIds)
{
    Material* material = MaterialWithFloats({"_ZebraLevel", "_AntLevel"});
    // The ids must run against the byte order of the names. Otherwise writing the map in id order
    // would pass as well.
    ASSERT_LT(ID("_ZebraLevel"), ID("_AntLevel"));
    const std::vector<uint8_t> bytes = WriteToBytes(*material);
    EXPECT_LT(Find(bytes, "_AntLevel"), Find(bytes, "_ZebraLevel"));
}

TEST_F(MaterialTransferTest, AReadKeepsTheFirstEntryOfARepeatedName)
{
    Material* material = MaterialWithFloats({"_RepeatA", "_RepeatB"});
    std::vector<uint8_t> bytes = WriteToBytes(*material);
    const size_t second = Find(bytes, "_RepeatB");
    ASSERT_NE(second, std::string::npos);
    // Index 7 is the last letter, so the second name becomes _RepeatA too. The map then holds that
    // name with 1 and with 2, and the read must keep 1.
    bytes[second + 7] = 'A';
    Material* read = Produce<Material>();
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(FloatsByName(*read), (std::map<std::string, float>{{"_RepeatA", 1.0f}}));
}

TEST_F(MaterialTransferTest, AWriteWithoutSheetListsThePropertiesTheShaderDeclares)
{
    Shader* shader = MakeShader("Growing", "");
    // These bytes are written while the shader declares nothing, so their maps are empty. The
    // shader gains its colour only afterwards.
    const std::vector<uint8_t> bytes = WriteToBytes(*Material::CreateMaterial(shader, 0));
    const std::string grown = "Shader \"Growing\" { Properties { _Shine (\"S\", Color) = (0.5, 0.25, 1, 1) } "
                              "SubShader { Pass { " +
                              std::string(kPrograms) + " } } }";
    shader->SetScript(grown.c_str(), false);
    // Read but not awoken: no sheet yet, and the stored maps lack the new property.
    Material* read = Produce<Material>();
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    ASSERT_EQ(read->GetProperties(), nullptr);
    // The write itself fills in what the shader declares and the saved maps lack. The next check
    // finds the default colour in the material's own map because this write has run.
    EXPECT_NE(Find(WriteToBytes(*read), "_Shine"), std::string::npos);
    EXPECT_EQ(read->GetSavedProperties().m_Colors.entries.at(ID("_Shine")),
              ColorRGBA(0.5f, 0.25f, 1.0f, 1.0f));
}

TEST_F(MaterialTransferTest, TheStoredFormReadsBackInEveryReadKind)
{
    Material* material = MaterialWithFloats({"_First", "_Second"});
    // The value differs from the declared default of 2, so a reader that fell back on the shader's
    // default would be caught.
    material->SetFloat(ID("_Second"), 7.0f);
    material->SetShaderKeywords("RED GREEN");
    material->SetCustomRenderQueue(2100);
    material->SetTag(GetShaderTagID("RenderType"), GetShaderTagID("Cutout"));
    const StoredForm form = MakeStoredForm(*material);

    // The same checks run for each kind of read, and the trace names the kind when one fails.
    const auto check = [&](Material& read, const char* kind)
    {
        SCOPED_TRACE(kind);
        EXPECT_EQ(FloatsByName(read), FloatsByName(*material));
        EXPECT_EQ(read.GetShaderID(), material->GetShaderID());
        EXPECT_EQ(read.GetShaderKeywords(), "RED GREEN");
        EXPECT_EQ(read.GetCustomRenderQueue(), 2100);
        // This was never set, so it must come through the stored form with its default value.
        EXPECT_EQ(read.GetLightmapFlags(), Material::kDefaultLightmapFlags);
        EXPECT_EQ(read.GetTags(), material->GetTags());
    };
    Material* plain = Produce<Material>();
    // The result is the number of bytes consumed. Equality with the full size shows that the
    // reader and the writer agree on the whole layout, with nothing left over.
    EXPECT_EQ(ReadFromBytes<StreamReadTransfer>(*plain, form.bytes), form.bytes.size());
    check(*plain, "plain read");
    Material* swapped = Produce<Material>();
    // The bytes are in the opposite byte order here, and the reader turns each value back.
    EXPECT_EQ(ReadFromBytes<SwappedStreamReadTransfer>(*swapped, SwappedStoredBytes(form)),
              form.bytes.size());
    check(*swapped, "swapped read");
    Material* guided = Produce<Material>();
    // This read also takes the type tree stored beside the bytes, which describes their layout.
    ReadGuided(*guided, form.tree, form.bytes);
    check(*guided, "guided read");
}

TEST_F(MaterialTransferTest, StoredTagTextsMapToTheInternedTagsWhateverTheirCase)
{
    Material* material = MaterialWithFloats({});
    material->SetTag(GetShaderTagID("MaterialTagName"), GetShaderTagID("MaterialTagValue"));
    std::vector<uint8_t> bytes = WriteToBytes(*material);
    const size_t name = Find(bytes, "MaterialTagName");
    // Puts the 15 letters of the tag name into upper case in place. The read must still arrive at
    // the tag interned with the mixed-case spelling, and not make a second one.
    std::transform(bytes.begin() + static_cast<std::ptrdiff_t>(name),
                   bytes.begin() + static_cast<std::ptrdiff_t>(name) + 15,
                   bytes.begin() + static_cast<std::ptrdiff_t>(name),
                   [](uint8_t c) { return static_cast<uint8_t>(std::toupper(c)); });
    Material* read = Produce<Material>();
    ReadFromBytes<StreamReadTransfer>(*read, bytes);
    EXPECT_EQ(read->GetTag(GetShaderTagID("MaterialTagName")), GetShaderTagID("MaterialTagValue"));
}

TEST_F(MaterialTransferTest, TheReferenceVisitReachesTheShaderAndTheTextures)
{
    Material* material =
        Material::CreateMaterial(MakeShader("Textured", "_MainTex (\"M\", 2D) = \"white\" {}"), 0);
    LoggingTexture* texture = MakeTexture();
    material->SetTexture(ID("_MainTex"), texture);
    CollectIDs collect;
    ReferenceRemapTransfer transfer(kNoTransferOptions, collect, false);
    material->RemapObjectReferences(transfer);
    // Exactly these two ids are expected, once each and in either order, so the test does not fix
    // the order of the visit.
    EXPECT_THAT(collect.ids, UnorderedElementsAre(material->GetShaderID(), texture->GetInstanceID()));
}
} // namespace
