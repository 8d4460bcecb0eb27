/*
 * Lays a line of dots between two map stops and switches it between a solid and a dashed look.
 * DrawRoutine works out the grid points and sets drawing; Update then hands the points in order to
 * PlaceDot until the share given by fraction is reached. PlaceDot, Highlight and Unhighlight share
 * look, highlighted and dashCounter, so a change of look halfway through also holds for the dots
 * still to come. The dots list is what lets the look of placed dots change later.
 */
#include "game/screens/RoutePath.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/SceneController.h"
#include "game/screens/GridLine.h"
#include "game/state/ScriptValues.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/transforms/TransformHandle.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
// Used both to snap the ends and to step along the line; the two must agree for the ends to lie on
// the grid of the points.
constexpr float kGridStep = 3.0f;
// Dots sit 5 units in front of the stop they start from; unhighlighted ones 6 units further back.
constexpr float kDepthBeforeStop = 5.0f;
// For a stop at z 10, highlighted dots are placed at 5 and unhighlighted ones at 11, which is
// behind the stop.
constexpr float kUnhighlightedDepth = 6.0f;
constexpr int32_t kHighlightLook = 2;

api::Material* SharedMaterialOf(api::GameObject* prefab)
{
    return Required(Required(prefab)->GetComponent<api::Renderer>())->get_sharedMaterial();
}

void GiveMaterial(api::GameObject* dot, api::Material* material)
{
    Required(Required(dot)->GetComponent<api::Renderer>())->set_sharedMaterial(material);
}
} // namespace

void RoutePath::Construct()
{
    dotInterval = 0.02f;
    fraction = 1.0f;
    shown = true;
    highlighted = true;
    dashCounter = 1;
}

float RoutePath::SnapToGrid(float value)
{
    return SnapToGridStep(value, kGridStep);
}

void RoutePath::AddGridLine(ScriptingList<api::Vector2>& points, api::Vector2 start, api::Vector2 end)
{
    AddGridLinePoints(points, start, end, kGridStep);
}

// The positions are read only after the wait, so both objects must still exist when the routine
// resumes.
script_runtime::ScriptIterator RoutePath::DrawRoutine(api::GameObject* from, api::GameObject* to)
{
    co_yield nullptr;
    dots = script_runtime::New<ScriptingList<api::GameObject*>>();
    dotsPlaced = 0;
    const api::Vector3 fromPosition = Required(from)->get_transform()->get_position();
    const api::Vector3 toPosition = Required(to)->get_transform()->get_position();
    dotDepth = fromPosition.z - kDepthBeforeStop;
    startX = SnapToGrid(fromPosition.x);
    startY = SnapToGrid(fromPosition.y);
    startZ = dotDepth;
    endX = SnapToGrid(toPosition.x);
    endY = SnapToGrid(toPosition.y);
    endZ = dotDepth;
    points = script_runtime::New<ScriptingList<api::Vector2>>();
    AddGridLine(*points, {startX, startY}, {endX, endY});
    // Set last, because Update reads points as soon as this is true.
    drawing = true;
}

void RoutePath::Update()
{
    if (!drawing)
        return;
    // This can be fractional: 5 points at fraction 0.5 give 2.5, so dots 0, 1 and 2 are placed.
    // The fraction must not exceed 1, or the index would run past the end of points.
    const float due = static_cast<float>(Required(points)->GetCount()) * fraction;
    // A history path ignores the clock and returns before the chaining below, so it does not start
    // nextPath.
    if (history)
    {
        for (int32_t i = 0; static_cast<float>(i) < due; ++i)
            PlaceDot(i);
        drawing = false;
        return;
    }
    const float now = SceneController::GameTime;
    // At most one dot is placed per call, however much time has passed: at an interval of 0.02 s
    // and frames of 0.05 s, the line grows by one dot a frame.
    if (now > lastDotTime + dotInterval && static_cast<float>(dotsPlaced) < due)
    {
        lastDotTime = now;
        PlaceDot(dotsPlaced);
        ++dotsPlaced;
    }
    // Tested in the same call as the placing, so the last dot ends the drawing at once. An empty
    // points list ends here too, as 0 >= 0.
    if (static_cast<float>(dotsPlaced) >= due)
    {
        // Only a path drawn in full hands on. The next path must have its points by then, since
        // its Update reads them once drawing is set.
        if (api::Object::op_Implicit(nextPath) && fraction == 1.0f)
            nextPath->drawing = true;
        drawing = false;
    }
}

void RoutePath::PlaceDot(int32_t index)
{
    const api::Vector2 point = (*points)[index];
    const float z = highlighted ? dotDepth : dotDepth + kUnhighlightedDepth;
    auto* dot = api::CastTo<api::GameObject>(api::Object::InstantiatePlaced(
        GetDotPrefab(), {point.x, point.y, z}, api::Quaternion::get_identity()));
    Required(dot)->get_transform()->set_parent(get_transform());
    Required(dots)->Add(dot);
    // Hidden dots are created and listed as well, so Highlight can show them later without placing
    // anything.
    if (!highlighted)
    {
        dot->SetActive(dashCounter == 1);
        AdvanceDashCycle();
    }
}

