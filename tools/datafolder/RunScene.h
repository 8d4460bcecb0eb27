#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "tools/datafolder/PanelBackdrop.h"

// The run scene's places, in world units from the view's middle: the popups, the goal banner, the travel
// and trade screens, the stop's panels, shops and services, and the member pick. The stop's panels, shops
// and services and the trade panel lie within a view 1024 units wide (a 4:3 screen's), 12 units in from its
// edges: two columns of buttons at x -380 and 380 and one at 120, their texts from x -500.
// The avatar popup's places and its icon's side, in world units.
// It lies in front of the run's message and choice popups (their words at z -5), and its card (x from -400
// to 200) left of the stage picker's column (x from 250), whose stage name and picture it covered.
inline constexpr Vector3f kAvatarPopupStart{-200.0f, 500.0f, -5.1f};
inline constexpr Vector3f kAvatarPopupShown{-200.0f, 250.0f, -5.1f};
inline constexpr Vector3f kAvatarIconAnchor{-150.0f, 0.0f, -1.0f};
// The achievements popup's card around its icon, title and message, in the popup's units, just behind them.
inline constexpr BackdropArea kAvatarCard{-200.0f, -45.0f, 400.0f, 75.0f, false};
inline constexpr float kAvatarCardDepth = 0.05f;
inline constexpr float kAvatarIconSide = 64.0f;
// The run's message and choice popups: their roots' depth and depth scale, and their backdrops' local depth
// (the backdrop at z -4.4, the popups' controls at -4.6 and their words at -5): in front of the words of the
// travel, stop, shop and arrival panels (z -4), behind the in-game menu's backdrop (z -5.2).
inline constexpr float kRunPopupDepth = -4.2f;
inline constexpr float kRunPopupDepthScale = 0.4f;
inline constexpr float kRunPopupBackdropDepth = -0.5f;
// The endless offers' root and their buttons' words: between the stop panel's backdrop (z -2.5) and the
// arrival's and shops' backdrops (z -2.85), so that the offers and their focus show undimmed over the stop
// and stay covered by the arrival and the shops (their labels and buttons at z -2.55, the buttons' words a
// tenth nearer).
inline constexpr float kRouteOffersDepth = -1.55f;
inline constexpr float kRouteOfferWordDepth = -0.1f;
// The depth of the route map's and the mini map's nodes: a route path's dots lie 5 units in front of their
// node (z -1), behind the run's popups and the stop's panels' backdrops.
inline constexpr float kRouteMapDepth = 4.0f;
// A place on a 16:9 screen of an object whose x scales with the screen's width: where it is written, in a
// view 1024 units wide (three quarters of its x).
constexpr Vector3f OnNarrowestView(Vector3f wide)
{
    return {wide.x * 0.75f, wide.y, wide.z};
}
// The goal banner's place above the view's top and where it shows.
inline constexpr Vector3f kGoalBannerStart{0.0f, 450.0f, -6.0f};
inline constexpr Vector3f kGoalBannerShown{0.0f, 330.0f, -6.0f};
// The travel screen's status label, go, stop and pause buttons (their size) and stats text, on a 16:9 screen,
// their x scaling with the screen's width; the trade panel's lines, sell buttons, deal texts, icon and deal
// buttons; in world units from the view's middle.
inline constexpr Vector3f kTravelStatusLabel{-280.0f, 300.0f, 0.0f};
inline constexpr Vector2f kTravelButtonSize{216.0f, 80.0f};
inline constexpr Vector3f kTravelGoButton{-300.0f, -110.0f, 0.0f};
inline constexpr Vector3f kTravelStopButton{0.0f, -110.0f, 0.0f};
inline constexpr Vector3f kTravelPauseButton{300.0f, -110.0f, 0.0f};
inline constexpr Vector3f kTravelStatsPosition{150.0f, 360.0f, 0.0f};
inline constexpr Vector3f kTradeLinesPosition{-500.0f, 240.0f, 0.0f};
inline constexpr Vector3f kTradeSellButtons[] = {{-380.0f, 120.0f, 0.0f},
                                                 {-380.0f, 30.0f, 0.0f},
                                                 {-380.0f, -60.0f, 0.0f},
                                                 {-380.0f, -150.0f, 0.0f},
                                                 {-380.0f, -240.0f, 0.0f}};
