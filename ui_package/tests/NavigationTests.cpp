/*
 * Places controls at known canvas points and checks which neighbour a directional search finds,
 * then which one a move event selects. The cases go from the finder's inputs (mode, position,
 * interactability, rotation) to the edge point a search starts from, and end with OnMove, which
 * joins the finder to the event system's current selection. Because the controls share one canvas,
 * a case that builds new ones must first take the old ones out of the search.
 */
#include "Platform/script_runtime/Heap.h"
#include "script_api/math/Quaternion.h"
#include "support/SelectableFixture.h"

#include <gmock/gmock.h>

namespace
{
namespace api = OxlenEngine;
using UIPackage::MoveDirection;
using UIPackage::Navigation;
using UIPackage::Selectable;
using Mode = UIPackage::Navigation::Mode;

// Controls of 100 x 100 about their pivots: the origin control at the canvas's centre has its right edge at
// x = 50, so a control at x = 150 lies 100 from that edge.
class NavigationTest : public SelectableTest
{
protected:
    Selectable* NewAt(const char* name, float x, float y) { return NewControl("Selectable", name, x, y); }

    static void SetMode(Selectable* selectable, Mode mode)
    {
        // The navigation is read, changed and written back whole, so references such as
        // m_SelectOnLeft survive a change of mode.
        Navigation navigation = selectable->get_navigation();
        navigation.m_Mode = mode;
        selectable->set_navigation(navigation);
    }

