/*
 * Checks the script-facing object API against real engine objects: cloning, destroying, searching
 * by type, tag or path, adding components, casting and sending messages. The fixture builds native
 * game objects and obtains their script handles, and the tests then call the API through those
 * handles. Failures are read in two ways, as the text of a raised script exception or as an entry
 * in the captured engine reports. Several tests destroy the native object while keeping its
 * handle, to pin down what a stale handle does.
 */
#include "Runtime/Mono/ScriptTypes.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/tags/TagManager.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/serialization/cloning/StreamObjectDataCopier.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/EngineObjectFixture.h"

#include <string>
#include <vector>

namespace
{
namespace api = OxlenEngine;

// Gives each test a fresh tag manager with two user tags, Enemy and Pickup. Any other user tag
// counts as undefined, which the tag tests rely on.
class ObjectApiTest : public EngineObjectTest
{
protected:
    void SetUp() override
    {
        EngineObjectTest::SetUp();
        MakeAwakeManager();
        m_Tags = Produce<TagManager>();
        m_Tags->Reset();
        m_Tags->RegisterTag(TagManager::kFirstUserTag, "Enemy");
        m_Tags->RegisterTag(TagManager::kFirstUserTag + 1, "Pickup");
        SetManagerInSlot(kTagManagerSlot, m_Tags);
    }
    void TearDown() override
    {
        // Empties the slot before the base teardown, so nothing running there can reach this
        // test's tag manager through it.
        SetManagerInSlot(kTagManagerSlot, nullptr);
        EngineObjectTest::TearDown();
    }

    // An active game object with its Transform, under the parent when one is given.
    static GameObject* NewGameObject(const char* name, GameObject* parent = nullptr, uint16_t tag = 0)
    {
        GameObject* gameObject = Produce<GameObject>();
        gameObject->SetName(name);
        gameObject->SetTag(tag);
        // The Transform has to be attached before the parent is set, because parenting goes
        // through both objects' transforms. A parent passed in must therefore have one too.
        // Activation comes last, once the object is complete.
        gameObject->AddComponentInternal(Produce<Transform>());
        if (parent != nullptr)
            gameObject->GetTransformComponent()->SetParent(parent->GetTransformComponent(),
                                                           kLocalPositionStays);
        gameObject->SetActive(true);
        return gameObject;
    }

    // The cast is unchecked, so the caller must name a handle type that fits the native object.
    // Asking again for the same object gives the same handle, which lets tests compare handles by
    // pointer.
    template <typename Handle = api::GameObject> static Handle* HandleOf(Object* object)
    {
        return static_cast<Handle*>(GetOrCreateScriptingWrapper(object));
    }

    static ScriptingString* Str(const char* text) { return script_runtime::NewStringFromUtf8(text); }

    // Reads the names in array order, so a comparison also checks the order of the search results.
    static std::vector<std::string> Names(ScriptingArrayOf<api::GameObject*>* gameObjects)
    {
        std::vector<std::string> names;
        for (uint64_t i = 0; i < gameObjects->length; ++i)
            names.push_back(Text((*gameObjects)[i]->get_name()));
        return names;
    }