void RoutePath::Highlight()
{
    highlighted = true;
    look = kHighlightLook;
    dashCounter = 1;
    // The list is null until DrawRoutine has passed its wait; until then only the state is set,
    // and PlaceDot applies it to the dots as they come.
    if (dots != nullptr)
    {
        api::Material* material = SharedMaterialOf(dotPrefab2);
        for (int32_t i = 0; i < dots->GetCount(); ++i)
        {
            (*dots)[i]->SetActive(true);
            GiveMaterial((*dots)[i], material);
        }
    }
    AdvanceDashCycle();
}

void RoutePath::Unhighlight()
{
    highlighted = false;
    look = 0;
    // Starting at 1 shows dots 0, 3, 6 and so on. The counter stays where the loop ends, so later
    // dots continue the pattern: after 4 dots it is 2, dots 4 and 5 are hidden and dot 6 shows.
    dashCounter = 1;
    if (dots == nullptr)
        return;
    api::Material* material = SharedMaterialOf(dotPrefab0);
    for (int32_t i = 0; i < dots->GetCount(); ++i)
    {
        api::GameObject* dot = (*dots)[i];
        // A hidden dot keeps its old material, which does not matter, as Highlight assigns its own
        // to the dots it shows.
        if (dashCounter == 1)
        {
            Required(dot)->SetActive(true);
            GiveMaterial(dot, material);
        }
        else
            Required(dot)->SetActive(false);
        AdvanceDashCycle();
    }
}

// 1 becomes 2, 2 becomes 3, and 3 wraps round to 1 (3 % 3 + 1).
void RoutePath::AdvanceDashCycle()
{
    dashCounter = dashCounter % 3 + 1;
}

// Decides only how new dots look; those already placed change through their material instead.
api::GameObject* RoutePath::GetDotPrefab()
{
    switch (look)
    {
    case 1:
        return dotPrefab1;
    case 2:
        return dotPrefab2;
    case 3:
        return dotPrefab3;
    default:
        return dotPrefab0;
    }
}

// This object is also the parent that PlaceDot gives to the dots.
void RoutePath::DestroySelf()
{
    api::Object::DestroyNow(get_gameObject());
}

// Construct is registered as the constructor, which gives a new path its defaults, such as
// fraction 1 and dash 1.
void RegisterRoutePath(script_runtime::ImageBuilder& image)
{
    image.Class<RoutePath, api::MonoBehaviour>("", "RoutePath")
        .Field<&RoutePath::dotPrefab0>("dotPrefab0")
        .Field<&RoutePath::dotPrefab1>("dotPrefab1")
        .Field<&RoutePath::dotPrefab2>("dotPrefab2")
        .Field<&RoutePath::dotPrefab3>("dotPrefab3")
        .Field<&RoutePath::look>("look")
        .Field<&RoutePath::nextPath>("nextPath")
        .Field<&RoutePath::startX>("startX")
        .Field<&RoutePath::startY>("startY")
        .Field<&RoutePath::startZ>("startZ")
        .Field<&RoutePath::endX>("endX")
        .Field<&RoutePath::endY>("endY")
        .Field<&RoutePath::endZ>("endZ")
        .Field<&RoutePath::dotDepth>("dotDepth")
        .Field<&RoutePath::dotInterval>("dotInterval")
        .Field<&RoutePath::lastDotTime>("lastDotTime")
        .Field<&RoutePath::dotsPlaced>("dotsPlaced")
        .Field<&RoutePath::drawing>("drawing")
        .Field<&RoutePath::fraction>("fraction")
        .Field<&RoutePath::dots>("dots")
        .Field<&RoutePath::shown>("shown")
        .Field<&RoutePath::points>("points")
        .Field<&RoutePath::highlighted>("highlighted")
        .Field<&RoutePath::history>("history")
        .Field<&RoutePath::dashCounter>("dashCounter")
        .Constructor<&RoutePath::Construct>()
        .Method<&RoutePath::Draw>("Draw")
        .Method<&RoutePath::DrawRoutine>("DrawRoutine")
        .Method<&RoutePath::Update>("Update")
        .Method<&RoutePath::Highlight>("Highlight")
        .Method<&RoutePath::Unhighlight>("Unhighlight")
        .Method<&RoutePath::AdvanceDashCycle>("AdvanceDashCycle")
        .Method<&RoutePath::GetDotPrefab>("GetDotPrefab")
        .Method<&RoutePath::DestroySelf>("DestroySelf")
        .Method<&RoutePath::SnapToGrid>("SnapToGrid");
}
} // namespace Morrowcart
