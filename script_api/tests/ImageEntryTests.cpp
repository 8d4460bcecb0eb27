/*
 * Checks that what the engine expects of the script image is really there: native bindings by
 * name, common classes and methods, and the byte offsets of fields that native code reads
 * directly. The first test walks the binding tables and compares their total with a hand-kept sum.
 * The second fills a CommonScriptingClasses while reports are being captured, then compares its
 * members with a table of names and kinds. The third looks classes up by name and measures their
 * fields against the object header. The tests share no state of their own, so they can run in any
 * order.
 */
#include "Runtime/Mono/CommonScriptingClasses.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "Runtime/testsupport/script_api/ScriptApiFixture.h"
#include "script_api/bindings/BindingSlotTable.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Adds nothing to ScriptApiTest. It gives these tests their own suite name, and the helpers they
// call unqualified, such as ResolveBinding and ApiClass, are not defined here.
class ImageEntryTest : public ScriptApiTest
{
};

// Two checks work together here: each listed name must resolve, and the number of names must
// match. The first alone would still pass if a table lost entries or came back empty.
TEST_F(ImageEntryTest, EveryBindingSlotNameResolvesToARegisteredNative)
{
    int slots = 0;
    for (std::span<api::NamedBindingSlot> table : api::AllBindingSlotTables())
        for (api::NamedBindingSlot& slot : table)
        {
            // A non-fatal check, so one run names every slot that fails to resolve instead of
            // stopping at the first.
            EXPECT_NE(ResolveBinding(slot.fullName), nullptr) << slot.fullName;
            ++slots;
        }
    // The sum is kept by hand, with one term or group of terms per area, so adding or removing a
    // binding slot means changing the matching term too. A mismatch shows only the two totals, so
    // compare the terms with the tables to find which one moved.
    EXPECT_EQ(slots, 4 + 30 + 7 + 7 + 4 + 3 + 10 + 26 + 11 + 11 + 1 + 3 + 3 + 9 + 2 + 2 + 2 + 13 + 3 + 8 + 7 +
                         2 + 16 + 8 + 11 + 4 + 5 + 1 + 2 + 4 + 1 + 6 + 24 + 18 + 12 + 3 + 16 + 14 + 9 + 35 +
                         25 + 14 + 1 + 1 + 13 + 4 + 29 + 30 + 1 + 2 + 3 +
                         /* GUI utility, clip, controls, layout utility */ 14 + 5 + 11 + 2 +
                         /* Network, NetworkPlayer */ 4 +
                         /* audio: settings, clip, listener, source, web camera device */ 15 +
                         /* GameCenterPlatform, GcLeaderboard */ 22 +
                         /* Physics, hit texture coordinate; Rigidbody, Collider, box, sphere, mesh and
                            capsule colliders, character controller */
                         4 + 34 + 5 +
                         /* Physics2D, Collider2D */ 3 +
                         /* AnimationCurve, Animation */ 7 +
                         /* Animator */ 4 +
                         /* Canvas and CanvasGroup, CanvasRenderer, RectTransformUtility */ 23 + 20 + 3);
}

