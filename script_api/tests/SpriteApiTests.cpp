/*
 * Builds native sprites with known rectangles, border and packing settings and reads them back
 * through the script API. NewSprite supplies the bound handle for both tests, which check the
 * plain getters, the values DataUtility derives for UI layout, and the exception for a tightly
 * packed sprite.
 */
#include "Runtime/meshes/sprites/Sprite.h"
#include "Runtime/testsupport/Produce.h"
#include "script_api/sprites/Sprites.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

namespace
{
namespace api = OxlenEngine;

// Sprites read from scripts; no texture is known, so the texture rectangles are the whole texture.
class SpriteApiTest : public EngineObjectTest
{
protected:
    void RegisterFurtherClasses() override { RegisterSpriteClass(); }

    // The numbers differ from field to field, so a getter that reads the wrong one shows up; only
    // the packing settings vary between calls.
    api::Sprite* NewSprite(uint32_t settings)
    {
        Sprite* sprite = Produce<Sprite>();
        sprite->SetRect(Rectf(1.0f, 2.0f, 30.0f, 40.0f));
        sprite->SetBorder(Vector4f(2.0f, 3.0f, 4.0f, 5.0f));
        sprite->SetPixelsToUnits(32.0f);
        sprite->GetRenderData().textureRect = Rectf(4.0f, 5.0f, 20.0f, 30.0f);
        sprite->GetRenderData().textureRectOffset = Vector2f(3.0f, 4.0f);
        sprite->GetRenderData().settingsRaw = settings;
        return BoundHandle<api::Sprite>(sprite, "Sprite");
    }
};
} // namespace

TEST_F(SpriteApiTest, ASpritesFieldsAndUIQueriesReachScripts)
{
    api::Sprite* sprite = NewSprite(0);
    const api::Rect rect = sprite->get_rect();
    EXPECT_EQ(rect.x, 1.0f);
    EXPECT_EQ(rect.height, 40.0f);
    EXPECT_EQ(sprite->get_pixelsPerUnit(), 32.0f);
    EXPECT_EQ(sprite->get_texture(), nullptr);
    EXPECT_EQ(sprite->get_textureRect().width, 20.0f);
    EXPECT_EQ(sprite->get_border().w, 5.0f);

    // The minimum size is the sum of opposite borders: 2 + 4 = 6 across and 3 + 5 = 8 down.
    const api::Vector2 minSize = api::Sprites::DataUtility::GetMinSize(sprite);
    EXPECT_EQ(minSize.x, 6.0f);
    EXPECT_EQ(minSize.y, 8.0f);
    const api::Vector4 padding = api::Sprites::DataUtility::GetPadding(sprite);
    EXPECT_EQ(padding.x, 3.0f);
    // The right padding is what the texture rectangle leaves of the sprite's width: offset 3 plus
    // width 20 reaches 23, and 30 - 23 = 7.
    EXPECT_EQ(padding.z, 30.0f - 23.0f);
    for (const api::Vector4 whole :
         {api::Sprites::DataUtility::GetOuterUV(sprite), api::Sprites::DataUtility::GetInnerUV(sprite)})
    {
        EXPECT_EQ(whole.x, 0.0f);
        EXPECT_EQ(whole.w, 1.0f);
    }
    EXPECT_EQ(RaisedBy([] { api::Sprites::DataUtility::GetOuterUV(nullptr); }),
              "System.NullReferenceException: ");
}

// Only a tightly packed sprite (packed, without rectangle packing) has no texture rectangle.
TEST_F(SpriteApiTest, ATightlyPackedSpriteHasNoTextureRectangle)
{
    MakeAwakeManager();
    EXPECT_EQ(RaisedBy([&] { NewSprite(0x1)->get_textureRect(); }),
              "OxlenEngine.OxlenException: Sprite is not rectangle-packed. TextureRect is invalid.");
    // The other three combinations of the two low bits keep their rectangle, whose x is the 4 set
    // in NewSprite.
    for (uint32_t settings : {0x3u, 0x2u, 0x0u})
        EXPECT_EQ(NewSprite(settings)->get_textureRect().x, 4.0f) << settings;
}
