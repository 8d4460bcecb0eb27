#pragma once
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/managers/ManagerTable.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/testsupport/Produce.h"
#include "game/flow/SceneController.h"
#include "game/flow/SoundPlayer.h"
#include "game/screens/EventPopup.h"
#include "game/services/PlatformServices.h"
#include "game/services/StubPlatformService.h"
#include "game/state/GameStateStore.h"
#include "game/state/MemberRecord.h"
#include "script_api/time/Time.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/ServicesFixture.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

// The services of a panel that lets hours pass: the real audio on the capture output with a sound player
// whose effects source plays there, the kit's tags, the scene controller's statics and the stub platform
// service (saves write the time through it). The party is dead, so that the hours roll no messages, with food
// 100. Frames of 1/20 s of scaled time (the scale 0.4 from the end of SetUp to TearDown).
class HourPanelTest : public ServicesTest
{
protected:
    HourPanelTest() : ServicesTest([](script_runtime::ImageBuilder&) {}) {}

    void SetUp() override
    {
        ServicesTest::SetUp();
        StartAudio();
        // The kit's controls look up their observer by tag when they are disabled.
        TagManager* tags = Produce<TagManager>();
        tags->Reset();
        SetManagerInSlot(kTagManagerSlot, tags);
        Morrowcart::SceneController::InitializeStatics();
        Morrowcart::PlatformServices::service =
            Morrowcart::AsPlatformService(script_runtime::New<Morrowcart::StubPlatformService>());
        auto* sounds = NewComponent<Morrowcart::SoundPlayer>("Sounds");
        sounds->effectsSource = NewComponent<OxlenEngine::AudioSource>("Effects");
        Morrowcart::GameStateStore::EnsureMembers();
        for (uint64_t slot = 0; slot < 5; ++slot)
            Morrowcart::GameStateStore::MemberInSlot(slot)->Status = Morrowcart::MemberRecord::kDead;
        Morrowcart::GameStateStore::Supply2 = 100;
        SetUpPanel();
        OxlenEngine::Time::set_timeScale(0.4f);
    }
    void TearDown() override
    {
        OxlenEngine::Time::set_timeScale(1.0f);
        ServicesTest::TearDown();
    }

    // Makes the panel under test, once the services are in place.
    virtual void SetUpPanel() = 0;

    // Clips shorter than a block of the mix, clip k at the smallest level times 2^k.
    template <size_t Count>
    void MakeLeveledClips(const char* const (&names)[Count], float smallestLevel,
                          OxlenEngine::AudioClip* (&clips)[Count])
    {
        for (size_t index = 0; index < Count; ++index)
            clips[index] = static_cast<OxlenEngine::AudioClip*>(GetOrCreateScriptingWrapper(
                audio->MakeClip(names[index], 0.01f, smallestLevel * static_cast<float>(1 << index))));
    }
    // The clips played in the frame just run, by name, read from the mix: each clip ends within the block
    // pulled, so the loudest sample is the sum of the levels of the clips started.
    template <size_t Count>
    std::vector<std::string> TakePlayedClips(const char* const (&names)[Count], float smallestLevel)
    {
        const long code = std::lround(CaptureAudio::Loudest(audio->Pull(1024)) / smallestLevel);
        std::vector<std::string> played;
        for (size_t index = 0; index < Count; ++index)
            if ((code >> index) & 1)
                played.emplace_back(names[index]);
        return played;
    }

    // An event popup prefab: the popup with a kit button as its body, both active.
    static OxlenEngine::GameObject* NewEventPopupPrefab()
    {
        auto* popupObject = script_runtime::New<OxlenEngine::GameObject>();
        popupObject->ConstructWithName(S("Event Popup"));
        popupObject->AddComponent<Morrowcart::EventPopup>();
        auto* buttonObject = script_runtime::New<OxlenEngine::GameObject>();
        buttonObject->ConstructWithName(S("Body"));
        buttonObject->get_transform()->set_parent(popupObject->get_transform());
        buttonObject->AddComponent<SpriteUI::UIButton>();
        return popupObject;
    }
    // The text of the popup's kit control.
    static std::string MessageOf(Morrowcart::EventPopup* popup)
    {
        return Text(
            Morrowcart::Required(popup->GetComponentInChildren<SpriteUI::SpriteControlBase>())->get_Text());
    }
};
