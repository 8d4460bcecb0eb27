/*
 * Pins down how script handles behave over the life of the engine objects they wrap, from equality
 * and unwrapping to names, layers and construction. The early tests bind handles by hand with
 * BoundHandle; the later ones wake a script manager first and obtain handles through
 * GetOrCreateScriptingWrapper. Several tests then destroy the engine object and go on using the
 * same handle, which has to act as null from that moment. Failures inside script calls are
 * compared as text: RaisedBy yields the exception's class name, a colon and the message.
 */
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "artifacts/generated/common/runtime/HandleUnwrap.h"
#include "support/EngineObjectFixture.h"

namespace
{
namespace api = OxlenEngine;

class EngineObjectHandleTest : public EngineObjectTest
{
};

// Three kinds of handle count as null here: a null pointer, one whose engine object was destroyed,
// and one that was never bound. They equal each other and differ from a live handle, so D1 equals
// D2 although the two once wrapped different objects.
TEST_F(EngineObjectHandleTest, EqualityInequalityAndTruthOverLiveDestroyedAndUnboundHandles)
{
    api::Object* a = BoundHandle<api::Object>(Produce<EditorExtension>(), "Object");
    api::Object* aAgain = a;
    // The second argument picks the script class of the handle. It need not match the engine type,
    // so an EditorExtension can stand behind a GameObject handle.
    api::Object* b = BoundHandle<api::Object>(Produce<EditorExtension>(), "GameObject");
    ::Object* firstDoomed = Produce<EditorExtension>();
    ::Object* secondDoomed = Produce<EditorExtension>();
    api::Object* d1 = BoundHandle<api::Object>(firstDoomed, "Object");
    api::Object* d2 = BoundHandle<api::Object>(secondDoomed, "Transform");
    // Destruction has to follow the binding: d1 and d2 survive as script objects and lose only
    // their native side.
    DestroySingleObject(firstDoomed);
    DestroySingleObject(secondDoomed);
    // Allocated without a constructor call or a binding, so no engine object ever stood behind it;
    // this is the U of the tables.
    auto* never = static_cast<api::Object*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Object")));
    api::Object* null = nullptr;

    struct Case
    {
        const char* name;
        api::Object* lhs;
        api::Object* rhs;
        bool equal;
    } cases[] = {
        {"A, A", a, aAgain, true},        {"A, B", a, b, false},        {"A, null", a, null, false},
        {"null, null", null, null, true}, {"D1, null", d1, null, true}, {"null, D2", null, d2, true},
        {"D1, D2", d1, d2, true},         {"D1, A", d1, a, false},      {"U, null", never, null, true},
        {"U, D1", never, d1, true},       {"U, A", never, a, false},
    };
    // Equality is also tried with the sides swapped, because a null check on one side only could
    // pass "D1, null" and still fail "null, D1".
    for (const Case& c : cases)
    {
        EXPECT_EQ(api::Object::op_Equality(c.lhs, c.rhs), c.equal) << c.name;
        EXPECT_EQ(api::Object::op_Inequality(c.lhs, c.rhs), !c.equal) << c.name;
        EXPECT_EQ(api::Object::op_Equality(c.rhs, c.lhs), c.equal) << c.name << " reversed";
    }

    struct Truth
    {
        const char* name;
        api::Object* handle;
        bool exists;
    } truths[] = {
        {"A", a, true}, {"B", b, true}, {"D1", d1, false}, {"U", never, false}, {"null", null, false}};
    for (const Truth& t : truths)
        EXPECT_EQ(api::Object::op_Implicit(t.handle), t.exists) << t.name;

    // A destroyed handle reads as ID 0, hash 0 and no native object.
    EXPECT_EQ(d1->GetInstanceID(), 0);
    EXPECT_EQ(d1->GetHashCode(), 0);
    EXPECT_EQ(d1->GetCachedPtr(), nullptr);
    // The hash of a live handle is its instance ID. That ID must not be 0, since 0 is what a
    // destroyed handle reports.
    EXPECT_EQ(a->GetHashCode(), a->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), 0);
}

