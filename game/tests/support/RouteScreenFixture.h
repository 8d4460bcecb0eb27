/*
 * Builds in memory the scene that a route screen needs, so that a test can drive the screen and
 * read back its labels, saved texts and choices. SetUp resets the static state first, then makes
 * the picker, flag list, loader and run controller, and last the screen, whose references
 * FillScreen sets. A test then adds its routes with AddEntry, which needs the controller and node
 * group made in SetUp. TearDown clears static pointers to these objects before the base fixture
 * ends.
 */
#pragma once
#include "Runtime/meshes/renderers/MeshRenderer.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "Runtime/rendering/renderer/Renderer.h"
#include "Runtime/shaders/assets/Shader.h"
#include "Runtime/shaders/materials/Material.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "game/content/NameGenerator.h"
#include "game/flow/CategoryPicker.h"
#include "game/flow/NamedFlagList.h"
#include "game/flow/PlayScreen.h"
#include "game/flow/RouteScreenTexts.h"
#include "game/flow/RunController.h"
#include "game/flow/SceneController.h"
#include "game/flow/ScreenSwitcher.h"
#include "game/screens/RoutePath.h"
#include "game/screens/SceneLoader.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/CategoryEntry.h"
#include "game/state/GameStateStore.h"
#include "game/state/ScriptValues.h"
#include "script_api/meshes/MeshComponents.h"
#include "script_api/random/Random.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "sprite_ui/text/SpriteText.h"
#include "support/ServicesFixture.h"
#include "support/TestFont.h"

#include <optional>
#include <string>
#include <vector>

namespace RouteScreenSupport
{
using Store = Morrowcart::GameStateStore;
namespace api = OxlenEngine;

// A run scene's route screen on save slot 1: a category picker of four entries ("Salt", "Rope", "Lamp",
// "Flour", categories 0 to 3), a flag list of three ("Bridges", "Wolves", "Fairs"), name words, a run
// controller over the entries a test adds (each with a button node under the map's one node group), two
// leave switchers with one panel each, a loader prefab that stays inactive, and every label. Route mode at
// option 1; reports are ignored (saves and choices log).
class RouteScreenTest : public ServicesTest
{
protected:
    // The base takes a callback for further script classes; this one is empty because the engine
    // classes are registered in RegisterClasses.
    RouteScreenTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    // The path dots carry renderers, whose materials a highlight changes.
    void RegisterClasses() override
    {
        ServicesTest::RegisterClasses();
        RegisterShaderClass();
        RegisterMaterialClass();
        RegisterRendererClass();
        RegisterMeshRendererClass();
    }

