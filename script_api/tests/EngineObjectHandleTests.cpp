#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "artifacts/generated/common/runtime/HandleUnwrap.h"
#include "support/EngineObjectFixture.h"

namespace
{
using OxlenEngine::Object;

class EngineObjectHandleTest : public EngineObjectTest
{
};

TEST_F(EngineObjectHandleTest, EqualityInequalityAndTruthOverLiveDestroyedAndUnboundHandles)
{
    Object* a = BoundHandle<Object>(Produce<EditorExtension>(), "Object");
    Object* aAgain = a;
    Object* b = BoundHandle<Object>(Produce<EditorExtension>(), "GameObject");
    ::Object* firstDoomed = Produce<EditorExtension>();
    ::Object* secondDoomed = Produce<EditorExtension>();
    Object* d1 = BoundHandle<Object>(firstDoomed, "Object");
    Object* d2 = BoundHandle<Object>(secondDoomed, "Transform");
    DestroySingleObject(firstDoomed);
    DestroySingleObject(secondDoomed);
    auto* never = static_cast<Object*>(ScriptingObjectNew(ApiClass("OxlenEngine", "Object")));
    Object* null = nullptr;

    struct Case
    {
        const char* name;
        Object* lhs;
        Object* rhs;
        bool equal;
    } cases[] = {
        {"A, A", a, aAgain, true},        {"A, B", a, b, false},        {"A, null", a, null, false},
        {"null, null", null, null, true}, {"D1, null", d1, null, true}, {"null, D2", null, d2, true},
        {"D1, D2", d1, d2, true},         {"D1, A", d1, a, false},      {"U, null", never, null, true},
        {"U, D1", never, d1, true},       {"U, A", never, a, false},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(Object::op_Equality(c.lhs, c.rhs), c.equal) << c.name;
        EXPECT_EQ(Object::op_Inequality(c.lhs, c.rhs), !c.equal) << c.name;
        EXPECT_EQ(Object::op_Equality(c.rhs, c.lhs), c.equal) << c.name << " reversed";
    }

    struct Truth
    {
        const char* name;
        Object* handle;
        bool exists;
    } truths[] = {
        {"A", a, true}, {"B", b, true}, {"D1", d1, false}, {"U", never, false}, {"null", null, false}};
    for (const Truth& t : truths)
        EXPECT_EQ(Object::op_Implicit(t.handle), t.exists) << t.name;

    // A destroyed handle reads as ID 0, hash 0 and no native object.
    EXPECT_EQ(d1->GetInstanceID(), 0);
    EXPECT_EQ(d1->GetHashCode(), 0);
    EXPECT_EQ(d1->GetCachedPtr(), nullptr);
    EXPECT_EQ(a->GetHashCode(), a->GetInstanceID());
    EXPECT_NE(a->GetInstanceID(), 0);
}

TEST_F(EngineObjectHandleTest, EqualsTreatsNonHandlesAsNullAndHasNativeObjectRaisesForNull)
{
    Object* a = BoundHandle<Object>(Produce<EditorExtension>(), "Object");
    ::Object* doomed = Produce<EditorExtension>();
    Object* destroyed = BoundHandle<Object>(doomed, "Component");
    DestroySingleObject(doomed);

    EXPECT_TRUE(a->Equals(a));
    EXPECT_FALSE(a->Equals(script_runtime::BoxValue(int32_t{1})));
    EXPECT_FALSE(a->Equals(nullptr));
    EXPECT_TRUE(destroyed->Equals(nullptr));
    EXPECT_TRUE(destroyed->Equals(script_runtime::NewStringFromUtf8("not a handle")));
    EXPECT_EQ(RaisedBy([] { Object::HasNativeObject(nullptr); }), "System.NullReferenceException: ");
}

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
        if (std::string(c.name) != "Object")
        {
            EXPECT_EQ(handleClass->parent->name, c.parent);
        }
    }
    ScriptingClass* objectClass = ApiClass("OxlenEngine", "Object");
    ASSERT_EQ(objectClass->fields.size(), 2u);
    EXPECT_EQ(objectClass->fields[0]->offset, 16);
    EXPECT_EQ(objectClass->fields[1]->offset, 24);
    EXPECT_EQ(objectClass->fields[1]->GetType()->typeClass->name, "IntPtr");
}
} // namespace

namespace
{
TEST_F(EngineObjectHandleTest, UnwrappingGivesTheEngineObjectOrRaisesWithAnEmptyMessage)
{
    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    OxlenEngine::Object* gameObjectHandle = BoundHandle<OxlenEngine::Object>(gameObject, "GameObject");
    OxlenEngine::Object* transformHandle = BoundHandle<OxlenEngine::Object>(transform, "Transform");
    EXPECT_EQ(ScriptingObjectToGameObject(gameObjectHandle), gameObject);
    EXPECT_EQ(ScriptingObjectToTransform(transformHandle), transform);
    EXPECT_EQ(ScriptingObjectToComponent(transformHandle), transform);
    EXPECT_EQ(ScriptingObjectToObject(gameObjectHandle), gameObject);

    DestroySingleObject(transform);
    const char* kRaised = "System.NullReferenceException: ";
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToTransform(transformHandle); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToComponent(nullptr); }), kRaised);
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToObject(transformHandle); }), kRaised);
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
    for (const ReportCapture::Report& report : reports.Reports())
    {
        EXPECT_EQ(report.text.find("OxlenEngine.Object"), std::string::npos) << report.text;
        EXPECT_EQ(report.text.find("OxlenEngine.Component"), std::string::npos) << report.text;
        EXPECT_EQ(report.text.find("OxlenEngine.MonoBehaviour"), std::string::npos) << report.text;
    }

    GameObject* gameObject = Produce<GameObject>();
    Transform* transform = Produce<Transform>();
    EditorExtension* plain = Produce<EditorExtension>();
    ScriptingObject* gameObjectHandle = GetOrCreateScriptingWrapper(gameObject);
    ASSERT_NE(gameObjectHandle, nullptr);
    EXPECT_EQ(GetOrCreateScriptingWrapper(gameObject), gameObjectHandle) << "one handle per engine object";
    EXPECT_EQ(gameObjectHandle->GetClass()->name, "GameObject");
    EXPECT_EQ(GetOrCreateScriptingWrapper(transform)->GetClass()->name, "Transform");
    EXPECT_EQ(GetOrCreateScriptingWrapper(plain)->GetClass()->name, "Object");

    auto* handle = static_cast<OxlenEngine::Object*>(gameObjectHandle);
    EXPECT_EQ(handle->GetInstanceID(), gameObject->GetInstanceID());
    EXPECT_TRUE(OxlenEngine::Object::op_Implicit(handle));
    DestroySingleObject(gameObject);
    EXPECT_EQ(handle->GetInstanceID(), 0);
    EXPECT_EQ(handle->GetCachedPtr(), nullptr);
    EXPECT_TRUE(OxlenEngine::Object::op_Equality(handle, nullptr));
    EXPECT_EQ(RaisedBy([&] { ScriptingObjectToGameObject(handle); }), "System.NullReferenceException: ");
}
} // namespace
