/*
 * Checks the cache that hands out material copies with stencil settings. Add returns the base
 * itself when nothing would change, or else a copy shared by equal requests and counted per
 * request; Remove takes one count away and drops the entry at zero. Every Add that yields a copy
 * therefore needs its own Remove, and the copy itself lives until the end of the frame.
 */
#include "Runtime/testsupport/ReportCapture.h"
#include "script_api/materials/Materials.h"
#include "support/StencilFixture.h"
#include "ui_package/core/EngineNull.h"
#include "ui_package/masks/StencilMaterial.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
namespace api = OxlenEngine;
using UIPackage::StencilMaterial;
using UIPackage::StencilMaterialEntry;
namespace V = UIPackage::StencilValues;

using StencilMaterialTest = StencilTest;

TEST_F(StencilMaterialTest, NoStencilAndAllColoursIsTheBaseItselfAndAnythingElseACopyWithTheSettings)
{
    api::Material* base = Stencilled();
    EXPECT_EQ(StencilMaterial::Add(base, 0, V::kKeep, V::kAlways, V::kColorAll), base);
    // A null base gives null even though the id 3 asks for a real setting.
    EXPECT_EQ(StencilMaterial::Add(nullptr, 3, V::kKeep, V::kAlways, 0), nullptr);
    EXPECT_EQ(Entries(), 0);

    // The colour mask alone differs from the neutral request, and that is enough to need a copy.
    api::Material* noColour = StencilMaterial::Add(base, 0, V::kKeep, V::kAlways, 0);
    EXPECT_NE(noColour, base);
    EXPECT_EQ(Entries(), 1);

    // The last three arguments are the colour mask 0, the read mask 1 and the write mask 3, in
    // that order. Alpha clip comes out as 1 because Replace writes through a nonzero mask.
    api::Material* copy = StencilMaterial::AddWithMasks(base, 3, V::kReplace, V::kEqual, 0, 1, 3);
    EXPECT_EQ(NativeMaterial(copy)->GetHideFlags(), 61u);
    EXPECT_EQ(Float(copy, "_StencilRef"), 3.0f);
    EXPECT_EQ(Float(copy, "_StencilOp"), 2.0f);
    EXPECT_EQ(Float(copy, "_StencilComp"), 3.0f);
    EXPECT_EQ(Float(copy, "_StencilReadMask"), 1.0f);
    EXPECT_EQ(Float(copy, "_StencilWriteMask"), 3.0f);
    EXPECT_EQ(Float(copy, "_ColorMask"), 0.0f);
    EXPECT_EQ(Float(copy, "_UseAlphaClip"), 1.0f);
    EXPECT_EQ(script_runtime::StringToUtf8(copy->get_name()),
              "Stencil id 3, operation Replace, comparison Equal, write mask 3, read mask 1, colour mask 0, "
              "alpha clip True (Stencilled)");
    EXPECT_EQ(Float(base, "_StencilRef"), 0.0f) << "the base keeps its own settings";
}

TEST_F(StencilMaterialTest, EqualRequestsShareOneCopyUntilTheLastRemove)
{
    api::Material* base = Stencilled();
    api::Material* first = StencilMaterial::Add(base, 1, V::kReplace, V::kAlways, V::kColorAll);
    api::Material* second =
        StencilMaterial::AddWithMasks(base, 1, V::kReplace, V::kAlways, V::kColorAll, 255, 255);
    EXPECT_EQ(first, second) << "the short form uses masks 255";
    ASSERT_EQ(Entries(), 1);
    EXPECT_EQ((*StencilMaterial::Entries())[0]->count, 2);

    // Only the read mask differs, 1 instead of 255, which already makes it a separate entry with
    // its own count.
    api::Material* otherRead =
        StencilMaterial::AddWithMasks(base, 1, V::kReplace, V::kAlways, V::kColorAll, 1, 255);
    EXPECT_NE(otherRead, first);
    EXPECT_EQ(Entries(), 2);
    StencilMaterial::Remove(otherRead);
    EXPECT_EQ(Entries(), 1);

    // The base is not a cached copy, so removing it is ignored. Removing first lowers its count
    // from 2 to 1, and the copy survives the frame.
    StencilMaterial::Remove(base);
    StencilMaterial::Remove(first);
    ASSERT_EQ(Entries(), 1) << "a material the cache does not hold changes nothing";
    EXPECT_EQ((*StencilMaterial::Entries())[0]->count, 1);
    frames->Run();
    EXPECT_TRUE(UIPackage::IsAlive(first));

    StencilMaterial::Remove(first);
    EXPECT_EQ(Entries(), 0);
    // The entry is already gone here, so a surplus Remove has nothing to count down.
    StencilMaterial::Remove(first);
    frames->Run();
    EXPECT_TRUE(UIPackage::IsEngineNull(first)) << "the copy is destroyed at the end of the frame";
    EXPECT_TRUE(UIPackage::IsAlive(base));
}

TEST_F(StencilMaterialTest, AlphaClipFollowsAnOperationThatWrites)
{
    api::Material* base = Stencilled();
    struct Case
    {
        int32_t operation;
        int32_t writeMask;
        bool alphaClip;
    } cases[] = {
        {V::kKeep, 255, false}, {V::kReplace, 255, true}, {V::kReplace, 0, false}, {V::kZero, 1, true}};
    for (const Case& c : cases)
    {
        StencilMaterial::AddWithMasks(base, 1, c.operation, V::kAlways, V::kColorAll, 255, c.writeMask);
        // A new entry is appended at the end. The four cases differ in operation or write mask, so
        // none of them reuses an earlier entry and the last one belongs to the current case.
        StencilMaterialEntry* entry = (*StencilMaterial::Entries())[Entries() - 1];
        EXPECT_EQ(entry->useAlphaClip, c.alphaClip) << c.operation << " " << c.writeMask;
        EXPECT_EQ(Float(entry->customMat, "_UseAlphaClip"), c.alphaClip ? 1.0f : 0.0f);
    }
}

TEST_F(StencilMaterialTest, AMaterialWithoutThePropertiesIsUsedAsItIsWithAWarningNamingTheFirstMissing)
{
    // The shader has the first two properties, so the check stops at _StencilComp. The caller gets
    // its own material back and no entry is made.
    api::Material* plain =
        NewShaderMaterial("Plain", "_StencilRef (\"I\", Float) = 0 _StencilOp (\"O\", Float) = 0");
    ReportCapture reports;
    EXPECT_EQ(StencilMaterial::Add(plain, 1, V::kReplace, V::kAlways, V::kColorAll), plain);
    ASSERT_TRUE(
        reports.ExpectReports({"The material Plain cannot draw masked: its shader has no _StencilComp"}));
    EXPECT_EQ(Entries(), 0);
}
} // namespace
