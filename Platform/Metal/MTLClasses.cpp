/*
 * Looks up descriptor classes by name in a fixed table, after a set of withheld names that tests
 * can change. The returned pointer refers to the static table, so it stays valid and is not freed
 * by the caller.
 */
#include "Platform/Metal/MTLClasses.h"

#include <set>

namespace
{
constexpr MTLClass kClasses[] = {
    {"MTLDepthStencilDescriptor"},
    {"MTLStencilDescriptor"},
    {"MTLRenderPipelineDescriptor"},
    {"MTLRenderPipelineColorAttachmentDescriptor"},
    {"MTLRenderPassDescriptor"},
    {"MTLRenderPassAttachmentDescriptor"},
    {"MTLRenderPassColorAttachmentDescriptor"},
    {"MTLRenderPassDepthAttachmentDescriptor"},
    {"MTLRenderPassStencilAttachmentDescriptor"},
    {"MTLSamplerDescriptor"},
    {"MTLVertexDescriptor"},
    {"MTLVertexAttributeDescriptor"},
    {"MTLVertexBufferLayoutDescriptor"},
    {"MTLTextureDescriptor"},
};

// Built on first use, so it is ready even for calls made during static initialisation.
std::set<std::string>& WithheldClasses()
{
    static std::set<std::string> withheld;
    return withheld;
}
} // namespace

const MTLClass* MTLBundleClassNamed(const std::string& name)
{
    if (WithheldClasses().count(name) != 0)
        return nullptr;
    for (const MTLClass& known : kClasses)
        if (name == known.name)
            return &known;
    return nullptr;
}

// Being a set, it needs one erase however often a name was withheld.
void MTLWithholdClass(const std::string& name, bool withheld)
{
    if (withheld)
        WithheldClasses().insert(name);
    else
        WithheldClasses().erase(name);
}
