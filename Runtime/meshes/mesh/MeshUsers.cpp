/*
 * Unlinks by joining the two neighbours, so it needs no list head.
 */
#include "Runtime/meshes/mesh/MeshUsers.h"

void MeshUserLink::Unlink()
{
    if (m_Next == nullptr)
        return;
    m_Previous->m_Next = m_Next;
    m_Next->m_Previous = m_Previous;
    m_Previous = nullptr;
    m_Next = nullptr;
}
