#pragma once

class TexturesAndImagesServices;

// The rendering pipeline's view of textures and render textures (StartTextures installs it).
TexturesAndImagesServices& GetPipelineTextureServices();
