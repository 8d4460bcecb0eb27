/*
 * Checks how a walking field body is drawn and moved by comparing pixels of presented frames with
 * the colours of a known picture. The fixture adds one object to a scene while the data folder is
 * being written, and the test later finds that object by name in the loaded level. For each
 * direction the test sets the target, calls Step by hand, presents a frame and only then reads the
 * position, because the pixel samples are placed around the spot where the body stands after that
 * frame. The order of the four sampled colours tells whether the sprite is mirrored.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "game/MorrowcartImage.h"
#include "game/field/FacingTexts.h"
#include "game/field/FieldBody.h"
#include "game/field/FieldController.h"
#include "game/flow/SceneController.h"
#include "game/state/LookupTexts.h"
#include "game/state/ScriptValues.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/SpriteUIImage.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/SpriteFrame.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "support/GameScenesFixture.h"
#include "support/HeldFieldWaves.h"
#include "support/PresentedFrame.h"
#include "support/RunViewPixels.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/SceneBehaviours.h"

#include <string>
#include <vector>

namespace
{
// The body's sprite: the kit sheet's top row, its four cells side by side, 128 by 32 world units.
constexpr float kBodyWidth = 128.0f;
constexpr float kBodyHeight = 32.0f;
constexpr Vector3f kBodyStart{100.0f, 100.0f, 0.0f};

// The player on the game's scenes, the field scene "Road" holding one test body: a field body on a rigid body
// (without gravity) and a sphere collider, whose state sprite shows the kit sheet's four coloured cells in a
// row in each of its five facing animations.
class FieldBodySceneTest : public FullScreenFrames<GameScenesWrittenTest>
{
protected:
    // AddGameScenes has to come first, since it supplies the scenes searched here. The slash and
    // the dot around the level's name keep a longer file name that merely contains it from
    // matching. The result is false when no scene matches, and also when the body cannot be built.
    bool AddToDataFolder(DataFolderContent& content) override
    {
        if (!AddGameScenes(content))
            return false;
        for (DataFolderScene& scene : content.furtherScenes)
            if (scene.path.find(std::string("/") + std::string(Morrowcart::LookupTexts::kLevelL3) + ".") !=
                std::string::npos)
                return AddTestBody(content, scene);
        return false;
    }

    // The object is inactive while its scripts are attached and their fields filled; it is
    // activated after that, and the physics components follow. It joins the scene's list last, so
    // a false return leaves that list without it.
    static bool AddTestBody(DataFolderContent& content, DataFolderScene& scene)
    {
        GameObject& bodyObject = CreateGameObject("Test Body", "MeshFilter", "MeshRenderer", nullptr);
        bodyObject.Deactivate(kDeactivateNormal);
        bodyObject.GetTransformComponent()->SetLocalPosition(kBodyStart);
        content.kitAssetUsers.sheetRenderers.push_back(
            static_cast<Renderer*>(bodyObject.FindComponentDerived(ClassID::Renderer)));
        auto* sprite = static_cast<SpriteUI::StateSprite*>(
            AddScriptBehaviour(content, bodyObject, SpriteUI::kSpriteUIImageName, "StateSprite"));
        auto* body = static_cast<Morrowcart::FieldBody*>(
            AddScriptBehaviour(content, bodyObject, Morrowcart::kMorrowcartImageName, "FieldBody"));
        if (sprite == nullptr || body == nullptr)
            return false;
        sprite->anchor = SpriteUI::AnchorPoint::MiddleCenter;
        sprite->autoResize = false;
        sprite->pixelPerfect = false;
        sprite->width = kBodyWidth;
        sprite->height = kBodyHeight;
        sprite->texelInset = {0.5f, 0.5f};
        // The share of the sheet's side that one cell takes. Cells of 64 texels on a sheet of 256,
        // for example, give 0.25: the frame's rectangle then starts at v = 0.75 and is 1.0 wide
        // for four cells. Since v counts up from the bottom, the top row begins at one minus the
        // row height.
        constexpr float kRowHeight =
            static_cast<float>(kKitSheetCellSide) / static_cast<float>(kKitSheetSide);
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(5);
        // All five animations get the same single frame, so whichever of them the body's facing
        // selects, the same cells are drawn and only mirroring can reverse their order.
        for (int32_t index = 0; index < 5; ++index)
        {
            auto* animation = script_runtime::New<SpriteUI::FrameAnimDef>();
            animation->ConstructWithName(
                Morrowcart::NewString(Morrowcart::FacingTexts::kRoleNames[14 + index]));
            animation->loopCount = -1;
            animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(1);
            auto* frame = script_runtime::New<SpriteUI::SpriteFrameObject>();
            frame->ConstructDefault();
            frame->uvs = {0.0f, 1.0f - kRowHeight,
                          kRowHeight * static_cast<float>(std::size(kKitSheetCellColors)), kRowHeight};
            (*animation->frameObjects)[0] = frame;
            (*sprite->states)[index] = animation;
        }
        body->speed = 8.0f;
        // Turns to any heading in one step, whatever the frame time read between the frames.
        body->turnRate = 1.0e6f;
        bodyObject.Activate();
        {
            // The capture lives only as long as this block, so the message is excused for the
            // adding of these two components and not for anything logged afterwards.
            ConsoleCapture writing;
            writing.Ignore(
                "Could not create actor",
                "the writer's physics world makes no actors; the player makes the body's at its load");
            AddComponentsByName(bodyObject, "Rigidbody", "SphereCollider", nullptr);
        }
        auto* rigidbody = static_cast<Rigidbody*>(bodyObject.FindComponentExact(ClassID::Rigidbody));
        rigidbody->SetUseGravity(false);
        rigidbody->SetMass(1.0f);
        static_cast<SphereCollider*>(bodyObject.FindComponentExact(ClassID::SphereCollider))->SetRadius(8.0f);
        scene.gameObjects.push_back(&bodyObject);
        return true;
    }

    // The colours of the body's four quarters from its left edge to its right, as presented.
    static std::vector<Rgb> Quarters(const PresentedFrame& frame, OxlenEngine::Vector3 centre)
    {
        // Samples the middle of each quarter, well away from the borders between cells. With the
        // centre at x = 100 the left edge is at 36, and the samples fall at 52, 84, 116 and 148.
        std::vector<Rgb> colours;
        for (int32_t quarter = 0; quarter < 4; ++quarter)
            colours.push_back(PixelOverRunView(
                frame, centre.x - kBodyWidth * 0.5f + kBodyWidth * (0.125f + 0.25f * quarter), centre.y));
        return colours;
    }
};

TEST_F(FieldBodySceneTest, ABodyWalkingLeftShowsItsMirroredCellsAndIsMovedByThePhysicsStep)
{
    OxlenEngine::Application::LoadLevel(Morrowcart::NewString(Morrowcart::LookupTexts::kLevelL3));
    Morrowcart::FieldBody* body = nullptr;
    for (int frame = 0; frame < 40 && body == nullptr; ++frame)
    {
        RunFrame();
        // By its name: the field's player actor is a field body too.
        if (OxlenEngine::GameObject* found =
                OxlenEngine::GameObject::Find(Morrowcart::NewString("Test Body")))
            body = found->GetComponent<Morrowcart::FieldBody>();
    }
    ASSERT_NE(body, nullptr);
    ASSERT_NE(Morrowcart::FieldController::get_Instance(), nullptr);
    HoldFieldWaves(*Morrowcart::FieldController::get_Instance());
    RunFrame();

    // Walking right: unmirrored, the sheet's cells in their order.
    body->target = {1000.0f, kBodyStart.y, 0.0f};
    // The target is 900 units off at the body's own height, so the heading is straight to the
    // right.
    body->Step();
    const PresentedFrame right(&RunFrame);
    ASSERT_TRUE(right.decoded) << console->All();
    const OxlenEngine::Vector3 afterRight = body->get_transform()->get_position();
    EXPECT_GT(afterRight.x, kBodyStart.x) << "the force moved it in the fixed steps";
    std::vector<Rgb> seen = Quarters(right, afterRight);
    for (int32_t quarter = 0; quarter < 4; ++quarter)
        EXPECT_TRUE(Near(seen[quarter], KitCellColour(quarter))) << "quarter " << quarter;

    // Walking left: turned about its vertical axis, the cells in the reverse order.
    body->target = {-1000.0f, kBodyStart.y, 0.0f};
    body->Step();
    EXPECT_EQ(body->facing, 6);
    const PresentedFrame left(&RunFrame);
    ASSERT_TRUE(left.decoded) << console->All();
    const OxlenEngine::Vector3 afterLeft = body->get_transform()->get_position();
    // Compared with the end of the walk to the right, not with the start, so the body need not
    // have come back past x = 100.
    EXPECT_LT(afterLeft.x, afterRight.x);
    seen = Quarters(left, afterLeft);
    // Mirrored, quarter 0 shows cell 3 and quarter 3 shows cell 0.
    for (int32_t quarter = 0; quarter < 4; ++quarter)
        EXPECT_TRUE(Near(seen[quarter], KitCellColour(3 - quarter))) << "quarter " << quarter;
}
} // namespace
