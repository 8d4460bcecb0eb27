// The diffuse shader: the material's "_Color" lit by Lambert's law. The base pass adds the main light, the
// ambient's spherical harmonics and up to four per-vertex lights, or for a lightmapped renderer
// ("LIGHTMAP_ON") takes its light from the lightmap at the second texture coordinates placed by
// "oxlen_LightmapST", decoded by "oxlen_Lightmap_HDR" (scale x alpha ^ exponent), or for a renderer lit by
// realtime global illumination ("DYNAMICLIGHTMAP_ON") from its realtime lightmap "oxlen_DynamicLightmap" there
// placed by "oxlen_DynamicLightmapST", decoded by "oxlen_DynamicLightmap_HDR" ((range x alpha) ^ exponent,
// RGBM); the additive pass adds
// one more light per draw, attenuated by the light's texture and cookie as its keyword says. With
// "SHADOWS_SCREEN" the base pass darkens its main light by the light's shadow map "_ShadowMapTexture" at
// "_World2Shadow", no darker than "_LightShadowData".x and fading out towards the shadow distance (a lightmap's
// baked light stays as it is), and so does the additive pass for a directional light ("SHADOWS_SCREEN"), a
// spot light ("SHADOWS_DEPTH") or a point light ("SHADOWS_CUBE": the cube map holds the casters' distances
// from the light over its range). For a legacy deferred camera the base pass ("PrePassBase") writes the world
// normal into the normals buffer, and the final pass ("PrePassFinal") takes the light from "_LightBuffer"
// under the pixel (stored as 2 ^ -light, or as the light itself for a high-dynamic-range camera,
// "OXLEN_HDR_ON"), adding the ambient's harmonics or the lightmap's light ("LIGHTMAP_ON"). For a deferred
// shading camera the G-buffer pass ("Deferred") writes the colour (RT0), no specular (RT1), the world normal
// (RT2) and the ambient's harmonics or the lightmap's light ("LIGHTMAP_ON") on the colour into the lighting
// buffer (RT3: 2 ^ -light, or the light itself with "OXLEN_HDR_ON").
// The shadow caster pass writes the depth of the object moved by
// "oxlen_LightShadowBias", or for a point light ("SHADOWS_CUBE") its distance over the light's range.
// The Meta pass draws the object in its second texture coordinates placed by "oxlen_LightmapST" (when
// "oxlen_MetaVertexControl".x is set) or "oxlen_DynamicLightmapST", writing the albedo ("_Color" raised to
// "oxlen_OneOverOutputBoost", at most "oxlen_MaxOutputValue") when "oxlen_MetaFragmentControl".x is set, else
// the emission, black for this shader.
Shader "Legacy Shaders/Diffuse" {
Properties {
  _Color ("Main Color", Color) = (1, 1, 1, 1)
}
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Name "FORWARD"
    Tags { "LightMode" = "ForwardBase" }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "VERTEXLIGHT_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
uniform highp vec4 oxlen_4LightPosX0;
uniform highp vec4 oxlen_4LightPosY0;
uniform highp vec4 oxlen_4LightPosZ0;
uniform highp vec4 oxlen_4LightAtten0;
uniform lowp vec4 oxlen_LightColor[8];
out lowp vec3 vertexLight;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  highp vec4 toX = oxlen_4LightPosX0 - worldPosition.x;
  highp vec4 toY = oxlen_4LightPosY0 - worldPosition.y;
  highp vec4 toZ = oxlen_4LightPosZ0 - worldPosition.z;
  highp vec4 squared = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  highp vec4 lambert = max((toX * worldNormal.x + toY * worldNormal.y + toZ * worldNormal.z) * inversesqrt(squared), 0.0);
  highp vec4 falloff = lambert / (1.0 + squared * oxlen_4LightAtten0);
  vertexLight = oxlen_LightColor[0].rgb * falloff.x + oxlen_LightColor[1].rgb * falloff.y +
                oxlen_LightColor[2].rgb * falloff.z + oxlen_LightColor[3].rgb * falloff.w;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
in lowp vec3 vertexLight;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) + max(harmonics, 0.0) + vertexLight;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 light = oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_DynamicLightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_DynamicLightmapST.xy + oxlen_DynamicLightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_DynamicLightmap;
uniform highp vec4 oxlen_DynamicLightmap_HDR;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_DynamicLightmap, lightmapUV);
  highp vec3 light = pow(oxlen_DynamicLightmap_HDR.x * texel.a, oxlen_DynamicLightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) * shadowAttenuation() + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
