// The deferred shading light pass and final pass. Pass 0 draws one light's quad or volume: a pixel's
// world position comes from "_CameraDepthTexture" along its camera-space ray (as in the legacy deferred light
// pass), its albedo from "_CameraGBufferTexture0" and its normal from "_CameraGBufferTexture2"; the light is
// "_LightColor" by Lambert's law towards "_LightPos" (spot, point, attenuated by "_LightTextureB0" over the
// squared distance scaled by "_LightPos".w, a spot light also by its cookie at "_LightMatrix0") or against
// "_LightDir" (directional), with a directional or point light's cookie at "_LightMatrix0" ("_COOKIE"),
// darkened by the light's depth map at "_World2Shadow" ("SHADOWS_DEPTH") or a point light's distance cube
// ("SHADOWS_CUBE"). It blends by "_SrcBlend" and "_DstBlend": added into a high-dynamic-range lighting
// buffer, or written as 2 ^ -light and multiplied into the low-dynamic-range one (destination factor zero).
// Pass 1 decodes the low-dynamic-range lighting buffer "_LightBuffer" into the camera's target over the
// pixels whose stencil has "_StencilNonBackground" (geometry drawn there).
Shader "Hidden/Internal-DeferredShading" {
SubShader {
  Pass {
    ZWrite Off
    Blend [_SrcBlend] [_DstBlend]
    Program "vp" {
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
highp float shadowAttenuation(highp vec3 world) {
  highp vec4 shadowCoord = _World2Shadow * vec4(world, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(world, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  attenuation *= shadowAttenuation(world);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xy).a;
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float shadowAttenuation(highp vec3 world) {
  highp vec3 fromLight = world - _LightPositionRange.xyz;
  highp float stored = texture(_ShadowMapTexture, fromLight).r;
  return stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  attenuation *= shadowAttenuation(world);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp samplerCube _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a *
                            texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xyz).a;
  toLight = normalize(toLight);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
highp float shadowAttenuation(highp vec3 world) {
  highp vec4 shadowCoord = _World2Shadow * vec4(world, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(world, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  attenuation *= shadowAttenuation(world);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL" "SHADOWS_DEPTH" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
highp float shadowAttenuation(highp vec3 world) {
  highp vec4 shadowCoord = _World2Shadow * vec4(world, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(world, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  attenuation *= shadowAttenuation(world);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "DIRECTIONAL_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xy).a;
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT" "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp samplerCube _ShadowMapTexture;
uniform highp vec4 _LightPositionRange;
uniform highp vec4 _LightShadowData;
highp float shadowAttenuation(highp vec3 world) {
  highp vec3 fromLight = world - _LightPositionRange.xyz;
  highp float stored = texture(_ShadowMapTexture, fromLight).r;
  return stored < length(fromLight) * _LightPositionRange.w * 0.97 ? _LightShadowData.x : 1.0;
}
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  attenuation *= shadowAttenuation(world);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "POINT_COOKIE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp samplerCube _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a *
                            texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xyz).a;
  toLight = normalize(toLight);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
      SubProgram "gles3 " { Keywords { "SPOT" "SHADOWS_DEPTH" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
uniform highp mat4 _WorldToCamera;
uniform highp float _LightAsQuad;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec4 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = gl_Position;
  highp vec3 view = (_WorldToCamera * (_Object2World * in_POSITION0)).xyz;
  farRay = mix(view, in_NORMAL0, _LightAsQuad);
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _CameraGBufferTexture0;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
uniform highp float _DstBlend;
uniform highp sampler2D _LightTexture0;
uniform highp mat4 _World2Shadow;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _LightShadowData;
uniform highp vec4 oxlen_ShadowFadeCenterAndType;
highp float shadowAttenuation(highp vec3 world) {
  highp vec4 shadowCoord = _World2Shadow * vec4(world, 1.0);
  highp float lit = max(texture(_ShadowMapTexture, shadowCoord.xyz / shadowCoord.w), _LightShadowData.x);
  highp float fade = clamp(distance(world, oxlen_ShadowFadeCenterAndType.xyz) * _LightShadowData.z + _LightShadowData.w, 0.0, 1.0);
  return mix(lit, 1.0, fade);
}
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 albedo = texture(_CameraGBufferTexture0, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  attenuation *= shadowAttenuation(world);
  highp vec3 light = albedo * _LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-light) : light, 1.0);
}
#endif
" }
    }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off
    Stencil { Ref [_StencilNonBackground] ReadMask [_StencilNonBackground] Comp Equal }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 uv;
void main() {
  uv = in_TEXCOORD0;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _LightBuffer;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(-log2(max(texture(_LightBuffer, uv).rgb, vec3(0.0001))), 1.0); }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD0;
out highp vec2 uv;
void main() {
  uv = in_TEXCOORD0;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _LightBuffer;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(-log2(max(texture(_LightBuffer, uv).rgb, vec3(0.0001))), 1.0); }
#endif
" }
    }
  }
}
Fallback Off
}
