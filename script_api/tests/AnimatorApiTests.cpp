// The script side of the Animator: the null-reference unwrap, the name hash, triggers set from a script and
// reaching the state machines, the controller's handle, and the name tests and conversions of the records.
#include "Platform/script_runtime/ObsoleteAttribute.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/animation/startup/AnimationStartup.h"
#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/TriggerControllers.h"
#include "artifacts/generated/common/runtime/AnimatorNatives.h"
#include "script_api/animation/Animator.h"
#include "script_api/animation/AnimatorRecords.h"
#include "support/EngineObjectFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
namespace api = OxlenEngine;
namespace tc = triggercontrollers;

// Brings up animation on top of the engine object fixture and gives the tests both sides of an
// Animator: the script handle they call and the native object whose state they check.
class AnimatorApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        StartAnimation();
    }
    void TearDown() override
    {
        // The base fixture goes down first, while animation is still started, because the tests
        // leave their animators to the fixture and don't destroy them.
        EngineObjectTest::TearDown();
        StopAnimation();
    }
    void RegisterFurtherClasses() override { tc::RegisterAnimatorClasses(); }

    // A script Animator on a new active game object, over the controller when one is given.
    static api::Animator* NewAnimator(RuntimeAnimatorController* controller, Animator** native = nullptr)
    {
        // The wrapper belongs to this native animator, so the cast to the script type holds. A
        // test asks for the native pointer when it has to step the state machines or read
        // parameters itself.
        Animator& animator = tc::AddAnimatorOnNewObject(controller);
        if (native != nullptr)
            *native = &animator;
        return static_cast<api::Animator*>(GetOrCreateScriptingWrapper(&animator));
    }
    static ScriptingString* Text(const char* text) { return ScriptingStringNew(text); }
    // A trigger is read back through GetBool by the hash of its name. The result of GetBool is
    // ignored: value starts as false, so a name it finds no value for reads as not set.
    static bool TriggerIsSet(Animator& animator, const char* name)
    {
        bool value = false;
        animator.GetControllerPlayable()->GetBool(Animator::StringToHash(name), &value);
        return value;
    }
};

