#include "Runtime/objects/gameobject/DestroyObject.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "support/HierarchyFixture.h"

namespace
{
namespace api = OxlenEngine;

// Hierarchies of plain transforms and rect transforms; the walks look for RectTransform.
class ComponentWalkTest : public HierarchyTest
{
protected:
    static ScriptingObject* RectType() { return api::SystemTypeOf<api::RectTransform>(); }

    static api::GameObject* GameObjectOf(::Transform* transform)
    {
        return HandleOf<api::GameObject>(transform->GetGameObject());
    }
};

TEST_F(ComponentWalkTest, InChildrenSearchesDepthFirstAndAsksOnlyActiveGameObjects)
{
    ::Transform* root = NewTransform("Root");
    ::Transform* first = NewTransform("First", root);
    RectTransform* deep = NewTransform<RectTransform>("Deep", first);
    RectTransform* second = NewTransform<RectTransform>("Second", root);

    // Depth first: the first child's subtree before the second child.
    EXPECT_EQ(GameObjectOf(root)->GetComponentInChildren(RectType()), HandleOf(deep));
    EXPECT_EQ(GameObjectOf(root)->GetComponentInChildren<api::RectTransform>(), HandleOf(deep));
    EXPECT_EQ(HandleOf(root)->GetComponentInChildren(RectType()), HandleOf(deep));
    // The game object's own component comes first.
    EXPECT_EQ(GameObjectOf(second)->GetComponentInChildren(RectType()), HandleOf(second));

    // An inactive subtree is walked but nothing in it is asked.
    first->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObjectOf(root)->GetComponentInChildren(RectType()), HandleOf(second));
    root->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObjectOf(root)->GetComponentInChildren(RectType()), nullptr);
    EXPECT_EQ(GameObjectOf(deep)->GetComponentInChildren(RectType()), nullptr);

    root->GetGameObject()->SetActive(true);
    EXPECT_EQ(RaisedBy([&] { GameObjectOf(root)->GetComponentInChildren(nullptr); }),
              "System.ArgumentException: Type cannot be null.");
}

TEST_F(ComponentWalkTest, InParentClimbsFromTheGameObjectAndSkipsInactiveOnes)
{
    RectTransform* top = NewTransform<RectTransform>("Top");
    RectTransform* middle = NewTransform<RectTransform>("Middle", top);
    ::Transform* leaf = NewTransform("Leaf", middle);

    EXPECT_EQ(GameObjectOf(leaf)->GetComponentInParent(RectType()), HandleOf(middle));
    EXPECT_EQ(HandleOf(leaf)->GetComponentInParent<api::RectTransform>(), HandleOf(middle));
    EXPECT_EQ(GameObjectOf(middle)->GetComponentInParent(RectType()), HandleOf(middle));

    // Without a parent only the game object is searched.
    ::Transform* alone = NewTransform("Alone");
    EXPECT_EQ(GameObjectOf(alone)->GetComponentInParent(RectType()), nullptr);
    EXPECT_EQ(GameObjectOf(top)->GetComponentInParent(RectType()), HandleOf(top));

    // An inactive game object on the way is not asked; the climb goes on above it.
    middle->GetGameObject()->SetActive(false);
    EXPECT_EQ(GameObjectOf(middle)->GetComponentInParent(RectType()), HandleOf(top));
    EXPECT_EQ(GameObjectOf(leaf)->GetComponentInParent(RectType()), HandleOf(top));

    // A component without a game object has nothing to search from.
    api::Transform* gone = HandleOf(leaf);
    DestroyObjectImmediate(leaf->GetGameObject(), false);
    EXPECT_EQ(RaisedBy([&] { gone->GetComponentInParent(RectType()); }), "System.NullReferenceException: ");
}
} // namespace
