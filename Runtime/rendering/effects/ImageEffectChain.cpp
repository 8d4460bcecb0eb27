/*
 * Runs a camera's image filters as a chain in which an entry reads one render texture and writes
 * the next, the last one writing the final target. Entries wait in two lists, one per phase, in
 * component order. In a frame, PrepareTemporaries makes two intermediates, the after-opaque run
 * may leave its picture in the second, and the end run picks it up from there and releases both.
 * The slots hold borrowed textures, so a texture given back must also leave its slot, or it would
 * be returned twice.
 */
#include "Runtime/rendering/effects/ImageEffectChain.h"
#include "Runtime/Mono/MonoBehaviour.h"
#include "Runtime/foundation/logging/Logging.h"
#include "Runtime/foundation/utility/ServiceSlot.h"
#include "Runtime/gfx_device/GfxCaps.h"
#include "Runtime/gfx_device/GfxDevice.h"
#include "Runtime/gfx_device/GfxDeviceGlobals.h"
#include "Runtime/objects/gameobject/GameObject.h"
#include "Runtime/objects/registry/ObjectRegistry.h"
#include "Runtime/rendering/services/BlitServices.h"
#include "Runtime/rendering/services/RenderTargetServices.h"

#include <algorithm>

namespace
{
// A 24-bit depth buffer.
constexpr int32_t kDepthFormat24 = 2;

RenderTargetServices* Textures()
{
    return ServiceSlot<RenderTargetServices>::Get();
}

// Non-power-of-two render textures can be made and render textures are enabled.
bool FiltersCanRun()
{
    RenderTargetServices* textures = Textures();
    return IsGfxDeviceCreated() && GetGfxCaps().npotRenderTextureSupport != 0 && textures != nullptr &&
           textures->AreRenderTexturesEnabled();
}

// A missing behaviour or game object gives -1, which sorts before real components.
int32_t ComponentIndex(const MonoBehaviour* behaviour)
{
    const GameObject* gameObject = behaviour != nullptr ? behaviour->GetGameObject() : nullptr;
    return gameObject != nullptr ? gameObject->GetComponentIndex(behaviour) : -1;
}

// An ID of 0 is ignored; for others the texture services must exist, as they are not checked here.
void GiveBack(int32_t texture)
{
    if (texture != 0)
        Textures()->ReleaseTemporaryRenderTexture(texture);
}
} // namespace

// One state serves all chains, which is why RunChain saves it and puts it back.
ImageFilterRunState& GetImageFilterRunState()
{
    static ImageFilterRunState state;
    return state;
}

int32_t GetImageEffectsTemp(bool withDepth, bool hdr, int32_t antiAliasing)
{
    RenderTargetServices* textures = Textures();
    if (textures == nullptr || !IsGfxDeviceCreated())
        return 0;
    GfxDevice& device = GetGfxDevice();
    const int32_t format =
        hdr ? device.GetDefaultHDRRenderTextureFormat() : device.GetDefaultRenderTextureFormat();
    const int32_t texture = textures->GetTemporaryRenderTexture(-1, -1, withDepth ? kDepthFormat24 : 0,
                                                                format, 0, 0, antiAliasing);
    if (texture != 0)
    {
        textures->SetTexelSizeFlip(texture, true);
        textures->SetTextureName(texture, "ImageEffects Temp");
    }
    return texture;
}

void ImageEffectChain::AddEffect(const ImageEffectEntry& entry)
{
    std::vector<ImageEffectEntry>& list = entry.afterOpaque ? m_AfterOpaque : m_End;
    const int32_t index = ComponentIndex(entry.target);
    // Walks back from the end past greater indices only, so equal ones keep the order they were
    // added in: a 3 added to 1, 3, 5 lands after the old 3.
    auto after = list.end();
    while (after != list.begin() && ComponentIndex(std::prev(after)->target) > index)
        --after;
    list.insert(after, entry);
}

void ImageEffectChain::RemoveEffect(const MonoBehaviour* target, ImageEffectEntry::Callback callback)
{
    const auto matches = [&](const ImageEffectEntry& entry)
    { return entry.target == target && entry.callback == callback; };
    std::erase_if(m_AfterOpaque, matches);
    std::erase_if(m_End, matches);
}

void ImageEffectChain::PrepareTemporaries(bool forceTemps, bool hdr, int32_t antiAliasing)
{
    if (!HasEffects() && !forceTemps)
        return;
    if (!FiltersCanRun())
    {
        static bool reported = false;
        if (!reported)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        reported = true;
        return;
    }
    // Overwrites the slots without giving anything back, so the previous frame's intermediates
    // must be released by now.
    m_First = GetImageEffectsTemp(true, hdr, antiAliasing);
    // The second intermediate can receive the after-opaque run's result, so one entry there that
    // ends in low range makes a low-range texture enough.
    const bool toLDR = std::any_of(m_AfterOpaque.begin(), m_AfterOpaque.end(),
                                   [](const ImageEffectEntry& entry) { return entry.transformsToLDR; });
    m_Second = GetImageEffectsTemp(false, hdr && !toLDR, antiAliasing);
}

// A texture held by neither slot is still returned and replaced; the slots then stay as they are.
// The result can be 0.
int32_t ImageEffectChain::Replace(int32_t texture)
{
    GiveBack(texture);
    const int32_t fresh = GetImageEffectsTemp(false, false, 1);
    if (m_First == texture)
        m_First = fresh;
    else if (m_Second == texture)
        m_Second = fresh;
    return fresh;
}

