#pragma once
#include "Runtime/foundation/math/Vector2.h"
#include "Runtime/foundation/math/Vector3.h"
#include "tools/datafolder/KitSheetPictures.h"

#include <cstdint>
#include <string_view>

// The field scene's places, sizes, sheet cells and settings, in world units.
// Player one's aiming actor on the field, the sheet's hunter (KitHunterArea, one picture per aim facing): its
// place under "Field", its sprite's size, its walking speed and dead zone.
inline constexpr Vector3f kFieldActorStart{300.0f, 0.0f, 0.0f};
// The field's result screen: its texts' upper left and its continue button, in world units; behind the pause
// menu's backdrop (z -4), which covers it while the menu shows over the field.
inline constexpr Vector3f kFieldHudTextPosition{-300.0f, 150.0f, -3.0f};
inline constexpr Vector3f kFieldContinueButton{0.0f, -150.0f, -2.5f};
// Where the lives display's respawn marker stands, in world units: the lives field's start point.
inline constexpr Vector3f kLivesRespawnPoint{-300.0f, 0.0f, 0.0f};
inline constexpr float kFieldActorWidth = 96.0f;
inline constexpr float kFieldActorHeight = 64.0f;
inline constexpr float kFieldActorSpeed = 400.0f;
// How far ahead of the actor a held move key keeps its target: more than the actor walks in the longest
// frame (a third of a second), so that it walks on in every frame the key is held.
inline constexpr float kFieldKeyWalkStep = kFieldActorSpeed * 0.375f;
inline constexpr float kFieldActorDeadZone = 20.0f;
// The practice field's hints, over the top of its view and in front of the field: the first tells how to
// shoot the runner that comes, the second, once the guided practice's view has moved on, where to walk. Each
// lies on a card behind its words (a kit letter's width each, the card a margin wider all round).
inline constexpr Vector3f kFieldPracticeHintPosition{0.0f, 250.0f, -3.0f};
inline constexpr float kHintLetterWidth = 18.0f;
inline constexpr float kHintCardMargin = 8.0f;
inline constexpr float kHintCardDepth = 0.5f;
inline constexpr std::string_view kPracticeShootHint =
    "Drag from your traveller toward a runner, let go to shoot";
inline constexpr std::string_view kPracticeWalkHint = "Walk on to the right to reach the goal";
// The field's wave runners (their picture the sheet's wolf): their sprite's side, the kit sheet cell of the
// kind sets' runner-like pieces (the special one's cell), the sphere's radius, the hit box's side, their
// walking speed; the timed waves' cap and the buckets' weights of the scene (an area record sets the base
// weights).
inline constexpr float kFieldRunnerSide = 48.0f;
inline constexpr int32_t kFieldRunnerCell = 2;
inline constexpr int32_t kFieldSpecialCell = 3;
inline constexpr float kFieldRunnerRadius = 20.0f;
inline constexpr float kFieldRunnerHitBoxSide = 56.0f;
inline constexpr float kFieldRunnerSpeed = 60.0f;
inline constexpr int32_t kFieldMaxRunners = 4;
inline constexpr float kFieldCommonWeight = 4.0f;
// The field's placed things: the terrains with a scenery piece each and its picture, the green cell of the
// kind sets' scenery-like pieces and the scenery's side, the items' side and the cells of the kind sets' drop
// (yellow), bonus (red) and weighted (blue) pieces; the trap's place, armed cell (red), delay and linger.
inline constexpr int32_t kFieldTerrains = 4;
inline constexpr FieldPicture kFieldSceneryPictures[kFieldTerrains] = {
    FieldPicture::Bush, FieldPicture::Rock, FieldPicture::Stump, FieldPicture::Cactus};
