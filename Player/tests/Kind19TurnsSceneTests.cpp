#include "game/field/FieldController.h"
#include "game/field/Kind19Set.h"
#include "game/field/PointerActor.h"
#include "script_api/transforms/TransformHandle.h"
#include "support/ScriptedFieldFixture.h"

namespace
{
using Kind19TurnsSceneTest = ScriptedFieldTest;

// Each knock-down of the hit target sends the sequence back to the turning with the target half a turn on
// (350, then 530): player B's strokes reach each of them. The first turn ends just past 170 with player B
// high in the view, so the second must turn the rotor most of half a turn from there, more than one stroke
// up covers: the strokes down between must not turn it back.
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
        if (round == 0)
        {
            EXPECT_GT(angle, 170.0f);
        }
        if (round == 1)
        {
            EXPECT_GE(angle, 345.0f) << "the second turn went on to 350";
        }
        for (int frame = 0; frame < 40 && set->state != kApproacherPhase; ++frame)
            RunFrame();
        ASSERT_EQ(set->state, kApproacherPhase) << round;
        EXPECT_EQ(set->approachers->GetCount(), round + 3) << round;
        if (round == 0)
        {
            EXPECT_GT(set->actorB->get_transform()->get_position().y, 200.0f) << "player B stays high";
        }
        // The knock-down the hit target's third hit brings.
        set->OnTargetDown();
    }
    EXPECT_FALSE(field->get_gameObject()->get_activeSelf()) << "the third knock-down ends the field";
}
} // namespace