inline constexpr Vector3f kTradeDealPosition{-150.0f, 240.0f, -1.0f};
inline constexpr Vector3f kTradeIconPosition{-200.0f, 120.0f, -1.0f};
inline constexpr Vector3f kTradeDealButtons[] = {
    {0.0f, 120.0f, -1.0f}, {0.0f, 30.0f, -1.0f}, {0.0f, -60.0f, -1.0f}, {0.0f, -150.0f, -1.0f}};
// The arrival panel's title (the endless mode's labels a line below it), sprite and continue button; the
// stop's wait panel: its labels, hours slider, step buttons and its wait and activity buttons; the stop's
// depart button; in world units from the view's middle. The endless run's second offer shows over the stop
// panel's upper middle: the wait panel's labels lie above its name, the hours slider right of its lines and
// the step buttons below its "Accept".
inline constexpr Vector3f kArrivalTitlePosition{-200.0f, 330.0f, -2.0f};
inline constexpr Vector3f kArrivalSpritePosition{0.0f, 200.0f, -2.0f};
inline constexpr Vector3f kArrivalContinueButton{0.0f, -250.0f, -2.0f};
inline constexpr Vector3f kWaitLabelsPosition{40.0f, 350.0f, -2.0f};
inline constexpr Vector3f kWaitSliderPosition{330.0f, 180.0f, -2.0f};
inline constexpr Vector3f kWaitStepButtons[] = {{120.0f, 60.0f, -2.0f}, {380.0f, 60.0f, -2.0f}};
inline constexpr Vector3f kWaitActionButtons[] = {{120.0f, -250.0f, -2.0f}, {380.0f, -250.0f, -2.0f}};
inline constexpr Vector3f kStopDepartButton{380.0f, -150.0f, -2.0f};
// The stop's repair game: its labels, amount buttons, track (the targets' x, the markers' start, the first
// row and the rows' step), its pieces' size, the result labels, hit flash and continue button; the markers'
// speed in world units a second.
// Its labels lie with its buttons in front of the stop's backdrop, at the panel's top left; the amount
// buttons stand two by two at its lower left, clear of the endless offers' names and "Accept" buttons (the
// stop's way on), which lie below the backdrop across the panel's upper half.
inline constexpr Vector3f kRepairLabelsPosition{-500.0f, 350.0f, -3.0f};
// Its buttons, pieces, hit flash and cards lie in front of the stop's backdrop (z -2.5) too, the words of
// its buttons a unit nearer than the buttons.
inline constexpr Vector3f kRepairAmountButtons[] = {{-390.0f, -110.0f, -2.8f},
                                                    {-140.0f, -110.0f, -2.8f},
                                                    {-390.0f, -200.0f, -2.8f},
                                                    {-140.0f, -200.0f, -2.8f}};
inline constexpr float kRepairPieceDepth = -2.8f;
inline constexpr float kRepairTargetX[] = {-100.0f, -50.0f, 0.0f, 50.0f, -80.0f, 20.0f, -30.0f, 60.0f};
inline constexpr float kRepairMarkerStartX = -390.0f;
inline constexpr float kRepairTopRow = 250.0f;
inline constexpr float kRepairRowStep = 40.0f;
inline constexpr float kRepairPieceWidth = 20.0f;
inline constexpr float kRepairPieceHeight = 30.0f;
inline constexpr Vector3f kRepairResultPosition{-500.0f, -60.0f, -3.0f};
inline constexpr Vector3f kRepairFlashPosition{-440.0f, 300.0f, -2.8f};
// Above the stop's link to the title, which would otherwise lie over it.
inline constexpr Vector3f kRepairContinueButton{-380.0f, -200.0f, -2.8f};
inline constexpr float kRepairMarkerSpeed = 300.0f;
// The stop's shops and services, in world units from the view's middle: the stop panel's way into the shop;
// the shop's labels, its goods' buttons, the offer button, its links (supplies, repair, swap, back) and the
// party's pick slots; the purchase dialog's labels, icon and buttons (minus, plus, buy, cancel); the supply
// shop's goods' buttons and its way back; the services' labels, buy button and way back, the offer's icons
// and the swap's choices; the party look on the stop panel.
inline constexpr Vector3f kStopShopButton{120.0f, -150.0f, -2.0f};
inline constexpr Vector3f kShopLabelsPosition{-500.0f, 330.0f, -2.0f};
inline constexpr Vector3f kShopItemButtons[] = {
    {-380.0f, 200.0f, -2.0f}, {-380.0f, 110.0f, -2.0f}, {-380.0f, 20.0f, -2.0f}};
