/*
 * Puts one box after another into a catcher's trigger and checks what the dialog was credited and
 * whether the box is still alive. The catcher calls the dialog's virtual credit methods, which
 * CreditRecordingDialog overrides to append a line to a vector owned by the test. All cases share
 * that dialog and that vector, so the vector is emptied before the frames in which a case is
 * judged.
 */
#include "game/field/RewardCatcher.h"
#include "game/screens/DialogReward.h"
#include "game/screens/DialogScreen.h"
#include "script_api/physics/PhysicsComponents.h"
#include "support/ChaseRunnerFixture.h"

#include <string>
#include <vector>

namespace
{
using chase_runner_test::ChaseRunnerTest;
namespace api = OxlenEngine;

// A dialog that writes down what it was credited.
struct CreditRecordingDialog : Morrowcart::DialogScreen
{
    // Not owned; it has to be set before the first credit arrives.
    std::vector<std::string>* credits;

    void Credit(int32_t value) override { credits->push_back("credit " + std::to_string(value)); }
    void FlaggedCredit(int32_t value, bool flag) override
    {
        credits->push_back("flagged " + std::to_string(value) + (flag ? " true" : " false"));
    }
    void SecondReward() override { credits->push_back("second"); }
};

void RegisterRewardCatcherTestImage(script_runtime::ImageBuilder& image)
{
    chase_runner_test::RegisterChaseRunnerTestImage(image);
    image.Class<CreditRecordingDialog, Morrowcart::DialogScreen>("Tests", "CreditRecordingDialog")
        .VirtualMethod<&CreditRecordingDialog::Credit>("Credit")
        .VirtualMethod<&CreditRecordingDialog::FlaggedCredit>("FlaggedCredit")
        .VirtualMethod<&CreditRecordingDialog::SecondReward>("SecondReward");
}

class RewardCatcherTest : public ChaseRunnerTest
{
protected:
    RewardCatcherTest() : ChaseRunnerTest(&RegisterRewardCatcherTestImage) {}
};

TEST_F(RewardCatcherTest, CaughtRewardsAreCreditedByKindAndFlagAndOnlyThePlainKindIsUsedUp)
{
    std::vector<std::string> credits;
    GameObject* dialogObject = NewGameObject("Dialog", false);
    auto* dialog = TestBehaviour<CreditRecordingDialog>(dialogObject, "CreditRecordingDialog");
    dialog->credits = &credits;
    dialogObject->Activate();

    struct Case
    {
        const char* name;
        bool carriesReward;
        int32_t kind;
        bool flag;
        // An empty text means that no credit is expected at all, not a credit with an empty text.
        const char* credited;
        bool staysAfter;
    };
    // The pairs stand 100 apart, from -200 to 200, so a box that outlives its case cannot touch a
    // later catcher.
    float x = -200.0f;
    for (const Case& c :
         {Case{"plain", true, 0, false, "credit 7", false},
          Case{"flagged", true, 0, true, "flagged 7 true", false},
          Case{"second", true, 1, false, "second", true}, Case{"other kind", true, 2, true, "", true},
          Case{"no reward", false, 0, false, "", true}})
    {
        GameObject* catcherObject = NewBox("Catcher", {x, 0.0f, 0.0f}, 10.0f, 0, false);
        static_cast<BoxCollider*>(catcherObject->FindComponentExact(ClassID::BoxCollider))
            ->SetIsTrigger(true);
        auto* rigidbody = Produce<Rigidbody>();
        rigidbody->Reset();
        // Without gravity the catcher stays at x, and the box placed 4 units from its centre
        // overlaps it.
        rigidbody->SetUseGravity(false);
        catcherObject->AddComponentInternal(rigidbody);
        auto* catcher = GameBehaviour<Morrowcart::RewardCatcher>(catcherObject, "RewardCatcher");
        catcher->dialog = dialog;
        // The 7 in the expected texts comes from here; the reward supplies only the kind and the
        // flag.
        catcher->value = 7;
        catcherObject->Activate();
        RunFrame();

        GameObject* fallingObject = NewBox("Falling", {x + 4.0f, 0.0f, 0.0f}, 10.0f, 0, false);
        // Taken before the frames run, since the box may be destroyed by the time it is asked
        // about.
        api::GameObject* falling = Handle<api::GameObject>(fallingObject);
        if (c.carriesReward)
        {
            auto* reward = GameBehaviour<Morrowcart::DialogReward>(fallingObject, "DialogReward");
            reward->kind = c.kind;
            reward->flag = c.flag;
        }
        fallingObject->Activate();
        credits.clear();
        RunFrame();
        RunFrame();
        EXPECT_EQ(credits,
                  c.credited[0] != '\0' ? std::vector<std::string>{c.credited} : std::vector<std::string>{})
            << c.name;
        EXPECT_EQ(Alive(falling), c.staysAfter) << c.name;
        x += 100.0f;
    }
}
} // namespace
