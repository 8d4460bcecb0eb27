/*
 * Fills one script image with the game's types by handing the same builder to a fixed sequence of
 * registrar functions, and has a separate function for release. The headers bring in the
 * registrars' declarations; what a type adds to the image is decided in its registrar, while this
 * code settles which registrars run and in what order. A new type needs both its header and a call
 * in the list, since the include alone makes no call here. The includes are sorted by folder and
 * name, but the calls follow an order of their own.
 */
#include "game/MorrowcartImage.h"

#include "game/content/NameGenerator.h"
#include "game/content/TextDatabase.h"
#include "game/content/WordLabel.h"
#include "game/content/WordListSpawner.h"
#include "game/field/AimReticle.h"
#include "game/field/AimingActor.h"
#include "game/field/ArcadeRunManager.h"
#include "game/field/ArcadeTriggers.h"
#include "game/field/AreaMusic.h"
#include "game/field/BossBody.h"
#include "game/field/CargoItem.h"
#include "game/field/CarrierBody.h"
#include "game/field/CatchableCreature.h"
#include "game/field/ChargingBody.h"
#include "game/field/ChaseRunner.h"
#include "game/field/ChaserSpawner.h"
#include "game/field/ClimbRace.h"
#include "game/field/CrossingConditions.h"
#include "game/field/CrossingPanels.h"
#include "game/field/CrossingPartyDisplay.h"
#include "game/field/CrossingRun.h"
#include "game/field/CrossingWalker.h"
#include "game/field/DelayedControlEnable.h"
#include "game/field/DeliveryPoint.h"
#include "game/field/DirectionalActor.h"
#include "game/field/DriftObstacle.h"
#include "game/field/DropSpawner.h"
#include "game/field/EightWayActor.h"
#include "game/field/FieldBehaviours.h"
#include "game/field/FieldBody.h"
#include "game/field/FieldController.h"
#include "game/field/FieldEventDialog.h"
#include "game/field/FieldHud.h"
#include "game/field/FieldIntroPanels.h"
#include "game/field/FieldMarkers.h"
#include "game/field/FieldObject.h"
#include "game/field/FieldPools.h"
#include "game/field/FieldShot.h"
#include "game/field/FieldZones.h"
#include "game/field/FishSensors.h"
#include "game/field/FishSpecies.h"
#include "game/field/FishingGameBase.h"
#include "game/field/FishingMainBoard.h"
#include "game/field/FishingPartnerBoard.h"
#include "game/field/GridAimLine.h"
#include "game/field/HazardZone.h"
#include "game/field/HookTag.h"
#include "game/field/Kind19Set.h"
#include "game/field/KindSets.h"
#include "game/field/LivesHud.h"
#include "game/field/LurkingSpawner.h"
#include "game/field/MemberLossHandler.h"
#include "game/field/NamedToggleList.h"
#include "game/field/ObstacleClearer.h"
#include "game/field/PanTarget.h"
#include "game/field/PanelHandoff.h"
#include "game/field/PlainMarkers.h"
#include "game/field/PointerActor.h"
#include "game/field/PondFish.h"
#include "game/field/RewardCatcher.h"
#include "game/field/RisingTarget.h"
#include "game/field/RotorCrank.h"
#include "game/field/RunExits.h"
#include "game/field/RunnerEventRelay.h"
#include "game/field/RunnerVariants.h"
#include "game/field/SceneJumpButton.h"
#include "game/field/SecondAimingActor.h"
#include "game/field/ServiceWaitOverlay.h"
#include "game/field/SideCharger.h"
#include "game/field/SkittishBody.h"
#include "game/field/SlideInMover.h"
#include "game/field/SpawnSlotHelper.h"
#include "game/field/SpriteBlinker.h"
#include "game/field/StageDecor.h"
#include "game/field/SteeringBody.h"
#include "game/field/SteeringControls.h"
#include "game/field/SupplyPickup.h"
#include "game/field/ThreeStageTarget.h"
#include "game/field/Thrower.h"
#include "game/field/ThrowerBody.h"
#include "game/field/ThrownObject.h"
#include "game/field/ToughBody.h"
#include "game/field/WalkerBody.h"
#include "game/field/WanderingTarget.h"
#include "game/field/WheelEvent.h"
#include "game/flow/AppLifecycle.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/ClickSoundHook.h"
#include "game/flow/ConditionTileRow.h"
#include "game/flow/DestinationMarker.h"
#include "game/flow/EncounterScreen.h"
#include "game/flow/EventPrompt.h"
#include "game/flow/FactoryOfferPanel.h"
#include "game/flow/GoalBanner.h"
#include "game/flow/HubScenery.h"
#include "game/flow/KindDefinition.h"
#include "game/flow/LevelRestarter.h"
#include "game/flow/MemberPickPanel.h"
#include "game/flow/MessagePopup.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/OneShotForwarder.h"
#include "game/flow/OptionToggles.h"
#include "game/flow/OutcomeRoller.h"
#include "game/flow/PartyStatusPanel.h"
#include "game/flow/PickOfferScreen.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/PrefabSpawnOnce.h"
#include "game/flow/ProgressGoal.h"
#include "game/flow/ProgressTracker.h"
#include "game/flow/RandomClickSound.h"
#include "game/flow/RemoteLoadAnswer.h"
#include "game/flow/RemoteValueTable.h"
#include "game/flow/RouteMapPanel.h"
#include "game/flow/RunController.h"
#include "game/flow/RunEventGenerator.h"
#include "game/flow/SaveChoicePanel.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenAnchorX.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/flow/ShakeEffect.h"
#include "game/flow/SoundPlayer.h"
#include "game/flow/StateTextTable.h"
#include "game/flow/TileCurtain.h"
#include "game/flow/TradeOffer.h"
#include "game/flow/TradingPanel.h"
#include "game/input/ConsolePadSource.h"
#include "game/input/DialogInputAdapter.h"
#include "game/input/FieldAimInput.h"
#include "game/input/FieldPanInput.h"
#include "game/input/InputHub.h"
#include "game/input/InputProfiles.h"
#include "game/input/InputSourceRegistry.h"
#include "game/input/InputTypes.h"
#include "game/input/KeySequenceTrigger.h"
#include "game/input/MenuNavigator.h"
#include "game/input/NamedInputSource.h"
#include "game/input/PageScrollInput.h"
#include "game/input/PauseMenuInput.h"
#include "game/input/PlayerKeyMap.h"
#include "game/input/ScrollListInput.h"
#include "game/input/StickIndicator.h"
#include "game/screens/AchievementGrid.h"
#include "game/screens/ArrivalPresenter.h"
#include "game/screens/AvatarList.h"
#include "game/screens/BootHandOff.h"
#include "game/screens/ChoicePrompt.h"
#include "game/screens/ClickRelay.h"
#include "game/screens/ControlHintText.h"
#include "game/screens/CoveredControls.h"
#include "game/screens/DebugPanel.h"
#include "game/screens/DialogScreen.h"
#include "game/screens/DragFollower.h"
#include "game/screens/EquipmentPanel.h"
#include "game/screens/EventPopup.h"
#include "game/screens/GoalsPanel.h"
#include "game/screens/HelpPagesPanel.h"
#include "game/screens/LaunchResultScreens.h"
#include "game/screens/LaunchScreen.h"
#include "game/screens/MainMenuPanel.h"
#include "game/screens/NameEntryScreens.h"
#include "game/screens/NoticeLabel.h"
#include "game/screens/OptionSelectScreen.h"
#include "game/screens/OptionsPanel.h"
#include "game/screens/PartyLook.h"
#include "game/screens/PauseMenu.h"
#include "game/screens/PauseMenuOpener.h"
#include "game/screens/PhraseGallery.h"
#include "game/screens/PhraseList.h"
#include "game/screens/PhraseScreen.h"
#include "game/screens/RepairGame.h"
#include "game/screens/RosterPanel.h"
#include "game/screens/RoutePath.h"
#include "game/screens/RunEndScreens.h"
#include "game/screens/RunRecordEntryScreen.h"
#include "game/screens/RunStartLinks.h"
#include "game/screens/SaveSlotScreen.h"
#include "game/screens/SceneCleaner.h"
#include "game/screens/SceneLinkButton.h"
#include "game/screens/SceneLoader.h"
#include "game/screens/ScoreTablePanel.h"
#include "game/screens/ScreenBlitEffect.h"
#include "game/screens/ScreenHelpers.h"
#include "game/screens/ScreenUtilities.h"
#include "game/screens/ScrollPage.h"
#include "game/screens/ScrollingTileRow.h"
#include "game/screens/ShopPanels.h"
#include "game/screens/ShowcaseCanvas.h"
#include "game/screens/SlideReveal.h"
#include "game/screens/SlotRestoreLoader.h"
#include "game/screens/SlotSelector.h"
#include "game/screens/SlotTextEntry.h"
#include "game/screens/SmallPanels.h"
#include "game/screens/StagePicker.h"
#include "game/screens/StateBehaviours.h"
#include "game/screens/StatusBoard.h"
#include "game/screens/StopServices.h"
#include "game/screens/SupplyAllocation.h"
#include "game/screens/TestRunSetup.h"
#include "game/screens/TimeSkipPanel.h"
#include "game/screens/TimedFade.h"
#include "game/screens/TimedPanelAdvance.h"
#include "game/screens/TitleMenu.h"
#include "game/screens/ToggleListPanel.h"
#include "game/screens/TouchInput.h"
#include "game/screens/TradePanel.h"
#include "game/screens/TravelPanels.h"
#include "game/screens/TravelScreen.h"
#include "game/screens/TravelStatsText.h"
#include "game/screens/WaitPanel.h"
#include "game/screens/YawSpinner.h"
#include "game/services/AchievementRecord.h"
#include "game/services/AchievementRegistry.h"
#include "game/services/DelimitedRecord.h"
#include "game/services/DesktopStoreClient.h"
#include "game/services/DesktopStorePlatformService.h"
#include "game/services/LeaderboardWindow.h"
#include "game/services/PlatformCallbacks.h"
#include "game/services/PlatformPluginStub.h"
#include "game/services/PlatformService.h"
#include "game/services/PlatformServices.h"
#include "game/services/RemoteSaveMerger.h"
#include "game/services/SocialPlatformService.h"
#include "game/services/StatNameRegistry.h"
#include "game/services/StubPlatformService.h"
#include "game/services/WebAnalyticsTracker.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "game/state/PersistenceStore.h"
#include "game/state/RecordFactory.h"
#include "game/state/RouteEntry.h"
#include "game/state/ValueRecord.h"