TEST_F(AnimatorApiTest, ANullOrDestroyedAnimatorRaisesAnEmptyNullReference)
{
    Animator* native = nullptr;
    api::Animator* animator = NewAnimator(nullptr, &native);
    // Only the native half goes away. The script object can still be called and must notice that
    // its animator is gone, while the native pointer must not be used after this line.
    DestroyObjectImmediate(native, false);
    EXPECT_EQ(RaisedBy([&] { animator->SetTrigger(Text("Jump")); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { animator->ResetTrigger(Text("Jump")); }), "System.NullReferenceException: ");
    EXPECT_EQ(RaisedBy([&] { animator->get_runtimeAnimatorController(); }),
              "System.NullReferenceException: ");
    // Calls the native entry directly with a null self, so the check is shown to sit there too and
    // not only in the script method. The expected text ends after the colon and space because the
    // exception carries no message.
    EXPECT_EQ(RaisedBy([&] { animator_natives::SetTriggerString(nullptr, BindingString{Text("Jump")}); }),
              "System.NullReferenceException: ");
}

TEST_F(AnimatorApiTest, StringToHashIsTheCrcOfTheBytesUpToTheFirstZero)
{
    // Null and the empty string both give 0, which is also the CRC of no bytes.
    EXPECT_EQ(api::Animator::StringToHash(nullptr), 0);
    EXPECT_EQ(api::Animator::StringToHash(Text("")), 0);
    // A fixed number pins the algorithm itself. Comparing with the native hash alone would still
    // pass if both sides changed together.
    EXPECT_EQ(api::Animator::StringToHash(Text("Jump")), 125937960);
    // The length 5 is passed because the text holds a zero: J, u, zero, m, p. The hash stops at
    // the zero, so it equals that of "Ju".
    ScriptingString* withZero = script_runtime::NewStringFromUtf8("Ju\0mp", 5);
    EXPECT_EQ(api::Animator::StringToHash(withZero), Animator::StringToHash("Ju"));
    EXPECT_EQ(api::Animator::StringToHash(Text("Sprung \u00fcber")),
              Animator::StringToHash("Sprung \u00fcber"))
        << "the UTF-8 bytes";
}

TEST_F(AnimatorApiTest, ATriggerSetFromAScriptFiresItsTransitionNextFrameAndIsConsumed)
{
    // Two states with one transition from state 0, Idle, to state 1, Jump, on the trigger "Jump".
    // "Wave" is a parameter that no transition reads, so nothing ever consumes it.
    AnimatorController* controller = tc::MakeTriggerController({"Idle", "Jump"}, {{0, 1, "Jump"}}, {"Wave"});
    Animator* native = nullptr;
    api::Animator* animator = NewAnimator(controller, &native);
    EXPECT_EQ(animator->get_runtimeAnimatorController(), GetOrCreateScriptingWrapper(controller));
    EXPECT_EQ(NewAnimator(nullptr)->get_runtimeAnimatorController(), nullptr);
    ASSERT_TRUE(native->EnsureBound());
    // One step before any trigger is set puts the machine in Idle, so the later change of state
    // can only come from the trigger.
    tc::StepStateMachines(*native, 0.1f);

    ReportCapture reports;
    animator->SetTrigger(Text("Jump"));
    animator->SetTrigger(Text("Wave"));
    // Setting a trigger only marks the parameter; the machine is still in Idle until the next step
    // evaluates the transition.
    EXPECT_TRUE(TriggerIsSet(*native, "Jump"));
    EXPECT_EQ(tc::CurrentStateHash(*native), Animator::StringToHash("Idle"));
    tc::StepStateMachines(*native, 0.1f);
    EXPECT_EQ(tc::CurrentStateHash(*native), Animator::StringToHash("Jump"));
    EXPECT_FALSE(TriggerIsSet(*native, "Jump")) << "the transition consumed it";
    EXPECT_TRUE(TriggerIsSet(*native, "Wave")) << "no transition uses it";
    animator->ResetTrigger(Text("Wave"));
    EXPECT_FALSE(TriggerIsSet(*native, "Wave"));

    // A name no parameter has, and an Animator without controller: nothing changes, nothing is reported.
    animator->SetTrigger(Text("Missing"));
    api::Animator* bare = NewAnimator(nullptr);
    bare->SetTrigger(Text("Jump"));
    bare->ResetTrigger(Text("Jump"));
    reports.ExpectNoReports();
}

TEST_F(AnimatorApiTest, TheStateInfoMatchesANameByAnyOfItsThreeHashesAndTheTagByItsOwn)
{
    // The three spellings differ only in their prefix, but each has a hash of its own, and
    // MatchesName has to accept a hit on any of them.
    const int32_t full = Animator::StringToHash("Base.Run");
    const int32_t state = Animator::StringToHash("Run");
    const int32_t path = Animator::StringToHash("Base/Run");
    // The values go in by position: the hash of the short name, then of the path, then of the full
    // name. Swapping them would not fail MatchesName, which tries all three.
    api::AnimatorStateInfo info{state, path, full, 0.5f, 1.0f, 1.0f, 1.0f, Animator::StringToHash("Fast"), 7};
    for (const char* name : {"Base.Run", "Run", "Base/Run"})
        EXPECT_TRUE(info.MatchesName(Text(name))) << name;
    EXPECT_FALSE(info.MatchesName(Text("Walk")));
    EXPECT_TRUE(info.MatchesTag(Text("Fast")));
    EXPECT_FALSE(info.MatchesTag(Text("Run")));
    EXPECT_TRUE(info.get_loops());

    ScriptingClass* obsolete = script_runtime::ClassOf<script_runtime::ScriptingObsoleteAttribute>();
    std::string pathHashText;
    // Every method is searched, so an obsolete mark on any other one fails the name check. If no
    // method has the mark, the text stays empty and the last comparison fails.
    for (const ScriptingMethodInfo* method : ApiClass("OxlenEngine", "AnimatorStateInfo")->methods)
        for (ScriptingObject* attribute : script_runtime::DeclaredAttributeObjects(*method, obsolete))
        {
            EXPECT_EQ(method->name, "get_pathHash");
            pathHashText = script_runtime::StringToUtf8(
                static_cast<script_runtime::ScriptingObsoleteAttribute*>(attribute)->get_Message());
        }
    EXPECT_EQ(pathHashText, "Use AnimatorStateInfo.fullPathHash instead.");
}

TEST_F(AnimatorApiTest, TheTransitionInfoReadsItsKindBitsAndNamesAndTurnsTheFlagToOneOrZero)
{
    // Bit 2 means entry and bit 4 means exit, each read on its own: 6 is 2 + 4 and answers both,
    // while 1 has neither bit and answers neither.
    struct
    {
        int32_t kind;
        bool entry;
        bool exit;
    } const cases[] = {
        {0, false, false}, {2, true, false}, {4, false, true}, {6, true, true}, {1, false, false}};
    for (const auto& c : cases)
    {
        api::AnimatorTransitionInfo info{};
        info.kind = c.kind;
        EXPECT_EQ(info.get_isEntry(), c.entry) << c.kind;
        EXPECT_EQ(info.get_isExit(), c.exit) << c.kind;
    }

    // Builds the native record as raw bytes. Its first twelve bytes are three 32-bit hashes in the
    // order full name, user name, short name, so this depends on the field order of the script
    // struct.
    unsigned char stored[sizeof(api::AnimatorTransitionInfo)] = {};
    const int32_t hashes[] = {Animator::StringToHash("Base.Idle -> Base.Run"), Animator::StringToHash("go"),
                              Animator::StringToHash("Idle -> Run")};
    std::memcpy(stored, hashes, sizeof(hashes));
    stored[offsetof(api::AnimatorTransitionInfo, fromAnyState)] = 7;
    const api::AnimatorTransitionInfo info = api::AnimatorTransitionInfo::FromNative(stored);
    unsigned char flag = 0;
    // Copies the raw byte out, since a plain truth test could not tell the stored 7 from the 1
    // that FromNative must turn it into.
    std::memcpy(&flag, &info.fromAnyState, 1);
    EXPECT_EQ(flag, 1);
    EXPECT_TRUE(info.MatchesName(Text("Idle -> Run")));
    EXPECT_TRUE(info.MatchesName(Text("Base.Idle -> Base.Run")));
    EXPECT_FALSE(info.MatchesName(Text("go")));
    EXPECT_TRUE(info.MatchesUserName(Text("go")));
}

TEST_F(AnimatorApiTest, BoneNamesCrossAsUtf8AndComeBackAsTheSameText)
{
    api::SkeletonBone bone{};
    // Mixes characters that take two and three bytes in UTF-8, so a conversion that counts
    // characters as bytes would cut or spoil the name.
    bone.name = Text("Schulter_\u00e4\u00df\u6bb5");
    bone.position = {1, 2, 3};
    bone.rotation = {0, 0, 0, 1};
    bone.scale = {1, 1, 2};
    bone.transformModified = 1;
    const api::NativeSkeletonBone native = api::SkeletonBoneToNative(bone);
    EXPECT_EQ(native.name, "Schulter_\u00e4\u00df\u6bb5");
    EXPECT_EQ(native.values[0], 1.0f);
    // The native values lie in one row: position at 0 to 2, rotation at 3 to 6, scale at 7 to 9.
    // Index 9 is therefore scale.z, the only scale part set to 2.
    EXPECT_EQ(native.values[9], 2.0f);
    const api::SkeletonBone back = api::SkeletonBoneFromNative(native);
    EXPECT_EQ(script_runtime::StringToUtf8(back.name), native.name);
    EXPECT_EQ(back.scale.z, 2.0f);
    EXPECT_EQ(back.transformModified, 1);

    api::HumanBone human{};
    human.set_boneName(Text("H\u00fcfte"));
    human.set_humanName(Text("Hips"));
    human.limit.m_AxisLength = 0.25f;
    const api::HumanBone humanBack = api::HumanBoneFromNative(api::HumanBoneToNative(human));
    EXPECT_EQ(script_runtime::StringToUtf8(humanBack.get_boneName()), "H\u00fcfte");
    EXPECT_EQ(script_runtime::StringToUtf8(humanBack.get_humanName()), "Hips");
    EXPECT_EQ(humanBack.limit.m_AxisLength, 0.25f);
}
} // namespace
