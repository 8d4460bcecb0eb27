#pragma once
#include "Runtime/objects/gameobject/GameObject.h"

#include <cstdint>

// A visit of a game object's transfer routine that gives its component list the entries of another list and
// passes every other field by. Cloning fills a copy's component list through it, the list having no setter.
class ComponentListAssignment
{
public:
    explicit ComponentListAssignment(const GameObject::ComponentList& entries) : m_Entries(entries) {}

    static constexpr uint32_t GetOptions() { return 0; }
    void SetVersion(uint16_t) {}
    static constexpr bool IsVersionSmallerOrEqual(int32_t) { return false; }

    void Transfer(GameObject::ComponentList& list, const char*, uint32_t)
    {
        list.assign(m_Entries.begin(), m_Entries.end());
    }
    template <typename T> void Transfer(T&, const char*, uint32_t = 0) {}

private:
    const GameObject::ComponentList& m_Entries;
};