// An argument that is no engine object handle, such as a boxed integer or a string, is taken as
// null. A live handle is therefore unequal to it, while a destroyed handle equals it.
TEST_F(EngineObjectHandleTest, EqualsTreatsNonHandlesAsNullAndHasNativeObjectRaisesForNull)
{
    api::Object* a = BoundHandle<api::Object>(Produce<EditorExtension>(), "Object");
    ::Object* doomed = Produce<EditorExtension>();
    api::Object* destroyed = BoundHandle<api::Object>(doomed, "Component");
    DestroySingleObject(doomed);

    EXPECT_TRUE(a->Equals(a));
    EXPECT_FALSE(a->Equals(script_runtime::BoxValue(int32_t{1})));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(destroyed->Equals(nullptr));
    EXPECT_TRUE(destroyed->Equals(script_runtime::NewStringFromUtf8("not a handle")));
    // Unlike the operators, HasNativeObject does not tolerate a null reference. The expected text
    // ends after the colon and space because the message is empty.
    EXPECT_EQ(RaisedBy([] { api::Object::HasNativeObject(nullptr); }), "System.NullReferenceException: ");
}

// The listed classes share one instance size, so the derived handles add no instance data to that
// of Object. The second field is a pointer-sized IntPtr at offset 24, and 24 + 8 gives the 32
// bytes checked for each class.
TEST_F(EngineObjectHandleTest, HandleClassesShareTheTwoFieldsAndChainTheirConstructors)
{
    struct Case
    {
        const char* name;
        const char* parent;
    } cases[] = {{"Object", "Object"},           {"Component", "Object"},  {"Behaviour", "Component"},
                 {"MonoBehaviour", "Behaviour"}, {"GameObject", "Object"}, {"Transform", "Component"}};
    for (const Case& c : cases)
    {
        ScriptingClass* handleClass = ApiClass("OxlenEngine", c.name);
        ASSERT_NE(handleClass, nullptr) << c.name;
        EXPECT_EQ(handleClass->instanceSize, 32) << c.name;
        // The row for Object names itself as its parent merely to fill the column; that entry is
        // never compared.
        if (std::string(c.name) != "Object")
        {
            EXPECT_EQ(handleClass->parent->name, c.parent);
        }
    }
    ScriptingClass* objectClass = ApiClass("OxlenEngine", "Object");
    // Stops the test on a wrong count, as the next lines index both fields.
    ASSERT_EQ(objectClass->fields.size(), 2u);
    EXPECT_EQ(objectClass->fields[0]->offset, 16);
    EXPECT_EQ(objectClass->fields[1]->offset, 24);
    EXPECT_EQ(objectClass->fields[1]->GetType()->typeClass->name, "IntPtr");
}
} // namespace

namespace
{
// A null handle and the handle of a destroyed object raise the same exception, so in neither case
// does the caller receive a null engine pointer to check.
TEST_F(EngineObjectHandleTest, UnwrappingGivesTheEngineObjectOrRaisesWithAnEmptyMessage)
{
    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    OxlenEngine::Object* gameObjectHandle = BoundHandle<OxlenEngine::Object>(gameObject, "GameObject");
    OxlenEngine::Object* transformHandle = BoundHandle<OxlenEngine::Object>(transform, "Transform");
    EXPECT_EQ(ScriptingObjectToGameObject(gameObjectHandle), gameObject);
    EXPECT_EQ(ScriptingObjectToTransform(transformHandle), transform);
    // A Transform handle also unwraps as its base kind Component and gives the same engine object.
    EXPECT_EQ(ScriptingObjectToComponent(transformHandle), transform);
    EXPECT_EQ(ScriptingObjectToObject(gameObjectHandle), gameObject);

    DestroySingleObject(transform);
    const char* kRaised = "System.NullReferenceException: ";
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToTransform(transformHandle); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToComponent(nullptr); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToObject(transformHandle); }), kRaised);
    // This handle is of the wrong kind as well as destroyed, yet the exception is the same as for
    // destruction alone.
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToMonoBehaviour(transformHandle); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToMonoBehaviour(nullptr); }), kRaised);
    // Reading the ID of a destroyed handle gives 0 and does not raise, in contrast to unwrapping
    // it.
    EXPECT_EQ(transformHandle->GetInstanceID(), 0);
}
} // namespace

