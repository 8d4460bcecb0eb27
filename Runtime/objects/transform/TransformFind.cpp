// Path lookups through the hierarchy and the path of a transform.
#include "Runtime/objects/gameobject/ActiveGameObjectLists.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/transform/Transform.h"

#include <cstring>
#include <string_view>

namespace
{
// Lookups deeper than this give up (a path of many ".." and names can otherwise recurse without end).
constexpr int32_t kMaximumFindRecursion = 2000;
// The number of FindPath calls now on the stack.
int32_t g_FindRecursion = 0;

// Raises the recursion counter for one lookup and lowers it on every exit.
class FindRecursionScope
{
public:
    FindRecursionScope() { ++g_FindRecursion; }
    ~FindRecursionScope() { --g_FindRecursion; }
    FindRecursionScope(const FindRecursionScope&) = delete;
    FindRecursionScope& operator=(const FindRecursionScope&) = delete;

    // The running call is already counted, so 2000 nested calls pass and the next one gives up.
    bool IsTooDeep() const { return g_FindRecursion > kMaximumFindRecursion; }
};

// The first name of a path and what follows its "/" (nothing when the name ends the path).
struct PathStep
{
    std::string_view name;
    std::string_view rest;
    bool endsPath;
};

// "a/b/c" gives "a" and "b/c". "a/" gives "a" and an empty rest without endsPath, which FindPath
// later resolves to a itself. The views point into the caller's string.
PathStep SplitPath(std::string_view path)
{
    size_t slash = path.find('/');
    if (slash == std::string_view::npos)
        return {path, std::string_view(), true};
    return {path.substr(0, slash), path.substr(slash + 1), false};
}

bool HasName(const Object& object, std::string_view name)
{
    // Lengths are compared first, because the name is a slice of the path with no terminator of
    // its own.
    const char* ownName = object.GetName();
    return std::strlen(ownName) == name.size() && std::memcmp(ownName, name.data(), name.size()) == 0;
}

Transform* FindPath(Transform& start, std::string_view path, bool activeOnly);

Transform* FindPathFromRoot(std::string_view path)
{
    bool rooted = !path.empty() && path.front() == '/';
    if (rooted)
        path.remove_prefix(1);
    if (path.empty())
        return nullptr;
    PathStep step = SplitPath(path);

    Transform* result = nullptr;
    for (ActiveGameObjectListKind kind : {kTaggedActiveGameObjects, kUntaggedActiveGameObjects})
    {
        ActiveGameObjectList* list = GetActiveGameObjectList(kind);
        if (list == nullptr)
            continue;
        list->ForEachInReadingOrder(
            [&](GameObject& candidate)
            {
                if (result != nullptr || !HasName(candidate, step.name))
                    return;
                Transform* transform = candidate.GetTransformComponent();
                // With a leading "/" only parentless transforms qualify; without it the first name
                // may match at any depth.
                if (transform == nullptr || (rooted && transform->GetParent() != nullptr))
                    return;
                // When the rest of the path fails below this candidate, the result stays null and
                // the next one of the same name is tried.
                result = step.endsPath ? transform : FindPath(*transform, step.rest, true);
            });
        if (result != nullptr)
            break;
    }
    return result;
}

Transform* FindPath(Transform& start, std::string_view path, bool activeOnly)
{
    FindRecursionScope scope;
    if (scope.IsTooDeep())
        return nullptr;
    // Reached for an empty path and after a trailing "/".
    if (path.empty())
        return &start;

    PathStep step = SplitPath(path);
    // Going above a root yields null. Names after ".." are looked up among the parent's children,
    // so "../B" finds a sibling.
    if (step.name == "..")
    {
        Transform* parent = start.GetParent();
        if (step.endsPath || parent == nullptr)
            return parent;
        return FindPath(*parent, step.rest, false);
    }
    // The start no longer counts here. A doubled slash also leads to this branch: "a//b" leaves
    // "/b" once a is matched.
    if (path.front() == '/')
        return FindPathFromRoot(path);

    const Transform::ChildList& children = start.GetChildren();
    for (size_t i = 0; i < children.size(); ++i)
    {
        Transform* child = children[i];
        if (child == nullptr)
            continue;
        // The flag covers just the children of this start, since the deeper calls pass false.
        if (activeOnly)
        {
            GameObject* gameObject = child->GetGameObject();
            if (gameObject == nullptr || !gameObject->IsActiveInHierarchy())
                continue;
        }
        if (!HasName(*child, step.name))
            continue;
        if (step.endsPath)
            return child;
        // A failed branch does not end the search: with two children named "A", "A/B" is found
        // even if only the second has a B.
        if (Transform* found = FindPath(*child, step.rest, false))
            return found;
    }
    return nullptr;
}
} // namespace

Transform* Transform::Find(const char* path, bool activeOnly)
{
    // The path must not be null, since the string view measures its length.
    return FindPath(*this, path, activeOnly);
}

Transform* Transform::FindFromRoot(const char* path)
{
    return FindPathFromRoot(path);
}

// Builds the path from the leaf upwards by prepending: "C", "B/C", "A/B/C". Starting at the root
// itself gives an empty string; a null root, or one that is not an ancestor, lets the walk include
// the topmost name.
EngineString Transform::CalculateTransformPath(const Transform* root) const
{
    EngineString path;
    for (const Transform* transform = this; transform != nullptr && transform != root;
         transform = transform->GetParent())
    {
        if (path.empty())
            path = transform->GetName();
        else
            path = EngineString(transform->GetName()) + "/" + path;
    }
    return path;
}