    void SetUp() override
    {
        ServicesTest::SetUp();
        // The capture is made here and not with the fixture, so it starts after the base set-up.
        // The ignores follow at once, to cover reports raised while the scene below is built.
        reports.emplace(std::source_location::current());
        reports->IgnoreMode(kReportScriptLog, "saves and route choices log");
        reports->Ignore("which is not a Oxlen engine type", "the game's test image has no mesh classes");
        reports->Ignore("has no font texture in its material", "the test labels have no font texture");
        reports->Ignore("cannot show its text: the scene has no UIManager",
                        "the controls' scene has no kit manager");
        // The kit's buttons look up their observer by tag when they are disabled.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        // Statics outlive a single test, so they are initialised again each time. This comes
        // before LoaderPrefab and the controller's instance are assigned below, so that those
        // assignments are the ones that last.
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::RunController::InitializeStatics();
        Morrowcart::CategoryPicker::InitializeStatics();
        Morrowcart::NamedFlagList::InitializeStatics();
        auto* stub = script_runtime::New<Morrowcart::StubPlatformService>();
        Morrowcart::PlatformServices::service = AsPlatformService(stub);
        Store::StoreIntD = 1;
        Store::StartOption = 1;
        // A fresh list for each test, so no history carries over from the one before.
        Store::EntryHistory = script_runtime::New<ScriptingList<int32_t>>();
        Store::SavedMemberName = S("");
        Store::LossStamps = Morrowcart::NewArray<int32_t>(5);

        picker = NewComponent<Morrowcart::CategoryPicker>("Picker");
        picker->entries = Morrowcart::NewArray<Morrowcart::CategoryEntry*>(4);
        const char* keys[] = {"Salt", "Rope", "Lamp", "Flour"};
        for (int32_t i = 0; i < 4; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::CategoryEntry>();
            // The category equals the array index, so "Lamp" at index 2 is category 2.
            entry->category = i;
            entry->text = S(keys[i]);
            (*picker->entries)[static_cast<uint64_t>(i)] = entry;
        }
        // Awake is called by hand, and only once the array is full, so that it never sees null
        // entries. The fixture does not assign CategoryPicker::Instance itself, unlike the run
        // controller's instance.
        picker->Awake();
        flags = NewComponent<Morrowcart::NamedFlagList>("Flags");
        flags->entries = Morrowcart::NewArray<Morrowcart::NamedFlag*>(3);
        const char* names[] = {"Bridges", "Wolves", "Fairs"};
        for (uint64_t i = 0; i < 3; ++i)
        {
            auto* flag = script_runtime::New<Morrowcart::NamedFlag>();
            flag->name = S(names[i]);
            (*flags->entries)[i] = flag;
        }
        // As with the picker, Awake has to follow the filling of the entries.
        flags->Awake();
        Morrowcart::NameGenerator::Words = script_runtime::New<ScriptingList<ScriptingString*>>();
        for (const char* word : {"harrow", "lune", "brae"})
            Morrowcart::NameGenerator::Words->Add(S(word));

        auto* loader = NewComponent<Morrowcart::SceneLoader>("Loader");
        // Closed before it is handed over as the prefab, so that a level load copies an inactive
        // object.
        loader->get_gameObject()->SetActive(false);
        Morrowcart::SceneController::LoaderPrefab = loader->get_gameObject();

        controller = NewComponent<Morrowcart::RunController>("Run");
        // Starts empty: a test that needs routes adds them through AddEntry, which appends to this
        // list.
        controller->routeEntries = script_runtime::New<ScriptingList<Morrowcart::RouteEntry*>>();
        Morrowcart::RunController::instance = controller;

        // The font has to exist before FillScreen, which passes it to every label it makes.
        font = NewTestFontAsset("Font");
        screen = NewComponent<Morrowcart::PlayScreen>("Route");
        // SetUp stops at filling the references and calls no other method of the screen, so a test
        // can still add routes and stored texts before it sets the screen going.
        FillScreen(screen);
    }

    void TearDown() override
    {
        // Ends the capture first, so its ignores do not reach into the rest of the teardown.
        reports.reset();
        // These statics point at objects of this test's scene, so they are cleared before the base
        // takes its environment down.
        Morrowcart::CategoryPicker::Instance = nullptr;
        Morrowcart::NamedFlagList::Instance = nullptr;
        Morrowcart::RunController::instance = nullptr;
        Morrowcart::NameGenerator::Words = nullptr;
        ServicesTest::TearDown();
    }

