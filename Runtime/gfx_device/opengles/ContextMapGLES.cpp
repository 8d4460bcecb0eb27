/*
 * Switches the device between GL contexts by keeping one record per key, each with its own
 * framebuffers and vertex array. SelectContext must run before Current gives a record, and the
 * first key selected becomes the master. ReleaseContextResources keeps the records in the map,
 * while Destroy empties it and forgets the master as well.
 */
#include "Runtime/gfx_device/opengles/ContextMapGLES.h"

#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/opengles/CallLayerGLES.h"

void ContextMapGLES::SelectContext(CallLayerGLES& callLayer, void* key)
{
    // While the map is empty, even the master key falls through and is filed like any other key.
    if (key == kMasterContextKey && !m_Records.empty())
    {
        m_CurrentKey = m_MasterKey;
        m_Current = m_Master;
    }
    else if (key != m_CurrentKey || m_Current == nullptr)
    {
        auto found = m_Records.find(key);
        if (found == m_Records.end())
        {
            auto record = std::make_unique<ContextDataGLES>(m_Device, callLayer);
            if (GetGfxCaps().gles.isGLES31OrDesktop)
                record->vertexArray = callLayer.GenVertexArray();
            // Read before the insertion, after which the map is never empty.
            const bool first = m_Records.empty();
            found = m_Records.emplace(key, std::move(record)).first;
            if (first)
            {
                m_MasterKey = key;
                m_Master = found->second.get();
            }
        }
        m_CurrentKey = key;
        m_Current = found->second.get();
    }
    // The reset also runs when the key was already current.
    callLayer.ResetState(this);
}

void ContextMapGLES::ReleaseContextResources(CallLayerGLES& callLayer)
{
    for (auto& [key, record] : m_Records)
    {
        record->framebuffer.DestroyAll();
        callLayer.BindVertexArray(record->vertexArray);
    }
    m_CurrentKey = nullptr;
    m_Current = nullptr;
}

void ContextMapGLES::Destroy(CallLayerGLES& callLayer)
{
    for (auto& [key, record] : m_Records)
    {
        if (GetGfxCaps().gles.isGLES31OrDesktop && record->vertexArray != 0)
            callLayer.DeleteVertexArray(record->vertexArray);
        record->framebuffer.DestroyAll();
    }
    m_Records.clear();
    m_CurrentKey = m_MasterKey = nullptr;
    m_Current = m_Master = nullptr;
}