uniform highp vec4 oxlen_4LightPosX0;
uniform highp vec4 oxlen_4LightPosY0;
uniform highp vec4 oxlen_4LightPosZ0;
uniform highp vec4 oxlen_4LightAtten0;
uniform lowp vec4 oxlen_LightColor[8];
out lowp vec3 vertexLight;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  highp vec4 toX = oxlen_4LightPosX0 - worldPosition.x;
  highp vec4 toY = oxlen_4LightPosY0 - worldPosition.y;
  highp vec4 toZ = oxlen_4LightPosZ0 - worldPosition.z;
  highp vec4 squared = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  highp vec4 lambert = max((toX * worldNormal.x + toY * worldNormal.y + toZ * worldNormal.z) * inversesqrt(squared), 0.0);
  highp vec4 falloff = lambert / (1.0 + squared * oxlen_4LightAtten0);
  vertexLight = oxlen_LightColor[0].rgb * falloff.x + oxlen_LightColor[1].rgb * falloff.y +
                oxlen_LightColor[2].rgb * falloff.z + oxlen_LightColor[3].rgb * falloff.w;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
in lowp vec3 vertexLight;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) * shadowAttenuation() + max(harmonics, 0.0) + vertexLight;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "VERTEXLIGHT_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
uniform highp vec4 oxlen_4LightPosX0;
uniform highp vec4 oxlen_4LightPosY0;
uniform highp vec4 oxlen_4LightPosZ0;
uniform highp vec4 oxlen_4LightAtten0;
uniform lowp vec4 oxlen_LightColor[8];
out lowp vec3 vertexLight;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  highp vec4 toX = oxlen_4LightPosX0 - worldPosition.x;
  highp vec4 toY = oxlen_4LightPosY0 - worldPosition.y;
  highp vec4 toZ = oxlen_4LightPosZ0 - worldPosition.z;
  highp vec4 squared = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  highp vec4 lambert = max((toX * worldNormal.x + toY * worldNormal.y + toZ * worldNormal.z) * inversesqrt(squared), 0.0);
  highp vec4 falloff = lambert / (1.0 + squared * oxlen_4LightAtten0);
  vertexLight = oxlen_LightColor[0].rgb * falloff.x + oxlen_LightColor[1].rgb * falloff.y +
                oxlen_LightColor[2].rgb * falloff.z + oxlen_LightColor[3].rgb * falloff.w;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
in lowp vec3 vertexLight;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) + max(harmonics, 0.0) + vertexLight;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 light = oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DYNAMICLIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_DynamicLightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_DynamicLightmapST.xy + oxlen_DynamicLightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_DynamicLightmap;
uniform highp vec4 oxlen_DynamicLightmap_HDR;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_DynamicLightmap, lightmapUV);
  highp vec3 light = pow(oxlen_DynamicLightmap_HDR.x * texel.a, oxlen_DynamicLightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) * shadowAttenuation() + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "VERTEXLIGHT_ON" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
uniform highp vec4 oxlen_4LightPosX0;
uniform highp vec4 oxlen_4LightPosY0;
uniform highp vec4 oxlen_4LightPosZ0;
uniform highp vec4 oxlen_4LightAtten0;
uniform lowp vec4 oxlen_LightColor[8];
out lowp vec3 vertexLight;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  highp vec4 toX = oxlen_4LightPosX0 - worldPosition.x;
  highp vec4 toY = oxlen_4LightPosY0 - worldPosition.y;
  highp vec4 toZ = oxlen_4LightPosZ0 - worldPosition.z;
  highp vec4 squared = max(toX * toX + toY * toY + toZ * toZ, vec4(0.000001));
  highp vec4 lambert = max((toX * worldNormal.x + toY * worldNormal.y + toZ * worldNormal.z) * inversesqrt(squared), 0.0);
  highp vec4 falloff = lambert / (1.0 + squared * oxlen_4LightAtten0);
  vertexLight = oxlen_LightColor[0].rgb * falloff.x + oxlen_LightColor[1].rgb * falloff.y +
                oxlen_LightColor[2].rgb * falloff.z + oxlen_LightColor[3].rgb * falloff.w;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
