// The legacy deferred light pass: each light's quad or volume adds the light falling on the pixels it covers.
// A pixel's world position comes from "_CameraDepthTexture" along its camera-space ray (z ahead of the
// camera: the quad's normal holds its point on the camera plane, a volume's ray runs through its vertex),
// scaled in the fragment to the far plane so that a volume crossing the camera plane still gives each pixel
// its own ray; its normal comes from "_CameraNormalsTexture". The light is "_LightColor" by Lambert's law
// towards "_LightPos" (spot, point) or against "_LightDir" (directional), attenuated by "_LightTextureB0"
// over the squared distance scaled by "_LightPos".w and by the cookie "_LightTexture0" at the pixel's
// "_LightMatrix0" coordinates (a spot light's projected onto its cookie, lit where w is negative, in front of
// the light). A shadowed light reads its own map, as the diffuse shader's additive pass does: a directional
// or spot light its depth map at "_World2Shadow" ("SHADOWS_DEPTH"), a point light its distance cube
// ("SHADOWS_CUBE"). Pass 0 (low dynamic range) multiplies the white-cleared light buffer by 2 ^ -light;
// pass 1 (high dynamic range) adds the light.
Shader "Hidden/Internal-PrePassLighting" {
SubShader {
  Pass {
    ZWrite Off
    Blend DstColor Zero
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xy).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp samplerCube _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a *
                            texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xyz).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xy).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp samplerCube _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a *
                            texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xyz).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = exp2(-light);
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = exp2(-light);
}
#endif
" }
    }
  }
  Pass {
    ZWrite Off
    Blend One One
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xy).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp samplerCube _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a *
                            texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xyz).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = 1.0;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = -_LightDir.xyz;
  highp float attenuation = texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xy).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp samplerCube _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = _LightPos.xyz - world;
  highp float attenuation = texture(_LightTextureB0, vec2(dot(toLight, toLight) * _LightPos.w)).a *
                            texture(_LightTexture0, (_LightMatrix0 * vec4(world, 1.0)).xyz).a;
  toLight = normalize(toLight);
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
uniform highp sampler2D _LightTexture0;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation, 0.0);
  fragColor = light;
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
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp vec4 _ProjectionParams;
uniform highp mat4 _CameraToWorld;
uniform highp vec4 _LightPos;
uniform highp vec4 _LightDir;
uniform highp vec4 _LightColor;
uniform highp mat4 _LightMatrix0;
uniform highp sampler2D _LightTextureB0;
in highp vec4 screen;
in highp vec3 farRay;
layout(location = 0) out highp vec4 fragColor;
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
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  highp vec3 n = normalize(texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0);
  highp vec3 toLight = normalize(_LightPos.xyz - world);
  highp vec4 lightCoord = _LightMatrix0 * vec4(world, 1.0);
  highp vec3 fromLight = world - _LightPos.xyz;
  highp float cookie = lightCoord.w < 0.0 ? texture(_LightTexture0, lightCoord.xy / lightCoord.w).a : 0.0;
  highp float attenuation = cookie * texture(_LightTextureB0, vec2(dot(fromLight, fromLight) * _LightPos.w)).a;
  highp vec4 light = vec4(_LightColor.rgb * max(dot(n, toLight), 0.0) * attenuation * shadowAttenuation(world), 0.0);
  fragColor = light;
}
#endif
" }
    }
  }
}
Fallback Off
}