// Each entry is checked in three ways: the member was filled, it holds the class of the expected
// name, and that class is of the expected kind. The name check catches two members filled the
// wrong way round, which a null check would let through.
TEST_F(ImageEntryTest, TheCommonEntriesBuiltSoFarResolveOnTheImage)
{
    // Must exist before FillCommonScriptingClasses runs, because the check at the end of the test
    // is about reports made during that call.
    ReportCapture missingEntries;
    CommonScriptingClasses classes;
    FillCommonScriptingClasses(classes);
    // Pairs a class name with a pointer to the member that should hold it, so that one loop can
    // check members that otherwise have to be named one at a time.
    struct Entry
    {
        // This is the name the class itself carries, which can differ from the member's:
        // AssetBundleLoadRequest is held in assetBundleRequest.
        const char* name;
        ScriptingClass* CommonScriptingClasses::*member;
        // Defaults to true, so value types such as Vector2 leave it out and reference types such
        // as Camera must say false. A new reference type entered without it fails the kind check.
        bool isValueType = true;
    } entries[] = {
        {"Object", &CommonScriptingClasses::object, false},
        {"Component", &CommonScriptingClasses::component, false},
        {"MonoBehaviour", &CommonScriptingClasses::monoBehaviour, false},
        {"Vector2", &CommonScriptingClasses::vector2},
        {"Vector3", &CommonScriptingClasses::vector3},
        {"Vector4", &CommonScriptingClasses::vector4},
        {"Quaternion", &CommonScriptingClasses::quaternion},
        {"Rect", &CommonScriptingClasses::rect},
        {"Matrix4x4", &CommonScriptingClasses::matrix4x4},
        {"Bounds", &CommonScriptingClasses::bounds},
        {"Color", &CommonScriptingClasses::color},
        {"Color32", &CommonScriptingClasses::color32},
        {"LayerMask", &CommonScriptingClasses::layerMask},
        {"SphericalHarmonicsL2", &CommonScriptingClasses::sphericalHarmonicsL2},
        {"BoneWeight", &CommonScriptingClasses::boneWeight},
        {"ScriptableObject", &CommonScriptingClasses::scriptableObject, false},
        {"Gradient", &CommonScriptingClasses::gradient, false},
        {"GradientColorKey", &CommonScriptingClasses::gradientColorKey},
        {"GradientAlphaKey", &CommonScriptingClasses::gradientAlphaKey},
        {"Display", &CommonScriptingClasses::display, false},
        {"WaitForSeconds", &CommonScriptingClasses::waitForSeconds, false},
        {"WaitForFixedUpdate", &CommonScriptingClasses::waitForFixedUpdate, false},
        {"WaitForEndOfFrame", &CommonScriptingClasses::waitForEndOfFrame, false},
        {"Coroutine", &CommonScriptingClasses::coroutine, false},
        {"AsyncOperation", &CommonScriptingClasses::asyncOperation, false},
        {"ResourceRequest", &CommonScriptingClasses::resourceRequest, false},
        {"Particle", &CommonScriptingClasses::particle},
        {"AssetBundleCreateRequest", &CommonScriptingClasses::assetBundleCreateRequest, false},
        {"AssetBundleLoadRequest", &CommonScriptingClasses::assetBundleRequest, false},
        {"WWW", &CommonScriptingClasses::wWW, false},
        {"RenderTexture", &CommonScriptingClasses::renderTexture, false},
        {"CharacterInfo", &CommonScriptingClasses::characterInfo},
        {"TextGenerator", &CommonScriptingClasses::textGenerator, false},
        {"UIVertex", &CommonScriptingClasses::uIVertex},
        {"UICharInfo", &CommonScriptingClasses::uICharInfo},
        {"UILineInfo", &CommonScriptingClasses::uILineInfo},
        {"Camera", &CommonScriptingClasses::camera, false},
        {"RectOffset", &CommonScriptingClasses::rectOffset, false},
        {"GUIStyle", &CommonScriptingClasses::gUIStyle, false},
        {"Event", &CommonScriptingClasses::event, false},
        {"NetworkPlayer", &CommonScriptingClasses::networkPlayer},
        {"RaycastHit", &CommonScriptingClasses::raycastHit},
        {"Collider", &CommonScriptingClasses::collider, false},
        {"Collision", &CommonScriptingClasses::collision, false},
        {"ContactPoint", &CommonScriptingClasses::contactPoint},
        {"RaycastHit2D", &CommonScriptingClasses::raycastHit2D},
        {"Collision2D", &CommonScriptingClasses::collision2D, false},
        {"ContactPoint2D", &CommonScriptingClasses::contactPoint2D},
        {"Playable", &CommonScriptingClasses::playable, false},
        {"FrameData", &CommonScriptingClasses::frameData},
        {"StateMachineBehaviour", &CommonScriptingClasses::stateMachineBehaviour, false},
        {"SharedBetweenAnimatorsAttribute", &CommonScriptingClasses::sharedBetweenAnimatorsAttribute, false},
        {"AnimatorControllerPlayable", &CommonScriptingClasses::animatorControllerPlayable, false},
    };
    for (const Entry& entry : entries)
    {
        // Applies the member pointer to the filled object; for the Vector2 entry this reads
        // classes.vector2.
        ScriptingClass* resolved = classes.*entry.member;
        // Fatal, because the next two checks dereference the class. The first missing class
        // therefore ends the test and hides the state of the later ones.
        ASSERT_NE(resolved, nullptr) << entry.name;
        EXPECT_EQ(resolved->name, entry.name);
        EXPECT_EQ(resolved->isValueType, entry.isValueType) << entry.name;
    }
    EXPECT_NE(classes.fontInvokeTextureRebuilt_Internal, nullptr);
    // Methods have no name or kind checked here, only that they were found. A failure does not say
    // which one is null, so count along the list.
    for (ScriptingMethod method :
         {classes.cameraFireOnPreCull, classes.cameraFireOnPreRender, classes.cameraFireOnPostRender,
          classes.sendMouseEventsDoSendMouseEvents, classes.sendMouseEventsSetMouseMoved,
          classes.gUIUtilityBeginGUI, classes.gUIUtilityEndGUI, classes.gUIUtilityEndGUIFromException})
        EXPECT_NE(method, nullptr);
    // The image lacks no required entry.
    missingEntries.ExpectNoReports();
}
// The scheduler reads the first field of these classes at the end of the object header.
TEST_F(ImageEntryTest, TheFieldsTheSchedulerReadsFollowTheHeader)
{
    // The expected offset is the same for every row, so a row needs only the class and the field
    // that must come first in it.
    const struct
    {
        const char* className;
        const char* field;
    } fields[] = {{"WaitForSeconds", "m_Seconds"},     {"Coroutine", "m_Ptr"},
                  {"AsyncOperation", "m_Ptr"},         {"ResourceRequest", "m_Ptr"},
                  {"AssetBundleLoadRequest", "m_Ptr"}, {"WWW", "m_Ptr"}};
    for (const auto& f : fields)
    {
        ScriptingClass* scriptClass = ApiClass("OxlenEngine", f.className);
        // Stops before a null class is handed to the field lookup below.
        ASSERT_NE(scriptClass, nullptr) << f.className;
        ScriptingField* field = ScriptingClassFindField(scriptClass, f.field);
        ASSERT_NE(field, nullptr) << f.className;
        // Equality with the header size means that nothing lies between the header and the field.
        // Declaring another field ahead of it in the class would move it and fail here.
        EXPECT_EQ(ScriptingFieldGetOffset(field), kScriptingObjectHeaderSize) << f.className;
    }
    // An instance of YieldInstruction is only the header. If it gained a field, the first field of
    // a class deriving from it would no longer start at the header's end.
    EXPECT_EQ(ScriptingClassGetInstanceSize(ApiClass("OxlenEngine", "YieldInstruction")),
              kScriptingObjectHeaderSize);
    ScriptingClass* loadRequest = ApiClass("OxlenEngine", "AssetBundleLoadRequest");
    // These offsets are literals, unlike the checks above that follow kScriptingObjectHeaderSize.
    // The three fields sit 8 bytes apart, at 24, 32 and 40, so reordering them or putting a field
    // between them fails here.
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassFindField(loadRequest, "m_AssetBundle")), 24);
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassFindField(loadRequest, "m_Path")), 32);
    EXPECT_EQ(ScriptingFieldGetOffset(ScriptingClassFindField(loadRequest, "m_Type")), 40);
}
} // namespace
