// The run scene's travel screen and stop screens: the trade panel, the status board, the repair game and
// the stop's shops.

#include "Platform/script_runtime/CoreTypes.h"
#include "Runtime/Audio/clips/AudioClip.h"
#include "Runtime/Audio/sources/AudioSource.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/clips/AnimationClip.h"
#include "Runtime/animation/component/Animation.h"
#include "Runtime/animation/states/WrapTime.h"
#include "Runtime/objects/classes/ProduceObject.h"
#include "Runtime/objects/gameobject/AddComponentByName.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/registry/ObjectDestruction.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/physics/bodies/Rigidbody.h"
#include "Runtime/physics/colliders/BoxCollider.h"
#include "Runtime/physics/colliders/SphereCollider.h"
#include "Runtime/physics/manager/PhysicsManager.h"
#include "Runtime/player/time/TimeManager.h"
#include "Runtime/rendering/camera/Camera.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/materials/Material.h"
#include "game/flow/FlowTexts.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RunController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/CoveredControls.h"
#include "game/screens/PartyLook.h"
#include "game/screens/RepairGame.h"
#include "game/screens/ShopPanels.h"
#include "game/screens/ShopTexts.h"
#include "game/screens/StatusBoard.h"
#include "game/screens/StopServices.h"
#include "game/screens/StopTexts.h"
#include "game/screens/TouchInput.h"
#include "game/screens/TradePanel.h"
#include "game/screens/TradePanelTexts.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/TravelStatsText.h"
#include "game/screens/TravelTexts.h"
#include "game/screens/WaitPanel.h"
#include "game/state/ScriptValues.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/controls/UIProgressBar.h"
#include "sprite_ui/controls/UISlider.h"
#include "sprite_ui/sprites/FrameAnimDef.h"
#include "sprite_ui/sprites/StateSprite.h"
#include "sprite_ui/support/KitArrays.h"
#include "sprite_ui/text/SpriteText.h"
#include "tools/datafolder/ControlWords.h"
#include "tools/datafolder/DataFolderBuilder.h"
#include "tools/datafolder/GameSceneBuilders.h"
#include "tools/datafolder/GameScenes.h"
#include "tools/datafolder/KitSheetPictures.h"
#include "tools/datafolder/KitSpriteScene.h"
#include "tools/datafolder/PanelBackdrop.h"
#include "tools/datafolder/RunSceneParts.h"
#include "tools/datafolder/RunWords.h"
#include "tools/datafolder/SceneParts.h"
#include "tools/datafolder/ScreenHelperPlacements.h"
#include "tools/datafolder/SharedSceneParts.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game_scenes
{
// The travel screen of the run scene: its go, stop and pause buttons in a row above the terrain strips, its
// status label (a kit button's text) and stats text, a status display and the objects it shows and hides; it
// stops to the second panel of the run's first switcher.
TravelScreen* AddTravelScreen(DataFolderContent& content, std::vector<GameObject*>& scene,
                              ScreenSwitcher& stopSwitcher)
{
    GameObject& screenObject = MakeInactiveObject("Travel Screen");
    auto* screen = GameBehaviour<TravelScreen>(content, screenObject, "TravelScreen");
    GameObject& statsObject = MakeChild(screenObject, "Travel Stats");
    auto* stats = GameBehaviour<TravelStatsText>(content, statsObject, "TravelStatsText");
    SpriteUI::SpriteText* summary =
        ChildLabel(content, statsObject, scene, "Stats Text", OnNarrowestView(kTravelStatsPosition));
    GameObject& statusObject = MakeChild(screenObject, "Party Status");
    auto* status = GameBehaviour<PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    // The status's words are the travel screen's: the party rests until it first goes; the word is sized for
    // the longest of them. The status and the go, stop and pause buttons scale their places with the
    // screen's width, so that on a 4:3 screen they lie between the edge columns of the run's panels.
    SpriteUI::UIButton* label = scene_parts::TextChildWordButton(
        content, screenObject, scene, "Status Label", std::string(TravelTexts::kLabelResting).c_str(),
        OnNarrowestView(kTravelStatusLabel), {kPopupButtonWidth, kPopupButtonHeight}, nullptr, "");
    if (label != nullptr)
    {
        FitWordToControl(*label->textChild, TravelTexts::kLabelCycle[std::size(TravelTexts::kLabelCycle) - 1],
                         kPopupButtonWidth, kPopupButtonHeight);
        label->textChild->text = NewString(TravelTexts::kLabelResting);
    }
    bool made = screen != nullptr && stats != nullptr && summary != nullptr && status != nullptr &&
                label != nullptr && ScaleWithScreenWidth(content, *label) &&
                ScaleWithScreenWidth(content, *summary);
    const std::pair<const char*, Vector3f> buttons[] = {
        {"Go", kTravelGoButton}, {"Stop", kTravelStopButton}, {"Pause", kTravelPauseButton}};
    const char* handlers[] = {"StartTravel", "StopTravel", "OpenPauseMenu"};
    for (size_t index = 0; index < std::size(buttons); ++index)
    {
        SpriteUI::UIButton* button =
            SizedButton(content, screenObject, scene, buttons[index].first,
                        OnNarrowestView(buttons[index].second), kTravelButtonSize, screen, handlers[index]);
        made = made && button != nullptr && ScaleWithScreenWidth(content, *button);
    }
    GameObject& practiceA = TitlePiece(&screenObject, scene, "Practice Hidden", {});
    GameObject& practiceB = TitlePiece(&screenObject, scene, "Practice Hidden B", {});
    GameObject& runMode = TitlePiece(&screenObject, scene, "Run Mode Only", {});
    // The stats are written closed, their label waking only once the kit's font is in place; the status
    // display is the screen's refreshed panel.
    statusObject.Activate();
    scene.insert(scene.end(), {&statsObject, &statusObject});
    if (made)
    {
        stats->summaryText = summary;
        screen->Construct();
        screen->statusDisplay = status;
        screen->statsText = stats;
        screen->statusLabel = label;
        screen->stopSwitcher = &stopSwitcher;
        screen->stopPanelName = NewString(SceneTexts::kRestartPanelName);
        screen->practiceHiddenObject = Handle<api::GameObject>(practiceA);
        screen->practiceHiddenObjectB = Handle<api::GameObject>(practiceB);
        screen->runModeObject = Handle<api::GameObject>(runMode);
    }
    screenObject.Activate();
    scene.push_back(&screenObject);
    return made ? screen : nullptr;
}

// The goods' icon on the object: a sprite with one still animation per good's icon name, each the kit sheet's
// picture of that good; null when it cannot be made.
SpriteUI::StateSprite* GoodsIconSprite(DataFolderContent& content, GameObject& icon)
{
    SpriteUI::StateSprite* iconSprite = SheetSprite(content, icon, kAvatarIconSide, kAvatarIconSide);
    if (iconSprite != nullptr)
    {
        const std::string_view icons[] = {
            TradePanelTexts::kIconKind8, TradePanelTexts::kIconKind2, TradePanelTexts::kIconKind2Alternative,
            TradePanelTexts::kIconKind1, TradePanelTexts::kIconKind3, TradePanelTexts::kIconKind12};
        iconSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(std::size(icons));
        for (size_t index = 0; index < std::size(icons); ++index)
            (*iconSprite->states)[index] =
                SheetSquareFrame(NewString(icons[index]),
                                 KitGoodsPictureCorner(static_cast<GoodsPicture>(index)), kKitSheetCellSide);
    }
    return iconSprite;
}

// The run scene's trade panel: its money, stock and value lines, a sell button per good (each opening its
// deal), and the closed deal panel with the good's icon, its texts and the plus, minus, confirm and cancel
// buttons; it leaves to the first panel of the run's first switcher.
bool AddTradePanel(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& leaveSwitcher)
{
    GameObject& panelObject = MakeInactiveObject("Trade Panel");
    auto* panel = GameBehaviour<TradePanel>(content, panelObject, "TradePanel");
    if (panel == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    panel->moneyText = ChildLabel(content, panelObject, scene, "Money", kTradeLinesPosition);
    panel->stockText = ChildLabel(content, panelObject, scene, "Stock", kTradeLinesPosition + line);
    panel->valueText = ChildLabel(content, panelObject, scene, "Values", kTradeLinesPosition + line * 2.0f);
    bool made = panel->moneyText != nullptr && panel->stockText != nullptr && panel->valueText != nullptr;
    SpriteUI::SpriteControlBase** sellButtons[] = {&panel->sellButton8, &panel->sellButton2,
                                                   &panel->sellButton1, &panel->sellButton3,
                                                   &panel->sellButton12};
    const char* kinds[] = {"8", "2", "1", "3", "12"};
    for (size_t index = 0; index < std::size(sellButtons); ++index)
    {
        SpriteUI::UIButton* button =
            PopupButton(content, panelObject, scene, ("Sell " + std::string(kinds[index])).c_str(),
                        kTradeSellButtons[index], panel, ("OpenDeal" + std::string(kinds[index])).c_str());
        made = made && button != nullptr;
        *sellButtons[index] = button;
    }
    GameObject& deal = MakeChild(panelObject, "Deal Panel");
    // Beside the deal panel rather than in it: the icon's animations are in place from its start, which runs
    // as the trade panel shows, before a deal plays one.
    GameObject& icon = MakeChild(panelObject, "Goods Icon");
    icon.GetTransformComponent()->SetLocalPosition(kTradeIconPosition);
    SpriteUI::StateSprite* iconSprite = GoodsIconSprite(content, icon);
    made = made && iconSprite != nullptr;
    icon.Activate();
    scene.push_back(&icon);
    panel->goodsIcon = iconSprite;
    panel->dealTitleText = ChildLabel(content, deal, scene, "Deal Title", kTradeDealPosition);
    panel->dealStockText = ChildLabel(content, deal, scene, "Deal Stock", kTradeDealPosition + line);
    panel->amountText = ChildLabel(content, deal, scene, "Amount", kTradeDealPosition + line * 2.0f);
    panel->dealValueText = ChildLabel(content, deal, scene, "Deal Value", kTradeDealPosition + line * 3.0f);
    panel->plusButton =
        PopupButton(content, deal, scene, "Plus", kTradeDealButtons[0], panel, "IncreaseAmount");
    panel->minusButton =
        PopupButton(content, deal, scene, "Minus", kTradeDealButtons[1], panel, "DecreaseAmount");
    panel->confirmButton =
        PopupButton(content, deal, scene, "Confirm", kTradeDealButtons[2], panel, "ConfirmDeal");
    made = made && panel->dealTitleText != nullptr && panel->dealStockText != nullptr &&
           panel->amountText != nullptr && panel->dealValueText != nullptr && panel->plusButton != nullptr &&
           panel->minusButton != nullptr && panel->confirmButton != nullptr &&
           PopupButton(content, deal, scene, "Cancel", kTradeDealButtons[3], panel, "CancelDeal") != nullptr;
    panel->dealPanel = Handle<api::GameObject>(deal);
    panel->screenSwitcher = &leaveSwitcher;
    panel->leavePanel = leaveSwitcher.defaultPanel;
    scene.push_back(&deal);
    // Written closed, as a stop's panel is until it is shown: its labels wake once the kit's font is in
    // place.
    scene.push_back(&panelObject);
    return made;
}

// The run scene's status board, written closed (its labels wake once the kit's font is in place), with its
// supplies, clock and period labels and its closed warning; and the sky clock over a sun and a moon, sheet
// sprites of the yellow and the blue cell.
bool AddStatusBoard(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    GameObject& boardObject = MakeInactiveObject("Status Board");
    auto* board = GameBehaviour<StatusBoard>(content, boardObject, "StatusBoard");
    GameObject& skyObject = MakeInactiveObject("Sky Clock");
    auto* sky = GameBehaviour<SkyClock>(content, skyObject, "SkyClock");
    if (board == nullptr || sky == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    board->supplyText = ChildLabel(content, boardObject, scene, "Supplies", kStatusBoardPosition);
    board->clockText = ChildLabel(content, boardObject, scene, "Clock", kStatusBoardPosition + line);
    board->periodText = ChildLabel(content, boardObject, scene, "Period", kStatusBoardPosition + line * 2.0f);
    GameObject& warning = MakeChild(boardObject, "Rest Warning");
    board->warningObject = Handle<api::GameObject>(warning);
    scene.insert(scene.end(), {&boardObject, &warning});
    bool made = board->supplyText != nullptr && board->clockText != nullptr && board->periodText != nullptr;
    sky->Construct();
    const std::pair<const char*, MarkPicture> bodies[] = {{"Sun", MarkPicture::Sun},
                                                          {"Moon", MarkPicture::Moon}};
    api::GameObject** handles[] = {&sky->sun, &sky->moon};
    for (size_t index = 0; index < std::size(bodies); ++index)
    {
        GameObject& body = MakeChild(skyObject, bodies[index].first);
        SpriteUI::StateSprite* sprite = SheetSprite(content, body, kAvatarIconSide, kAvatarIconSide);
        made = made && sprite != nullptr;
        if (sprite != nullptr)
        {
            sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
            (*sprite->states)[0] = scene_parts::MarkFrame(bodies[index].first, bodies[index].second);
            sprite->playDefaultOnStart = true;
            sprite->defaultAnimIndex = 0;
        }
        *handles[index] = Handle<api::GameObject>(body);
        body.Activate();
        scene.push_back(&body);
    }
    skyObject.Activate();
    scene.push_back(&skyObject);
    return made;
}

// The run scene's stop: the switcher "Stop Switcher" over "ArrivalPanel" and "StopPanel". The arrival panel
// carries the run controller's arrival presenter: its title, the endless mode's two labels, the arrival
// sprite (a look per route entry id, then the endless mode's four, each a cell of the kit's sheet) and the
// "Continue" button into the stop panel. The stop panel carries the wait panel: its hours slider, the three
// idle objects (the slider's step buttons and the activity button's row), the waiting object, its labels, a
// party status panel of its own, the "Wait" and "Activity" buttons, and the run's message popup as the popup
// of its hours' texts; the "Depart" button, which leaves for the destination chosen on the route screen's
// map; and the repair game.
// The repair menu's cards, in the view's frame: behind the menu's buttons, in front of the stop's backdrop,
// which lies at z -2.5 (the stop panel's unit nearer than the travel panel, its backdrop 1.5 in front of it).
constexpr float kRepairMenuCardDepth = -2.6f;
constexpr BackdropArea kRepairMenuCards[] = {{-520.0f, 296.0f, 40.0f, 372.0f},
                                             {-520.0f, -250.0f, -10.0f, -60.0f}};
// The play area's lines (countdown, ratings, overall, result) lie on a card of their own while the game
// plays, at the menu cards' depth, below the targets' last row. The ratings line is written smaller: its
// eight ratings at the longest (" Perfect ") end inside the card and a 4:3 view.
constexpr float kRepairRatingsSize = 16.0f;
constexpr BackdropArea kRepairPlayCard{-520.0f, -165.0f, 380.0f, -50.0f};

// The stop panel's repair game: its menu "Repair Menu" (the four amount buttons, the status and parts labels
// and their cards), its play area "Repair Area" (eight targets at kRepairTargetX, rows kRepairRowStep apart
// from kRepairTopRow, their markers, the countdown, rating, overall and result labels, and the closed result
// panel with its continue button), the hit flash, and the combo popup prefab in the shared assets. Its
// presses are the touches, which "Touches" polls.
bool AddRepairGame(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& stopObject,
                   PartyStatusPanel* statusPanel)
{
    GameObject& gameObject = MakeChild(stopObject, "Repair Game");
    // The game's pieces are placed in the view's own frame (their depths against the stop's backdrop and the
    // run's popups): its root stands at the world's origin, not at the stop panel's depth.
    gameObject.GetTransformComponent()->SetPosition(Vector3f{});
    auto* game = GameBehaviour<RepairGame>(content, gameObject, "RepairGame");
    GameObject& touches = MakeInactiveObject("Touches");
    const bool touch = GameBehaviour<TouchInput>(content, touches, "TouchInput") != nullptr;
    touches.Activate();
    scene.push_back(&touches);
    if (game == nullptr)
        return false;
    game->Construct();
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    GameObject& menu = MakeChild(gameObject, "Repair Menu");
    GameObject& area = MakeChild(gameObject, "Repair Area");
    game->menu = Handle<api::GameObject>(menu);
    game->playArea = Handle<api::GameObject>(area);
    game->statusPanel = statusPanel;
    game->markerSpeedMin = kRepairMarkerSpeed;
    game->markerSpeedMax = kRepairMarkerSpeed;
    game->statusLabel = ChildLabel(content, menu, scene, "Repair Status", kRepairLabelsPosition);
    game->partsLabel = ChildLabel(content, menu, scene, "Repair Parts", kRepairLabelsPosition + line);
    bool made = touch && game->statusLabel != nullptr && game->partsLabel != nullptr;
    game->amountButtons = NewArray<SpriteUI::SpriteControlBase*>(std::size(kRepairAmountButtons));
    const char* handlers[] = {"UseOne", "UseTwo", "UseFour", "UseEight"};
    for (size_t index = 0; index < std::size(kRepairAmountButtons); ++index)
    {
        SpriteUI::UIButton* button = PopupButton(content, menu, scene, handlers[index],
                                                 kRepairAmountButtons[index], game, handlers[index]);
        made = made && button != nullptr;
        (*game->amountButtons)[index] = button;
    }
    // The menu's words and buttons lie on two cards that hide the travel view dimmed below them (its columns
    // and buttons): one along the labels' row, wide enough for the longest
    // status, and one under the buttons' block; between them the endless offers stay in sight.
    for (const BackdropArea& card : kRepairMenuCards)
        made = AddBackdropOver(content, menu, scene, kRepairMenuCardDepth, card) && made;
    game->targets = NewArray<api::GameObject*>(std::size(kRepairTargetX));
    game->markers = NewArray<api::GameObject*>(std::size(kRepairTargetX));
    for (size_t index = 0; index < std::size(kRepairTargetX); ++index)
    {
        const float y = kRepairTopRow - kRepairRowStep * static_cast<float>(index);
        const std::pair<const char*, float> pieces[] = {{"Repair Target", kRepairTargetX[index]},
                                                        {"Repair Marker", kRepairMarkerStartX}};
        api::GameObject** handles[] = {&(*game->targets)[index], &(*game->markers)[index]};
        for (size_t piece = 0; piece < std::size(pieces); ++piece)
        {
            GameObject& pieceObject = MakeChild(area, pieces[piece].first);
            pieceObject.GetTransformComponent()->SetLocalPosition(
                {pieces[piece].second, y, kRepairPieceDepth});
            SpriteUI::StateSprite* sprite =
                SheetSprite(content, pieceObject, kRepairPieceWidth, kRepairPieceHeight);
            made = made && sprite != nullptr;
            if (sprite != nullptr)
            {
                sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
                (*sprite->states)[0] =
                    PropFrame(NewString(pieces[piece].first),
                              piece == 0 ? PropPicture::RepairGap : PropPicture::RepairPlank);
                sprite->playDefaultOnStart = true;
                sprite->defaultAnimIndex = 0;
            }
            *handles[piece] = Handle<api::GameObject>(pieceObject);
            pieceObject.Activate();
            scene.push_back(&pieceObject);
        }
    }
    game->countdownLabel = ChildLabel(content, area, scene, "Repair Countdown", kRepairResultPosition);
    game->ratingLabel = ChildLabel(content, area, scene, "Repair Ratings", kRepairResultPosition + line);
    if (game->ratingLabel != nullptr)
        game->ratingLabel->characterSize = kRepairRatingsSize;
    game->overallLabel =
        ChildLabel(content, area, scene, "Repair Overall", kRepairResultPosition + line * 2.0f);
    GameObject& result = MakeChild(area, "Repair Result");
    game->resultLabel =
        ChildLabel(content, result, scene, "Repair Result Text", kRepairResultPosition + line * 3.0f);
    game->resultPanel = Handle<api::GameObject>(result);
    made = AddBackdropOver(content, area, scene, kRepairMenuCardDepth, kRepairPlayCard) && made;
    made = made && game->countdownLabel != nullptr && game->ratingLabel != nullptr &&
           game->overallLabel != nullptr && game->resultLabel != nullptr &&
           PopupButton(content, result, scene, "Repair Continue", kRepairContinueButton, game, "Continue") !=
               nullptr;
    GameObject& flash = MakeChild(area, "Repair Flash");
    flash.GetTransformComponent()->SetLocalPosition(kRepairFlashPosition);
    SpriteUI::StateSprite* flashSprite = SheetSprite(content, flash, kAvatarIconSide, kAvatarIconSide);
    if (flashSprite != nullptr)
    {
        flashSprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        // A hit on the plank: a golden burst around a white flash.
        (*flashSprite->states)[0] = SheetAreaFrame(
            NewString("Repair Flash"), KitCellArea(KitScreenPropPictureCorner(ScreenPropPicture::HitFlash)));
    }
    game->hitFlash = flashSprite;
    flash.Activate();
    GameObject& combo = MakeInactiveObject("Combo Popup");
    const bool comboMade = GameBehaviour<ComboPopup>(content, combo, "ComboPopup") != nullptr;
    combo.Activate();
    AddPrefab(content, combo);
    game->comboPopupPrefab = Handle<api::GameObject>(combo);
    result.Activate();
    menu.Activate();
    area.Activate();
    gameObject.Activate();
    scene.insert(scene.end(), {&flash, &result, &menu, &area, &gameObject});
    return made && flashSprite != nullptr && comboMade;
}

bool AddStopShops(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& switcher,
                  GameObject& stopObject, const std::vector<GameObject*>& panels);

// The stop switcher's last panel: the road, empty, shown as the party leaves.
constexpr uint64_t kRoadPanelIndex = 7;

bool AddStopScreens(DataFolderContent& content, std::vector<GameObject*>& scene, RunController* controller,
                    PlayScreen* routeScreen)
{
    // The switcher's panels are the first two objects it appends.
    const size_t first = scene.size();
    ScreenSwitcher* switcher =
        MakeSwitcherOver(content, scene, "Stop Switcher",
                         {StopTexts::kArrivalPanelName, StopTexts::kStopPanelName, ShopTexts::kShopPanelName,
                          ShopTexts::kSupplyShopPanelName, ShopTexts::kOfferPanelName,
                          ShopTexts::kRepairPanelName, ShopTexts::kSwapPanelName, StopTexts::kRoadPanelName});
    if (switcher == nullptr || controller == nullptr)
        return false;
    // The route screen's departure shows the road panel through this switcher, so the stop's panel the
    // party leaves closes, and the travel view below it is in sight on the road.
    if (routeScreen != nullptr)
    {
        routeScreen->secondSwitcher = switcher;
        routeScreen->secondLeavePanel = (*switcher->entries)[kRoadPanelIndex]->panelObject;
    }
    api::GameObject* stopPanel = (*switcher->entries)[1]->panelObject;
    GameObject& arrivalObject = *scene[first];
    GameObject& stopObject = *scene[first + 1];
    const std::vector<GameObject*> shopPanels(scene.begin() + static_cast<std::ptrdiff_t>(first) + 2,
                                              scene.begin() + static_cast<std::ptrdiff_t>(first) + 7);
    // Written closed, as a stop's panel is until it is shown: their labels wake once the kit's font is in
    // place, and the panels' bring-in activates them.
    arrivalObject.Deactivate(kDeactivateNormal);
    stopObject.Deactivate(kDeactivateNormal);
    for (GameObject* panel : shopPanels)
        panel->Deactivate(kDeactivateNormal);
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};

    auto* presenter = GameBehaviour<ArrivalPresenter>(content, arrivalObject, "ArrivalPresenter");
    GameObject& spriteObject = MakeChild(arrivalObject, "Arrival Sprite");
    spriteObject.GetTransformComponent()->SetLocalPosition(kArrivalSpritePosition);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, kAvatarIconSide, kAvatarIconSide);
    bool made = presenter != nullptr && sprite != nullptr;
    // The arrival, the stop panel and the shops and services open over the travel panel, whose words lie at
    // z -2: each panel lies a unit nearer (its own controls from z -3), its backdrop between. The endless
    // offers lie between the stop panel's backdrop and the others' (kRouteOffersDepth).
    constexpr float kShopPanelDepth = -1.0f;
    constexpr float kStopBackdropDepth = -1.5f;
    constexpr float kShopBackdropDepth = -1.85f;
    // The arrival's and the shops' backdrops take the touches meant for the travel panel and the route map
    // below, which are covered for the keys too; the stop panel's leaves the route map's destination and the
    // endless offers within reach, the travel view's own controls switched off instead
    // (CoverTheRoadUnderTheStop).
    std::vector<GameObject*> overTravel{&arrivalObject, &stopObject};
    overTravel.insert(overTravel.end(), shopPanels.begin(), shopPanels.end());
    for (GameObject* panel : overTravel)
    {
        panel->GetTransformComponent()->SetLocalPosition({0.0f, 0.0f, kShopPanelDepth});
        made = AddBackdropOver(content, *panel, scene,
                               panel == &stopObject ? kStopBackdropDepth : kShopBackdropDepth,
                               {-kBackdropWidth * 0.5f, -kBackdropHeight * 0.5f, kBackdropWidth * 0.5f,
                                kBackdropHeight * 0.5f, panel != &stopObject}) &&
               made;
    }
    if (sprite != nullptr)
    {
        const std::string_view endlessLooks[] = {StopTexts::kDayAnimationA, StopTexts::kNightAnimationA,
                                                 StopTexts::kDayAnimationB, StopTexts::kNightAnimationB};
        const size_t routeLooks = std::size(kRouteStops);
        // A stop of the route shows a square of its terrain's land; the endless stops by day the sun, by
        // night the moon.
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(routeLooks + std::size(endlessLooks));
        for (size_t index = 0; index < routeLooks; ++index)
        {
            const KitSheetArea land = KitGroundTileArea(kRouteStops[index].terrain);
            (*sprite->states)[index] = SheetAreaFrame(NewString(kRouteStops[index].name),
                                                      {land.x, land.row, land.height, land.height});
        }
        for (size_t index = 0; index < std::size(endlessLooks); ++index)
            (*sprite->states)[routeLooks + index] =
                scene_parts::MarkFrame(std::string(endlessLooks[index]).c_str(),
                                       index % 2 == 0 ? MarkPicture::Sun : MarkPicture::Moon);
    }
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    if (presenter != nullptr)
    {
        presenter->arrivalSprite = sprite;
        presenter->titleLabel =
            ChildLabel(content, arrivalObject, scene, "Arrival Title", kArrivalTitlePosition);
        presenter->modeLabelA =
            ChildLabel(content, arrivalObject, scene, "Arrival Mode A", kArrivalTitlePosition + line);
        presenter->modeLabelB =
            ChildLabel(content, arrivalObject, scene, "Arrival Mode B", kArrivalTitlePosition + line);
        presenter->switcher = switcher;
        presenter->stopPanel = stopPanel;
        made = made && presenter->titleLabel != nullptr && presenter->modeLabelA != nullptr &&
               presenter->modeLabelB != nullptr &&
               PopupButton(content, arrivalObject, scene, "Continue", kArrivalContinueButton, presenter,
                           "Continue") != nullptr;
        controller->arrivalPresenter = presenter;
    }

    auto* wait = GameBehaviour<WaitPanel>(content, stopObject, "WaitPanel");
    if (wait == nullptr)
        return false;
    wait->hoursSlider = FieldBar(content, stopObject, scene, "Hours", kWaitSliderPosition);
    // The player drags the hours' knob: a square as high as the bar, not drawn at the size of its cell's
    // texels.
    if (wait->hoursSlider != nullptr)
        wait->hoursSlider->knobQuadSize = {wait->hoursSlider->height, wait->hoursSlider->height};
    GameObject& idleA = TitlePiece(&stopObject, scene, "Idle Steps", {});
    GameObject& idleB = TitlePiece(&stopObject, scene, "Idle Hours", {});
    GameObject& idleC = TitlePiece(&stopObject, scene, "Idle Activity", {});
    GameObject& waiting = TitlePiece(&stopObject, scene, "Waiting", {});
    made = made &&
           PopupButton(content, idleA, scene, "Fewer Hours", kWaitStepButtons[0], wait, "SliderDown") !=
               nullptr &&
           PopupButton(content, idleA, scene, "More Hours", kWaitStepButtons[1], wait, "SliderUp") != nullptr;
    wait->idleObjectA = Handle<api::GameObject>(idleA);
    wait->idleObjectB = Handle<api::GameObject>(idleB);
    wait->idleObjectC = Handle<api::GameObject>(idleC);
    wait->waitingObject = Handle<api::GameObject>(waiting);
    wait->statusLabel = ChildLabel(content, stopObject, scene, "Wait Status", kWaitLabelsPosition);
    wait->supplyLabel = ChildLabel(content, stopObject, scene, "Wait Food", kWaitLabelsPosition + line);
    wait->clockLabel =
        ChildLabel(content, stopObject, scene, "Wait Clock", kWaitLabelsPosition + line * 2.0f);
    wait->timeOfDayLabel =
        ChildLabel(content, stopObject, scene, "Wait Time Of Day", kWaitLabelsPosition + line * 3.0f);
    GameObject& statusObject = MakeChild(stopObject, "Stop Party Status");
    wait->statusPanel = GameBehaviour<PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    statusObject.Activate();
    scene.push_back(&statusObject);
    wait->waitButton =
        PopupButton(content, stopObject, scene, "Wait", kWaitActionButtons[0], wait, "BeginWait");
    wait->activityButton =
        PopupButton(content, idleC, scene, "Activity", kWaitActionButtons[1], wait, "StartActivity");
    wait->popupPrefab = controller->messagePopupPrefab;
    made = made && routeScreen != nullptr &&
           PopupButton(content, stopObject, scene, "Depart", kStopDepartButton, routeScreen, "Travel") !=
               nullptr;
    made = made && AddRepairGame(content, scene, stopObject, wait->statusPanel) &&
           AddStopShops(content, scene, *switcher, stopObject, shopPanels) &&
           AddStopScreenHelpers(content, scene, stopObject);
    return made && wait->hoursSlider != nullptr && wait->statusLabel != nullptr &&
           wait->supplyLabel != nullptr && wait->clockLabel != nullptr && wait->timeOfDayLabel != nullptr &&
           wait->statusPanel != nullptr && wait->waitButton != nullptr && wait->activityButton != nullptr &&
           wait->popupPrefab != nullptr;
}

constexpr Vector2f kShopButtonSize{240.0f, 80.0f};
// The room between a price and the button on its row, in world units.
constexpr float kShopPriceGap = 12.0f;
constexpr Vector2f kSlotButtonSize{80.0f, 80.0f};
constexpr float kLookSide = 48.0f;
// The stop's panels in the stop switcher after the arrival and the stop panel.
constexpr int32_t kShopPanelIndex = 2;
constexpr int32_t kRepairPanelIndex = 5;
constexpr int32_t kSwapPanelIndex = 6;
constexpr int32_t kStopPanelIndex = 1;

// An animation of one frame per stage (0 to 5), held (no frame rate), frame s showing the sheet's area for
// stage s.
template <typename StageArea>
SpriteUI::FrameAnimDef* StageFrames(const std::string& name, const StageArea& area)
{
    constexpr size_t kStages = 6;
    SpriteUI::FrameAnimDef* animation = scene_parts::AreaFrame(name.c_str(), area(0));
    animation->frameObjects = SpriteUI::NewKitArray<SpriteUI::SpriteFrameObject*>(kStages);
    for (size_t stage = 0; stage < kStages; ++stage)
        (*animation->frameObjects)[stage] =
            (*scene_parts::AreaFrame(name.c_str(), area(stage))->frameObjects)[0];
    return animation;
}

// A sprite of the party look below the parent: six animations ("0" to "5", one per stage or table number),
// each with a frame per stage, showing the animation's stage's land (the stage sprite) or a traveller (a
// layer).
SpriteUI::StateSprite* LookSprite(DataFolderContent& content, GameObject& parent,
                                  std::vector<GameObject*>& scene, const char* name, Vector3f at, bool stage)
{
    GameObject& spriteObject = MakeChild(parent, name);
    spriteObject.GetTransformComponent()->SetLocalPosition(at);
    SpriteUI::StateSprite* sprite = SheetSprite(content, spriteObject, kLookSide, kLookSide);
    if (sprite != nullptr)
    {
        const auto traveller = [](size_t) { return KitCellArea(KitPictureCorner(KitPicture::Traveller)); };
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(6);
        for (int32_t index = 0; index < 6; ++index)
        {
            // The stage sprite plays the stage's animation: each of its frames shows that stage's land.
            const auto land = [index](size_t) { return KitStageGroundArea(index); };
            (*sprite->states)[index] = stage ? StageFrames(std::to_string(index), land)
                                             : StageFrames(std::to_string(index), traveller);
        }
    }
    spriteObject.Activate();
    scene.push_back(&spriteObject);
    return sprite;
}

// The five sprites of a party look below the parent, layered two row places right of the local point: the
// stage sprite and, each a little in front of the last, layers A to D.
template <typename Owner>
bool AddLookSprites(DataFolderContent& content, GameObject& parent, std::vector<GameObject*>& scene,
                    Owner& owner, Vector3f at)
{
    SpriteUI::StateSpriteBase** sprites[] = {&owner.stageSprite, &owner.layerA, &owner.layerB, &owner.layerC,
                                             &owner.layerD};
    const char* names[] = {"Look Stage", "Look A", "Look B", "Look C", "Look D"};
    bool made = true;
    for (size_t index = 0; index < std::size(sprites); ++index)
    {
        *sprites[index] =
            LookSprite(content, parent, scene, names[index],
                       at + Vector3f{kLookSide * 2.0f, 0.0f, -0.1f * static_cast<float>(index)}, index == 0);
        made = made && *sprites[index] != nullptr;
    }
    return made;
}

// The icon prefab of the stop's picks, self-active in the shared assets: a sprite whose animation 0 shows an
// entry's frame, the sheet's cells in turn.
GameObject* MakePickIconPrefab(DataFolderContent& content)
{
    GameObject& icon = MakeInactiveObject("Pick Icon");
    SpriteUI::StateSprite* sprite = SheetSprite(content, icon, kAvatarIconSide, kAvatarIconSide);
    if (sprite != nullptr)
    {
        sprite->states = SpriteUI::NewKitArray<SpriteUI::FrameAnimDef*>(1);
        (*sprite->states)[0] =
            StageFrames("Pick",
                        [](size_t stage) {
                            return KitCellArea({kKitSheetCellSide * static_cast<int32_t>(stage % 4), 0});
                        });
    }
    icon.Activate();
    AddPrefab(content, icon);
    return sprite != nullptr ? &icon : nullptr;
}

// A button below the panel that shows the switcher's panel of the index.
SpriteUI::UIButton* SwitcherButton(DataFolderContent& content, GameObject& panel,
                                   std::vector<GameObject*>& scene, const char* name, Vector3f at,
                                   ScreenSwitcher& switcher, int32_t index)
{
    const std::string method = std::string(SceneTexts::kShowShortcutPrefix) + std::to_string(index);
    return WordButton(content, panel, scene, name, name, at, kShopButtonSize, &switcher, method.c_str());
}

// The purchase dialog of a shop below its panel, written closed: its four labels, its minus, plus, buy and
// cancel buttons, its card and a guard over the shop around it; null when one of them cannot be made.
template <typename Panel>
GameObject* AddPurchaseDialog(DataFolderContent& content, GameObject& panelObject,
                              std::vector<GameObject*>& scene, Panel& panel)
{
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    GameObject& dialog = MakeChild(panelObject, "Purchase Dialog");
    panel.purchaseDialog = Handle<api::GameObject>(dialog);
    SpriteUI::SpriteText** labels[] = {&panel.titleLabel, &panel.unitPriceLabel, &panel.totalLabel};
    const char* labelNames[] = {"Purchase Title", "Unit Price", "Total"};
    bool made = true;
    for (size_t index = 0; index < std::size(labels); ++index)
    {
        *labels[index] = ChildLabel(content, dialog, scene, labelNames[index],
                                    kPurchaseLabelsPosition + line * static_cast<float>(index));
        made = made && *labels[index] != nullptr;
    }
    // The amount reads between the minus and the plus that change it, on their row.
    panel.quantityLabel =
        ChildLabel(content, dialog, scene, "Quantity", (kPurchaseButtons[0] + kPurchaseButtons[1]) * 0.5f);
    if (panel.quantityLabel != nullptr)
    {
        panel.quantityLabel->anchor = SpriteUI::TextAnchorPoint::MiddleCenter;
        panel.quantityLabel->alignment = SpriteUI::TextAlign::Center;
    }
    made = made && panel.quantityLabel != nullptr;
    SpriteUI::SpriteControlBase** buttons[] = {&panel.minusButton, &panel.plusButton, &panel.buyButton,
                                               nullptr};
    const char* words[] = {"Minus", "Plus", "Buy", "Cancel"};
    const char* methods[] = {"DecreaseQuantity", "IncreaseQuantity", "ConfirmPurchase", "CancelPurchase"};
    for (size_t index = 0; index < std::size(words); ++index)
    {
        SpriteUI::UIButton* button =
            WordButton(content, dialog, scene, words[index], words[index], kPurchaseButtons[index],
                       kShopButtonSize, &panel, methods[index]);
        made = made && button != nullptr;
        if (buttons[index] != nullptr)
            *buttons[index] = button;
    }
    // Its card: from the goods' buttons' right edge (their prices start past it) to past the dialog's own
    // buttons, from above its title to below its lower buttons; the shop's prices below it do not show
    // through its lines.
    const float cardLeft = kShopItemButtons[0].x + kShopButtonSize.x / 2.0f - 10.0f;
    const float cardRight = kPurchaseButtons[1].x + kShopButtonSize.x / 2.0f + 20.0f;
    BackdropArea card{cardLeft, kPurchaseButtons[2].y - kShopButtonSize.y / 2.0f - 20.0f, cardRight,
                      kPurchaseLabelsPosition.y + kLabelLineHeight};
    card.opaque = true;
    made = AddBackdropOver(content, dialog, scene, kPurchaseCardDepth, card) && made;
    // The shop's own controls around the card wait until the dialog is answered (bought or cancelled).
    AddTouchGuard(dialog, scene, kPurchaseCardDepth);
    dialog.Activate();
    scene.push_back(&dialog);
    return made ? &dialog : nullptr;
}

// The shop: its money and price labels, the buttons of kinds 6, 5 and 7, the offer button (to the offer
// panel) with its icon's anchor, the supplies link, the repair and swap services and the way back to the stop
// panel; the purchase dialog; and the party's pick slots.
bool AddShopPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                  ScreenSwitcher& switcher, GameObject* iconPrefab)
{
    auto* shop = GameBehaviour<ShopPanel>(content, panelObject, "ShopPanel");
    if (shop == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    const Vector3f priceOffset{kShopPriceOffsetX, 20.0f, -1.0f};
    shop->moneyLabel = ChildLabel(content, panelObject, scene, "Shop Money", kShopLabelsPosition);
    // The repair's price on the Repair button's row, ending just before it, as each good's price stands on
    // its button's row.
    shop->repairPriceLabel =
        ChildLabel(content, panelObject, scene, "Repair Price",
                   kShopLinkButtons[1] + Vector3f{-kShopButtonSize.x / 2.0f - kShopPriceGap, 20.0f, -1.0f});
    if (shop->repairPriceLabel != nullptr)
    {
        shop->repairPriceLabel->anchor = SpriteUI::TextAnchorPoint::UpperRight;
        shop->repairPriceLabel->alignment = SpriteUI::TextAlign::Right;
    }
    bool made = AddPurchaseDialog(content, panelObject, scene, *shop) != nullptr &&
                shop->moneyLabel != nullptr && shop->repairPriceLabel != nullptr;
    SpriteUI::SpriteControlBase** items[] = {&shop->itemButtonA, &shop->itemButtonB, &shop->itemButtonC};
    SpriteUI::SpriteText** prices[] = {&shop->itemPriceLabelA, &shop->itemPriceLabelB,
                                       &shop->itemPriceLabelC};
    const char* words[] = {"Oxen", "Powder", "Axles"};
    const char* handlers[] = {"OpenPurchaseA", "OpenPurchaseB", "OpenPurchaseC"};
    for (size_t index = 0; index < std::size(items); ++index)
    {
        *items[index] = WordButton(content, panelObject, scene, words[index], words[index],
                                   kShopItemButtons[index], kShopButtonSize, shop, handlers[index]);
        *prices[index] =
            ChildLabel(content, panelObject, scene, "Price", kShopItemButtons[index] + priceOffset);
        made = made && *items[index] != nullptr && *prices[index] != nullptr;
        if (*prices[index] != nullptr)
            (*prices[index])->text = NewString(kUnstockedPriceWord);
    }
    shop->offerButton = WordButton(content, panelObject, scene, "Offer", "Offer", kShopOfferButton,
                                   kShopButtonSize, shop, "GoToSecondPanel");
    shop->offerPriceLabel =
        ChildLabel(content, panelObject, scene, "Offer Price", kShopOfferButton + priceOffset);
    GameObject& anchor = TitlePiece(&panelObject, scene, "Offer Icon Anchor", kShopOfferIconAnchor);
    shop->iconAnchor = Handle<api::GameObject>(anchor);
    shop->iconPrefab = iconPrefab != nullptr ? Handle<api::GameObject>(*iconPrefab) : nullptr;
    shop->screenSwitcher = &switcher;
    shop->firstPanel = (*switcher.entries)[kShopPanelIndex + 1]->panelObject;
    shop->secondPanel = (*switcher.entries)[kShopPanelIndex + 2]->panelObject;
    made =
        made && shop->offerButton != nullptr && shop->offerPriceLabel != nullptr && iconPrefab != nullptr &&
        WordButton(content, panelObject, scene, "Supplies", "Supplies", kShopLinkButtons[0], kShopButtonSize,
                   shop, "GoToFirstPanel") != nullptr &&
        SwitcherButton(content, panelObject, scene, "Repair", kShopLinkButtons[1], switcher,
                       kRepairPanelIndex) &&
        SwitcherButton(content, panelObject, scene, "Swap", kShopLinkButtons[2], switcher, kSwapPanelIndex) &&
        AsBackControl(SwitcherButton(content, panelObject, scene, "Back", kShopLinkButtons[3], switcher,
                                     kStopPanelIndex));

    // The party's picks, each slot a button showing its pick, with a detail popup, beside the party's look.
    GameObject& picksObject = MakeChild(panelObject, "Party Picks");
    auto* picks = GameBehaviour<PartyPicksPanel>(content, picksObject, "PartyPicksPanel");
    if (picks == nullptr)
        return false;
    GameObject& detail = MakeChild(picksObject, "Pick Detail");
    picks->detailPopup = Handle<api::GameObject>(detail);
    picks->detailNameLabel =
        ChildLabel(content, detail, scene, "Pick Name", kShopSlotButtons[4] + Vector3f{100.0f, 90.0f, -1.0f});
    picks->detailTextLabel = ChildLabel(content, detail, scene, "Pick Text",
                                        kShopSlotButtons[4] + Vector3f{100.0f, 90.0f, -1.0f} + line);
    picks->detailIconX = kShopSlotButtons[4].x + 100.0f;
    picks->detailIconY = kShopSlotButtons[4].y + 160.0f;
    picks->detailIconZ = -4.0f;
    picks->iconPrefab = shop->iconPrefab;
    picks->slotButtons = NewArray<SpriteUI::SpriteControlBase*>(std::size(kShopSlotButtons));
    const char* slotHandlers[] = {"ShowPick1Detail", "ShowPick0Detail", "ShowPick2Detail", "ShowPick3Detail",
                                  "ShowPick4Detail"};
    for (size_t slot = 0; slot < std::size(kShopSlotButtons); ++slot)
    {
        SpriteUI::UIButton* button =
            SizedButton(content, picksObject, scene, "Pick Slot", kShopSlotButtons[slot], kSlotButtonSize,
                        picks, slotHandlers[slot]);
        made = made && button != nullptr;
        (*picks->slotButtons)[slot] = button;
    }
    made = made && picks->detailNameLabel != nullptr && picks->detailTextLabel != nullptr &&
           AddLookSprites(content, picksObject, scene, *picks,
                          kShopSlotButtons[0] + Vector3f{-300.0f, 0.0f, 0.0f});
    detail.Activate();
    picksObject.Activate();
    scene.insert(scene.end(), {&detail, &picksObject});
    return made;
}

// The supply shop: its money label, the buttons of kinds 8, 2, 1, 3 and 12 with their price labels and
// in-stock indicators, the purchase dialog with the good's icon, and the way back to the shop.
bool AddSupplyShopPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                        ScreenSwitcher& switcher)
{
    auto* shop = GameBehaviour<SupplyShopPanel>(content, panelObject, "SupplyShopPanel");
    if (shop == nullptr)
        return false;
    shop->moneyLabel = ChildLabel(content, panelObject, scene, "Supply Money", kShopLabelsPosition);
    GameObject* dialog = AddPurchaseDialog(content, panelObject, scene, *shop);
    if (dialog == nullptr)
        return false;
    bool made = shop->moneyLabel != nullptr;
    SpriteUI::SpriteControlBase** items[] = {&shop->itemButtonA, &shop->itemButtonB, &shop->itemButtonC,
                                             &shop->itemButtonD, &shop->itemButtonE};
    SpriteUI::SpriteText** prices[] = {&shop->itemPriceLabelA, &shop->itemPriceLabelB, &shop->itemPriceLabelC,
                                       &shop->itemPriceLabelD, &shop->itemPriceLabelE};
    api::GameObject** indicators[] = {&shop->stockIndicatorA, &shop->stockIndicatorB, &shop->stockIndicatorC,
                                      &shop->stockIndicatorD, &shop->stockIndicatorE};
    const char* words[] = {"Shot", "Food", "Water", "Cloth", "Tools"};
    const char* handlers[] = {"OpenPurchaseA", "OpenPurchaseB", "OpenPurchaseC", "OpenPurchaseD",
                              "OpenPurchaseE"};
    for (size_t index = 0; index < std::size(items); ++index)
    {
        const Vector3f at = kSupplyShopItemButtons[index];
        *items[index] = WordButton(content, panelObject, scene, words[index], words[index], at,
                                   kShopButtonSize, shop, handlers[index]);
        *prices[index] =
            ChildLabel(content, panelObject, scene, "Price", at + Vector3f{kShopPriceOffsetX, 20.0f, -1.0f});
        if (*prices[index] != nullptr)
            (*prices[index])->text = NewString(kUnstockedPriceWord);
        SpriteUI::StateSprite* indicator =
            CellSprite(content, panelObject, scene, "In Stock",
                       at + Vector3f{kShopPriceOffsetX + 16.0f, -20.0f, -1.0f}, {16.0f, 16.0f}, {"In Stock"});
        *indicators[index] = indicator != nullptr ? indicator->get_gameObject() : nullptr;
        made = made && *items[index] != nullptr && *prices[index] != nullptr && indicator != nullptr;
    }
    // The good's icon belongs to the purchase dialog: it shows with the dialog and the good it sells.
    GameObject& icon = MakeChild(*dialog, "Goods Icon");
    icon.GetTransformComponent()->SetLocalPosition(kPurchaseIconPosition);
    SpriteUI::StateSprite* iconSprite = GoodsIconSprite(content, icon);
    icon.Activate();
    scene.push_back(&icon);
    shop->dialogIcon = iconSprite;
    shop->screenSwitcher = &switcher;
    shop->leavePanel = (*switcher.entries)[kShopPanelIndex]->panelObject;
    return made && iconSprite != nullptr &&
           AsBackControl(WordButton(content, panelObject, scene, "Leave", "Leave", kServiceBackButton,
                                    kShopButtonSize, shop, "Leave"));
}

