/*
 * Checks the component searches against small trees of game objects: by class through the
 * hierarchy, into a caller's list, by name, and with a null type. The fixture starts the script
 * engine and supplies two scripts; the expectations rely on Mover deriving from BaseMover, so a
 * search for BaseMover has to find both. Results are compared as script wrappers by pointer, which
 * relies on an object giving the same wrapper each time it is asked for.
 */
#include "Platform/script_runtime/CoreTypes.h"
#include "Platform/script_runtime/Exceptions.h"
#include "Platform/script_runtime/Runtime.h"
#include "Runtime/Mono/ComponentSearch.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/Mono/ScriptingManager.h"
#include "Runtime/Mono/ScriptingWrappers.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"
#include "Runtime/testsupport/ReportCapture.h"
#include "support/ScriptEngineFixture.h"
#include "support/TestImageGaps.h"

#include <gmock/gmock.h>

#include <vector>

namespace
{
class ComponentSearchTest : public ScriptEngineTest
{
protected:
    void SetUp() override
    {
        // The ignores are registered before the base SetUp, since the engine start and the
        // MakeScript calls after it can already report these errors.
        IgnoreTestImageGaps(scriptErrors);
        scriptErrors.Ignore("Script error (BaseMover): Update() can not take parameters.",
                            "BaseMover's Update takes a parameter");
        ScriptEngineTest::SetUp();
        baseMover = MakeScript("Game", "BaseMover");
        mover = MakeScript("Game", "Mover");
    }

    // The script is set, by instance ID, before the behaviour joins the game object, so the
    // component already has its script when it is added.
    MonoBehaviour* AddBehaviour(GameObject& gameObject, MonoScript* script)
    {
        MonoBehaviour* behaviour = Produce<MonoBehaviour>();
        behaviour->SetScript(script->GetInstanceID());
        gameObject.AddComponentInternal(behaviour);
        return behaviour;
    }

    ScriptingObject* TypeOf(MonoScript* script)
    {
        return ScriptingClassGetTypeObject(script->GetScriptClass());
    }

    static std::vector<ScriptingObject*> Elements(ScriptingArray* array, uint32_t count)
    {
        std::vector<ScriptingObject*> elements;
        for (uint32_t index = 0; index < count; ++index)
            elements.push_back(ScriptingArrayGetObject(array, static_cast<int32_t>(index)));
        return elements;
    }
    static std::vector<ScriptingObject*> Wrappers(std::initializer_list<Object*> objects)
    {
        std::vector<ScriptingObject*> wrappers;
        for (Object* object : objects)
            wrappers.push_back(GetOrCreateScriptingWrapper(object));
        return wrappers;
    }