namespace
{
TEST_F(EngineObjectHandleTest, TheScriptManagerWrapsEngineObjectsInTheHandleClasses)
{
    ReportCapture reports;
    MonoManager* manager = MakeAwakeManager();
    const CommonScriptingClasses& classes = manager->GetCommonClasses();
    ASSERT_NE(classes.object, nullptr);
    ASSERT_NE(classes.component, nullptr);
    ASSERT_NE(classes.monoBehaviour, nullptr);
    EXPECT_EQ(classes.object, ApiClass("OxlenEngine", "Object"));
    // Checked before the first wrapper is requested, so it covers the waking of the manager alone.
    reports.ExpectNoReports();

    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    EditorExtension* plain = Produce<EditorExtension>();
    ScriptingObject* gameObjectHandle = GetOrCreateScriptingWrapper(gameObject);
    ASSERT_NE(gameObjectHandle, nullptr);
    EXPECT_EQ(GetOrCreateScriptingWrapper(gameObject), gameObjectHandle) << "one handle per engine object";
    EXPECT_EQ(gameObjectHandle->GetClass()->name, "GameObject");
    EXPECT_EQ(GetOrCreateScriptingWrapper(transform)->GetClass()->name, "Transform");
    // A plain EditorExtension gets the base class Object, whereas the two objects above get
    // classes of their own names.
    EXPECT_EQ(GetOrCreateScriptingWrapper(plain)->GetClass()->name, "Object");

    auto* handle = static_cast<OxlenEngine::Object*>(gameObjectHandle);
    EXPECT_EQ(handle->GetInstanceID(), gameObject->GetInstanceID());
    EXPECT_TRUE(OxlenEngine::Object::op_Implicit(handle));
    // The engine pointer must not be used after this call; the remaining checks go through the
    // handle.
    DestroySingleObject(gameObject);
    EXPECT_EQ(handle->GetInstanceID(), 0);
    EXPECT_EQ(handle->GetCachedPtr(), nullptr);
    EXPECT_TRUE(OxlenEngine::Object::op_Equality(handle, nullptr));
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToGameObject(handle); }), "System.NullReferenceException: ");
}
} // namespace

namespace
{
TEST_F(EngineObjectHandleTest, NamesHideFlagsTextsAndTheComponentsGameObject)
{
    ReportCapture reports;
    MakeAwakeManager();
    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    // The transform has to be attached before its game object and transform are asked for. The
    // loose one further down shows the other case: null for the first and an exception for the
    // second.
    gameObject->AddComponentInternal(transform);
    auto* gameObjectHandle = static_cast<OxlenEngine::Object*>(GetOrCreateScriptingWrapper(gameObject));
    auto* transformHandle = static_cast<OxlenEngine::Component*>(GetOrCreateScriptingWrapper(transform));

    gameObjectHandle->set_name(script_runtime::NewStringFromUtf8("Cart"));
    EXPECT_EQ(Text(gameObjectHandle->get_name()), "Cart");
    EXPECT_EQ(std::string(gameObject->GetName()), "Cart");
    // A null string gives an empty name and does not raise, which is why the name is set again
    // before the ToString check.
    gameObjectHandle->set_name(nullptr);
    EXPECT_EQ(Text(gameObjectHandle->get_name()), "");
    gameObjectHandle->set_name(script_runtime::NewStringFromUtf8("Cart"));
    EXPECT_EQ(Text(gameObjectHandle->ToString()), "Cart (OxlenEngine.GameObject)");

    // Only the low six bits are kept: 0x7F is 0111 1111 in binary, and dropping bit 6 leaves 0x3F.
    gameObjectHandle->set_hideFlags(static_cast<OxlenEngine::HideFlags>(0x7F));
    EXPECT_EQ(gameObject->GetHideFlags(), 0x3Fu);

    // Compares addresses, which works because an engine object has a single handle; a fresh
    // wrapper with the same ID would fail here.
    EXPECT_EQ(transformHandle->get_gameObject(), gameObjectHandle);
    EXPECT_EQ(static_cast<ScriptingObject*>(transformHandle->get_transform()), transformHandle);

    Transform* loose = Produce<Transform>();
    auto* looseHandle = static_cast<OxlenEngine::Component*>(GetOrCreateScriptingWrapper(loose));
    EXPECT_EQ(looseHandle->get_gameObject(), nullptr);
    // An unattached component raises even though it is itself a Transform: the lookup goes through
    // the game object, not through the component's own type.
    EXPECT_EQ(RaisedBy([&] { looseHandle->get_transform(); }),
              "OxlenEngine.OxlenException: The component is not attached to any game object!");

    DestroySingleObject(loose);
    // ToString accepts a destroyed object and prints null, whereas reading the name raises.
    EXPECT_EQ(Text(looseHandle->ToString()), "null");
    EXPECT_EQ(RaisedBy([&] { looseHandle->get_name(); }), "System.NullReferenceException: ");
}
} // namespace

