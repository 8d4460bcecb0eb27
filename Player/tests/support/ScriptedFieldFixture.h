#pragma once
#include "Platform/UIKit/TouchDispatcher.h"
#include "Runtime/player/startup/GlobalRandomState.h"
#include "game/field/ClimbRace.h"
#include "game/field/FieldController.h"
#include "game/field/Kind19Set.h"
#include "game/state/GameStateStore.h"
#include "game/state/LookupTexts.h"
#include "game/state/MemberRecord.h"
#include "game/state/ScriptValues.h"
#include "game/state/ValueRecord.h"
#include "script_api/application/Application.h"
#include "script_api/transforms/TransformHandle.h"
#include "sprite_ui/controls/UIButton.h"
#include "support/GameScenesFixture.h"
#include "support/RunViewPoints.h"

#include <algorithm>
#include <cmath>
#include <optional>

// The player on the game's field scene "Road" opened by the area record of a scripted field (kind 19 or 20)
// for a party of five, its camera 768 world units high and centred on the origin, every draw seeded; with the
// fingers that play the two fields: taps on the climb race's control, the strokes that turn the kind-19
// rotor.
class ScriptedFieldTest : public GameScenesTest
{
protected:
    void SetUp() override
    {
        GameScenesTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        view.emplace();
        SeedGlobalRandomState(19);
        Morrowcart::GameStateStore::EnsureMembers();
        for (uint64_t index = 0; index < 5; ++index)
            (*Morrowcart::GameStateStore::Members)[index]->Status = Morrowcart::MemberRecord::kWell;
    }

    // The field of the kind's record, loaded and started, one frame on.
    Morrowcart::FieldController* StartField(int32_t kind)
    {
        Morrowcart::GameStateStore::OutcomeRecord = Morrowcart::ValueRecord::Make(
            kind, 0, 0, 1, 1, Morrowcart::NewString("Scripted"), 0.0f, 1.0f, 0.0f, 0.0f, 0.0f, 1.0f);
        OxlenEngine::Application::LoadLevel(Morrowcart::NewString(Morrowcart::LookupTexts::kLevelL3));
        Morrowcart::FieldController* field = nullptr;
        for (int frame = 0; frame < 40 && (field == nullptr || field->startTime == 0.0f); ++frame)
        {
            RunFrame();
            field = Morrowcart::FieldController::get_Instance();
        }
        RunFrame();
        return field;
    }

    // A finger's tap on the world point: down in one frame, up in the next.
    void TapAt(OxlenEngine::Vector3 at)
    {
        const CGPoint point = view->Over(at.x, at.y);
        fingers.ContactBegan(1, point, Now());
        RunFrame();
        fingers.ContactEnded(1, point, Now());
        RunFrame();
    }

    // Taps on the climb race's control beside the climber until the climber is at the top (at most the
    // taps); false, with a failure, when the control stood out of the view's height at a tap.
    bool TapTheClimbToTheTop(Morrowcart::ClimbRace& race, int taps = 200)
    {
        auto* control = race.climber->GetComponentInChildren<SpriteUI::UIButton>();
        if (control == nullptr)
        {
            ADD_FAILURE() << "the climber has no control";
            return false;
        }
        for (int tap = 0; tap < taps && !race.reachedTop; ++tap)
        {
            const OxlenEngine::Vector3 at = control->get_transform()->get_position();
            if (std::abs(at.y) >= 384.0f)
            {
                ADD_FAILURE() << "the control is out of view at tap " << tap;
                return false;
            }
            TapAt(at);
        }
        return race.reachedTop;
    }

    // A finger on player B strokes it up to 280 above the middle and down to 280 below, 4 units a frame, at
    // most three strokes while the sequence turns, and lifts: player B's control cranks the rotor forward as
    // it rises and slips as it sinks. The rotor's angle in the frame the first picture went (the second
    // picture's swap), -1 when it did not go.
    float DragTheRotorThroughItsTurn(Morrowcart::Kind19Set& set)
    {
        OxlenEngine::Transform* pointer = set.actorB->get_transform();
        OxlenEngine::GameObject* firstPicture = set.sceneSpriteA->get_gameObject();
        const int32_t turning = set.state;
        float height = pointer->get_position().y;
        fingers.ContactBegan(2, view->Over(pointer->get_position().x, height), Now());
        float swappedAt = -1.0f;
        const auto moveTo = [&](float end)
        {
            while (set.state == turning && height != end)
            {
                height = end > height ? std::min(height + 4.0f, end) : std::max(height - 4.0f, end);
                fingers.ContactMoved(2, view->Over(pointer->get_position().x, height), Now());
                RunFrame();
                if (swappedAt < 0.0f && !firstPicture->get_activeSelf())
                    swappedAt = set.rotor->get_transform()->get_eulerAngles().y;
            }
        };
        for (int stroke = 0; stroke < 3 && set.state == turning; ++stroke)
        {
            moveTo(280.0f);
            moveTo(-280.0f);
        }
        fingers.ContactEnded(2, view->Over(pointer->get_position().x, height), Now());
        return swappedAt;
    }

    // The kind-19 sequence's turning state and its approacher phase.
    static constexpr int32_t kTurningState = 3;
    static constexpr int32_t kApproacherPhase = 5;

    std::optional<RunViewPoints> view;
    TouchDispatcher fingers;
};
