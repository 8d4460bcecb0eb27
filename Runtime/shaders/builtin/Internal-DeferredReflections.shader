// The deferred reflections. Pass 0 draws one reflection probe's box (or the default reflection over the
// whole screen) into the reflection buffer: each pixel with geometry reflects its view ray about its
// "_CameraGBufferTexture2" normal (projected onto the probe's box when "oxlen_SpecCube0_ProbePosition".w is
// 1), samples "oxlen_SpecCube0" scaled by its decode values' intensity and by the pixel's specular colour
// ("_CameraGBufferTexture1"), and weighs it by how far the pixel lies inside the box
// ("oxlen_SpecCube0_BoxMin"/"BoxMax", fading over the blend distance "oxlen_SpecCube1_ProbePosition".w),
// blended by "_SrcBlend" and "_DstBlend". Pass 1 combines the buffer "_CameraReflectionsTexture" into the
// lighting buffer: added to a high-dynamic-range one, written as 2 ^ -reflection and multiplied into the
// low-dynamic-range one.
Shader "Hidden/Internal-DeferredReflections" {
SubShader {
  Pass {
    ZWrite Off
    Blend [_SrcBlend] [_DstBlend]
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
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
uniform highp sampler2D _CameraGBufferTexture1;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp samplerCube oxlen_SpecCube0;
uniform highp vec4 oxlen_SpecCube0_HDR;
uniform highp vec4 oxlen_SpecCube0_BoxMin;
uniform highp vec4 oxlen_SpecCube0_BoxMax;
uniform highp vec4 oxlen_SpecCube0_ProbePosition;
uniform highp vec4 oxlen_SpecCube1_ProbePosition;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  if (rawDepth >= 1.0)
    discard;
  highp vec3 specular = texture(_CameraGBufferTexture1, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 direction = reflect(normalize(world - _WorldSpaceCameraPos.xyz), n);
  if (oxlen_SpecCube0_ProbePosition.w > 0.0) {
    highp vec3 toMax = (oxlen_SpecCube0_BoxMax.xyz - world) / direction;
    highp vec3 toMin = (oxlen_SpecCube0_BoxMin.xyz - world) / direction;
    highp vec3 ahead = mix(toMin, toMax, greaterThan(direction, vec3(0.0)));
    direction = world + direction * min(min(ahead.x, ahead.y), ahead.z) - oxlen_SpecCube0_ProbePosition.xyz;
  }
  highp vec4 texel = texture(oxlen_SpecCube0, direction);
  highp vec3 outside = max(oxlen_SpecCube0_BoxMin.xyz - world, world - oxlen_SpecCube0_BoxMax.xyz);
  highp float weight = 1.0 - clamp(max(max(outside.x, outside.y), outside.z) / oxlen_SpecCube1_ProbePosition.w, 0.0, 1.0);
  fragColor = vec4(specular * texel.rgb * oxlen_SpecCube0_HDR.x, weight);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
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
uniform highp sampler2D _CameraGBufferTexture1;
uniform highp sampler2D _CameraGBufferTexture2;
uniform highp vec4 _WorldSpaceCameraPos;
uniform highp samplerCube oxlen_SpecCube0;
uniform highp vec4 oxlen_SpecCube0_HDR;
uniform highp vec4 oxlen_SpecCube0_BoxMin;
uniform highp vec4 oxlen_SpecCube0_BoxMax;
uniform highp vec4 oxlen_SpecCube0_ProbePosition;
uniform highp vec4 oxlen_SpecCube1_ProbePosition;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp float rawDepth = texture(_CameraDepthTexture, uv).r;
  highp float depth = 1.0 / (_ZBufferParams.x * rawDepth + _ZBufferParams.y);
  highp vec3 world = (_CameraToWorld * vec4(farRay * (_ProjectionParams.z / farRay.z) * depth, 1.0)).xyz;
  if (rawDepth >= 1.0)
    discard;
  highp vec3 specular = texture(_CameraGBufferTexture1, uv).rgb;
  highp vec3 n = normalize(texture(_CameraGBufferTexture2, uv).rgb * 2.0 - 1.0);
  highp vec3 direction = reflect(normalize(world - _WorldSpaceCameraPos.xyz), n);
  if (oxlen_SpecCube0_ProbePosition.w > 0.0) {
    highp vec3 toMax = (oxlen_SpecCube0_BoxMax.xyz - world) / direction;
    highp vec3 toMin = (oxlen_SpecCube0_BoxMin.xyz - world) / direction;
    highp vec3 ahead = mix(toMin, toMax, greaterThan(direction, vec3(0.0)));
    direction = world + direction * min(min(ahead.x, ahead.y), ahead.z) - oxlen_SpecCube0_ProbePosition.xyz;
  }
  highp vec4 texel = texture(oxlen_SpecCube0, direction);
  highp vec3 outside = max(oxlen_SpecCube0_BoxMin.xyz - world, world - oxlen_SpecCube0_BoxMax.xyz);
  highp float weight = 1.0 - clamp(max(max(outside.x, outside.y), outside.z) / oxlen_SpecCube1_ProbePosition.w, 0.0, 1.0);
  fragColor = vec4(specular * texel.rgb * oxlen_SpecCube0_HDR.x, weight);
}
#endif
" }
    }
  }
  Pass {
    ZTest Always Cull Off ZWrite Off
    Blend [_SrcBlend] [_DstBlend]
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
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
uniform highp sampler2D _CameraReflectionsTexture;
uniform highp float _DstBlend;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp vec3 reflection = texture(_CameraReflectionsTexture, uv).rgb;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-reflection) : reflection, 1.0);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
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
uniform highp sampler2D _CameraReflectionsTexture;
uniform highp float _DstBlend;
void main() {
  highp vec2 uv = screen.xy / screen.w * 0.5 + 0.5;
  highp vec3 reflection = texture(_CameraReflectionsTexture, uv).rgb;
  fragColor = vec4(_DstBlend == 0.0 ? exp2(-reflection) : reflection, 1.0);
}
#endif
" }
    }
  }
}
Fallback Off
}
