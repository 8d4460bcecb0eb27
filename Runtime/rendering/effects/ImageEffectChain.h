#pragma once
#include <cstdint>
#include <vector>

class MonoBehaviour;
class Object;

// One image filter of a camera: the behaviour's callback between a source and a destination render texture,
// and whether it turns a high-dynamic-range picture into a low one or runs after the opaque objects.
struct ImageEffectEntry
{
    using Callback = void (*)(MonoBehaviour* target, Object* source, Object* destination);

    MonoBehaviour* target = nullptr;
    Callback callback = nullptr;
    bool transformsToLDR = false;
    bool afterOpaque = false;
};

// What a filter run shares with the blits the filters make: whether a filter's callback is running, and the
// run's current source and final destination (render texture instance IDs, 0 for none or the screen).
struct ImageFilterRunState
{
    bool insideCallback = false;
    int32_t source = 0;
    int32_t destination = 0;
};
ImageFilterRunState& GetImageFilterRunState();

// A camera-sized temporary render texture for image filters (instance ID, 0 when none was given): with a
// depth buffer or none, in the device's default high- or low-dynamic-range format, named "ImageEffects Temp"
// and flipped as the device's render textures are.
int32_t GetImageEffectsTemp(bool withDepth, bool hdr, int32_t antiAliasing);

// A camera's image filters, run after the opaque objects or at the end of the frame, with the two
// intermediate render textures the filters hand their pictures through (instance IDs, 0 for none).
class ImageEffectChain
{
public:
    // Into the list its flag names, after the last entry whose behaviour's component index is not greater.
    void AddEffect(const ImageEffectEntry& entry);
    // Every entry of the behaviour with the callback, from both lists.
    void RemoveEffect(const MonoBehaviour* target, ImageEffectEntry::Callback callback);

    // The intermediates for a frame; nothing without filters unless forced. Without non-power-of-two render
    // textures (or with render textures disabled) the error is reported once and nothing is made.
    void PrepareTemporaries(bool forceTemps, bool hdr, int32_t antiAliasing);
    // One run of the list of the phase from the chosen source into the final target (0 the screen).
    // continueFlag: later drawing needs the chain's temporaries; targetFlag: the camera reads the back
    // buffer.
    void RunChain(int32_t finalTarget, bool continueFlag, bool afterOpaque, bool targetFlag, bool hdr);
    // Gives the texture back and puts a new low-dynamic-range temporary in the slot that held it; the new
    // texture.
    int32_t Replace(int32_t texture);
    // Gives the texture back and clears the slot that held it.
    void Release(int32_t texture);
    // Gives both intermediates back (a camera without filters).
    void ReleaseTemporaries();

    bool HasEffects() const { return !m_AfterOpaque.empty() || !m_End.empty(); }
    bool HasAfterOpaqueEffects() const { return !m_AfterOpaque.empty(); }
    const std::vector<ImageEffectEntry>& GetAfterOpaqueEffects() const { return m_AfterOpaque; }
    const std::vector<ImageEffectEntry>& GetEndEffects() const { return m_End; }
    int32_t GetFirstTemporary() const { return m_First; }
    int32_t GetSecondTemporary() const { return m_Second; }
    int32_t GetLastDestination() const { return m_LastDestination; }
    // The source of the end run for the flags.
    int32_t GetEndRunSource(bool continueFlag, bool targetFlag) const;

private:
    std::vector<ImageEffectEntry> m_AfterOpaque;
    std::vector<ImageEffectEntry> m_End;
    int32_t m_First = 0;
    int32_t m_Second = 0;
    int32_t m_LastDestination = 0;
};