inline constexpr Vector3f kShopOfferButton{-380.0f, -70.0f, -2.0f};
inline constexpr Vector3f kShopLinkButtons[] = {
    {380.0f, 200.0f, -2.0f}, {380.0f, 110.0f, -2.0f}, {380.0f, 20.0f, -2.0f}, {380.0f, -250.0f, -2.0f}};
inline constexpr float kShopPriceOffsetX = 140.0f;
// The offer's icon, right of its price ("Coins: " and three digits).
inline constexpr Vector3f kShopOfferIconAnchor{0.0f, -70.0f, -3.0f};
inline constexpr Vector3f kShopSlotButtons[] = {{-200.0f, -330.0f, -2.0f},
                                                {-100.0f, -330.0f, -2.0f},
                                                {0.0f, -330.0f, -2.0f},
                                                {100.0f, -330.0f, -2.0f},
                                                {200.0f, -330.0f, -2.0f}};
// The dialog opens over the goods' rows: its lines, icon and buttons stand in front of its card, which
// covers the goods' prices (at z -3) from the goods' buttons' right edge to past its own buttons; the icon
// stands below the lines' ends, above the plus.
inline constexpr Vector3f kPurchaseLabelsPosition{-120.0f, 300.0f, -3.4f};
inline constexpr Vector3f kPurchaseIconPosition{250.0f, 190.0f, -3.4f};
inline constexpr Vector3f kPurchaseButtons[] = {
    {-150.0f, 100.0f, -3.4f}, {150.0f, 100.0f, -3.4f}, {-150.0f, 0.0f, -3.4f}, {150.0f, 0.0f, -3.4f}};
inline constexpr float kPurchaseCardDepth = -3.2f;
inline constexpr Vector3f kSupplyShopItemButtons[] = {{-380.0f, 200.0f, -2.0f},
                                                      {-380.0f, 110.0f, -2.0f},
                                                      {-380.0f, 20.0f, -2.0f},
                                                      {-380.0f, -70.0f, -2.0f},
                                                      {-380.0f, -160.0f, -2.0f}};
inline constexpr Vector3f kServiceLabelsPosition{-500.0f, 330.0f, -2.0f};
inline constexpr Vector3f kServiceBuyButton{-380.0f, -160.0f, -2.0f};
inline constexpr Vector3f kServiceBackButton{380.0f, -250.0f, -2.0f};
inline constexpr Vector3f kOfferIconAnchors[] = {{-380.0f, 60.0f, -3.0f}, {100.0f, 60.0f, -3.0f}};
inline constexpr Vector3f kSwapChoiceButtons[] = {
    {-380.0f, 100.0f, -2.0f}, {-380.0f, 10.0f, -2.0f}, {-380.0f, -80.0f, -2.0f}};
inline constexpr Vector3f kPartyLookPosition{-130.0f, 78.0f, -3.0f};
// The status board's labels, in world units from the view's middle.
inline constexpr Vector3f kStatusBoardPosition{150.0f, 250.0f, 0.0f};
// The run scene's member pick (closed): its five name buttons, in world units from the view's middle.
inline constexpr Vector3f kMemberPickButtons[] = {{-380.0f, 300.0f, -5.0f},
                                                  {-380.0f, 210.0f, -5.0f},
                                                  {-380.0f, 120.0f, -5.0f},
                                                  {-380.0f, 30.0f, -5.0f},
                                                  {-380.0f, -60.0f, -5.0f}};
