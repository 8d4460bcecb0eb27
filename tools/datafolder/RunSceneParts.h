#pragma once
#include "Runtime/objects/gameobject/GameObject.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/TravelScreen.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneBuilders.h"

// The run scene's pieces that its two files share, each described where it is defined.
namespace game_scenes
{
// Built in RunScene.cpp.

// A leg of a route entry: its target's id and its length.
struct LegTo
{
    int32_t targetId;
    int32_t length;
};

struct RouteStop
{
    std::string_view name;
    int32_t id;
    int32_t position;
    int32_t terrain;
    std::initializer_list<LegTo> legs;
    Vector3f mapPosition;
    bool opensSceneOnLeave;
};

// The first leg, to the ford and its crossing, is the long one (120); from the ford on the stops lie a slow
// day apart on the road's first two levels (the slow pace's day distance, 12 at the first stage, covers a leg
// of 10, a fifth longer on the second level), so that a party crosses the route's twenty stops on its
// supplies.
constexpr int32_t kRouteLegLength = 10;

// A new run leaves the start by its last leg (the route screen's own choice there): "Ford" comes last, so
// that the first stop is the ford and its crossing.
// On the map the start lies right of the ford, "Hill Fort" up and left of it (left of the stop panel's hour
// buttons, so that the ford's stop reaches it), and from "Stonebridge" on the road
// winds down and up in columns of three stops, each column left of the one before: the route screen centres
// the map between the stop the party stands at and the stop ahead, so the stops passed lie right of it and
// never further than a column's height above or below, in the travel view's free middle on every screen
// size (clear of its travel buttons, the left column's labels, the destination's lines, the fittings and
// the cart). The leg from "Hill Fort" is the long one, so that its dots drawn from the ford lie apart from
// the highlighted leg's.
const RouteStop kRouteStops[] = {
    {"Oxford", 0, 0, 0, {{2, 130}, {1, 120}}, {80.0f, 0.0f, 0.0f}, false},
    {"Ford", 1, 120, 7, {{2, kRouteLegLength}}, {68.0f, 0.0f, 0.0f}, true},
    {"Hill Fort", 2, 130, 3, {{3, kRouteLegLength}}, {54.0f, 12.0f, 0.0f}, false},
    {"Stonebridge", 3, 140, 7, {{4, kRouteLegLength}}, {36.0f, 24.0f, 0.0f}, false},
    {"Marsh Gate", 4, 150, 8, {{5, kRouteLegLength}}, {36.0f, 12.0f, 0.0f}, false},
    {"Oakhollow", 5, 160, 4, {{6, kRouteLegLength}}, {36.0f, 0.0f, 0.0f}, false},
    {"Barrow Hill", 6, 170, 3, {{7, kRouteLegLength}}, {26.0f, 0.0f, 0.0f}, false},
    {"Millbrook", 7, 180, 1, {{8, kRouteLegLength}}, {26.0f, 12.0f, 0.0f}, false},
    {"Greywater", 8, 190, 7, {{9, kRouteLegLength}}, {26.0f, 24.0f, 0.0f}, false},
    {"Ash Cross", 9, 200, 0, {{10, kRouteLegLength}}, {16.0f, 24.0f, 0.0f}, false},
    {"Kingsmoor", 10, 210, 1, {{11, kRouteLegLength}}, {16.0f, 12.0f, 0.0f}, false},
    {"Fenwick", 11, 220, 8, {{12, kRouteLegLength}}, {16.0f, 0.0f, 0.0f}, false},
    {"Saltmere", 12, 230, 2, {{13, kRouteLegLength}}, {6.0f, 0.0f, 0.0f}, false},
    {"Hawk's Rise", 13, 240, 5, {{14, kRouteLegLength}}, {6.0f, 12.0f, 0.0f}, false},
    {"Redmarsh", 14, 250, 8, {{15, kRouteLegLength}}, {6.0f, 24.0f, 0.0f}, false},
    {"Thornby", 15, 260, 4, {{16, kRouteLegLength}}, {-4.0f, 24.0f, 0.0f}, false},
    {"Wolfden", 16, 270, 5, {{17, kRouteLegLength}}, {-4.0f, 12.0f, 0.0f}, false},
    {"Highcombe", 17, 280, 6, {{18, kRouteLegLength}}, {-4.0f, 0.0f, 0.0f}, false},
    {"Cold Harbour", 18, 290, 6, {{19, kRouteLegLength}}, {-14.0f, 0.0f, 0.0f}, false},
    {"Lantern Wells", 19, 300, 2, {{20, kRouteLegLength}}, {-14.0f, 12.0f, 0.0f}, false},
    {"Last Inn", 20, 310, 9, {{21, kRouteLegLength}}, {-14.0f, 24.0f, 0.0f}, false},
    {RouteScreenTexts::kFinalDestinationName, 21, 320, 9, {}, {-24.0f, 24.0f, 0.0f}, false},
};

// Built in RunStopScreens.cpp.
TravelScreen* AddTravelScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                              ScreenSwitcher& stopSwitcher);
bool AddTradePanel(DataFolderContent& content, std::vector<GameObject*>& scene,
                   ScreenSwitcher& leaveSwitcher);
bool AddStatusBoard(DataFolderContent& content, std::vector<GameObject*>& scene);
bool AddStopScreens(DataFolderContent& content, std::vector<GameObject*>& scene, RunController* controller,
                    PlayScreen* routeScreen);
// The stop panel over the road: while it shows, the travel view's controls below its backdrop (the columns,
// the travel buttons, the mini map's and the factory offers' buttons) take neither touches nor the keys'
// focus, and the route screen's destinations and endless offers, the stop's way on, stay within reach. False
// when the panel, a covered object or the behaviour is missing.
bool CoverTheRoadUnderTheStop(DataFolderContent& content, std::vector<GameObject*>& scene);
} // namespace game_scenes