    // The scene's references of a route screen, shared with a second screen of the same scene.
    void FillScreen(Morrowcart::PlayScreen* target)
    {
        // The parts are built on the first call only. A later call for a second screen skips this
        // block and hands out the same objects, so a label text set by one screen is seen through
        // the other.
        if (mapContent == nullptr)
        {
            mapContent = NewObject("MapContent");
            nodeGroup = NewObject("Nodes");
            nodeGroup->get_transform()->set_parent(mapContent->get_transform());
            auto* path = NewComponent<Morrowcart::RoutePath>("Path");
            for (api::GameObject** dot :
                 {&path->dotPrefab0, &path->dotPrefab1, &path->dotPrefab2, &path->dotPrefab3})
            {
                *dot = NewObject("Dot");
                (*dot)->AddComponent<api::MeshRenderer>();
                (*dot)->SetActive(false);
            }
            // The prefab is the path's game object, not the component. It is closed, like its four
            // dots, so the originals do not count as shown parts of the map.
            pathPrefab = path->get_gameObject();
            pathPrefab->SetActive(false);
            sidePanel = NewObject("Side");
            // Switcher writes the new panel into firstLeavePanel through its reference parameter.
            // The side panel is passed by value, so it must have been made by now.
            firstSwitcher = Switcher("FirstLeave", firstLeavePanel, sidePanel);
            secondSwitcher = Switcher("SecondLeave", secondLeavePanel);
            mapRoot = NewObject("Map");
            offersRoot = NewObject("Offers");
            shareButton = NewObject("Share");
            for (SpriteUI::SpriteText** label :
                 {&nameLabel, &infoLabel, &offerName0, &offerName1, &offerInfo0, &offerInfo1})
                *label = NewTestLabel("Label", font);
        }
        target->mapContent = mapContent;
        target->pathPrefab = pathPrefab;
        target->firstSwitcher = firstSwitcher;
        target->firstLeavePanel = firstLeavePanel;
        target->secondSwitcher = secondSwitcher;
        target->secondLeavePanel = secondLeavePanel;
        target->sidePanel = sidePanel;
        target->mapRoot = mapRoot;
        target->offersRoot = offersRoot;
        target->shareButton = shareButton;
        target->destinationNameLabel = nameLabel;
        target->destinationInfoLabel = infoLabel;
        target->offerNameLabel0 = offerName0;
        target->offerNameLabel1 = offerName1;
        target->offerInfoLabel0 = offerInfo0;
        target->offerInfoLabel1 = offerInfo1;
    }

    static api::GameObject* NewObject(const char* name)
    {
        auto* gameObject = script_runtime::New<api::GameObject>();
        gameObject->ConstructWithName(S(name));
        return gameObject;
    }

    // A switcher over a new panel of the name and the further panel, when given.
    Morrowcart::ScreenSwitcher* Switcher(const char* panelName, api::GameObject*& panel,
                                         api::GameObject* further = nullptr)
    {
        // The first entry is the new panel, the second the further one. For "FirstLeave" with the
        // side panel this gives two entries, for "SecondLeave" just one.
        Morrowcart::ScreenSwitcher* switcher = NewComponent<Morrowcart::ScreenSwitcher>("Switcher");
        panel = NewObject(panelName);
        switcher->entries = Morrowcart::NewArray<Morrowcart::PanelEntry*>(further != nullptr ? 2 : 1);
        for (uint64_t i = 0; i < switcher->entries->length; ++i)
        {
            auto* entry = script_runtime::New<Morrowcart::PanelEntry>();
            entry->panelObject = i == 0 ? panel : further;
            (*switcher->entries)[i] = entry;
        }
        return switcher;
    }

    // A route entry with its legs (target id, base length 100) and its button node at the local position.
    Morrowcart::RouteEntry* AddEntry(const char* name, int32_t id, std::vector<int32_t> targets,
                                     api::Vector3 at = {})
    {
        // Targets are entry ids, not list positions, and are not checked here, so a leg may name
        // an entry that is added later or not at all. For example, id 3 with targets {4, 5} gets
        // two legs of length 100; an empty list gives an empty array, not null.
        auto* entry = script_runtime::New<Morrowcart::RouteEntry>();
        entry->name = S(name);
        entry->id = id;
        entry->legs = Morrowcart::NewArray<Morrowcart::RouteLeg*>(targets.size());
        for (size_t i = 0; i < targets.size(); ++i)
        {
            auto* leg = script_runtime::New<Morrowcart::RouteLeg>();
            leg->targetId = targets[i];
            leg->baseLength = 100;
            (*entry->legs)[i] = leg;
        }
        auto* button = NewComponent<SpriteUI::UIButton>(name);
        entry->marker = button->get_gameObject();
        entry->marker->get_transform()->set_parent(nodeGroup->get_transform());
        // Set after the parent, because changing the parent can recompute the local position; in
        // this order the value given by the test stands.
        entry->marker->get_transform()->set_localPosition(at);
        // The order of the AddEntry calls is the order of the controller's list.
        controller->routeEntries->Add(entry);
        return entry;
    }

