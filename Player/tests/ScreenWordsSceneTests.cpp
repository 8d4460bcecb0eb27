// The title as a player reads it: a panel opened over the title lies on its backdrop, which dims the title,
// the new-run choices carry their words, drawn in the kit's font, and a button written with its label keeps
// that one label when its text is set.
#include "game/screens/TitleMenu.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/SceneGameObjects.h"
#include "support/TitlePathFixture.h"
#include "tools/datafolder/GameScenes.h"

#include <cstdint>

namespace
{
namespace api = OxlenEngine;

int32_t Brightness(const Rgb& colour)
{
    return colour.r + colour.g + colour.b;
}

// The pixels of a glyph (near white) in the box of the size around the world point of the view.
int32_t GlyphPixelsAround(const PresentedFrame& frame, Vector3f at, float width, float height)
{
    int32_t glyphs = 0;
    for (float x = at.x - width / 2.0f; x < at.x + width / 2.0f; x += 2.0f)
        for (float y = at.y - height / 2.0f; y < at.y + height / 2.0f; y += 2.0f)
        {
            const Rgb pixel = PixelOverRunView(frame, x, y);
            glyphs += pixel.r > 200 && pixel.g > 200 && pixel.b > 200 ? 1 : 0;
        }
    return glyphs;
}

class ScreenWordsSceneTest : public FullScreenFrames<TitlePathTest>
{
};

TEST_F(ScreenWordsSceneTest, TheOptionsOpenOverTheTitleOnABackdropThatDimsIt)
{
    Morrowcart::TitleMenu* title = ShownTitle();
    ASSERT_NE(title, nullptr);
    const Vector3f playButton = kTitleButtonHomes[0];
    const PresentedFrame before(&RunFrame);
    ASSERT_TRUE(before.decoded);
    const Rgb button = PixelOverRunView(before, playButton.x + 60.0f, playButton.y + 20.0f);

    Tap(kTitleButtonHomes[2]);
    RunFrames(30);
    const PresentedFrame opened(&RunFrame);
    ASSERT_TRUE(opened.decoded);
    const Rgb dimmed = PixelOverRunView(opened, playButton.x + 60.0f, playButton.y + 20.0f);
    EXPECT_LT(Brightness(dimmed) * 3, Brightness(button)) << "the title's button is not dimmed";
}

TEST_F(ScreenWordsSceneTest, AnEmptySlotsNewRunChoicesShowTheirWords)
{
    Morrowcart::GameStateStore::DeleteSlotKeys(0);
    ASSERT_NE(ShownTitle(), nullptr);
    Tap(kSlotButtonPositions[0]);
    RunFrames(20);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    // The new-run button keeps to the screen's right edge on a window wider than the title's layout.
    for (const Vector3f at : {PlacedAt("New Run"), kEndlessRunButton, kContinueSetupButton})
        EXPECT_GT(GlyphPixelsAround(frame, at, 200.0f, 60.0f), 20) << at.x << ", " << at.y;
}

TEST_F(ScreenWordsSceneTest, AButtonWrittenWithItsLabelShowsANewTextOnThatOneLabel)
{
    ASSERT_NE(ShownTitle(), nullptr);
    GameObject* signInObject = FindSceneGameObject("Sign In");
    ASSERT_NE(signInObject, nullptr);
    auto* signIn = static_cast<api::GameObject*>(GetOrCreateScriptingWrapper(signInObject));
    auto* button = signIn->GetComponent<SpriteUI::UIButton>();
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->textChild, nullptr) << "the written label is not the button's text child";
    button->set_Text(Morrowcart::NewString("Signed in"));
    ScriptingArrayOf<SpriteUI::SpriteText*>* labels =
        signIn->GetComponentsInChildren<SpriteUI::SpriteText>(true);
    ASSERT_NE(labels, nullptr);
    ASSERT_EQ(labels->length, 1u);
    EXPECT_EQ((*labels)[0], button->textChild);
    EXPECT_EQ(Morrowcart::Utf8(button->textChild->get_Text()), "Signed in");
}
} // namespace