// The special offer: its money label, the single layout (the offer's name, description, price and icon
// anchor) and the comparison layout (the offer's and the current pick's), the buy button and the way back to
// the shop.
bool AddOfferPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                   ScreenSwitcher& switcher, GameObject* iconPrefab)
{
    auto* offer = GameBehaviour<SpecialOfferPanel>(content, panelObject, "SpecialOfferPanel");
    if (offer == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    const Vector3f right{500.0f, 0.0f, 0.0f};
    offer->moneyLabel = ChildLabel(content, panelObject, scene, "Offer Money", kServiceLabelsPosition);
    GameObject& single = MakeChild(panelObject, "Single Offer");
    GameObject& comparison = MakeChild(panelObject, "Offer Comparison");
    offer->singleGroup = Handle<api::GameObject>(single);
    offer->comparisonGroup = Handle<api::GameObject>(comparison);
    const Vector3f top = kServiceLabelsPosition + line * 3.0f;
    offer->singleNameLabel = ChildLabel(content, single, scene, "Offer Name", top);
    offer->singleTextLabel = ChildLabel(content, single, scene, "Offer Text", top + line);
    offer->singlePriceLabel = ChildLabel(content, single, scene, "Offer Price", top + line * 2.0f);
    offer->singleIconAnchor =
        Handle<api::GameObject>(TitlePiece(&single, scene, "Offer Anchor", kOfferIconAnchors[0]));
    offer->offerNameLabel = ChildLabel(content, comparison, scene, "Offer Name", top);
    offer->offerTextLabel = ChildLabel(content, comparison, scene, "Offer Text", top + line);
    offer->comparisonPriceLabel = ChildLabel(content, comparison, scene, "Offer Price", top + line * 2.0f);
    offer->offerIconAnchor =
        Handle<api::GameObject>(TitlePiece(&comparison, scene, "Offer Anchor", kOfferIconAnchors[0]));
    offer->currentNameLabel = ChildLabel(content, comparison, scene, "Current Name", top + right);
    offer->currentTextLabel = ChildLabel(content, comparison, scene, "Current Text", top + right + line);
    offer->currentIconAnchor =
        Handle<api::GameObject>(TitlePiece(&comparison, scene, "Current Anchor", kOfferIconAnchors[1]));
    offer->iconPrefab = iconPrefab != nullptr ? Handle<api::GameObject>(*iconPrefab) : nullptr;
    offer->buyButton = WordButton(content, panelObject, scene, "Buy Offer", "Buy", kServiceBuyButton,
                                  kShopButtonSize, offer, "Buy");
    offer->screenSwitcher = &switcher;
    offer->leavePanel = (*switcher.entries)[kShopPanelIndex]->panelObject;
    single.Activate();
    comparison.Activate();
    scene.insert(scene.end(), {&single, &comparison});
    return offer->moneyLabel != nullptr && offer->singleNameLabel != nullptr &&
           offer->singleTextLabel != nullptr && offer->singlePriceLabel != nullptr &&
           offer->offerNameLabel != nullptr && offer->offerTextLabel != nullptr &&
           offer->comparisonPriceLabel != nullptr && offer->currentNameLabel != nullptr &&
           offer->currentTextLabel != nullptr && iconPrefab != nullptr && offer->buyButton != nullptr &&
           AsBackControl(WordButton(content, panelObject, scene, "Leave", "Leave", kServiceBackButton,
                                    kShopButtonSize, offer, "Leave"));
}

// The repair: its money and info labels, a party status panel of its own, the buy button, the way back to the
// shop and the party's look.
bool AddRepairPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                    ScreenSwitcher& switcher)
{
    auto* repair = GameBehaviour<RepairPanel>(content, panelObject, "RepairPanel");
    if (repair == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    repair->moneyLabel = ChildLabel(content, panelObject, scene, "Repair Money", kServiceLabelsPosition);
    repair->infoLabel = ChildLabel(content, panelObject, scene, "Repair Info", kServiceLabelsPosition + line);
    GameObject& statusObject = MakeChild(panelObject, "Repair Party Status");
    repair->statusPanel = GameBehaviour<PartyStatusPanel>(content, statusObject, "PartyStatusPanel");
    statusObject.Activate();
    scene.push_back(&statusObject);
    repair->buyButton = WordButton(content, panelObject, scene, "Buy Repair", "Repair", kServiceBuyButton,
                                   kShopButtonSize, repair, "Repair");
    repair->screenSwitcher = &switcher;
    repair->leavePanel = (*switcher.entries)[kShopPanelIndex]->panelObject;
    return repair->moneyLabel != nullptr && repair->infoLabel != nullptr && repair->statusPanel != nullptr &&
           repair->buyButton != nullptr &&
           AsBackControl(WordButton(content, panelObject, scene, "Leave", "Leave", kServiceBackButton,
                                    kShopButtonSize, repair, "Leave")) &&
           AddLookSprites(content, panelObject, scene, *repair, kPartyLookPosition);
}

// The swap: its title and money labels, the offered fitting's details, the three choices and the way back to
// the shop.
bool AddSwapPanel(DataFolderContent& content, std::vector<GameObject*>& scene, GameObject& panelObject,
                  ScreenSwitcher& switcher)
{
    auto* swap = GameBehaviour<SwapServicePanel>(content, panelObject, "SwapServicePanel");
    if (swap == nullptr)
        return false;
    const Vector3f line{0.0f, -kLabelLineHeight, 0.0f};
    swap->titleLabel = ChildLabel(content, panelObject, scene, "Swap Title", kServiceLabelsPosition);
    swap->moneyLabel = ChildLabel(content, panelObject, scene, "Swap Money", kServiceLabelsPosition + line);
    GameObject& details = MakeChild(panelObject, "Swap Details");
    swap->offerDetails = Handle<api::GameObject>(details);
    swap->offerNameLabel =
        ChildLabel(content, details, scene, "Swap Name", kServiceLabelsPosition + line * 3.0f);
    swap->offerTextLabel =
        ChildLabel(content, details, scene, "Swap Text", kServiceLabelsPosition + line * 4.0f);
    details.Activate();
    scene.push_back(&details);
    SpriteUI::SpriteControlBase** choices[] = {&swap->choiceButtonA, &swap->choiceButtonB,
                                               &swap->choiceButtonC};
    const char* handlers[] = {"ChooseFirst", "ChooseSecond", "ChooseThird"};
    bool made = swap->titleLabel != nullptr && swap->moneyLabel != nullptr &&
                swap->offerNameLabel != nullptr && swap->offerTextLabel != nullptr;
    for (size_t index = 0; index < std::size(choices); ++index)
    {
        // The panel writes each choice's caption (a fitting's name or the free slot's word) into the button's
        // text child: its word is that label, not a second one under it.
        *choices[index] = scene_parts::TextChildWordButton(
            content, panelObject, scene, "Choice", ShopTexts::kEmptyChoiceText.data(),
            kSwapChoiceButtons[index], kShopButtonSize, swap, handlers[index]);
        made = made && *choices[index] != nullptr;
    }
    return made && AsBackControl(SwitcherButton(content, panelObject, scene, "Back", kServiceBackButton,
                                                switcher, kShopPanelIndex));
}

// The stop's shops and services on their panels of the stop switcher (the shop, the supply shop, the offer,
// the repair and the swap), the stop panel's way into the shop and the party's look on the stop panel.
bool AddStopShops(DataFolderContent& content, std::vector<GameObject*>& scene, ScreenSwitcher& switcher,
                  GameObject& stopObject, const std::vector<GameObject*>& panels)
{
    GameObject* iconPrefab = MakePickIconPrefab(content);
    bool made = AddShopPanel(content, scene, *panels[0], switcher, iconPrefab) &&
                AddSupplyShopPanel(content, scene, *panels[1], switcher) &&
                AddOfferPanel(content, scene, *panels[2], switcher, iconPrefab) &&
                AddRepairPanel(content, scene, *panels[3], switcher) &&
                AddSwapPanel(content, scene, *panels[4], switcher);
    made = made &&
           SwitcherButton(content, stopObject, scene, "Shop", kStopShopButton, switcher, kShopPanelIndex);

    GameObject& lookObject = MakeChild(stopObject, "Party Look");
    auto* look = GameBehaviour<PartyLookPanel>(content, lookObject, "PartyLookPanel");
    if (look == nullptr)
        return false;
    look->startObject = Handle<api::GameObject>(TitlePiece(&lookObject, scene, "Look Start", {}));
    look->extraObject = Handle<api::GameObject>(TitlePiece(&lookObject, scene, "Look Extra", {}));
    SpriteUI::UIProgressBar** bars[] = {&look->barA, &look->barB, &look->barC};
    for (size_t index = 0; index < std::size(bars); ++index)
    {
        *bars[index] =
            SetupBar(content, lookObject, scene, "Look Bar",
                     kPartyLookPosition + Vector3f{120.0f, -60.0f - 24.0f * static_cast<float>(index), 0.0f});
        made = made && *bars[index] != nullptr;
    }
    made = made && AddLookSprites(content, lookObject, scene, *look,
                                  kPartyLookPosition - Vector3f{96.0f, 0.0f, 0.0f});
    lookObject.Activate();
    scene.push_back(&lookObject);
    return made;
}
bool CoverTheRoadUnderTheStop(DataFolderContent& content, std::vector<GameObject*>& scene)
{
    const auto topObject = [&scene](std::string_view name) -> GameObject*
    {
        const auto found = std::find_if(scene.begin(), scene.end(),
                                        [name](GameObject* object) {
                                            return object->GetTransformComponent()->GetParent() == nullptr &&
                                                   object->GetName() == name;
                                        });
        return found != scene.end() ? *found : nullptr;
    };
    GameObject* stopObject = nullptr;
    for (GameObject* object : scene)
        if (object->GetName() == StopTexts::kStopPanelName)
            stopObject = object;
    // The travel view's columns, its travel buttons, and the mini map's and the factory offers' buttons at
    // the screen's right edge; the route screen's map and offers are not among them.
    const std::string_view roadNames[] = {"Travel Panel", "Party Panel", "Travel Screen", "Route Map Panel",
                                          "Factory Offers"};
    auto* cover = stopObject != nullptr
                      ? GameBehaviour<CoveredControls>(content, *stopObject, "CoveredControls")
                      : nullptr;
    if (cover == nullptr)
        return false;
    cover->covered = NewArray<api::GameObject*>(std::size(roadNames));
    for (size_t index = 0; index < std::size(roadNames); ++index)
    {
        GameObject* road = topObject(roadNames[index]);
        if (road == nullptr)
            return false;
        (*cover->covered)[index] = Handle<api::GameObject>(*road);
    }
    return true;
}
} // namespace game_scenes
