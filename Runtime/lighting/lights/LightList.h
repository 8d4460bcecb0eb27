#pragma once
#include <cstddef>

class Light;

// The two links that put a light into the light list; both null while it is not linked.
struct LightListElement
{
    LightListElement* previous = nullptr;
    LightListElement* next = nullptr;

    bool IsLinked() const { return previous != nullptr; }
};

// The lights enabled on active game objects, in the order they were last added: a circular list with a
// sentinel head that links to itself when empty. One per process, made when the render settings class
// starts (Create) and freed at its clean-up (Destroy); main thread only.
class LightList
{
public:
    LightList();
    // Unlinks every light still listed.
    ~LightList();
    LightList(const LightList&) = delete;
    LightList& operator=(const LightList&) = delete;

    static void Create();
    static void Destroy();

    // Moves the light to the end: a linked light is unlinked first.
    void Add(Light& light);
    // Unlinks the light when it is linked; nothing otherwise.
    void Remove(Light& light);
    size_t Count() const { return m_Count; }

    class Iterator
    {
    public:
        explicit Iterator(const LightListElement* element) : m_Element(element) {}
        Light& operator*() const;
        Iterator& operator++()
        {
            m_Element = m_Element->next;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_Element != other.m_Element; }

    private:
        const LightListElement* m_Element;
    };
    Iterator begin() const { return Iterator(m_Head.next); }
    Iterator end() const { return Iterator(&m_Head); }

private:
    LightListElement m_Head;
    size_t m_Count = 0;
};

// The process's light list; null before the render settings class starts and after its clean-up.
LightList* GetLightList();