    // Open for the whole test: the start of the script engine and BaseMover's script asset report.
    ReportCapture scriptErrors;
    MonoScript* baseMover = nullptr;
    MonoScript* mover = nullptr;
};

TEST_F(ComponentSearchTest, ScriptClassSearchesWalkTheHierarchyAndSkipInactiveGameObjects)
{
    // The tree is root with the children hidden and shown, and underHidden below hidden. Only
    // hidden is deactivated itself, but underHidden counts as inactive through its parent.
    GameObject* root = MakeGameObject();
    MonoBehaviour* rootMover = AddBehaviour(*root, mover);
    GameObject* hidden = MakeGameObject(root);
    MonoBehaviour* hiddenMover = AddBehaviour(*hidden, baseMover);
    GameObject* underHidden = MakeGameObject(hidden);
    MonoBehaviour* underHiddenMover = AddBehaviour(*underHidden, mover);
    GameObject* shown = MakeGameObject(root);
    MonoBehaviour* shownMover = AddBehaviour(*shown, mover);
    hidden->Deactivate(kDeactivateNormal);

    struct Case
    {
        bool includeInactive;
        int32_t direction;
        GameObject* from;
        std::vector<Object*> expected;
    };
    // The order of the results is part of the check. Downwards, a parent comes before its
    // children, and the branch of hidden ends before shown; upwards, the start object comes first.
    // The last case starts at underHidden, which is inactive like its parent, so only rootMover is
    // left.
    const Case cases[] = {
        {false, kSearchChildren, root, {rootMover, shownMover}},
        {true, kSearchChildren, root, {rootMover, hiddenMover, underHiddenMover, shownMover}},
        {true, kSearchParents, underHidden, {underHiddenMover, hiddenMover, rootMover}},
        {false, kSearchParents, underHidden, {rootMover}},
    };
    for (const Case& test : cases)
    {
        auto* array = static_cast<ScriptingArray*>(
            GetComponentsImplementation({test.from, TypeOf(baseMover), nullptr, true, false,
                                         test.includeInactive, test.direction, true}));
        ASSERT_EQ(ScriptingArrayLength(array), test.expected.size());
        std::vector<ScriptingObject*> expected;
        for (Object* object : test.expected)
            expected.push_back(GetOrCreateScriptingWrapper(object));
        EXPECT_EQ(Elements(array, ScriptingArrayLength(array)), expected)
            << test.includeInactive << " " << test.direction;
    }

    // With these flags the search gives a single object instead of an array: the first match,
    // which sits on the start object itself.
    EXPECT_EQ(
        GetComponentsImplementation({root, TypeOf(mover), nullptr, false, true, true, kSearchChildren, true}),
        GetOrCreateScriptingWrapper(rootMover));
    EXPECT_EQ(GetComponentFastPath(*shown, TypeOf(baseMover)), GetOrCreateScriptingWrapper(shownMover));
    // The general component class fits both the Transform and the behaviour on this object; the
    // Transform is the one expected.
    EXPECT_EQ(GetComponentFastPath(
                  *shown, ScriptingClassGetTypeObject(GetScriptingManager().GetCommonClasses().component)),
              GetOrCreateScriptingWrapper(shown->GetTransformComponent()));
}

TEST_F(ComponentSearchTest, FillingAListKeepsALongEnoughArrayAndNullsItsTail)
{
    GameObject* gameObject = MakeGameObject();
    MonoBehaviour* first = AddBehaviour(*gameObject, mover);
    MonoBehaviour* second = AddBehaviour(*gameObject, baseMover);
    ScriptingClass* component = GetScriptingManager().GetCommonClasses().component;
    auto* list = static_cast<ScriptingList<ScriptingObject*>*>(
        ScriptingObjectNew(script_runtime::ListClassOf(component)));

    // Two components match. An array of length 5 has room, so it is kept and becomes first, second
    // and three nulls; an array of length 1 is too short, so another has to take its place.
    for (uint32_t capacity : {5u, 1u})
    {
        ScriptingArray* items = ScriptingArrayNew(component, sizeof(ScriptingObject*), capacity);
        // Every entry starts out non-null and the size starts at the capacity, so anything left
        // over from before the call shows up in the checks below.
        for (uint32_t index = 0; index < capacity; ++index)
            ScriptingArraySetObject(items, static_cast<int32_t>(index),
                                    GetOrCreateScriptingWrapper(gameObject));
        list->items = reinterpret_cast<ScriptingArrayOf<ScriptingObject*>*>(items);
        list->size = static_cast<int32_t>(capacity);
        const int32_t version = list->version;

        EXPECT_EQ(GetComponentsImplementation(
                      {gameObject, TypeOf(baseMover), list, false, false, true, kSearchChildren, false}),
                  nullptr);
        auto* filled = reinterpret_cast<ScriptingArray*>(list->items);
        EXPECT_EQ(filled == items, capacity >= 2) << capacity;
        std::vector<ScriptingObject*> expected = Wrappers({first, second});
        // Pads the two expected entries with nulls to the array's real length, so the tail is
        // compared as well.
        expected.resize(ScriptingArrayLength(filled), nullptr);
        EXPECT_EQ(Elements(filled, ScriptingArrayLength(filled)), expected) << capacity;
        EXPECT_EQ(list->size, 2);
        // One fill counts as one change of the list, even though it writes two entries.
        EXPECT_EQ(list->version, version + 1);
    }
}

TEST_F(ComponentSearchTest, NamesPreferEngineClassesThenScripts)
{
    GameObject* gameObject = MakeGameObject();
    // A script named like the engine's Transform, on the same game object: the engine component wins.
    AddBehaviour(*gameObject, MakeScript("Game", "Transform"));
    MonoBehaviour* derived = AddBehaviour(*gameObject, mover);
    // Makes sure the rival script can be found by its name; otherwise the next check would pass
    // without any competition.
    ASSERT_NE(GetScriptingManager().FindScriptByClassName("Transform"), nullptr);
    EXPECT_EQ(GetComponentByName(*gameObject, "Transform"),
              GetOrCreateScriptingWrapper(gameObject->GetTransformComponent()));
    // No BaseMover script is attached here, so the name search has to accept the name of a base
    // class of Mover.
    EXPECT_EQ(GetComponentByName(*gameObject, "BaseMover"), derived->GetInstance());
    EXPECT_EQ(GetComponentByName(*gameObject, "Nothing"), nullptr);
    EXPECT_EQ(GetComponentByName(*gameObject, ""), nullptr);
}

TEST_F(ComponentSearchTest, ANullTypeRaises)
{
    GameObject* gameObject = MakeGameObject();
    // The try block, unlike a bare check that something was thrown, lets the test read the class
    // and message of the carried exception. The return marks the expected path; a call that raises
    // nothing falls through to the failure at the end.
    try
    {
        GetComponentsImplementation({gameObject, nullptr, nullptr, false, true, true, kSearchChildren, true});
    }
    catch (const script_runtime::ScriptExceptionCarrier& carrier)
    {
        auto* exception = static_cast<ScriptingException*>(carrier.GetException());
        EXPECT_STREQ(ScriptingClassGetName(ScriptingObjectGetClass(exception)), "ArgumentException");
        EXPECT_EQ(ScriptingStringToUtf8(exception->message), "Type cannot be null.");
        return;
    }
    ADD_FAILURE() << "nothing was raised";
}
} // namespace