void ImageEffectChain::Release(int32_t texture)
{
    GiveBack(texture);
    if (m_First == texture)
        m_First = 0;
    else if (m_Second == texture)
        m_Second = 0;
}

void ImageEffectChain::ReleaseTemporaries()
{
    if (Textures() == nullptr)
        return;
    GiveBack(m_First);
    GiveBack(m_Second);
    // Must come before the slots are cleared, so that the last destination does not go on naming a
    // returned texture.
    if (m_LastDestination == m_First || m_LastDestination == m_Second)
        m_LastDestination = 0;
    m_First = 0;
    m_Second = 0;
}

int32_t ImageEffectChain::GetEndRunSource(bool continueFlag, bool targetFlag) const
{
    // The exact opposite of the condition under which RunChain sends the after-opaque result to
    // m_Second, so change both together. With filters in both lists and both flags false, the
    // picture is in the second; with targetFlag set, the end run starts from the first.
    if (m_AfterOpaque.empty() || (m_End.empty() && !continueFlag) || (!continueFlag && targetFlag))
        return m_First;
    return m_Second;
}

void ImageEffectChain::RunChain(int32_t finalTarget, bool continueFlag, bool afterOpaque, bool targetFlag,
                                bool hdr)
{
    // Returning here leaves the run state, the last destination and the intermediates untouched.
    if (!FiltersCanRun())
        return;
    RenderTargetServices& textures = *Textures();
    m_LastDestination = textures.GetActiveRenderTextureID();
    int32_t source = 0;
    int32_t finalDestination = finalTarget;
    if (afterOpaque)
    {
        source = m_First;
        if (continueFlag || (!targetFlag && !m_End.empty()))
            finalDestination = m_Second;
    }
    else
    {
        source = GetEndRunSource(continueFlag, targetFlag);
    }

    ImageFilterRunState& runState = GetImageFilterRunState();
    const ImageFilterRunState saved = runState;
    // Published once for the whole run: source and destination here do not follow the textures
    // swapped between entries.
    runState = {false, source, finalDestination};

    // A copy, so a callback that adds or removes filters cannot invalidate the entries being
    // walked.
    const std::vector<ImageEffectEntry> entries = afterOpaque ? m_AfterOpaque : m_End;
    bool chainHDR = hdr;
    int32_t pingPong = 0;
    for (size_t index = 0; index < entries.size(); ++index)
    {
        const ImageEffectEntry& entry = entries[index];
        int32_t destination = finalDestination;
        // Only entries before the last need an intermediate. With three low-range entries, source
        // S, temporary T and target D, the pictures go S to T, T to S, S to D: the texture just
        // read becomes the next destination.
        if (index + 1 < entries.size())
        {
            if (entry.transformsToLDR && chainHDR)
            {
                // The spare texture was made for high range, so it is swapped for a low-range one
                // before this entry writes to it. Replace also updates the slot if the spare was
                // an intermediate.
                if (pingPong != 0)
                    pingPong = Replace(pingPong);
                chainHDR = false;
            }
            if (pingPong == 0)
                pingPong = GetImageEffectsTemp(false, chainHDR, 1);
            destination = pingPong;
        }
        runState.insideCallback = true;
        if (destination != 0)
            textures.CreateRenderTexture(destination);
        entry.callback(entry.target, DereferencePPtr(source), DereferencePPtr(destination));
        runState.insideCallback = false;
        // The high-dynamic-range source is not needed once an entry turned the picture into a low one; it is
        // not reused as the next destination, as it went back to the pool.
        const bool sourceGivenBack = hdr && entry.transformsToLDR && !chainHDR;
        if (sourceGivenBack)
            Release(source);
        else if (source != 0)
            textures.SetTexelSizeFlip(source, true);
        // A released source leaves no spare, so the next entry that is not the last asks for a new
        // temporary.
        pingPong = sourceGivenBack ? 0 : source;
        source = destination;
    }

    // With no end filters to move the picture, it would stay in the intermediate; the copy brings
    // it to the target.
    const bool copied = !afterOpaque && entries.empty() && continueFlag;
    if (copied)
    {
        if (BlitServices* shaders = ServiceSlot<BlitServices>::Get())
            shaders->BlitCopy(source, finalDestination);
    }

    // After the loop, source names the last texture written, or the starting one if no entry ran.
    // Its depth surface replaces the bound one, with the colour surface kept, only if size and
    // sample count match.
    RenderTextureTarget current;
    GfxDevice& device = GetGfxDevice();
    RenderSurfaceBase* boundDepth = device.GetActiveRenderDepthSurface();
    if (source != 0 && boundDepth != nullptr && textures.FindRenderTexture(source, current) &&
        current.depthSurface != nullptr && current.depthSurface != boundDepth &&
        current.depthSurface->width == boundDepth->width &&
        current.depthSurface->height == boundDepth->height &&
        current.depthSurface->samples == boundDepth->samples)
    {
        RenderSurfaceBase* color = device.GetActiveRenderColorSurface(0);
        const int32_t bound = textures.GetActiveRenderTextureID();
        textures.SetActiveRenderTargets(1, &color, current.depthSurface, &bound, 0, -1, 0);
    }

    if (!entries.empty() || copied)
        m_LastDestination = finalDestination;
    // The slots are spared because the end run may still read them, and the final destination
    // because it holds the result.
    for (const int32_t used : {source, pingPong})
    {
        if (used != 0 && used != m_First && used != m_Second && used != finalDestination)
            GiveBack(used);
    }
    // Comes after m_LastDestination is set, so that it is cleared if it names an intermediate.
    if (!afterOpaque)
        ReleaseTemporaries();
    runState = saved;
}