    TagManager* m_Tags = nullptr;
};

TEST_F(ObjectApiTest, InstantiateClonesTheHierarchyAndRefusesANullSource)
{
    // As the engine's start installs it (StartSerialization): a clone copies its components' data.
    StreamObjectDataCopier copier;
    // Declared after the copier it points to, so it is destroyed first and the service never
    // refers to a dead copier.
    ScopedService<ObjectDataCopier> installed(&copier);
    ReportCapture reports;
    GameObject* cart = NewGameObject("Cart");
    NewGameObject("Wheel", cart);

    auto* clone = static_cast<api::GameObject*>(api::Object::Instantiate(HandleOf(cart)));
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(Text(clone->get_name()), "Cart(Clone)");
    // Goes from the clone's handle back to its native object, to check that it is a separate
    // object with its own copy of the child. Only the root's name gains the suffix; the child is
    // still called Wheel.
    auto* cloned = static_cast<GameObject*>(ScriptingObjectGetCachedPtr(clone));
    ASSERT_NE(cloned, cart);
    ASSERT_EQ(cloned->GetTransformComponent()->GetChildCount(), 1u);
    EXPECT_STREQ(cloned->GetTransformComponent()->GetChild(0).GetGameObject()->GetName(), "Wheel");

    api::Vector3 position{1.0f, 2.0f, 3.0f};
    api::Quaternion rotation{0.0f, 0.0f, 0.0f, 1.0f};
    // Cloning by way of a component copies the whole game object and returns the matching
    // component of the copy, here its Transform, already at the given position.
    auto* placed = api::Object::InstantiatePlaced(HandleOf<api::Object>(cart->GetTransformComponent()),
                                                  position, rotation);
    auto* placedTransform = static_cast<Transform*>(ScriptingObjectGetCachedPtr(placed));
    ASSERT_NE(placedTransform, nullptr);
    EXPECT_EQ(placedTransform->GetPosition(), Vector3f(1.0f, 2.0f, 3.0f));
    EXPECT_STREQ(placedTransform->GetGameObject()->GetName(), "Cart(Clone)");

    api::GameObject* typed = api::Object::Instantiate<api::GameObject>(HandleOf(cart));
    EXPECT_NE(typed, nullptr);

    const std::string kNullSource =
        std::string("System.ArgumentException: ") + api::Object::kCloneMessageText;
    EXPECT_EQ(RaisedBy([] { api::Object::Instantiate(nullptr); }), kNullSource);
    EXPECT_EQ(RaisedBy([&] { api::Object::InstantiatePlaced(nullptr, position, rotation); }), kNullSource);
    // A destroyed handle is no null reference: the native's unwrap refuses it.
    GameObject* gone = NewGameObject("Gone");
    // The handle is fetched while the native object still exists; after the destruction there is
    // nothing left to fetch it from.
    api::GameObject* goneHandle = HandleOf(gone);
    DestroyObjectByInstanceID(gone->GetInstanceID());
    EXPECT_EQ(RaisedBy([&] { api::Object::Instantiate(goneHandle); }), "System.NullReferenceException: ");
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(reports.ExpectNoReports()) << reports.Reports().front().text;
}

TEST_F(ObjectApiTest, DestroyingAcceptsNullAndDestroyedHandles)
{
    ReportCapture reports;
    GameObject* cart = NewGameObject("Cart");
    api::GameObject* handle = HandleOf(cart);
    // An empty text from RaisedBy means that the call raised nothing.
    EXPECT_EQ(RaisedBy([] { api::Object::DestroyNow(nullptr); }), "");
    EXPECT_EQ(RaisedBy([] { api::Object::DestroyImmediateNow(nullptr); }), "");

    // The immediate form takes effect within the call: the handle loses its native pointer and
    // reports instance ID 0 right away. The handle itself can still be passed to both destroy
    // functions without raising.
    api::Object::DestroyImmediateNow(handle);
    EXPECT_EQ(handle->GetCachedPtr(), nullptr);
    EXPECT_EQ(handle->GetInstanceID(), 0);
    EXPECT_EQ(RaisedBy([&] { api::Object::DestroyNow(handle); }), "");
    EXPECT_EQ(RaisedBy([&] { api::Object::DestroyImmediateNow(handle); }), "");
}

TEST_F(ObjectApiTest, FindObjectOfTypeTakesTheFirstFoundOrNull)
{
    ReportCapture reports;
    EXPECT_EQ(api::Object::FindObjectOfType<api::GameObject>(), nullptr);
    GameObject* cart = NewGameObject("Cart");
    EXPECT_EQ(api::Object::FindObjectOfType<api::GameObject>(), HandleOf(cart));
    NewGameObject("Wheel");
    ScriptingArray* all = api::Object::FindObjectsOfType(api::SystemTypeOf<api::GameObject>());
    ASSERT_EQ(ScriptingArrayLength(all), 2u);
    // Compared with the first array element and not with a named object, so the test does not
    // depend on the order in which the search meets the two objects.
    EXPECT_EQ(api::Object::FindObjectOfType<api::GameObject>(), ScriptingArrayGetObject(all, 0));
    // A type that is no engine object's gives no array, which script code dereferences.
    EXPECT_EQ(RaisedBy([] { api::Object::FindObjectOfType(api::SystemTypeOf<api::Vector3>()); }),
              "System.NullReferenceException: ");
    // Asserted before the list is indexed, so a missing report fails the test without reading past
    // the end.
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "FindAllObjectsOfType: The type has to be derived from OxlenEngine.Object. Type is Vector3.");
}

