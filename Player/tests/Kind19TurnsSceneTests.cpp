#include "game/field/AimingActor.h"
#include "game/field/FieldController.h"
#include "game/field/Kind19Set.h"
#include "game/field/PointerActor.h"
#include "game/field/RisingTarget.h"
#include "script_api/math/Mathf.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ScriptedFieldFixture.h"

#include <vector>

namespace
{
class Kind19TurnsSceneTest : public ScriptedFieldTest
{
protected:
    // Over a second of the approacher phase every approacher moves, and runs in at player one's actor: its
    // distance to the actor falls by most of the way it went (a clone heads for where the actor stood at its
    // spawn; one that rose across the view, at right angles to its bearing, would come no nearer).
    static void ExpectTheApproachersToRunAtPlayerOnesActor(const Morrowcart::Kind19Set& set)
    {
        const auto toTheActor = [&](OxlenEngine::Vector3 from)
        { return OxlenEngine::Vector3::Distance(from, set.actorA->get_transform()->get_position()); };
        std::vector<OxlenEngine::Vector3> before;
        for (int32_t index = 0; index < set.approachers->GetCount(); ++index)
            before.push_back((*set.approachers)[index]->get_transform()->get_position());
        for (int frame = 0; frame < 8; ++frame)
            RunFrame();
        for (int32_t index = 0; index < set.approachers->GetCount(); ++index)
        {
            const OxlenEngine::Vector3 from = before[static_cast<size_t>(index)];
            const OxlenEngine::Vector3 now = (*set.approachers)[index]->get_transform()->get_position();
            const float went = OxlenEngine::Vector3::Distance(from, now);
            EXPECT_GT(went, 10.0f) << "approacher " << index;
            EXPECT_GT(toTheActor(from) - toTheActor(now), 0.8f * went) << "approacher " << index;
        }
    }
};

// Each knock-down of the hit target sends the sequence back to the turning with the target half a turn on
// (350, then 530), and every round's turn ends with the rotor within 5 degrees short of its target or past
// it. Player B rises in steps of its speed times the frame time, each turning the crank 9.375 degrees, so
// the first turn stops the rotor between 165 and 170: that reads as past 350 and then past 530, and the later
// turns end at once, as the sequence has it. The approachers come 3, 4 and 5.
TEST_F(Kind19TurnsSceneTest, PlayerBsStrokesTurnTheRotorToEachOfTheThreeRoundsTargets)
{
    Morrowcart::FieldController* field = StartField(19);
    ASSERT_NE(field, nullptr) << console->All();
    Morrowcart::Kind19Set* set = field->kind19Set;
    ASSERT_NE(set, nullptr);
    for (int frame = 0; frame < 200 && set->state != kTurningState; ++frame)
        RunFrame();
    for (int round = 0; round < 3; ++round)
    {
        ASSERT_EQ(set->state, kTurningState) << "round " << round << "\n" << console->All();
        DragTheRotorThroughItsTurn(*set);
        ASSERT_EQ(set->state, 4) << "round " << round << " stopped at "
                                 << set->rotor->get_transform()->get_eulerAngles().y;
        const float angle = set->rotor->get_transform()->get_eulerAngles().y;
        EXPECT_FLOAT_EQ(set->targetAngle, 350.0f + 180.0f * static_cast<float>(round)) << round;
        EXPECT_LT(OxlenEngine::Mathf::DeltaAngle(angle, set->targetAngle - 180.0f), 5.0f) << round;
        EXPECT_GE(angle, 165.0f) << round;
        for (int frame = 0; frame < 40 && set->state != kApproacherPhase; ++frame)
            RunFrame();
        ASSERT_EQ(set->state, kApproacherPhase) << round;
        EXPECT_EQ(set->approachers->GetCount(), round + 3) << round;
        if (round == 0)
        {
            EXPECT_GT(set->actorB->get_transform()->get_position().y, 200.0f) << "player B stays high";
            ExpectTheApproachersToRunAtPlayerOnesActor(*set);
        }
        // The knock-down the hit target's third hit brings.
        set->OnTargetDown();
    }
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << "the third knock-down ends the field";
}
} // namespace
