#include "Runtime/objects/gameobject/ComponentRules.h"
#include "support/ComponentRulesFixture.h"

#include <gmock/gmock.h>

#include <vector>

using ::testing::ElementsAreArray;

namespace
{
struct RuleCase
{
    int32_t classID;
    std::vector<int32_t> classes;
};

std::vector<int32_t> Listed(const ComponentClassSet& classes)
{
    return std::vector<int32_t>(classes.begin(), classes.end());
}

// The rules expanded over the registered stand-ins: a rule of a base holds for its derived classes, a rule
// of an unregistered ID for that ID alone, and a class without rules gets an empty list.
TEST_F(ComponentRulesTest, LookupsAnswerSortedListsExpandedOverDerivedClasses)
{
    const RuleCase required[] = {{ClassID::MeshRenderer, {ClassID::Transform}},
                                 {ClassID::TextMesh, {ClassID::Transform, ClassID::MeshRenderer}},
                                 {ClassID::Class230, {ClassID::Transform, ClassID::PhysicsBody2D}},
                                 {ClassID::BoxCollider, {ClassID::Transform}},
                                 {ClassID::Transform, {}}};
    for (const RuleCase& c : required)
        EXPECT_THAT(Listed(FindRequiredComponentClasses(c.classID)), ElementsAreArray(c.classes))
            << c.classID;

    const RuleCase conflicting[] = {
        {ClassID::SpriteRenderer, {ClassID::MeshRenderer, ClassID::MeshFilter}},
        {ClassID::BoxCollider, {ClassID::PhysicsBody2D, ClassID::Collider2D, ClassID::Class230}},
        {ClassID::CharacterController, {ClassID::PhysicsBody2D, ClassID::Collider2D, ClassID::Class230}},
        {ClassID::CollisionModifier2D, {ClassID::Rigidbody, ClassID::Collider, ClassID::CollisionModifier2D}},
        {ClassID::Camera, {}}};
    for (const RuleCase& c : conflicting)
        EXPECT_THAT(Listed(FindConflictingComponentClasses(c.classID)), ElementsAreArray(c.classes))
            << c.classID;

    // Several are allowed of exact IDs only: not inherited by classes derived from a listed one, nor from
    // a base.
    EXPECT_TRUE(AllowsMultipleComponentsOfClass(ClassID::BoxCollider));
    EXPECT_TRUE(AllowsMultipleComponentsOfClass(ClassID::AudioSource));
    EXPECT_FALSE(AllowsMultipleComponentsOfClass(ClassID::Collider));
    EXPECT_FALSE(AllowsMultipleComponentsOfClass(ClassID::CharacterController));
    EXPECT_FALSE(AllowsMultipleComponentsOfClass(ClassID::Light));
}
} // namespace
