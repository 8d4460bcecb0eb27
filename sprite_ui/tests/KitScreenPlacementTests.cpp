/*
 * Places objects through KitScreenPlacement and checks the conversion between screen and world
 * positions, the choice of camera, the ownership of the alignment and the checks of relative
 * objects. A test sets alignment and screenPos on a placement and then runs a frame or calls a
 * positioning method, which moves the transform and sends the placed message to the listener. The
 * camera is a plain one-to-one view, so the expected numbers can be added up by hand. The last
 * test leaves play mode, where the mirror compares the placement with its last known state.
 */
#include "Runtime/testsupport/ConsoleCapture.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/KitScreenPlacement.h"
#include "sprite_ui/text/PlacementTexts.h"
#include "support/NotPlaying.h"
#include "support/SpriteFixture.h"

#include <string>
#include <vector>

namespace
{
using SpriteUI::KitScreenPlacement;
using SpriteUI::ScreenHorizontal;
using SpriteUI::ScreenVertical;
namespace PlacementTexts = SpriteUI::PlacementTexts;

// Counts the placed messages its object receives.
struct PlacementListener : OxlenEngine::MonoBehaviour
{
    int32_t count;
    void OnPlaced() { ++count; }
};

void RegisterPlacementTestImage(script_runtime::ImageBuilder& image)
{
    // The method is registered under the message's own name, since that is how a sent message
    // finds it; the C++ name OnPlaced plays no part.
    image.Class<PlacementListener, OxlenEngine::MonoBehaviour>("Tests", "PlacementListener")
        .Field<&PlacementListener::count>("count")
        .Method<&PlacementListener::OnPlaced>(PlacementTexts::kPlacedMessage);
}

// Placements over the scene double's main camera at (0, 0, -10), 640 × 480 pixels of one world unit: screen
// point (x, y, z) is world point (x, y, z - 10).
class KitScreenPlacementTest : public SpriteTest
{
protected:
    KitScreenPlacementTest() : SpriteTest(&RegisterPlacementTestImage) {}

