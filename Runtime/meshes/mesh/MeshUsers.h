#pragma once
#include <cstddef>

class Object;

// A place in one of a mesh's user lists (a circular list around the mesh's head link). A user owns its link;
// destroying the link takes it out of the list.
class MeshUserLink
{
public:
    MeshUserLink() = default;
    ~MeshUserLink() { Unlink(); }
    MeshUserLink(const MeshUserLink&) = delete;
    MeshUserLink& operator=(const MeshUserLink&) = delete;

    bool IsLinked() const { return m_Next != nullptr; }
    // Takes the link out of its list; nothing when it is in none.
    void Unlink();

private:
    template <typename User> friend class MeshUserList;

    MeshUserLink* m_Previous = nullptr;
    MeshUserLink* m_Next = nullptr;
};

// The link of an object that refers to a mesh (a skinned mesh renderer links it when it binds the mesh); the
// mesh's messages go to that object.
class MeshObjectUser : public MeshUserLink
{
public:
    explicit MeshObjectUser(Object* owner) : m_Owner(owner) {}
    Object* GetOwner() const { return m_Owner; }

private:
    Object* m_Owner;
};

// An intermediate renderer that draws a mesh in the current frame.
class MeshIntermediateUser : public MeshUserLink
{
public:
    // The mesh's bounds were recomputed.
    virtual void OnMeshBoundsChanged() = 0;
    // The mesh is being destroyed: the user forgets it.
    virtual void OnMeshDeleted() = 0;

protected:
    ~MeshIntermediateUser() = default;
};

// The users of one kind, in the order they were appended.
template <typename User> class MeshUserList
{
public:
    MeshUserList() { m_Head.m_Previous = m_Head.m_Next = &m_Head; }
    ~MeshUserList() { UnlinkAll(); }
    MeshUserList(const MeshUserList&) = delete;
    MeshUserList& operator=(const MeshUserList&) = delete;

    // Appends the user at the end, taking it out of any list first.
    void Append(User& user)
    {
        user.Unlink();
        user.m_Previous = m_Head.m_Previous;
        user.m_Next = &m_Head;
        m_Head.m_Previous->m_Next = &user;
        m_Head.m_Previous = &user;
    }
    bool IsEmpty() const { return m_Head.m_Next == &m_Head; }
    size_t Count() const
    {
        size_t count = 0;
        for (const MeshUserLink* link = m_Head.m_Next; link != &m_Head; link = link->m_Next)
            ++count;
        return count;
    }
    // Calls the function with each user; a user may unlink itself meanwhile.
    template <typename Function> void ForEach(Function function)
    {
        for (MeshUserLink* link = m_Head.m_Next; link != &m_Head;)
        {
            MeshUserLink* next = link->m_Next;
            function(static_cast<User&>(*link));
            link = next;
        }
    }
    void UnlinkAll()
    {
        while (!IsEmpty())
            m_Head.m_Next->Unlink();
    }

private:
    MeshUserLink m_Head;
};
