/*
 * Draws two lines of sprite segments snapped to a grid and redraws them when the main line's end
 * object moves. Start picks the materials and draws once; afterwards SetDirection or SetAngle only
 * moves the end object, and the next Update notices the new place and calls Redraw. Redraw returns
 * the segments in use to the free list, then draws the main line before the second one, whose far
 * end depends on it. The number of materials caps the length of each line.
 */
#include "game/field/GridAimLine.h"

#include "Platform/script_runtime/Registration.h"
#include "game/screens/GridLine.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/materials/Materials.h"
#include "script_api/math/Mathf.h"
#include "script_api/math/Vector2.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/sprites/SpriteRoot.h"

namespace Morrowcart
{
namespace api = OxlenEngine;

namespace
{
constexpr float kLineDefaultLength = 99.0f;
constexpr int32_t kLineDefaultGrid = 9;
constexpr int32_t kHeadSegments = 2;
// The main line's segment whose place the second line's end takes.
constexpr int32_t kFollowedSegment = 6;
constexpr float kSecondLineDepth = 1.0f;
constexpr float kLineDegreesToRadians = 0.017453292f;
constexpr float kLineAngleTurn = 180.0f;

// One index is used for all six choice lists, so each list needs an element at it; a shorter list
// raises the index error instead of leaving a gap in the second line.
api::Material* LineChoiceAt(ScriptingArrayOf<api::Material*>* choices, int32_t index)
{
    if (index < 0 || static_cast<uint64_t>(index) >= Required(choices)->length)
        RaiseIndexOutOfRange();
    return (*choices)[static_cast<uint64_t>(index)];
}
} // namespace

void GridAimLine::Construct()
{
    length = kLineDefaultLength;
    grid = kLineDefaultGrid;
}

float GridAimLine::Snap(float value)
{
    return SnapToGridStep(value, static_cast<float>(grid));
}

// The direction is normalized first, so only its heading counts. With the start at (0, 0), length
// 99 and grid 9, the input (0, 2) becomes (0, 1) and the end goes to (0, -99), eleven cells away.
// The depth is taken from the start object without snapping.
api::Vector3 GridAimLine::SetDirection(float x, float y)
{
    const api::Vector2 direction = api::Vector2{x, y}.get_normalized();
    const api::Vector3 start = Required(startObject)->get_transform()->get_position();
    api::Transform* end = Required(endObject)->get_transform();
    end->set_position({Snap(start.x - direction.x * length), Snap(start.y - direction.y * length), start.z});
    return end->get_position();
}

api::Vector3 GridAimLine::SetAngle(float degrees)
{
    // The half turn cancels the minus sign in SetDirection: for 0 degrees the cosine of 180 is -1,
    // so the end lies at start.x + length, on the positive x side.
    const float radians = (degrees + kLineAngleTurn) * kLineDegreesToRadians;
    return SetDirection(api::Mathf::Cos(radians), api::Mathf::Sin(radians));
}

void GridAimLine::Start()
{
    // All four ends are snapped before the first drawing, depth included, whereas Draw later snaps
    // only x and y.
    for (api::GameObject* end : {startObject, endObject, secondStart, secondEnd})
    {
        api::Transform* transform = Required(end)->get_transform();
        const api::Vector3 position = transform->get_position();
        transform->set_position({Snap(position.x), Snap(position.y), Snap(position.z)});
    }
    secondMaterials = script_runtime::New<ScriptingList<api::Material*>>();
    const int32_t choice = GameStateStore::get_StoreIntA();
    for (ScriptingArrayOf<api::Material*>* choices :
         {choiceList1, choiceList2, choiceList3, choiceList4, choiceList5, choiceList6})
        secondMaterials->Add(LineChoiceAt(choices, choice));
    mainMaterials = script_runtime::New<ScriptingList<api::Material*>>();
    for (int32_t i = 0; i < kHeadSegments; ++i)
        mainMaterials->Add(headMaterial);
    // Length 99 and grid 9 let j - 1 run from 2 to 10, which adds nine body materials to the two
    // head ones, eleven in all. The list is built only here, so a length raised later does not
    // give the line more segments.
    for (int32_t j = kHeadSegments + 1; static_cast<float>(j - 1) < length / static_cast<float>(grid); ++j)
        mainMaterials->Add(bodyMaterial);
    // Both lists must exist before Redraw, which reads them at once.
    activeSegments = script_runtime::New<ScriptingList<api::GameObject*>>();
    freeSegments = script_runtime::New<ScriptingList<api::GameObject*>>();
    Redraw();
}

void GridAimLine::Update()
{
    // Only the main line's end is watched. Moving the start object or the second line's start
    // alone causes no redraw.
    const api::Vector3 position = Required(endObject)->get_transform()->get_position();
    if (!api::Vector3::op_Inequality(position, lastEnd))
        return;
    lastEnd = position;
    Redraw();
}

void GridAimLine::Redraw()
{
    ScriptingList<api::GameObject*>& active = *Required(activeSegments);
    // The segments go back before anything is drawn, so that TakeSegment can hand the same ones
    // out again. The active list is cleared only after the loop, which still walks it.
    for (int32_t i = 0; i < active.GetCount(); ++i)
    {
        Required(freeSegments)->Add(active[i]);
        Required(active[i])->SetActive(false);
    }
    active.Clear();
    // The main line must come first: with follow set it moves secondEnd, and the second call reads
    // that new place.
    Draw(mainMaterials, startObject, endObject, true, 0.0f);
    Draw(secondMaterials, secondStart, secondEnd, false, kSecondLineDepth);
}

void GridAimLine::Draw(ScriptingList<api::Material*>* materials, api::GameObject* from, api::GameObject* to,
                       bool follow, float zOffset)
{
    const api::Vector3 fromPosition = Required(from)->get_transform()->get_position();
    const api::Vector3 toPosition = Required(to)->get_transform()->get_position();
    const float z = fromPosition.z - zOffset;
    auto* points = script_runtime::New<ScriptingList<api::Vector2>>();
    // The ends are snapped again because the objects may have been moved off the grid since Start.
    AddGridLinePoints(*points, {Snap(fromPosition.x), Snap(fromPosition.y)},
                      {Snap(toPosition.x), Snap(toPosition.y)}, static_cast<float>(grid));
    const auto cellScale = static_cast<float>(grid);
    // Whichever runs out first ends the line. The second line has six materials, so it shows at
    // most six segments however far apart its ends are.
    for (int32_t i = 0; i < Required(materials)->GetCount() && i < points->GetCount(); ++i)
    {
        api::GameObject* segment = TakeSegment();
        api::Transform* transform = segment->get_transform();
        const api::Vector2 point = (*points)[i];
        transform->set_position({point.x, point.y, z});
        transform->set_localScale({cellScale, cellScale, cellScale});
        transform->set_parent(get_transform());
        api::Material* material = (*materials)[i];
        Required(segment->GetComponent<SpriteUI::SpriteRoot>())->SetMaterial(material);
        segment->set_name(Required(material)->get_name());
        activeSegments->Add(segment);
        // Index 6 is reached only by a main line of at least seven segments; on a shorter one
        // secondEnd stays where it was.
        if (follow && i == kFollowedSegment)
            Required(secondEnd)->get_transform()->set_position(transform->get_position());
    }
}

api::GameObject* GridAimLine::TakeSegment()
{
    ScriptingList<api::GameObject*>& free = *Required(freeSegments);
    // Segments are taken from the front of the list, and a copy is made only when none is free, so
    // the pool grows to the largest number in use at once.
    if (free.GetCount() > 0)
    {
        api::GameObject* segment = Required(free[0]);
        segment->SetActive(true);
        free.RemoveAt(0);
        return segment;
    }
    return Required(api::CastTo<api::GameObject>(api::Object::Instantiate(segmentPrefab)));
}

void RegisterGridAimLine(script_runtime::ImageBuilder& image)
{
    // The strings are the names under which the runtime knows the members, so a C++ rename leaves
    // them as they are.
    image.Class<GridAimLine, api::MonoBehaviour>("", "GridAimLine")
        .Field<&GridAimLine::reference>("reference")
        .Field<&GridAimLine::segmentPrefab>("segmentPrefab")
        .Field<&GridAimLine::headMaterial>("headMaterial")
        .Field<&GridAimLine::bodyMaterial>("bodyMaterial")
        .Field<&GridAimLine::choiceList1>("choiceList1")
        .Field<&GridAimLine::choiceList2>("choiceList2")
        .Field<&GridAimLine::choiceList3>("choiceList3")
        .Field<&GridAimLine::choiceList4>("choiceList4")
        .Field<&GridAimLine::choiceList5>("choiceList5")
        .Field<&GridAimLine::choiceList6>("choiceList6")
        .Field<&GridAimLine::startObject>("startObject")
        .Field<&GridAimLine::endObject>("endObject")
        .Field<&GridAimLine::secondStart>("secondStart")
        .Field<&GridAimLine::secondEnd>("secondEnd")
        .Field<&GridAimLine::length>("length")
        .Field<&GridAimLine::grid>("grid")
        .Field<&GridAimLine::secondMaterials>("secondMaterials")
        .Field<&GridAimLine::mainMaterials>("mainMaterials")
        .Field<&GridAimLine::activeSegments>("activeSegments")
        .Field<&GridAimLine::freeSegments>("freeSegments")
        .Field<&GridAimLine::lastEnd>("lastEnd")
        .Constructor<&GridAimLine::Construct>()
        .Method<&GridAimLine::Snap>("Snap")
        .Method<&GridAimLine::SetDirection>("SetDirection")
        .Method<&GridAimLine::SetAngle>("SetAngle")
        .Method<&GridAimLine::Start>("Start")
        .Method<&GridAimLine::Update>("Update")
        .Method<&GridAimLine::Redraw>("Redraw")
        .Method<&GridAimLine::Draw>("Draw")
        .Method<&GridAimLine::TakeSegment>("TakeSegment");
}
} // namespace Morrowcart