TEST_F(ObjectApiTest, TagsAreNamedAndSearched)
{
    ReportCapture reports;
    const uint16_t enemy = TagManager::kFirstUserTag;
    GameObject* first = NewGameObject("First", nullptr, enemy);
    NewGameObject("Plain");
    NewGameObject("Second", nullptr, enemy);
    // Carries the Enemy tag but is inactive, so the tag searches below must leave it out.
    GameObject* sleeping = NewGameObject("Sleeping", nullptr, enemy);
    sleeping->SetActive(false);

    EXPECT_EQ(Text(HandleOf(first)->get_tag()), "Enemy");
    // No tag is registered under 999. Creating the object works, and only reading the tag's name
    // raises.
    GameObject* strange = NewGameObject("Strange", nullptr, 999);
    EXPECT_EQ(RaisedBy([&] { HandleOf(strange)->get_tag(); }),
              "OxlenEngine.OxlenException: GameObject has undefined tag!");

    EXPECT_EQ(api::GameObject::FindGameObjectWithTag(Str("Enemy")), HandleOf(first));
    EXPECT_EQ(api::GameObject::FindGameObjectWithTag(Str("Pickup")), nullptr);
    EXPECT_EQ(Names(api::GameObject::FindGameObjectsWithTag(Str("Enemy"))),
              (std::vector<std::string>{"First", "Second"}));
    // Pickup is registered but not used by an object: the single search gives null, the plural one
    // an empty array that still has the game object element type. An unregistered name such as
    // Boss raises instead.
    ScriptingArrayOf<api::GameObject*>* none = api::GameObject::FindGameObjectsWithTag(Str("Pickup"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->length, 0u);
    EXPECT_EQ(ScriptingObjectGetClass(none), ScriptingArrayClassOf(ApiClass("OxlenEngine", "GameObject"), 1));

    // The unary plus turns each captureless lambda into a plain function pointer; without it the
    // two would have different types and could not share one initialiser list.
    for (auto search : {+[](ScriptingString* tag) { api::GameObject::FindGameObjectWithTag(tag); },
                        +[](ScriptingString* tag) { api::GameObject::FindGameObjectsWithTag(tag); }})
    {
        EXPECT_EQ(RaisedBy([&] { search(nullptr); }),
                  "System.NullReferenceException: Tag: tag name is null.");
        EXPECT_EQ(RaisedBy([&] { search(Str("Boss")); }),
                  "OxlenEngine.OxlenException: Tag: Boss is not defined.");
    }
}

TEST_F(ObjectApiTest, FindTakesAPathFromTheActiveRoots)
{
    ReportCapture reports;
    GameObject* cart = NewGameObject("Cart");
    GameObject* wheel = NewGameObject("Wheel", cart);
    EXPECT_EQ(api::GameObject::Find(Str("Cart")), HandleOf(cart));
    EXPECT_EQ(api::GameObject::Find(Str("/Cart/Wheel")), HandleOf(wheel));
    // A path whose last part does not exist gives null, and so does a null path; neither raises.
    EXPECT_EQ(api::GameObject::Find(Str("Cart/Axle")), nullptr);
    EXPECT_EQ(api::GameObject::Find(nullptr), nullptr);
}

TEST_F(ObjectApiTest, AddComponentAndTheConstructorWithComponentTypes)
{
    ReportCapture reports;
    ScopedService<ScriptTypeService> scriptTypes(&GetScriptTypes());
    // Created directly and not through NewGameObject, so it has no Transform yet and the
    // AddComponent call below has something to add.
    GameObject* bare = Produce<GameObject>();
    api::GameObject* bareHandle = HandleOf(bare);
    api::Transform* added = bareHandle->AddComponent<api::Transform>();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(ScriptingObjectGetCachedPtr(added), bare->GetTransformComponent());
    EXPECT_EQ(bareHandle->get_gameObject(), bareHandle);
    // A type that is no component adds nothing and answers null.
    EXPECT_EQ(bareHandle->AddComponent(api::SystemTypeOf<api::Vector3>()), nullptr);
    // Still only the Transform: the refused type left the component list unchanged and produced
    // one warning.
    EXPECT_EQ(bare->GetComponentCount(), 1u);
    ASSERT_TRUE(reports.ExpectReportCount(1));
    EXPECT_EQ(reports.Reports()[0].text,
              "AddComponent asking for \"Vector3\" which is not a Oxlen engine type.");
    EXPECT_EQ(reports.Reports()[0].mode, kReportWarning);

    ScriptingClass* gameObjectClass = ApiClass("OxlenEngine", "GameObject");
    auto* withNone = static_cast<api::GameObject*>(ScriptingObjectNew(gameObjectClass));
    // The object is created first and the constructor then called on it as a method, so the
    // pointer is still at hand after the raise and the object's state can be examined.
    EXPECT_EQ(RaisedBy([&] { withNone->ConstructWithComponents(Str("Cart"), nullptr); }),
              "System.NullReferenceException: ");
    ASSERT_NE(withNone->GetCachedPtr(), nullptr) << "the game object exists before the array is read";
    EXPECT_EQ(Text(withNone->get_name()), "Cart");
}

TEST_F(ObjectApiTest, ScriptCastsAndTheEventArgumentCheck)
{
    ReportCapture reports;
    GameObject* cart = NewGameObject("Cart");
    // Held as the general object type, so the casts below have to go by the object's runtime class
    // and not by its static type.
    ScriptingObject* transform = HandleOf<ScriptingObject>(cart->GetTransformComponent());
    // A cast to a base class returns the same pointer and null passes through. For an unrelated
    // class, AsInstanceOf answers null whereas CastTo raises and names both types.
    EXPECT_EQ(api::CastTo<api::Component>(transform), transform);
    EXPECT_EQ(api::CastTo<api::Component>(nullptr), nullptr);
    EXPECT_EQ(api::AsInstanceOf<api::GameObject>(transform), nullptr);
    EXPECT_EQ(
        RaisedBy([&] { api::CastTo<api::GameObject>(transform); }),
        "System.InvalidCastException: Cannot cast from source type 'OxlenEngine.Transform' to destination "
        "type 'OxlenEngine.GameObject'.");

    // Accepts the same cases as the cast, including null, but reports a mismatch as an argument
    // error.
    EXPECT_EQ(RaisedBy([&] { api::EnsureArgumentOfType<api::Component>(transform); }), "");
    EXPECT_EQ(RaisedBy([] { api::EnsureArgumentOfType<api::Component>(nullptr); }), "");
    EXPECT_EQ(RaisedBy([&] { api::EnsureArgumentOfType<api::GameObject>(transform); }),
              "System.ArgumentException: An argument of type 'OxlenEngine.Transform' was given where "
              "'OxlenEngine.GameObject' is expected.");
}
} // namespace

