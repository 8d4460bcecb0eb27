#pragma once

class Material;
class Texture2D;

// The GUI's built-in materials and its clip texture, each made on first use (and again once destroyed) and
// kept otherwise. Making a material first makes sure the clip texture exists. A missing built-in shader
// leaves the material to the material system (it draws with the error shader).

// "OxlenGUIClip": 16 x 16 alpha, opaque inside and transparent on its outer ring of texels, point filtered
// and clamped, the global shader texture "_GUIClipTexture".
Texture2D* GetGUIClipTexture();
// "Internal-GUITextureBlit.shader": the script side's blit material.
Material* GetGUIBlitMaterial();
// "Internal-GUITextureClip.shader": every GUI quad, cut to the current GUI clip rect.
Material* GetGUIClipMaterial();
// "Internal-GUITextureClipText.shader": GUI text, cut to the current GUI clip rect.
Material* GetGUITextMaterial();
