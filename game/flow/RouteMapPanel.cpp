/*
 * Redraws the route map from the stored run: it switches the pieces off, writes the distance line,
 * then shows the markers of passed entries and draws paths between neighbours. Progress comes from
 * the RunController instance and the route from GameStateStore. The hiding has to come first,
 * because the later steps switch the needed markers on again.
 */
#include "game/flow/RouteMapPanel.h"

#include "Platform/script_runtime/Registration.h"
#include "game/flow/RunController.h"
#include "game/flow/RunPanelTexts.h"
#include "game/screens/RoutePath.h"
#include "game/state/GameStateStore.h"
#include "game/state/RouteEntry.h"
#include "game/state/ScriptValues.h"
#include "script_api/behaviours/MonoBehaviourScheduling.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/text/SpriteText.h"

#include <string>

namespace Morrowcart
{
namespace api = OxlenEngine;
using Store = GameStateStore;

namespace
{
api::GameObject* MapMarkerOf(RouteEntry* entry)
{
    // Gives null for a missing entry as well as a marker that fails the engine's own test, so
    // callers need only a plain null comparison.
    return entry != nullptr && api::Object::op_Implicit(entry->mapMarker) ? entry->mapMarker : nullptr;
}
} // namespace

void RouteMapPanel::Refresh()
{
    RunController* run = Required(RunController::get_Instance());
    api::Transform* root = Required(mapRoot)->get_transform();
    // Path clones are parented to the same root, so this loop also hides the children of clones
    // still there from an earlier call.
    for (int32_t group = 0; group < root->get_childCount(); ++group)
    {
        api::Transform* pieces = root->GetChild(group);
        for (int32_t piece = 0; piece < pieces->get_childCount(); ++piece)
            pieces->GetChild(piece)->get_gameObject()->SetActive(false);
    }
    const std::string travelled =
        std::to_string(Store::StoreIntB) + std::string(RunPanelTexts::kTravelledTail);
    // On the road with 12 to go and 340 travelled, the line is "12", the middle text, "340" and
    // the tail; on arrival the lead replaces the first two parts.
    const std::string distance = run->HasArrived() ? std::string(RunPanelTexts::kArrivedLead) + travelled
                                                   : std::to_string(run->GetDistanceToNext()) +
                                                         std::string(RunPanelTexts::kToNextMid) + travelled;
    if (api::Object::op_Implicit(distanceLabel))
        distanceLabel->set_Text(NewString(distance));

    auto newPath = [this, root](api::GameObject* from, api::GameObject* to)
    {
        auto* clone = api::CastTo<api::GameObject>(api::Object::Instantiate(Required(pathPrefab)));
        api::Transform* transform = Required(clone)->get_transform();
        transform->set_parent(root);
        transform->set_localPosition({0.0f, 0.0f, 0.0f});
        RoutePath* path = Required(clone->GetComponent<RoutePath>());
        // The routine is started before the callers set history or fraction on the returned path,
        // so Draw cannot count on either at its very beginning.
        StartCoroutine_Auto(api::EnumeratorOf(path->Draw(from, to)));
        return path;
    };
    ScriptingList<int32_t>* passed = Store::EntryHistory;
    const int32_t passedCount = passed != nullptr ? passed->GetCount() : 0;
    api::GameObject* previous = nullptr;
    for (int32_t u = 0; u < passedCount; ++u)
    {
        api::GameObject* marker = MapMarkerOf(run->GetEntryById((*passed)[u]));
        if (marker != nullptr)
            marker->SetActive(true);
        if (u > 0 && marker != nullptr && previous != nullptr)
            newPath(previous, marker)->history = true;
        // This is set even when the marker is null, so a passed entry without one breaks the
        // chain. With entries 4, 7 and 9 and no marker for 7, no path is drawn from 4 to 9.
        previous = marker;
    }
    api::GameObject* current = MapMarkerOf(Store::GetCurrentEntry());
    // By now previous is the last passed entry's marker, the same entry GetLegProgress measures
    // from. With 30 of 120 covered the fraction is 0.25.
    if (passedCount > 0 && previous != nullptr && current != nullptr)
        newPath(previous, current)->fraction = run->GetLegProgress();
    // This stands apart from the path, so the current entry is shown even before any entry has
    // been passed.
    if (current != nullptr)
        current->SetActive(true);
}

void RegisterRouteMapPanel(script_runtime::ImageBuilder& image)
{
    image.Class<RouteMapPanel, api::MonoBehaviour>("", "RouteMapPanel")
        .Field<&RouteMapPanel::mapRoot>("mapRoot")
        .Field<&RouteMapPanel::pathPrefab>("pathPrefab")
        .Field<&RouteMapPanel::distanceLabel>("distanceLabel")
        .Method<&RouteMapPanel::Refresh>("Refresh");
}
} // namespace Morrowcart