namespace
{
TEST_F(ObjectApiTest, TheFastPathClearsTheResultSlotBeforeADestroyedHandleRaises)
{
    GameObject* cart = NewGameObject("Cart");
    api::GameObject* gameObject = HandleOf(cart);
    // Both handles are fetched while the objects are alive, and the lookup that follows shows that
    // the search works before the destruction.
    api::Component* transform = HandleOf<api::Component>(cart->GetTransformComponent());
    EXPECT_EQ(gameObject->GetComponent<api::Transform>(),
              HandleOf<api::Transform>(cart->GetTransformComponent()));
    DestroyObjectByInstanceID(cart->GetTransformComponent()->GetInstanceID());
    DestroyObjectByInstanceID(cart->GetInstanceID());

    ScriptingObject* type = api::SystemTypeOf<api::Transform>();
    // The same check runs through the game object's and the component's version of the call; each
    // lambda uses one of the two handles and ignores the other.
    for (auto search : {+[](api::GameObject*g, api::Component*, ScriptingObject*t, void*marker)
                        { g->GetComponentFastPath(t, marker); },
                        +[](api::GameObject*, api::Component*c, ScriptingObject*t, void*marker)
                        { c->GetComponentFastPath(t, marker); }})
    {
        // The record starts with a non-null object in it, so finding null in the result afterwards
        // proves that the call cleared it before raising. The call receives only the address of
        // the marker and reaches the result from there.
        api::FastPathResult record{gameObject, nullptr};
        EXPECT_EQ(RaisedBy([&] { search(gameObject, transform, type, &record.marker); }),
                  "System.NullReferenceException: ");
        EXPECT_EQ(record.result, nullptr);
    }
}
} // namespace

namespace
{
TEST_F(ObjectApiTest, MessagesWithoutAReceiverAreSilentWhateverTheOptions)
{
    ReportCapture reports;
    GameObject* cart = NewGameObject("Cart");
    GameObject* sleeping = NewGameObject("Sleeping");
    sleeping->SetActive(false);
    // Covers an active and an inactive target with both option values. Each of the four
    // combinations sends through the game object, through its component and as a broadcast, and
    // none may raise.
    for (GameObject* target : {cart, sleeping})
        for (int32_t options : {0, 1})
        {
            const api::SendMessageOptions sendOptions{options};
            auto* component = HandleOf<api::Component>(target->GetTransformComponent());
            EXPECT_EQ(RaisedBy([&] { HandleOf(target)->SendMessage(Str("Missing"), nullptr, sendOptions); }),
                      "");
            EXPECT_EQ(RaisedBy([&] { component->SendMessageWithOptions(Str("Missing"), sendOptions); }), "");
            EXPECT_EQ(RaisedBy([&] { component->BroadcastMessageWithOptions(Str("Missing"), sendOptions); }),
                      "");
        }
    reports.ExpectNoReports();
}
} // namespace