in lowp vec3 vertexLight;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 light = _LightColor0.rgb * max(dot(n, toLight), 0.0) * shadowAttenuation() + max(harmonics, 0.0) + vertexLight;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
    }
  }
  Pass {
    Name "FORWARD"
    Tags { "LightMode" = "ForwardAdd" }
    ZWrite Off Blend One One
    Program "vp" {
      SubProgram "gles3 " { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xyz;
  highp float attenuation = texture(_LightTexture0, vec2(dot(lightCoord, lightCoord))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec3 fromLight = worldPosition - _LightPositionRange.xyz;
  highp float stored = texture(_ShadowMapTexture, fromLight).r;
  return stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xyz;
  highp float attenuation = texture(_LightTexture0, vec2(dot(lightCoord, lightCoord))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(), 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;

in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp float attenuation = 1.0;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;

uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp float attenuation = 1.0;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(), 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
uniform highp sampler2D _LightTextureB0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec4 lightCoord = _LightMatrix0 * vec4(worldPosition, 1.0);
  highp float cookie = lightCoord.z > 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(lightCoord.xyz, lightCoord.xyz))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
uniform highp sampler2D _LightTextureB0;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec4 lightCoord = _LightMatrix0 * vec4(worldPosition, 1.0);
  highp float cookie = lightCoord.z > 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(lightCoord.xyz, lightCoord.xyz))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(), 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp samplerCube _LightTexture0;
uniform highp sampler2D _LightTextureB0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xyz;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(lightCoord, lightCoord))).a * texture(_LightTexture0, lightCoord).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec2 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xy;
  highp float attenuation = texture(_LightTexture0, lightCoord).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xyz;
  highp float attenuation = texture(_LightTexture0, vec2(dot(lightCoord, lightCoord))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec3 fromLight = worldPosition - _LightPositionRange.xyz;
  highp float stored = texture(_ShadowMapTexture, fromLight).r;
  return stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xyz;
  highp float attenuation = texture(_LightTexture0, vec2(dot(lightCoord, lightCoord))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(), 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;

in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp float attenuation = 1.0;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_SCREEN" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;

uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp float attenuation = 1.0;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(), 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
uniform highp sampler2D _LightTextureB0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec4 lightCoord = _LightMatrix0 * vec4(worldPosition, 1.0);
  highp float cookie = lightCoord.z > 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(lightCoord.xyz, lightCoord.xyz))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
uniform highp sampler2D _LightTextureB0;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
highp float shadowAttenuation() {
  highp vec4 shadowCoord = _World2Shadow * vec4(worldPosition, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(worldPosition, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec4 lightCoord = _LightMatrix0 * vec4(worldPosition, 1.0);
  highp float cookie = lightCoord.z > 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w + 0.5).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(lightCoord.xyz, lightCoord.xyz))).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(), 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp samplerCube _LightTexture0;
uniform highp sampler2D _LightTextureB0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec3 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xyz;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(lightCoord, lightCoord))).a * texture(_LightTexture0, lightCoord).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldPosition;
out highp vec3 worldNormal;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform lowp vec4 _LightColor0;
uniform highp vec4 _WorldSpaceLightPos0;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTexture0;
in highp vec3 worldPosition;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec3 toLight = normalize(_WorldSpaceLightPos0.xyz - worldPosition * _WorldSpaceLightPos0.w);
  highp vec2 lightCoord = (_LightMatrix0 * vec4(worldPosition, 1.0)).xy;
  highp float attenuation = texture(_LightTexture0, lightCoord).a;
  fragColor = vec4(_Color.rgb * _LightColor0.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
}
#endif
" }
    }
  }
  Pass {
    Name "PREPASS"
    Tags { "LightMode" = "PrePassBase" }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 0.0); }
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 0.0); }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 0.0); }
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(normalize(worldNormal) * 0.5 + 0.5, 0.0); }
#endif
" }
    }
  }
  Pass {
    Name "PREPASS"
    Tags { "LightMode" = "PrePassFinal" }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec4 screen;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = -log2(max(buffered, vec3(0.0001))) + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "OXLEN_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec4 screen;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = buffered + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec4 screen;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec4 screen;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = -log2(max(buffered, vec3(0.0001))) + oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "OXLEN_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec4 screen;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec4 screen;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = buffered + oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec4 screen;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = -log2(max(buffered, vec3(0.0001))) + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "OXLEN_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec4 screen;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = buffered + max(harmonics, 0.0);
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec4 screen;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec4 screen;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = -log2(max(buffered, vec3(0.0001))) + oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" "OXLEN_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
out highp vec4 screen;
out highp vec2 lightmapUV;
void main() {
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D _LightBuffer;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec4 screen;
in highp vec2 lightmapUV;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 buffered = texture(_LightBuffer, screen.xy / screen.w * 0.5 + 0.5).rgb;
  highp vec3 light = buffered + oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  fragColor = vec4(_Color.rgb * light, _Color.a);
}
#endif
" }
    }
  }
  Pass {
    Name "DEFERRED"
    Tags { "LightMode" = "Deferred" }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 ambient = _Color.rgb * max(harmonics, 0.0);
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(exp2(-ambient), 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "OXLEN_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 ambient = _Color.rgb * max(harmonics, 0.0);
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(ambient, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD1;
out highp vec3 worldNormal;
out highp vec2 lightmapUV;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec2 lightmapUV;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 ambient = _Color.rgb * oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(exp2(-ambient), 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "OXLEN_HDR_ON" "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD1;
out highp vec3 worldNormal;
out highp vec2 lightmapUV;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec2 lightmapUV;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 ambient = _Color.rgb * oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(ambient, 1.0);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 ambient = _Color.rgb * max(harmonics, 0.0);
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(exp2(-ambient), 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "OXLEN_HDR_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 worldNormal;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 oxlen_SHAr;
uniform highp vec4 oxlen_SHAg;
uniform highp vec4 oxlen_SHAb;
uniform highp vec4 oxlen_SHBr;
uniform highp vec4 oxlen_SHBg;
uniform highp vec4 oxlen_SHBb;
uniform highp vec4 oxlen_SHC;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 n1 = vec4(n, 1.0);
  highp vec3 harmonics = vec3(dot(oxlen_SHAr, n1), dot(oxlen_SHAg, n1), dot(oxlen_SHAb, n1));
  highp vec4 quadratic = n.xyzz * n.yzzx;
  harmonics += vec3(dot(oxlen_SHBr, quadratic), dot(oxlen_SHBg, quadratic), dot(oxlen_SHBb, quadratic));
  harmonics += oxlen_SHC.rgb * (n.x * n.x - n.y * n.y);
  highp vec3 ambient = _Color.rgb * max(harmonics, 0.0);
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(ambient, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD1;
out highp vec3 worldNormal;
out highp vec2 lightmapUV;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec2 lightmapUV;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 ambient = _Color.rgb * oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(exp2(-ambient), 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "OXLEN_HDR_ON" "LIGHTMAP_ON" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _World2Object;
uniform highp vec4 oxlen_LightmapST;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec2 in_TEXCOORD1;
out highp vec3 worldNormal;
out highp vec2 lightmapUV;
void main() {
  worldNormal = normalize((vec4(in_NORMAL0, 0.0) * _World2Object).xyz);
  lightmapUV = in_TEXCOORD1 * oxlen_LightmapST.xy + oxlen_LightmapST.zw;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp sampler2D oxlen_Lightmap;
uniform highp vec4 oxlen_Lightmap_HDR;
in highp vec2 lightmapUV;
in highp vec3 worldNormal;
layout(location = 0) out lowp vec4 albedo;
layout(location = 1) out lowp vec4 specular;
layout(location = 2) out highp vec4 normal;
layout(location = 3) out highp vec4 emission;
void main() {
  highp vec3 n = normalize(worldNormal);
  highp vec4 texel = texture(oxlen_Lightmap, lightmapUV);
  highp vec3 ambient = _Color.rgb * oxlen_Lightmap_HDR.x * pow(texel.a, oxlen_Lightmap_HDR.y) * texel.rgb;
  albedo = vec4(_Color.rgb, 1.0);
  specular = vec4(0.0);
  normal = vec4(n * 0.5 + 0.5, 1.0);
  emission = vec4(ambient, 1.0);
}
#endif
" }
    }
  }
  Pass {
    Name "SHADOWCASTER"
    Tags { "LightMode" = "ShadowCaster" }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightShadowBias;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
void main() {
  highp vec4 position = vec4(in_POSITION0.xyz - normalize(in_NORMAL0) * oxlen_LightShadowBias.z, 1.0);
  gl_Position = glstate_matrix_mvp * position;
  gl_Position.z += oxlen_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(gl_FragCoord.z); }
#endif
" }
      SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
in highp vec4 in_POSITION0;
out highp vec3 worldPosition;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 worldPosition;
layout(location = 0) out highp vec4 fragColor;
void main() { fragColor = vec4(length(worldPosition - _LightPositionRange.xyz) * _LightPositionRange.w); }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightShadowBias;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
void main() {
  highp vec4 position = vec4(in_POSITION0.xyz - normalize(in_NORMAL0) * oxlen_LightShadowBias.z, 1.0);
  gl_Position = glstate_matrix_mvp * position;
  gl_Position.z += oxlen_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(gl_FragCoord.z); }
#endif
" }
      SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
in highp vec4 in_POSITION0;
out highp vec3 worldPosition;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 worldPosition;
layout(location = 0) out highp vec4 fragColor;
void main() { fragColor = vec4(length(worldPosition - _LightPositionRange.xyz) * _LightPositionRange.w); }
#endif
" }
    }
  }
  Pass {
    Name "META"
    Tags { "LightMode" = "Meta" }
    Cull Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
uniform highp vec4 oxlen_DynamicLightmapST;
uniform highp vec4 oxlen_MetaVertexControl;
in highp vec2 in_TEXCOORD1;
void main() {
  highp vec4 placement = oxlen_MetaVertexControl.x > 0.0 ? oxlen_LightmapST : oxlen_DynamicLightmapST;
  highp vec2 uv = in_TEXCOORD1 * placement.xy + placement.zw;
  gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 oxlen_MetaFragmentControl;
uniform highp float oxlen_OneOverOutputBoost;
uniform highp float oxlen_MaxOutputValue;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 albedo = clamp(pow(_Color.rgb, vec3(oxlen_OneOverOutputBoost)), 0.0, oxlen_MaxOutputValue);
  fragColor = oxlen_MetaFragmentControl.x > 0.0 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightmapST;
uniform highp vec4 oxlen_DynamicLightmapST;
uniform highp vec4 oxlen_MetaVertexControl;
in highp vec2 in_TEXCOORD1;
void main() {
  highp vec4 placement = oxlen_MetaVertexControl.x > 0.0 ? oxlen_LightmapST : oxlen_DynamicLightmapST;
  highp vec2 uv = in_TEXCOORD1 * placement.xy + placement.zw;
  gl_Position = glstate_matrix_mvp * vec4(uv, 0.0, 1.0);
}
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
uniform highp vec4 oxlen_MetaFragmentControl;
uniform highp float oxlen_OneOverOutputBoost;
uniform highp float oxlen_MaxOutputValue;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec3 albedo = clamp(pow(_Color.rgb, vec3(oxlen_OneOverOutputBoost)), 0.0, oxlen_MaxOutputValue);
  fragColor = oxlen_MetaFragmentControl.x > 0.0 ? vec4(albedo, 1.0) : vec4(0.0, 0.0, 0.0, 1.0);
}
#endif
" }
    }
  }
}
Fallback Off
}
