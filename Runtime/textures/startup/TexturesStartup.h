#pragma once

// The textures library's start: builds the image layer's half-float tables and installs what the libraries
// below reach it through: the foundation's image services (ServiceSlot<const ImageServices>), the player's
// texture steps (ServiceSlot<TextureServices>) and its lower-resolution
// blit texture (ServiceSlot<LowerResBlitTextures>), and the graphics device's texture reload after a lost
// context (ServiceSlot<TextureReloads>) and the uploads of textures read on the loading thread
// (ServiceSlot<PreloadTextureServices>). The app shell calls the screenshot (ScreenshotCapture.h) directly.
// StartLibrariesAbovePlayer starts it after the meshes; the stop removes them.
void StartTextures();
void StopTextures();