    // A move of the direction on the current selection's record.
    UIPackage::AxisEventData* Move(MoveDirection direction)
    {
        // The event data belongs to the fixture's event system, whose selection OnMove changes.
        // The direction is set by hand, so no input module takes part.
        auto* move = script_runtime::New<UIPackage::AxisEventData>();
        move->Construct(eventSystem);
        move->set_moveDir(direction);
        return move;
    }
};

TEST_F(NavigationTest, TheModeDecidesWhichFindersSearchAndExplicitNamesHaveNoFallback)
{
    // One control lies to the right and one above, with nothing to the left or below, so those two
    // finders must give null in each mode.
    Selectable* origin = NewAt("Origin", 0, 0);
    Selectable* right = NewAt("Right", 200, 0);
    Selectable* up = NewAt("Up", 0, 200);
    struct Case
    {
        Mode mode;
        Selectable* onRight;
        Selectable* onUp;
    };
    // Explicit expects null on both sides although controls lie there: its references are still
    // unset, and it does not fall back to searching by position.
    const Case cases[] = {
        {Mode::None, nullptr, nullptr}, {Mode::Horizontal, right, nullptr}, {Mode::Vertical, nullptr, up},
        {Mode::Automatic, right, up},   {Mode::Explicit, nullptr, nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(static_cast<int>(c.mode));
        SetMode(origin, c.mode);
        EXPECT_EQ(origin->FindSelectableOnRight(), c.onRight);
        EXPECT_EQ(origin->FindSelectableOnUp(), c.onUp);
        EXPECT_EQ(origin->FindSelectableOnLeft(), nullptr);
        EXPECT_EQ(origin->FindSelectableOnDown(), nullptr);
    }

    // Explicit mode answers its references, whatever lies where.
    Navigation named = origin->get_navigation();
    // The control above is named as the left neighbour, a place where a search by position would
    // not find it.
    named.m_SelectOnLeft = up;
    origin->set_navigation(named);
    EXPECT_EQ(origin->FindSelectableOnLeft(), up);
    EXPECT_EQ(origin->FindSelectableOnRight(), nullptr);
}

TEST_F(NavigationTest, TheNearestBestAlignedCandidateInFrontWins)
{
    struct Candidate
    {
        float x, y;
    };
    struct Case
    {
        const char* name;
        Candidate first;
        Candidate second;
        int winner; // 0 none, 1 first, 2 second
    };
    // Distances count from the origin's right edge at (50, 0). In the third case the first
    // candidate is offset by (70.7, 70.7), which is 100 long, and beats one straight ahead at 150,
    // so alignment alone does not decide. In the fourth, (50, 200) is offset by (0, 200), at a
    // right angle to the search, and so does not count as in front.
    const Case cases[] = {
        {"straight right at 100 and 200", {150, 0}, {250, 0}, 1},
        {"at 200 and 100", {250, 0}, {150, 0}, 2},
        {"45 degrees at 100 against straight at 150", {50 + 70.710678f, 70.710678f}, {200, 0}, 1},
        {"exactly beside the edge and behind", {50, 200}, {-200, 0}, 0},
        {"a tie keeps the earlier", {150, 0}, {150, 0}, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Selectable* origin = NewAt("Origin", 0, 0);
        Selectable* first = NewAt("First", c.first.x, c.first.y);
        Selectable* second = NewAt("Second", c.second.x, c.second.y);
        Selectable* expected = c.winner == 1 ? first : c.winner == 2 ? second : nullptr;
        EXPECT_EQ(origin->FindSelectableOnRight(), expected);
        // Disabling takes this round's controls out of the next search. Left enabled, the
        // candidate at x = 150 from the first round would still compete in the later ones.
        for (Selectable* control : {origin, first, second})
            control->set_enabled(false);
    }
}

TEST_F(NavigationTest, CandidatesNotInteractableOrNotNavigableAreSkipped)
{
    Selectable* origin = NewAt("Origin", 0, 0);
    Selectable* near = NewAt("Near", 150, 0);
    Selectable* far = NewAt("Far", 400, 0);
    // The nearer control is passed over and the search goes on to the one behind it, rather than
    // ending with null.
    near->set_interactable(false);
    EXPECT_EQ(origin->FindSelectableOnRight(), far);
    near->set_interactable(true);
    // Mode None on a candidate removes it as a target, even though the searching control's own
    // mode is unchanged.
    SetMode(near, Mode::None);
    EXPECT_EQ(origin->FindSelectableOnRight(), far);
    SetMode(near, Mode::Vertical);
    EXPECT_EQ(origin->FindSelectableOnRight(), near)
        << "a vertical candidate is reached from a horizontal move";
}

TEST_F(NavigationTest, ARotatedControlSearchesAlongItsRotatedRight)
{
    Selectable* origin = NewAt("Origin", 0, 0);
    Selectable* above = NewAt("Above", 0, 200);
    NewAt("Right", 200, 0);
    // A quarter turn about z carries the control's right onto the canvas's up, so the control
    // above is found and the one at x = 200 is not.
    origin->get_transform()->set_localRotation(api::Quaternion::Euler(0.0f, 0.0f, 90.0f));
    EXPECT_EQ(origin->FindSelectableOnRight(), above);
}

TEST_F(NavigationTest, TheEdgePointLiesWhereTheDirectionLeavesTheRect)
{
    Selectable* control = NewAt("Control", 0, 0);
    auto* rect = static_cast<api::RectTransform*>(control->get_transform());
    struct Case
    {
        api::Vector2 dir;
        Tint point;
    };
    // The direction is scaled until its larger component reaches the edge 50 away: (1, 0.5) gives
    // (50, 25), and (0.2, -0.4) becomes (0.5, -1) and gives (25, -50). A zero direction stays at
    // the centre.
    const Case cases[] = {
        {{1.0f, 0.5f}, {50, 25, 0, 0}},
        {{0.2f, -0.4f}, {25, -50, 0, 0}},
        {{0.0f, 0.0f}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases)
    {
        const api::Vector3 point = Selectable::GetPointOnRectEdge(rect, c.dir);
        EXPECT_EQ((Tint{point.x, point.y, point.z, 0}), c.point) << c.dir.x << ", " << c.dir.y;
    }
    // A null rect is accepted and gives the zero point.
    const api::Vector3 none = Selectable::GetPointOnRectEdge(nullptr, api::Vector2{1.0f, 0.0f});
    EXPECT_EQ((Tint{none.x, none.y, none.z, 0}), (Tint{0, 0, 0, 0}));
}

TEST_F(NavigationTest, AMoveSelectsTheActiveNeighbourItsFinderGives)
{
    // The target lies straight above, so a search to the right by position could not reach it.
    // Selecting it on a right move shows that the overridden finder was asked.
    auto* origin = NewControl<NamedNeighbourSelectable>("NamedNeighbourSelectable", "Origin");
    Selectable* target = NewAt("Target", 0, 300);
    eventSystem->SetSelectedGameObjectWithCache(origin->get_gameObject());

    // The finder is asked through its override: a neighbour that is not active keeps the selection.
    origin->rightNeighbour = target;
    target->set_enabled(false);
    origin->OnMove(Move(MoveDirection::Right));
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), origin->get_gameObject());
    target->set_enabled(true);
    // The target is active again here, so it is the direction None that keeps the selection.
    origin->OnMove(Move(MoveDirection::None));
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), origin->get_gameObject());
    origin->OnMove(Move(MoveDirection::Right));
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), target->get_gameObject());

    // Mode None keeps the selection; automatic moves up to the target.
    eventSystem->SetSelectedGameObjectWithCache(origin->get_gameObject());
    SetMode(origin, Mode::None);
    origin->OnMove(Move(MoveDirection::Up));
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), origin->get_gameObject());
    // The up finder is not given a neighbour here, so the target at y = 300 is found by its
    // position.
    SetMode(origin, Mode::Automatic);
    origin->OnMove(Move(MoveDirection::Up));
    EXPECT_EQ(eventSystem->get_currentSelectedGameObject(), target->get_gameObject());
}
} // namespace