    static std::string Label(SpriteUI::SpriteText* label) { return Text(label->get_Text()); }
    static std::string Saved(std::string_view prefix)
    {
        ScriptingString* text = nullptr;
        Store::SyncString(S(Morrowcart::SlotKey(prefix, 1)), text, false);
        return text != nullptr ? Text(text) : "<none>";
    }
    static void StoreText(std::string_view prefix, const std::string& value)
    {
        // The key is built just as in Saved, with slot 1, so both helpers reach the same text for
        // the same prefix. SyncString takes the text by reference and therefore needs a variable.
        ScriptingString* text = S(value);
        Store::SyncString(S(Morrowcart::SlotKey(prefix, 1)), text, true);
    }
    // Whether the code run drew random numbers: the next draw after it against the draw after the seed alone.
    template <typename Run> static bool DrawsNothing(Run run)
    {
        // If the run draws once, the value taken after it is the second of the sequence for seed 5
        // and differs from the first, which the reseeded draw gives. Exact float comparison works
        // because both values come from the same generator. The global state is left one draw past
        // the seed, so a test that relies on its own seed must set it again afterwards.
        SeedGlobalRandomState(5);
        run();
        const float after = api::Random::get_value();
        SeedGlobalRandomState(5);
        return after == api::Random::get_value();
    }
    static std::vector<std::string> CategoryKeys(ScriptingList<Morrowcart::CategoryEntry*>* list)
    {
        std::vector<std::string> keys;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            keys.push_back((*list)[i] != nullptr ? Text((*list)[i]->text) : "<none>");
        return keys;
    }
    static std::vector<std::string> FlagNames(ScriptingList<Morrowcart::NamedFlag*>* list)
    {
        std::vector<std::string> names;
        for (int32_t i = 0; i < list->GetCount(); ++i)
            names.push_back((*list)[i] != nullptr ? Text((*list)[i]->name) : "<none>");
        return names;
    }

    // Optional so that the capture's life runs from SetUp to TearDown, not from constructor to
    // destructor.
    std::optional<ReportCapture> reports;
    Morrowcart::CategoryPicker* picker = nullptr;
    Morrowcart::NamedFlagList* flags = nullptr;
    Morrowcart::RunController* controller = nullptr;
    api::TextAsset* font = nullptr;
    Morrowcart::PlayScreen* screen = nullptr;
    // Also the mark by which FillScreen knows whether the shared parts exist; setting it elsewhere
    // would leave the others null.
    api::GameObject* mapContent = nullptr;
    api::GameObject* nodeGroup = nullptr;
    // Inactive object whose RoutePath component holds the four dot prefabs.
    api::GameObject* pathPrefab = nullptr;
    Morrowcart::ScreenSwitcher* firstSwitcher = nullptr;
    api::GameObject* firstLeavePanel = nullptr;
    Morrowcart::ScreenSwitcher* secondSwitcher = nullptr;
    api::GameObject* secondLeavePanel = nullptr;
    // Serves twice: as a reference of the screen and as the second entry of the first switcher.
    api::GameObject* sidePanel = nullptr;
    api::GameObject* mapRoot = nullptr;
    api::GameObject* offersRoot = nullptr;
    api::GameObject* shareButton = nullptr;
    SpriteUI::SpriteText* nameLabel = nullptr;
    SpriteUI::SpriteText* infoLabel = nullptr;
    SpriteUI::SpriteText* offerName0 = nullptr;
    SpriteUI::SpriteText* offerName1 = nullptr;
    SpriteUI::SpriteText* offerInfo0 = nullptr;
    SpriteUI::SpriteText* offerInfo1 = nullptr;
};
} // namespace RouteScreenSupport
