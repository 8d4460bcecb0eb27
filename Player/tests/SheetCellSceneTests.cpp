#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "game/field/FieldController.h"
#include "game/state/SceneNames.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/GameScenesFixture.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "support/WholeSheetSprites.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneBehaviours.h"
#include "tools/datafolder/SheetCells.h"

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace
{
// The player on the game's scenes, each loaded by its name: the kit sprites they show draw their cells of the
// kit sheet, never the whole sheet.
class SheetCellSceneTest : public FullScreenFrames<GameScenesTest>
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
// The data folder builder's settling of its sheet sprites: a look without frames is reported by the sprite's
// name and the look's, and a sprite left with no frame to stand on by its still frame, since either would
// draw the whole sheet; a sprite whose looks show cells gets its first look's first frame as its still frame.
TEST_F(SheetCellSceneTest, TheBuilderReportsASheetSpriteWithoutItsCellAndSettlesTheOthersOnTheirFirstCell)
{
    DataFolderContent content;
    const auto sheetSprite = [&](const char* name, ScriptingArrayOf<SpriteUI::FrameAnimDef*>* looks)
    {
        GameObject& object = CreateGameObject(name, "Transform", "MeshRenderer", nullptr);
        auto* sprite = static_cast<SpriteUI::StateSprite*>(
            AddScriptBehaviour(content, object, SpriteUI::kSpriteUIImageName, "StateSprite"));
        if (sprite != nullptr)
            sprite->states = looks;
        return std::pair{static_cast<Renderer*>(object.FindComponentDerived(ClassID::Renderer)), sprite};
    };
    const auto looksOf = [](std::initializer_list<SpriteUI::FrameAnimDef*> looks)
    {
        auto* array = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(looks.size());
        size_t index = 0;
        for (SpriteUI::FrameAnimDef* look : looks)
            (*array)[index++] = look;
        return array;
    };
    auto* frameless = script_runtime::New<SpriteUI::FrameAnimDef>();
    frameless->ConstructWithName(Morrowcart::NewString("Blank"));
    const auto [cellRenderer, cellSprite] =
        sheetSprite("Cell Sprite", looksOf({game_scenes::CellFrame(Morrowcart::NewString("Green"), 1)}));
    const auto [blankRenderer, blankSprite] = sheetSprite("Blank Sprite", looksOf({frameless}));
    const auto [bareRenderer, bareSprite] = sheetSprite("Bare Sprite", looksOf({}));
    ASSERT_TRUE(cellSprite != nullptr && blankSprite != nullptr && bareSprite != nullptr) << console->All();

    EXPECT_TRUE(SettleSheetSpriteCells(std::vector<Renderer*>{cellRenderer}));
    ASSERT_NE(cellSprite->staticFrame, nullptr);
    EXPECT_FLOAT_EQ(cellSprite->staticFrame->uvs.x, static_cast<float>(kKitSheetCellSide) / kKitSheetSide);
    EXPECT_FLOAT_EQ(cellSprite->staticFrame->uvs.width,
                    static_cast<float>(kKitSheetCellSide) / kKitSheetSide);

    EXPECT_FALSE(SettleSheetSpriteCells(std::vector<Renderer*>{blankRenderer, bareRenderer}));
    for (const char* missing : {"\"Blank Sprite\" has no cell of the kit sheet for its look \"Blank\"",
                                "\"Blank Sprite\" has no cell of the kit sheet for its still frame",
                                "\"Bare Sprite\" has no cell of the kit sheet for its still frame"})
        EXPECT_TRUE(console->Contains(std::string("The data folder's sprite ") + missing)) << missing;
}
} // namespace
