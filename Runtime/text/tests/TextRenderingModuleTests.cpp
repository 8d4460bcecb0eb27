/*
 * Checks the text module's life from registration to destruction, and the count of characters that
 * fit a width. The first test is one long sequence in which each step relies on the state the
 * previous one left: a layout is cached, its mesh is dropped by one route, and the next layout
 * builds a new one for the next route. Meshes are remembered by instance id, so a destroyed one
 * can be looked up and found null without touching a stale pointer.
 */
#include "TestBitmapFont.h"

#include "Runtime/objects/callbacks/GlobalCallbacks.h"
#include "Runtime/objects/modules/EngineModuleCallbacks.h"
#include "Runtime/player/loop/ModuleHooks.h"
#include "Runtime/player/loop/ModuleInterfaces.h"
#include "Runtime/text/module/TextRenderingModule.h"

#include <gtest/gtest.h>

#include <string>

using TextRenderingModuleTest = TextMeshTest;

TEST_F(TextRenderingModuleTest, TheModuleIsPublishedPurgesEachFrameAndClearsAfterSceneLoads)
{
    EngineModuleCallbacks& modules = *GetEngineModuleCallbacks();
    // Counts are compared with their starting values because other modules may have registered
    // callbacks already.
    const size_t created = modules.moduleCreation.Count();
    const size_t destroyed = modules.moduleDestruction.Count();
    RegisterTextRenderingModule();
    EXPECT_EQ(modules.moduleCreation.Count(), created + 1);
    EXPECT_EQ(modules.moduleDestruction.Count(), destroyed + 1);

    CreateTextRenderingModule();
    ITextRendering* module = GetTextRenderingModule();
    ASSERT_NE(module, nullptr);
    const int32_t font = MakeTestFont()->GetInstanceID();
    EXPECT_EQ(module->GetFontSize(font), 10);
    EXPECT_EQ(module->GetFontLineSpacing(font), 12.0f);

    const std::u16string text = u"ab";
    // Every call passes the same arguments, so repeated calls ask for the same layout and differ
    // only in what the cache still holds.
    const auto layout = [&]
    {
        return module->GetGeneratedTextMesh(text.data(), 2, font, 0, 0, false, false,
                                            ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 1.0f, 0);
    };
    frames.AdvanceTo(10);
    const int32_t purged = module->GetMesh(*layout());
    // The layout was last used in frame 10. Six frames later the cleanup hook finds it unused for
    // long enough and destroys its mesh.
    frames.AdvanceTo(16);
    GetModuleHooks().Call(kHookTextGeneratorCleanup);
    EXPECT_EQ(DereferencePPtr<Mesh>(purged), nullptr);

    const int32_t cleared = module->GetMesh(*layout());
    // "ab" is 10 wide, 5 for each character, and one line of 12 high.
    EXPECT_EQ(module->GetExtents(*layout()), Rectf(0.0f, 0.0f, 10.0f, 12.0f));
    GetGlobalCallbacks().Run(kAfterSceneLoadCallbacks);
    EXPECT_EQ(DereferencePPtr<Mesh>(cleared), nullptr);

    const int32_t remaining = module->GetMesh(*layout());
    DestroyTextRenderingModule();
    EXPECT_EQ(GetTextRenderingModule(), nullptr);
    EXPECT_EQ(DereferencePPtr<Mesh>(remaining), nullptr);
    // The module is gone, so the layout comes from the free function. Its mesh must survive the
    // next callback run, which shows that destroying the module also removed its scene load
    // callback.
    const int32_t kept = GetGeneratedTextMesh(text.data(), 2, DereferencePPtr<Font>(font), 0, 0, false, false,
                                              ColorRGBA32(255, 255, 255, 255), 0, 0.0f, 4.0f, 1.0f, 1.0f, 0)
                             ->mesh;
    GetGlobalCallbacks().Run(kAfterSceneLoadCallbacks);
    EXPECT_NE(DereferencePPtr<Mesh>(kept), nullptr);
}

TEST_F(TextRenderingModuleTest, CharactersWithinAWidthCountWhileTheirAdvancesFit)
{
    Font* bitmap = MakeTestFont();
    const std::u16string text = u"abc";
    struct Case
    {
        int32_t length;
        float width;
        int32_t count;
    };
    // Three characters need 15, so 15.0 fits them exactly, 14.5 fits two, and 4.0 is too narrow
    // for even the first.
    const Case cases[] = {{0, 10.0f, 0}, {3, 15.0f, 3}, {3, 14.5f, 2}, {3, 100.0f, 3}, {3, 4.0f, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CountCharactersWithinWidth(*bitmap, text.data(), c.length, 0, 0, c.width), c.count)
            << c.width;

    // A dynamic font is asked for the text at its own size: another size has no records yet.
    Font* dynamic = MakeDynamicFont(ReadFontFile("DejaVuSans.ttf"), 16);
    Texture2D* texture = Produce<Texture2D>();
    dynamic->SetTexture(texture->GetInstanceID());
    ASSERT_TRUE(dynamic->ResetCachedTexture());
    // A width of 1000 never limits the count, so the -1 below can only come from the missing size.
    // It differs from 0, which means that no character fits.
    EXPECT_EQ(CountCharactersWithinWidth(*dynamic, text.data(), 3, 16, 0, 1000.0f), 3);
    EXPECT_EQ(CountCharactersWithinWidth(*dynamic, text.data(), 3, 30, 0, 1000.0f), -1);
}
