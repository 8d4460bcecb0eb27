#include "game/field/FieldController.h"
#include "game/state/SceneNames.h"
#include "sprite_ui/controls/UISlider.h"
#include "support/GameScenesFixture.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/WholeSheetSprites.h"
#include "tools/datafolder/KitSpriteScene.h"

#include <string>
#include <string_view>
#include <vector>

namespace
{
// The player on the game's scenes, each loaded by its name: the kit sprites they show draw their cells of the
// kit sheet, never the whole sheet.
class SheetCellSceneTest : public GameScenesTest
{
protected:
    static void RunFrames(int frames)
    {
        for (int frame = 0; frame < frames; ++frame)
            RunFrame();
    }
};

TEST_F(SheetCellSceneTest, NoShownSpriteOfAGameSceneDrawsTheWholeSheet)
{
    namespace names = Morrowcart::SceneNames;
    // The run's levels play a party.
    SeatWellParty();
    for (std::string_view scene :
         {names::kTitle, names::kTravel, names::kHub, names::kLevelL3, names::kArcade, names::kLevelL1,
          names::kCrossing, names::kFishing, names::kRunEnd})
    {
        ASSERT_TRUE(LoadSceneNamed(std::string(scene).c_str())) << scene;
        RunFrames(30);
        EXPECT_EQ(SpritesShowingTheWholeSheet(), std::vector<std::string>{}) << scene;
    }
}

TEST_F(SheetCellSceneTest, AFieldsBarShowsItsValueAsTheFilledCellBeforeTheEmptyOne)
{
    ASSERT_TRUE(LoadSceneNamed(std::string(Morrowcart::SceneNames::kLevelL3).c_str()));
    RunFrames(3);
    Morrowcart::FieldController* field = Morrowcart::FieldController::get_Instance();
    ASSERT_NE(field, nullptr);
    // "Bar A", 200 units wide around (-450, 340): a quarter full, its first quarter filled.
    field->barFillRate = 0.0f;
    field->barA->set_Value(0.25f);
    const PresentedFrame frame(&RunFrame);
    ASSERT_TRUE(frame.decoded);
    const Rgb empty{kKitSheetFrameInnerColor.r, kKitSheetFrameInnerColor.g, kKitSheetFrameInnerColor.b};
    EXPECT_TRUE(Near(PixelOverRunView(frame, -450.0f - 80.0f, 340.0f), KitCellColour(1)));
    EXPECT_TRUE(Near(PixelOverRunView(frame, -450.0f + 20.0f, 340.0f), empty));
    EXPECT_TRUE(Near(PixelOverRunView(frame, -450.0f + 80.0f, 340.0f), empty));
}
} // namespace
