#pragma once
#include <cstdint>

class Camera;

namespace Prismatica
{

// The render textures grab passes copy the picture into, from their first use in a camera rendering until
// the camera has finished: the texture of the last unnamed grab and one texture per grab texture name, in
// order of first use. Temporary textures of the engine's pool. Main thread only.

// Interns "_GrabTexture", the name an unnamed grab publishes its copy under (the shaders' start).
void InitGrabPassTextures();

// The grab of a grab pass for the camera being rendered. The texture has the size of the active render
// texture, else of the camera's pixel rectangle (rounded), and the default HDR format for an HDR camera. An
// unnamed grab (name -1) gives its last texture back and copies into a new one every time; a named grab
// copies once per camera rendering. The camera's render rectangle of the current target is copied; the
// texture, filtered bilinearly, becomes the global texture of the name ("_GrabTexture" when unnamed).
void GrabPassForCamera(const Camera& camera, int32_t grabTextureName);

// Gives every grab texture back to the pool (the end of a camera rendering).
void ReleaseGrabPassTextures();
// Forgets the grab textures without giving them back: the engine clean-up deletes the pool with them.
void ForgetGrabPassTextures();

} // namespace Prismatica