    // A placement (awake) with a listener on a new object at the position.
    KitScreenPlacement* NewPlacement(const char* name, Vector3f position = Vector3f(0.0f, 0.0f, 0.0f))
    {
        GameObject* gameObject = NewGameObject(name, position);
        // The listener goes on first, so it is already there when the placement sends its first
        // message.
        AddBehaviour<PlacementListener>(gameObject, "PlacementListener");
        return AddBehaviour<KitScreenPlacement>(gameObject, "KitScreenPlacement");
    }
    static void Align(KitScreenPlacement* placement, ScreenHorizontal horizontal, ScreenVertical vertical)
    {
        // Changes the alignment object in place and moves nothing; the object follows at its next
        // placing.
        placement->relativeTo->horizontal = horizontal;
        placement->relativeTo->vertical = vertical;
    }
    static int32_t Placed(KitScreenPlacement* placement)
    {
        return placement->GetComponent<PlacementListener>()->count;
    }
    static Vector3 PositionOf(KitScreenPlacement* placement)
    {
        return placement->get_transform()->get_position();
    }
};

TEST_F(KitScreenPlacementTest, TheAxesMeasureFromEdgesCentreObjectOrKeepTheObjectsScreenPoint)
{
    KitScreenPlacement* anchor = NewPlacement("Anchor", Vector3f(100.0f, 50.0f, 0.0f));
    Align(anchor, ScreenHorizontal::KeepX, ScreenVertical::KeepY);
    // A depth of 10 is world z 0 with the camera at -10. With both axes kept, the anchor stays at
    // (100, 50, 0) when the frame places it too.
    anchor->screenPos = {0.0f, 0.0f, 10.0f};
    // Offsets count from the chosen edge: FromRight with -10 gives 640 - 10 = 630, FromTop with
    // -20 gives 480 - 20 = 460, and depth 5 gives 5 - 10 = -5. A kept axis ignores its number, so
    // the 99 has no effect and the object's own 55 or 66 stays.
    const struct
    {
        ScreenHorizontal horizontal;
        ScreenVertical vertical;
        Vector3 screen;
        // With the anchor set, FromObject adds the offset to its point: 100 + 5 and 50 + 6.
        // Without a relative object the offset is ignored and the object keeps its own 55 and 66.
        bool relative;
        Vector3 expected;
    } cases[] = {
        {ScreenHorizontal::FromRight,
         ScreenVertical::FromTop,
         {-10.0f, -20.0f, 5.0f},
         false,
         {630.0f, 460.0f, -5.0f}},
        {ScreenHorizontal::FromCenter,
         ScreenVertical::FromMiddle,
         {0.0f, 0.0f, 7.0f},
         false,
         {320.0f, 240.0f, -3.0f}},
        {ScreenHorizontal::FromLeft,
         ScreenVertical::FromBottom,
         {10.0f, 20.0f, 5.0f},
         false,
         {10.0f, 20.0f, -5.0f}},
        {ScreenHorizontal::KeepX,
         ScreenVertical::FromBottom,
         {99.0f, 30.0f, 5.0f},
         false,
         {55.0f, 30.0f, -5.0f}},
        {ScreenHorizontal::FromRight,
         ScreenVertical::KeepY,
         {-40.0f, 99.0f, 5.0f},
         false,
         {600.0f, 66.0f, -5.0f}},
        {ScreenHorizontal::FromObject,
         ScreenVertical::FromObject,
         {5.0f, 6.0f, 10.0f},
         true,
         {105.0f, 56.0f, 0.0f}},
        {ScreenHorizontal::FromObject,
         ScreenVertical::FromObject,
         {5.0f, 6.0f, 10.0f},
         false,
         {55.0f, 66.0f, 0.0f}},
    };
    for (const auto& c : cases)
    {
        // Names the failing combination, as all cases share the same checks.
        SCOPED_TRACE(std::to_string(static_cast<int>(c.horizontal)) + "/" +
                     std::to_string(static_cast<int>(c.vertical)));
        KitScreenPlacement* placement = NewPlacement("Placed", Vector3f(55.0f, 66.0f, 0.0f));
        Align(placement, c.horizontal, c.vertical);
        placement->screenPos = c.screen;
        if (c.relative)
            placement->relativeObject = anchor->get_transform();
        RunFrame();
        ExpectVector(PositionOf(placement), c.expected);
        // The first frame must place the object exactly once.
        EXPECT_EQ(Placed(placement), 1);
        EXPECT_EQ(placement->screenSize.x, 640.0f);
        // The way back to the screen: x and y are the same numbers, and the depth is the world z
        // plus the camera's distance of 10.
        ExpectVector(placement->get_ScreenCoord(), {c.expected.x, c.expected.y, c.expected.z + 10.0f});
        // Takes the object out of the scene, so that later frames work on the next case alone.
        placement->get_gameObject()->SetActive(false);
    }
}

TEST_F(KitScreenPlacementTest, AScreenPositionTakenFromTheWorldPlacesTheObjectWhereItWas)
{
    const struct
    {
        ScreenHorizontal horizontal;
        ScreenVertical vertical;
        // The world point less the edge it is measured from: from the right, 123 - 640 = -517, and
        // from the top, 77 - 480 = -403. The depth is 4 + 10 = 14. Kept axes hold no offset, so
        // their 1 and 2 stay as set.
        Vector3 screen;
    } cases[] = {
        {ScreenHorizontal::FromRight, ScreenVertical::FromTop, {123.0f - 640.0f, 77.0f - 480.0f, 14.0f}},
        {ScreenHorizontal::FromCenter, ScreenVertical::FromMiddle, {123.0f - 320.0f, 77.0f - 240.0f, 14.0f}},
        {ScreenHorizontal::FromLeft, ScreenVertical::FromBottom, {123.0f, 77.0f, 14.0f}},
        {ScreenHorizontal::KeepX, ScreenVertical::KeepY, {1.0f, 2.0f, 14.0f}},
    };
    for (const auto& c : cases)
    {
        KitScreenPlacement* placement = NewPlacement("Placed");
        // Lets the first placing happen now; otherwise it could move the object after the test has
        // positioned it.
        RunFrame();
        placement->get_transform()->set_position({123.0f, 77.0f, 4.0f});
        Align(placement, c.horizontal, c.vertical);
        // Known values to start from, so that an axis the conversion skips can be told from one it
        // writes.
        placement->screenPos = {1.0f, 2.0f, 3.0f};
        placement->SetScreenPosFromWorld({123.0f, 77.0f, 4.0f});
        ExpectVector(placement->screenPos, c.screen);
        ExpectVector(PositionOf(placement), {123.0f, 77.0f, 4.0f});
        // The round trip: placing from the converted position must end at the same world point,
        // which proves that both directions use the same edges.
        placement->PositionOnScreen();
        ExpectVector(PositionOf(placement), {123.0f, 77.0f, 4.0f});
        placement->get_gameObject()->SetActive(false);
    }
}

TEST_F(KitScreenPlacementTest, PreservingDepthKeepsWorldZAndMeasuresTheDistance)
{
    KitScreenPlacement* placement = NewPlacement("Placed", Vector3f(0.0f, 0.0f, 3.0f));
    Align(placement, ScreenHorizontal::FromLeft, ScreenVertical::FromBottom);
    placement->preserveDepth = true;
    // The depth of 99 must be ignored: the object stays at world z 3, and screenPos.z is
    // overwritten with the measured distance 3 + 10 = 13.
    placement->screenPos = {50.0f, 60.0f, 99.0f};
    RunFrame();
    ExpectVector(PositionOf(placement), {50.0f, 60.0f, 3.0f});
    EXPECT_EQ(placement->screenPos.z, 13.0f);
    // The given depth of 40 is ignored in the same way, and the call sends a second placed message
    // after the one from the frame.
    placement->PositionOnScreenAt(70, 80, 40.0f);
    ExpectVector(PositionOf(placement), {70.0f, 80.0f, 3.0f});
    EXPECT_EQ(Placed(placement), 2);
}

TEST_F(KitScreenPlacementTest, WithoutACameraNothingMovesAndTheErrorIsLogged)
{
    // Must come before the placement is made, because a placement takes its camera when it wakes.
    EngineCameras::SetMain(camera, false);
    KitScreenPlacement* placement = NewPlacement("Lost", Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(placement->renderCamera, nullptr);
    {
        // The capture covers this frame only, so the calls further down do not count towards the
        // single expected line.
        ConsoleCapture console;
        RunFrame();
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(std::string(PlacementTexts::kNoCameraBefore) + "Lost" +
                                     PlacementTexts::kNoCameraAfter),
                  std::string::npos);
    }
    ExpectVector(PositionOf(placement), {1.0f, 2.0f, 3.0f});
    // None of the nines may reach screenPos while there is no camera to convert with, and the
    // screen coordinate reads as zero.
    placement->SetScreenPosFromWorld({9.0f, 9.0f, 9.0f});
    ExpectVector(placement->screenPos, {0.0f, 0.0f, 1.0f});
    ExpectVector(placement->get_ScreenCoord(), {0.0f, 0.0f, 0.0f});
}

TEST_F(KitScreenPlacementTest, CamerasComeFromTheSpriteOrTheMainCameraAndADisabledPlacementIgnoresNewOnes)
{
    // Differs from the main camera in position and pixel size, so both the camera and the
    // screenSize taken from it can be checked.
    OxlenEngine::Camera* other =
        cameras.NewCamera("Other camera", Vector3f(1000.0f, 0.0f, -10.0f), 1.0f, false);
    cameras.SetPixelSize(other, 320, 240);

    KitScreenPlacement* plain = NewPlacement("Plain");
    EXPECT_EQ(plain->renderCamera, camera);

    // A sprite's render camera wins.
    GameObject* quadObject = NewGameObject("Quad", Vector3f(0.0f, 0.0f, 0.0f), false);
    // The object is still inactive, so the sprite has its camera before the placement wakes on
    // Activate. On an active object the placement would have woken first.
    AddBehaviour<SpriteRoot>(quadObject, "SpriteRoot")->renderCamera = other;
    auto* onQuad = AddBehaviour<KitScreenPlacement>(quadObject, "KitScreenPlacement");
    quadObject->Activate();
    EXPECT_EQ(onQuad->renderCamera, other);

    // A sprite finds its placement at mesh set-up and hands its cameras on.
    GameObject* spriteObject = NewGameObject("Sprite", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* sprite = AddBehaviour<SpriteRoot>(spriteObject, "SimpleSprite");
    auto* placement = AddBehaviour<KitScreenPlacement>(spriteObject, "KitScreenPlacement");
    spriteObject->Activate();
    // The sprite links itself to the placement during this frame; the camera changes below depend
    // on that link.
    RunFrame();
    EXPECT_EQ(sprite->screenPlacement, placement);
    // The placement takes over the camera and refreshes its screen size with it, here from 640 to
    // 320 wide.
    sprite->SetCamera(other);
    EXPECT_EQ(placement->renderCamera, other);
    EXPECT_EQ(placement->screenSize.x, 320.0f);
    sprite->SetCamera(camera);
    EXPECT_EQ(placement->renderCamera, camera);
    EXPECT_EQ(placement->screenSize.x, 640.0f);

    // Two ways for a new camera to be refused: the placement is disabled, or the camera given is
    // null. Both keep the one they had.
    placement->set_enabled(false);
    placement->SetCamera(other);
    plain->SetCamera(nullptr);
    EXPECT_EQ(placement->renderCamera, camera);
    EXPECT_EQ(plain->renderCamera, camera);
}

TEST_F(KitScreenPlacementTest, ACopiedAlignmentOwnedByAnotherPlacementIsReplacedByAnOwnOne)
{
    KitScreenPlacement* original = NewPlacement("Original");
    Align(original, ScreenHorizontal::FromCenter, ScreenVertical::FromMiddle);
    EXPECT_EQ(original->relativeTo->get_Script(), original);
    // Clearing the owner is refused; the alignment still belongs to its placement.
    original->relativeTo->set_Script(nullptr);
    EXPECT_EQ(original->relativeTo->get_Script(), original);

    GameObject* copyObject = NewGameObject("Copy", Vector3f(0.0f, 0.0f, 0.0f), false);
    auto* copy = AddBehaviour<KitScreenPlacement>(copyObject, "KitScreenPlacement");
    // Sets up what a copied component looks like, with two placements sharing one alignment. It
    // has to happen while the object is inactive, because the replacement is made when it wakes.
    copy->relativeTo = original->relativeTo;
    copyObject->Activate();
    ASSERT_NE(copy->relativeTo, original->relativeTo);
    EXPECT_EQ(copy->relativeTo->get_Script(), copy);
    // The new alignment is another object with the same values, so the copy lines up like the
    // original but can be changed on its own.
    EXPECT_TRUE(copy->relativeTo->Equals(original->relativeTo));
    EXPECT_FALSE(copy->relativeTo->Equals(nullptr));
    // Copying from null hands back the alignment itself instead of failing.
    EXPECT_EQ(copy->relativeTo->Copy(nullptr), copy->relativeTo);
}

TEST_F(KitScreenPlacementTest, ValidationClearsUnusedAndLoopingRelativeObjects)
{
    KitScreenPlacement* a = NewPlacement("A");
    KitScreenPlacement* b = NewPlacement("B");
    KitScreenPlacement* c = NewPlacement("C");
    for (KitScreenPlacement* p : {a, b, c})
        Align(p, ScreenHorizontal::FromObject, ScreenVertical::FromTop);
    a->relativeObject = b->get_transform();
    b->relativeObject = a->get_transform();
    c->relativeObject = a->get_transform();
    EXPECT_FALSE(KitScreenPlacement::HasNoCycle(a));
    // c is not part of the loop between a and b, but its chain runs into it, and that is enough to
    // fail.
    EXPECT_FALSE(KitScreenPlacement::HasNoCycle(c));
    {
        ConsoleCapture console;
        // The loop is cut at the placement being validated: a loses its relative object, and the
        // message names A and B.
        EXPECT_TRUE(a->mirror->Validate(a));
        const std::vector<ConsoleCapture::Line> lines = console.Texts();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(std::string(PlacementTexts::kLoopBefore) + "A" +
                                     PlacementTexts::kLoopBetween + "B" + PlacementTexts::kLoopAfter),
                  std::string::npos);
    }
    EXPECT_EQ(a->relativeObject, nullptr);
    // Only a was cleared. With b and c both pointing at a, which now points nowhere, the remaining
    // chains end and validating b changes nothing.
    EXPECT_EQ(b->relativeObject, a->get_transform());
    EXPECT_TRUE(b->mirror->Validate(b));
    EXPECT_EQ(b->relativeObject, a->get_transform());
    EXPECT_TRUE(KitScreenPlacement::HasNoCycle(c));

    // A relative object that no axis measures from is cleared without a word.
    Align(c, ScreenHorizontal::FromLeft, ScreenVertical::FromTop);
    EXPECT_TRUE(c->mirror->Validate(c));
    EXPECT_EQ(c->relativeObject, nullptr);
}

TEST_F(KitScreenPlacementTest, OutsidePlayAnEditorMoveIsPutBackOrAdopted)
{
    KitScreenPlacement* placement = NewPlacement("Placed");
    Align(placement, ScreenHorizontal::FromLeft, ScreenVertical::FromBottom);
    placement->screenPos = {10.0f, 20.0f, 5.0f};
    RunFrame();
    ExpectVector(PositionOf(placement), {10.0f, 20.0f, -5.0f});

    // While playing the refresh does nothing.
    placement->get_transform()->set_position({30.0f, 40.0f, -5.0f});
    // Play mode is on, so the moved object stays where the test put it, although it no longer
    // matches screenPos.
    placement->DoMirror();
    ExpectVector(PositionOf(placement), {30.0f, 40.0f, -5.0f});

    // Play mode counts as off from here to the end of the test, so the following DoMirror calls
    // take effect.
    ScopedNotPlaying editing;
    // Moves are not adopted yet, so screenPos wins and the object returns to (10, 20, -5).
    placement->DoMirror();
    ExpectVector(PositionOf(placement), {10.0f, 20.0f, -5.0f});
    ExpectVector(placement->mirror->worldPos, {10.0f, 20.0f, -5.0f});
    // The refresh stored the new state in the mirror, so a comparison straight after it finds no
    // difference.
    EXPECT_FALSE(placement->mirror->DidChange(placement));

    // Now the move wins: the object stays and screenPos is worked out from it, with depth -5 + 10
    // = 5.
    placement->adoptEditorMoves = true;
    placement->get_transform()->set_position({30.0f, 40.0f, -5.0f});
    placement->DoMirror();
    ExpectVector(PositionOf(placement), {30.0f, 40.0f, -5.0f});
    ExpectVector(placement->screenPos, {30.0f, 40.0f, 5.0f});

    // A change of the camera's size counts as a change.
    cameras.SetScreenSize(800, 600);
    // Neither the object nor its settings were touched since the last refresh, so the screen size
    // alone must be what the mirror notices.
    EXPECT_TRUE(placement->mirror->DidChange(placement));
}
} // namespace
