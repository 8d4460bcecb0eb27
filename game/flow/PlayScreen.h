#pragma once
#include "Platform/script_runtime/CoreTypes.h"
#include "game/state/CategoryEntry.h"
#include "game/state/RouteEntry.h"
#include "script_api/objects/EngineObjectHandles.h"

#include <cstdint>

namespace script_runtime
{
class ImageBuilder;
}

namespace SpriteUI
{
struct SpriteText;
}

namespace Morrowcart
{
struct NamedFlag;
struct RoutePath;
struct ScreenSwitcher;
struct TerrainTileStrip;

// The route screen of the run scene, shown while the party stands at an entry. In the route mode it draws
// the map around the current entry (the legs from it, the way travelled, a ring of legs beyond) and departs
// for the destination tapped; in the endless mode it offers two generated destinations. Every leg (every
// offer) carries a category pick and a flag pick, rolled once per stay and kept in the save until the party
// leaves.
struct PlayScreen : OxlenEngine::MonoBehaviour
{
    static constexpr int32_t kDestinationHandlers = 42;

    ScreenSwitcher* secondSwitcher;
    OxlenEngine::GameObject* secondLeavePanel;
    ScreenSwitcher* firstSwitcher;
    OxlenEngine::GameObject* firstLeavePanel;
    OxlenEngine::GameObject* sidePanel;
    TerrainTileStrip* stripA;
    TerrainTileStrip* stripB;
    OxlenEngine::GameObject* mapRoot;
    OxlenEngine::GameObject* offersRoot;
    // Its children are node groups whose children are the node markers; every path is parented here.
    OxlenEngine::GameObject* mapContent;
    SpriteUI::SpriteText* destinationNameLabel;
    SpriteUI::SpriteText* destinationInfoLabel;
    SpriteUI::SpriteText* offerNameLabel0;
    SpriteUI::SpriteText* offerNameLabel1;
    SpriteUI::SpriteText* offerInfoLabel0;
    SpriteUI::SpriteText* offerInfoLabel1;
    ScriptingArrayOf<bool>* offerUsesCategory;
    ScriptingArrayOf<int32_t>* offerDistance;
    ScriptingArrayOf<bool>* offerShortened;
    ScriptingArrayOf<ScriptingString*>* offerName;
    int32_t selectedIndex;
    RouteEntry* selectedEntry;
    OxlenEngine::GameObject* pathPrefab;
    // The first-ring paths in leg order, then the outer ring's.
    ScriptingList<RoutePath*>* paths;
    bool firstPathPending;
    bool outerPathsDrawn;
    // One pick per leg (per offer), index = leg index.
    ScriptingList<CategoryEntry*>* legCategories;
    ScriptingList<NamedFlag*>* legFlags;
    OxlenEngine::GameObject* shareButton;

    // The first path pending.
    void Construct();

    // Logs both saved texts, then sets the screen up for the mode of the run.
    void Start();
    // Once every first-ring path is drawn, the outer ring, once; in the endless mode the offers kept to the
    // stay.
    void Update();
    // The current entry's node, its legs' paths and nodes, the picks restored or rolled, the view centred,
    // and the way travelled.
    void BuildMap();

    // Selects the leg towards the entry id; an id no leg leads to leaves the selection as it was.
    void SelectDestination(int32_t id);
    void SelectLegAt(int32_t index);
    void ShowDestination();
    template <int32_t Id> void OnDestination() { SelectDestination(Id); }

    // Leaves for the selected destination, when the party stands at the entry it was heading for (on the
    // road nothing happens); when the run scene stays, the map is drawn again around the entry now ahead.
    void Travel();
    // Chooses without the player: offer 0 in the endless mode, otherwise the last leg towards an entry up
    // to 20; then leaves.
    void AutoAdvance();
    void ShowSidePanel();

    // Writes the leg-picks text (and in the endless mode the offers text) and hands the save over.
    void SaveChoices();
    // Rebuilds both pick lists from a leg-picks text; names that match nothing give missing picks.
    static void ParseLegPicks(ScriptingString* text, ScriptingList<CategoryEntry*>*& categories,
                              ScriptingList<NamedFlag*>*& flags);

    // The endless mode's offers.
    void BuildOffers();
    // Rebuilds the four offer arrays; false when a truth or number field did not read (it keeps its default).
    static bool ParseOffers(ScriptingString* text, ScriptingArrayOf<bool>*& usesCategory,
                            ScriptingArrayOf<int32_t>*& distance, ScriptingArrayOf<bool>*& shortened,
                            ScriptingArrayOf<ScriptingString*>*& name);
    // Accepts an offer while the offers show (on the road after an accept nothing happens); the offers then
    // hide until the next stop.
    void AcceptOffer(int32_t position);
    void AcceptFirstOffer() { AcceptOffer(0); }
    void AcceptSecondOffer() { AcceptOffer(1); }
    void ShareOffers();

    // The picks of a leg or offer; none beyond the lists.
    CategoryEntry* LegCategory(int32_t index);
    NamedFlag* LegFlag(int32_t index);

private:
    // Every node hidden, then the map of the current entry and its first leg selected.
    void DrawRouteMap();
    // The paths drawn so far destroyed, then the map of the current entry.
    void RedrawRouteMap();
    // One more category pick and flag pick at the end of the lists.
    void RollLegPicks();
    RoutePath* NewPath();
    void StartDrawing(RoutePath* path, OxlenEngine::GameObject* from, OxlenEngine::GameObject* to);
    void DrawOuterRing();
    void DrawHistory(RouteEntry* current);
    void RollOffers();
    // The offers hidden by an accept shown again once the party arrives at the next stop, rolled for its
    // stay.
    void KeepOffersToTheStay();
    void ShowOffer(int32_t index, bool rolled);
    void ShowLeaving();
    void RefreshStrips();
    // The departure scene loaded as the party leaves the stop it stands at.
    static void LoadDepartureScene();
};

// The saved-text key of the prefix for the current save slot.
ScriptingString* SlotTextKey(std::string_view prefix);
// The colour tag and note that follow a label's text.
std::string GreenNote(std::string_view note);

void RegisterPlayScreen(script_runtime::ImageBuilder& image);
} // namespace Morrowcart