inline constexpr int32_t kFieldSceneryCell = 1;
inline constexpr float kFieldScenerySide = 40.0f;
inline constexpr float kFieldItemSide = 24.0f;
inline constexpr int32_t kFieldDropCell = 3;
inline constexpr int32_t kFieldBonusCell = 0;
inline constexpr int32_t kFieldWeightedCell = 2;
inline constexpr Vector3f kFieldTrapPosition{200.0f, -150.0f, 0.0f};
inline constexpr int32_t kFieldTrapCell = 0;
inline constexpr float kFieldTrapDelay = 10.0f;
inline constexpr float kFieldTrapLinger = 3.0f;
// The field's supply pickup: its place under "Field" (above the actor's start, clear of its other walks) and
// the ammunition it gives.
inline constexpr Vector3f kFieldPickupPosition{300.0f, 220.0f, 0.0f};
inline constexpr int32_t kFieldPickupAmount = 8;
// The field's intro panel of kind 8: its card (the sheet's parchment card), and its one-shot and spread
// buttons on it, in world units from the view's middle.
inline constexpr Vector3f kIntroCardPosition{0.0f, -250.0f, -4.0f};
inline constexpr Vector2f kIntroCardSize{520.0f, 180.0f};
inline constexpr Vector3f kIntroOneShotButton{-130.0f, -230.0f, -5.0f};
inline constexpr Vector3f kIntroSpreadButton{130.0f, -230.0f, -5.0f};
inline constexpr Vector2f kIntroButtonSize{200.0f, 70.0f};
// The field's banners: a yellow strip over the bars, in world units.
inline constexpr Vector3f kFieldBannerPosition{0.0f, 330.0f, -1.0f};
inline constexpr float kFieldBannerWidth = 240.0f;
inline constexpr float kFieldBannerHeight = 32.0f;
inline constexpr int32_t kFieldBannerCell = 3;
// The kind sets' points under their sets (the player's start and the kind-8 and kind-9 partner's point), the
// kind-13 countdown's label under its set, the ox's cell of the kind-5 set (and of the delivery point), and
// the delivery point below "Field", toward the field's far end.
inline constexpr Vector3f kFieldSetPlayerStart{-300.0f, -100.0f, 0.0f};
inline constexpr Vector3f kFieldSetPartnerPoint{-200.0f, 100.0f, 0.0f};
// The kind-8 and kind-9 pairs' points: their player walks a field whose origin is the view's left edge, so
// its start and its partner's point stand in the left half of the starting view.
inline constexpr Vector3f kFieldPairSetPlayerStart{300.0f, -100.0f, 0.0f};
inline constexpr Vector3f kFieldPairSetPartnerPoint{400.0f, 100.0f, 0.0f};
inline constexpr Vector3f kFieldCountdownPosition{-150.0f, 375.0f, -1.0f};
inline constexpr int32_t kFieldSetOxCell = 2;
inline constexpr Vector3f kFieldDeliveryPosition{1100.0f, -300.0f, 0.0f};
// The goals of kinds 7 and 15: their side; kind 15's variants at a point of the field in the starting view
// (the field's origin is the view's left edge), its goal between their start points, apart from their reward;
// kind 7's extra object in the starting view.
inline constexpr float kFieldSetCellSide = 64.0f;
inline constexpr float kFieldGoalSide = 64.0f;
inline constexpr Vector3f kFieldKind15Middle{400.0f, 0.0f, 0.0f};
inline constexpr Vector3f kFieldKind15GoalPosition{kFieldKind15Middle.x, kFieldKind15Middle.y, -1.0f};
inline constexpr Vector3f kFieldKind7ExtraPosition{250.0f, 100.0f, 0.0f};
// The field's bodies beyond its runners: the hurt and hit flashes' side and the carrier's hurt interval; the
// cell of the kind sets' boss-like walkers, the boss's hit points, walking speed, roam, attack and recover
// seconds and its projectiles' arming delay.
inline constexpr float kFieldFlashSide = 24.0f;
inline constexpr float kFieldHurtInterval = 1.0f;
inline constexpr int32_t kFieldBossCell = 0;
inline constexpr int32_t kBossHitPoints = 2;
inline constexpr float kBossSpeed = 30.0f;
inline constexpr float kBossRoamTime = 3.0f;
inline constexpr float kBossAttackTime = 8.0f;
inline constexpr float kBossRecoverTime = 2.0f;
inline constexpr float kBossProjectileDelay = 2.0f;
// The kind-11 set below the inactive "Set Prefabs": its row of kKind11Slots slots at kKind11SlotY under the
// field, from kKind11FirstSlotX every kKind11SlotStep, its player and partner starts and its picture (the
// slot strip's ridges); its throwers of kFieldRunnerSide on a box trigger show the bandit, knocked down once
// hit. The thrown objects (the shot pool's kind 1, on trigger spheres of kThrownRadius) fly kThrownSpeed
// units a second.
inline constexpr int32_t kKind11Slots = 11;
inline constexpr float kKind11FirstSlotX = 150.0f;
inline constexpr float kKind11SlotStep = 70.0f;
inline constexpr float kKind11SlotY = 220.0f;
inline constexpr Vector3f kKind11PlayerStart{500.0f, -200.0f, 0.0f};
inline constexpr Vector3f kKind11PartnerStart{350.0f, -200.0f, 0.0f};
inline constexpr Vector3f kKind11PicturePosition{500.0f, 290.0f, 1.0f};
inline constexpr float kKind11PictureWidth = 760.0f;
inline constexpr float kKind11PictureHeight = 16.0f;
inline constexpr float kThrownRadius = 8.0f;
inline constexpr float kThrownSpeed = 200.0f;
// The charging body's charge look: its frames and their rate.
inline constexpr uint64_t kChargeFrames = 5;
inline constexpr float kChargeFramesPerSecond = 8.0f;
