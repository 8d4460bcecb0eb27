#pragma once
#include <cstdint>
#include <vector>

class AudioClip;
class GameObject;

// The default scene's sound: a two-tone chime (16-bit mono WAV at kChimeRate, kChimeFrames frames) in the
// built clip container, kept in kChimeResourceFileName beside the data files; its clip; "Chime", a source
// that plays it once on awake, in 2D; and the listener on the main camera.
inline constexpr const char* kChimeResourceFileName = "sharedassets0.resource";
inline constexpr int32_t kChimeRate = 48000;
inline constexpr int32_t kChimeFrames = 28800;

// A built clip container's bytes of the entries (WAV files) in order.
std::vector<uint8_t> MakeClipContainer(const std::vector<std::vector<uint8_t>>& entries);
// The chime's container, the same for every build.
std::vector<uint8_t> MakeChimeContainer();
// A 16-bit mono WAV at kChimeRate of a sine tone at the frequency and the level (of full scale), its first
// and last 10 ms faded.
std::vector<uint8_t> MakeToneWav(double frequency, int32_t frames, double level);
// Writes the bytes to the path; false (reported) when the file cannot be written.
bool WriteChimeResource(const char* path, const std::vector<uint8_t>& bytes);
// The clip over the whole resource file of that size.
AudioClip* MakeChimeClip(uint64_t resourceSize);
// A clip of the frames at kChimeRate over the container's entry; its resource is the container's file, its
// place in the file set once the container is made.
AudioClip* MakeContainerClip(const char* name, int32_t entry, int32_t frames);
GameObject& MakeChimeSource(AudioClip& clip);
void AddMainCameraListener(GameObject& mainCamera);
