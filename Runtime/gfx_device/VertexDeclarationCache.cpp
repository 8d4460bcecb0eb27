/*
 * Finds declarations by the raw bytes of a layout and has the derived class create one on a miss.
 */
#include "Runtime/gfx_device/VertexDeclarationCache.h"

#include <cstring>

// Eight channels of 4 bytes each: padding inside a channel would enter the key and could make
// equal layouts differ.
static_assert(sizeof(ChannelLayout) == 32);

VertexDeclaration* VertexDeclarationCache::GetVertexDeclaration(const ChannelLayout& layout)
{
    Key key;
    std::memcpy(key.data(), layout.data(), key.size());
    const auto found = m_Declarations.find(key);
    if (found != m_Declarations.end())
        return found->second;
    VertexDeclaration* declaration = CreateVertexDeclaration(layout);
    m_Declarations.emplace(key, declaration);
    return declaration;
}

void VertexDeclarationCache::Clear()
{
    // The base destructor does not do this, so a derived cache has to call Clear while its destroy
    // override still exists.
    for (auto& [key, declaration] : m_Declarations)
        DestroyVertexDeclaration(declaration);
    m_Declarations.clear();
}
