#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/player/settings/GraphicsSettings.h"
#include "Runtime/serialization/transfer/ReferenceRemapTransfer.h"
#include "Runtime/serialization/transfer/TypeTreeBuildTransfer.h"
#include "Runtime/testsupport/ConsoleCapture.h"
#include "Runtime/testsupport/serialization/MemoryStream.h"
#include "Runtime/testsupport/serialization/StreamBytes.h"
#include "Runtime/testsupport/serialization/TreeDescription.h"
#include "support/PlayerClassesFixture.h"
#include "support/RecordingServices.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace
{
// The stored form with references carried as instance IDs (a stream outside a serialized file).
std::vector<uint8_t> SettingsBytes(const std::vector<int32_t>& modesAndShaders,
                                   const std::vector<int32_t>& always, const std::vector<int32_t>& preloaded,
                                   bool bigEndian = false)
{
    StreamBytes bytes(bigEndian);
    for (size_t path = 0; path < 3; ++path)
        bytes.Add<int32_t>(modesAndShaders[2 * path])
            .Add<int32_t>(modesAndShaders[2 * path + 1])
            .Add<int64_t>(0);
    for (const std::vector<int32_t>* list : {&always, &preloaded})
    {
        bytes.Add<int32_t>(static_cast<int32_t>(list->size()));
        for (int32_t reference : *list)
            bytes.Add<int32_t>(reference).Add<int64_t>(0);
    }
    return bytes.Bytes();
}

class CollectingFunctor : public GenerateIDFunctor
{
public:
    std::vector<int32_t> seen;
    int32_t GenerateInstanceID(int32_t instanceID, TransferMetaFlags) override
    {
        seen.push_back(instanceID);
        return instanceID - 1;
    }
};

// The graphics settings with a rendering and a shader stand-in installed before the classes start.
class GraphicsSettingsTest : public PlayerClassesTest
{
protected:
    void SetUp() override
    {
        PlayerClassesTest::SetUp();
        settings = Produce<GraphicsSettings>();
        log.clear();
    }

    // An object the registry resolves.
    int32_t ResolvableID() { return Produce<GameObject>()->GetInstanceID(); }

    std::vector<std::string> log;
    RecordingServices services{log};
    GraphicsSettings* settings = nullptr;
};

TEST_F(GraphicsSettingsTest, EveryTransferKind)
{
    const std::vector<int32_t> paths = {1, -10, 2, -12, 1, 0};
    for (bool bigEndian : {false, true})
    {
        GraphicsSettings* read = Produce<GraphicsSettings>();
        const std::vector<uint8_t> stored = SettingsBytes(paths, {-14, -16}, {-18}, bigEndian);
        const size_t end = bigEndian ? ReadFromBytes<SwappedStreamReadTransfer>(*read, stored)
                                     : ReadFromBytes<StreamReadTransfer>(*read, stored);
        EXPECT_EQ(end, stored.size());
        EXPECT_EQ(read->GetDeferred().m_Shader.GetInstanceID(), -10);
        EXPECT_EQ(read->GetDeferredReflections().m_Mode, 2);
        EXPECT_EQ(read->GetLegacyDeferred().m_Shader.GetInstanceID(), 0);
        ASSERT_EQ(read->GetAlwaysIncludedShaders().size(), 2u);
        EXPECT_EQ(read->GetPreloadedShaders()[0].GetInstanceID(), -18);
        EXPECT_EQ(WriteToBytes(*read), SettingsBytes(paths, {-14, -16}, {-18}));

        CollectingFunctor functor;
        ReferenceRemapTransfer remap(kNoTransferOptions, functor, true);
        read->RemapObjectReferences(remap);
        EXPECT_THAT(functor.seen, ElementsAre(-10, -12, 0, -14, -16, -18));
        EXPECT_EQ(read->GetPreloadedShaders()[0].GetInstanceID(), -19);
    }

    TypeTree tree;
    TypeTreeBuildTransfer transfer(kNoTransferOptions, tree, settings, sizeof(*settings));
    settings->BuildObjectTypeTree(transfer);
    EXPECT_EQ(tree.Root().GetNode().m_Version, 4);
    EXPECT_THAT(DescribeChildren(tree.Root()),
                ElementsAre("m_Deferred BuiltinShaderSettings 0x0 16",
                            "m_DeferredReflections BuiltinShaderSettings 0x0 16",
                            "m_LegacyDeferred BuiltinShaderSettings 0x0 16",
                            "m_AlwaysIncludedShaders vector 0x0 -1", "m_PreloadedShaders vector 0x0 -1"));
    EXPECT_THAT(DescribeChildren(FindTypeTreeNodeByPath(tree.Root(), "m_Deferred")),
                ElementsAre("m_Mode int 0x0 4", "m_Shader PPtr<Shader> 0x0 12"));
    EXPECT_STREQ(FindTypeTreeNodeByPath(tree.Root(), "m_AlwaysIncludedShaders.Array.data").GetType(),
                 "PPtr<Shader>");
    EXPECT_STREQ(FindTypeTreeNodeByPath(tree.Root(), "m_PreloadedShaders.Array.data").GetType(),
                 "PPtr<ShaderVariantCollection>");
}

TEST_F(GraphicsSettingsTest, NewSettingsHoldModeOneAndResetOnAddRestoresIt)
{
    EXPECT_EQ(settings->GetDeferred().m_Mode, 1);
    settings->GetDeferred().m_Mode = 0;
    settings->GetLegacyDeferred().m_Mode = 3;
    settings->ResetOnAdd();
    EXPECT_EQ(settings->GetDeferred().m_Mode, 1);
    EXPECT_EQ(settings->GetLegacyDeferred().m_Mode, 1);
    EXPECT_TRUE(settings->GetAlwaysIncludedShaders().empty());
}

TEST_F(GraphicsSettingsTest, PreloadedCollectionsAreWarmedUpInOrderSkippingUnresolvedOnes)
{
    settings->WarmUpPreloadedShaders();
    EXPECT_THAT(log, IsEmpty());

    const int32_t first = ResolvableID();
    const int32_t second = ResolvableID();
    ReadFromBytes<StreamReadTransfer>(*settings,
                                      SettingsBytes({1, 0, 1, 0, 1, 0}, {}, {second, 0, -99998, first}));
    settings->WarmUpPreloadedShaders();
    EXPECT_THAT(log, ElementsAre("WarmUp " + std::to_string(second), "WarmUp " + std::to_string(first)));
}

TEST_F(GraphicsSettingsTest, RenderPathMaterialNeedsEnoughPassesAndKeepsItsMaterial)
{
    const int32_t twoPasses = ResolvableID();
    const int32_t onePass = ResolvableID();
    const int32_t otherTwoPasses = ResolvableID();
    services.shaderPasses = {{twoPasses, 2}, {onePass, 1}, {otherTwoPasses, 3}};
    BuiltinShaderSettings path;
    int32_t material = 0;

    path.m_Shader.SetInstanceID(onePass);
    {
        ConsoleCapture console;
        GetCustomRenderPathMaterial(path, material, 2);
        EXPECT_TRUE(console.Contains("This custom render path shader needs to have at least 2 passes."))
            << console.All();
    }
    EXPECT_EQ(material, 0);

    path.m_Shader.SetInstanceID(twoPasses);
    GetCustomRenderPathMaterial(path, material, 2);
    ASSERT_NE(material, 0);
    const int32_t cached = material;
    GetCustomRenderPathMaterial(path, material, 2);
    path.m_Shader.SetInstanceID(otherTwoPasses);
    GetCustomRenderPathMaterial(path, material, 2);
    EXPECT_EQ(material, cached);
    EXPECT_THAT(log, ElementsAre("CreateMaterial " + std::to_string(twoPasses) + " hide 61",
                                 "SetMaterialShader " + std::to_string(cached) + " " +
                                     std::to_string(otherTwoPasses)));

    // A reference that resolves to nothing, or to no shader, leaves the slot alone without a report.
    ConsoleCapture console;
    for (int32_t reference : {0, -99998, ResolvableID()})
    {
        path.m_Shader.SetInstanceID(reference);
        GetCustomRenderPathMaterial(path, material, 1);
    }
    EXPECT_EQ(material, cached);
    EXPECT_TRUE(console.Texts().empty());
}

TEST(GraphicsSettingsClassTest, TheClassMakesAndDestroysTheCameraList)
{
    std::vector<std::string> log;
    RecordingServices services(log);
    class Classes : public PlayerClassesTest
    {
    public:
        void TestBody() override {}
        using PlayerClassesTest::SetUp;
        using PlayerClassesTest::TearDown;
    } classes;
    classes.SetUp();
    EXPECT_THAT(log, ElementsAre("CreateRenderCameraList"));
    classes.TearDown();
    EXPECT_THAT(log, ElementsAre("CreateRenderCameraList", "DestroyRenderCameraList"));
}
} // namespace