namespace Morrowcart
{
// The builder belongs to the caller and is changed in place; no reference to it is kept here. The
// calls run exactly as written, with no sorting and no result looked at, so a registrar that
// searches the builder finds what the calls above it added and nothing from the calls below. An
// exception from one registrar would skip the rest and leave the image partly filled. Nothing
// remembers an earlier call, so each call runs the full list again on the builder it is given.
void RegisterMorrowcartImage(script_runtime::ImageBuilder& image)
{
    // The list opens with the record and entry registrars, ahead of the two stores and the record
    // factory. Most of their headers are in game/state; AchievementRecord is the exception, from
    // game/services.
    RegisterMemberRecord(image);
    RegisterAchievementRecord(image);
    RegisterCategoryEntry(image);
    RegisterRouteEntry(image);
    RegisterValueRecord(image);
    // No header above bears this name, so the declaration comes in through a header named
    // otherwise. Searching for the function name finds it; searching the include list does not.
    RegisterFactoryRecord(image);
    RegisterPersistenceStore(image);
    RegisterGameStateStore(image);
    RegisterRecordFactory(image);
    // The four registrars for game/content run together here. Sound, scene and prompt registrars
    // follow, drawn from both game/flow and game/screens, so a folder is no guide to a call's
    // place in the list.
    RegisterNameGenerator(image);
    RegisterTextDatabase(image);
    RegisterWordListSpawner(image);
    RegisterWordLabel(image);
    RegisterClickSoundHook(image);
    RegisterRandomClickSound(image);
    RegisterSoundPlayer(image);
    RegisterSceneController(image);
    RegisterEventPrompt(image);
    RegisterSceneLoader(image);
    RegisterTileCurtain(image);
    RegisterPrefabSpawnOnce(image);
    RegisterScreenSwitcher(image);
    RegisterLevelRestarter(image);
    // The first run of platform registrars. The rest from game/services, among them the desktop
    // store's, come much further down, after the field and travel panels.
    RegisterPlatformCallbacks(image);
    RegisterAchievementRegistry(image);
    // Pairs with PlatformService.h, although the name adds Interface. It runs before
    // PlatformServices and before the stub, social and desktop store services, so its additions
    // are already in the builder when theirs are made.
    RegisterPlatformServiceInterface(image);
    RegisterPlatformServices(image);
    RegisterStubPlatformService(image);
    RegisterSocialPlatformService(image);
    // Its header is WebAnalyticsTracker.h; the function name leaves out the last word.
    RegisterWebAnalytics(image);
    RegisterPlatformPluginStub(image);
    RegisterRemoteValueTable(image);
    RegisterAppLifecycle(image);
    RegisterStateTextTable(image);
    RegisterCategoryPicker(image);
    RegisterPickOfferScreen(image);
    RegisterNamedFlagList(image);
    RegisterSaveChoicePanel(image);
    // The core input registrars start here: types first, then profiles, key map, hub and source
    // registry, and after those the sources and the menu navigator. The adapters for dialogs,
    // aiming, paging, panning, pausing and scroll lists are registered later, after the fishing
    // group.
    RegisterInputTypes(image);
    RegisterInputProfiles(image);
    RegisterPlayerKeyMap(image);
    RegisterInputHub(image);
    RegisterInputSourceRegistry(image);
    // Several registrars have a plural name while their header is singular, here
    // KeySequenceTrigger.h. ProgressGoals, ControlHintTexts, ScrollingTileRows, ScrollPages,
    // EventPopups, SceneCleaners, SlotTextEntries and ScreenBlitEffects follow the same pattern,
    // so a search by the singular stem finds both the include and the call.
    RegisterKeySequenceTriggers(image);
    RegisterNamedInputSource(image);
    RegisterConsolePadSource(image);
    RegisterMenuNavigator(image);
    RegisterScreenAnchorX(image);
    RegisterOptionToggles(image);
    RegisterOneShotForwarder(image);
    RegisterOutcomeRoller(image);
    RegisterProgressGoals(image);
    RegisterProgressTracker(image);
    RegisterGoalBanner(image);
    RegisterMessagePopup(image);
    RegisterTimedFade(image);
    RegisterRoutePath(image);
    RegisterSlotSelector(image);
    RegisterYawSpinner(image);
    RegisterControlHintTexts(image);
    RegisterDragFollower(image);
    RegisterChoicePrompt(image);
    RegisterScrollingTileRows(image);
    // Another registrar with no header of the same name above. It runs ahead of RunController and
    // RunEventGenerator, so both are registered with its additions in place.
    RegisterEventKinds(image);
    RegisterRunController(image);
    RegisterRunEventGenerator(image);
    RegisterShakeEffect(image);
    RegisterTradeOffer(image);
    RegisterTradingPanel(image);
    RegisterHubScenery(image);
    RegisterEncounterScreen(image);
    // The long field group starts here. FieldController, FieldObject, FieldBehaviours and
    // FieldBody come before the actors, targets, spawners and other bodies, so those registrars
    // run on a builder that already has the additions of these four.
    RegisterFieldController(image);
    RegisterFieldObject(image);
    RegisterFieldBehaviours(image);
    RegisterFieldBody(image);
    RegisterDirectionalActor(image);
    RegisterAimingActor(image);
    RegisterSecondAimingActor(image);
    RegisterPointerActor(image);
    RegisterEightWayActor(image);
    // Comes from game/input, though it stands among the field actors and not with the other input
    // registrars.
    RegisterStickIndicator(image);
    RegisterFieldMarkers(image);
    RegisterHazardZone(image);
    RegisterDeliveryPoint(image);
    RegisterCargoItem(image);
    RegisterThrownObject(image);
    RegisterRewardCatcher(image);
    RegisterSupplyPickup(image);
    RegisterFieldZones(image);
    RegisterThreeStageTarget(image);
    RegisterSideCharger(image);
    RegisterRisingTarget(image);
    RegisterObstacleClearer(image);
    RegisterStageDecor(image);
    RegisterRunnerEventRelay(image);
    RegisterRotorCrank(image);
    RegisterSlideInMover(image);
    RegisterSpriteBlinker(image);
    RegisterAimReticle(image);
    RegisterPlainMarkers(image);
    RegisterFieldShot(image);
    RegisterFieldPools(image);
    RegisterDropSpawner(image);
    RegisterChaseRunner(image);
    RegisterCarrierBody(image);
    RegisterBossBody(image);
    RegisterThrowerBody(image);
    RegisterRunnerVariants(image);
    RegisterWalkerBody(image);
    RegisterLurkingSpawner(image);
    RegisterKindSets(image);
    RegisterClimbRace(image);
    // Has a header and a call of its own, apart from KindSets just above; dropping either call
    // leaves that registrar out.
    RegisterKind19Set(image);
    RegisterSceneJumpButton(image);
    RegisterToughBody(image);
    RegisterSkittishBody(image);
    RegisterChargingBody(image);
    // Stands among the walking and charging bodies. The other registrars named for the crossing,
    // for its conditions, panels, run and party display, form a group further down.
    RegisterCrossingWalker(image);
    RegisterDriftObstacle(image);
    RegisterWanderingTarget(image);
    RegisterCatchableCreature(image);
    RegisterThrower(image);
    RegisterSpawnSlotHelper(image);
    RegisterLivesHud(image);
    RegisterFieldHud(image);
    RegisterMemberLossHandler(image);
    RegisterPanTarget(image);
    RegisterSteeringBody(image);
    RegisterSteeringControls(image);
    RegisterArcadeRunManager(image);
    RegisterArcadeTriggers(image);
    RegisterChaserSpawner(image);
    RegisterRunExits(image);
    RegisterDialogScreen(image);
    RegisterScrollPages(image);
    RegisterGridAimLine(image);
    // The fishing registrars run from species and game base to the partner and main boards, then
    // the hook, the fish and the sensors. The base runs before both boards, so a change of order
    // here would also change what they find in the builder.
    RegisterFishSpecies(image);
    RegisterFishingGameBase(image);
    RegisterFishingPartnerBoard(image);
    RegisterFishingMainBoard(image);
    RegisterHookTag(image);
    RegisterPondFish(image);
    RegisterFishSensors(image);
    // The second input group: six adapters, registered after DialogScreen, the scroll pages and
    // the field controller, whose registrars have all run by this point.
    RegisterDialogInputAdapter(image);
    RegisterFieldAimInput(image);
    RegisterPageScrollInput(image);
    RegisterFieldPanInput(image);
    RegisterPauseMenuInput(image);
    RegisterScrollListInput(image);
    RegisterPlayScreen(image);
    RegisterConditionTileRow(image);
    RegisterPartyStatusPanel(image);
    RegisterFactoryOfferPanel(image);
    RegisterMemberPickPanel(image);
    RegisterDestinationMarker(image);
    RegisterRouteMapPanel(image);
    RegisterAvatarList(image);
    RegisterEventPopups(image);
    RegisterTimeSkipPanel(image);
    RegisterTouchInput(image);
    // Service registrars resume here, mixed with RemoteLoadAnswer from game/flow.
    RegisterDelimitedRecord(image);
    RegisterLeaderboardWindow(image);
    RegisterRemoteSaveMerger(image);
    RegisterRemoteLoadAnswer(image);
    RegisterStatNameRegistry(image);
    // Runs directly before the desktop store service, which therefore finds its additions in the
    // builder. No header above has this name.
    RegisterStoreCallbackHolder(image);
    RegisterDesktopStorePlatformService(image);
    RegisterNamedToggleList(image);
    RegisterAreaMusic(image);
    RegisterFieldIntroPanels(image);
    RegisterFieldEventDialog(image);
    RegisterWheelEvent(image);
    RegisterDelayedControlEnable(image);
    RegisterServiceWaitOverlay(image);
    RegisterPanelHandoff(image);
    // The rest of the crossing group. Conditions and panels are registered before the run, and the
    // party display after it.
    RegisterCrossingConditions(image);
    RegisterCrossingPanels(image);
    RegisterCrossingRun(image);
    RegisterCrossingPartyDisplay(image);
    // From here to the end nearly all registrars belong to game/screens: pause and save screens
    // first, then title, travel, trade and entry screens, and the launch, phrase, shop and run end
    // screens last.
    RegisterPauseMenu(image);
    RegisterPauseMenuOpener(image);
    RegisterSlotRestoreLoader(image);
    RegisterSceneCleaners(image);
    RegisterShowcaseCanvas(image);
    RegisterTimedPanelAdvance(image);
    RegisterSceneLinkButton(image);
    RegisterClickRelay(image);
    RegisterSaveSlotScreen(image);
    RegisterTitleMenu(image);
    RegisterBootHandOff(image);
    RegisterNoticeLabel(image);
    RegisterTravelStatsText(image);
    RegisterTravelScreen(image);
    RegisterTradePanel(image);
    RegisterStatusBoard(image);
    RegisterGoalsPanel(image);
    RegisterNameEntryScreens(image);
    RegisterSlotTextEntries(image);
    RegisterRunRecordEntryScreen(image);
    RegisterOptionSelectScreen(image);
    RegisterOptionsPanel(image);
    RegisterScreenHelpers(image);
    RegisterScreenUtilities(image);
    RegisterCoveredControls(image);
    RegisterDebugPanel(image);
    RegisterSupplyAllocation(image);
    RegisterStagePicker(image);
    RegisterRunStartLinks(image);
    RegisterTestRunSetup(image);
    RegisterArrivalPresenter(image);
    RegisterTravelPanels(image);
    RegisterWaitPanel(image);
    RegisterRepairGame(image);
    RegisterLaunchScreen(image);
    RegisterLaunchResultScreens(image);
    RegisterRosterPanel(image);
    RegisterToggleListPanel(image);
    RegisterHelpPagesPanel(image);
    RegisterMainMenuPanel(image);
    RegisterStateBehaviours(image);
    RegisterAchievementGrid(image);
    RegisterPhraseList(image);
    RegisterPhraseScreen(image);
    RegisterPhraseGallery(image);
    RegisterScreenBlitEffects(image);
    RegisterSlideReveal(image);
    RegisterShopPanels(image);
    RegisterStopServices(image);
    RegisterPartyLook(image);
    RegisterEquipmentPanel(image);
    RegisterSmallPanels(image);
    RegisterScoreTablePanel(image);
    // The last registrar. The function then returns without any closing step on the builder, which
    // leaves whatever comes next to the caller.
    RegisterRunEndScreens(image);
}

// Takes no builder and undoes no registration: the single step here concerns the web analytics
// requests. No other registrar in the list above has a counterpart called from this function.
void ReleaseMorrowcartImage()
{
    // Called on the class and not on an object, so no request has to be tracked or passed in from
    // here.
    WebAnalyticsRequest::GiveBackAll();
}
} // namespace Morrowcart