namespace
{
TEST_F(EngineObjectHandleTest, GameObjectLayerTransformAndActivity)
{
    ReportCapture reports;
    MakeAwakeManager();
    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    gameObject->AddComponentInternal(transform);
    auto* handle = static_cast<OxlenEngine::GameObject*>(GetOrCreateScriptingWrapper(gameObject));
    EXPECT_EQ(static_cast<ScriptingObject*>(handle->get_transform()), GetOrCreateScriptingWrapper(transform));

    handle->set_layer(5);
    EXPECT_EQ(handle->get_layer(), 5);
    ConsoleCapture console;
    // Both values lie just outside the range, one at each end. A refused value is not clamped: the
    // layer keeps the 5 set before.
    for (int32_t refused : {32, -1})
    {
        handle->set_layer(refused);
        EXPECT_EQ(handle->get_layer(), 5) << refused;
    }
    // Counts only messages that mention the range, so an unrelated console line does not disturb
    // the total of two.
    int layerReports = 0;
    for (const ConsoleCapture::Line& line : console.Texts())
        layerReports += line.text.find("range [0...31]") != std::string::npos ? 1 : 0;
    EXPECT_EQ(layerReports, 2) << "each refused layer is reported";

    // A game object made by Produce starts out inactive, so the SetActive call below makes a real
    // change.
    EXPECT_FALSE(handle->get_activeSelf());
    handle->SetActive(true);
    EXPECT_TRUE(handle->get_activeSelf());
    // Both getters answer for the whole hierarchy, so they are measured against the engine's own
    // answer and not against activeSelf.
    EXPECT_EQ(handle->get_active(), gameObject->IsActiveInHierarchy());
    EXPECT_EQ(handle->get_activeInHierarchy(), gameObject->IsActiveInHierarchy());
    handle->SetActiveRecursively(false);
    EXPECT_FALSE(handle->get_activeSelf());

    DestroySingleObject(gameObject);
    EXPECT_EQ(RaisedBy([&] { handle->get_layer(); }), "System.NullReferenceException: ");
}
} // namespace

namespace
{
// Here the script object comes first and its constructor makes the engine object, the reverse of
// the wrapping tests above.
TEST_F(EngineObjectHandleTest, ConstructingAGameObjectCreatesTheEngineObjectBoundToThatHandle)
{
    ReportCapture reports;
    MakeAwakeManager();
    ScriptingClass* gameObjectClass = ApiClass("OxlenEngine", "GameObject");
    auto* unnamed = static_cast<OxlenEngine::GameObject*>(ScriptingObjectNew(gameObjectClass));
    // ScriptingObjectNew only allocates. The engine object exists after Construct, so the cached
    // pointer can be read no earlier.
    unnamed->Construct();
    auto* engineObject = static_cast<GameObject*>(ScriptingObjectGetCachedPtr(unnamed));
    ASSERT_NE(engineObject, nullptr);
    EXPECT_EQ(GetOrCreateScriptingWrapper(engineObject), unnamed) << "exactly this handle is bound";
    EXPECT_EQ(std::string(engineObject->GetName()), "New Game Object");
    // A new game object already owns one component, its Transform; the count is asserted before
    // index 0 is read.
    ASSERT_EQ(engineObject->GetComponentCount(), 1u);
    EXPECT_EQ(engineObject->GetComponentAtIndex(0).GetClassID(), Transform::kClassID);

    auto* named = static_cast<OxlenEngine::GameObject*>(ScriptingObjectNew(gameObjectClass));
    named->ConstructWithName(script_runtime::NewStringFromUtf8("Cart"));
    EXPECT_EQ(Text(named->get_name()), "Cart");
    EXPECT_EQ(named->GetInstanceID(), ScriptingObjectGetCachedPtr(named)->GetInstanceID());
}
} // namespace
