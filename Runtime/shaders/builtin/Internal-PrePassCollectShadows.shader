// The screen-space shadow collection: one full-screen quad over the camera's "Screenspace ShadowMap" finds
// each pixel's world position from "_CameraDepthTexture" along the quad's far-plane ray (linear depth from
// "_ZBufferParams", then "_CameraToWorld"), chooses the cascade whose split distances ("_LightSplitsNear",
// "_LightSplitsFar") hold its view depth, and writes the light's shadow there, sampled from "_ShadowMapTexture"
// at that cascade's "_World2Shadow" matrix and no darker than "_LightShadowData".x; white beyond the last
// cascade. The second sub-shader ("ShadowmapFilter" = "PCF_5x5") averages 5 x 5 samples for soft shadows.
Shader "Hidden/Internal-PrePassCollectShadows" {
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec4 in_TEXCOORD0;
out highp vec2 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = in_TEXCOORD0.xy;
  farRay = in_NORMAL0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
in highp vec2 screen;
in highp vec3 farRay;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float depth = texture(_CameraDepthTexture, screen).r;
  highp vec3 view = farRay / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec4 world = _CameraToWorld * vec4(view, 1.0);
  highp vec4 inCascade = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) * vec4(lessThan(vec4(view.z), _LightSplitsFar));
  inCascade.yzw *= 1.0 - inCascade.x;
  inCascade.zw *= 1.0 - inCascade.y;
  inCascade.w *= 1.0 - inCascade.z;
  highp vec4 coordinate = inCascade.x * (_World2Shadow * world) + inCascade.y * (_World2Shadow1 * world) +
                          inCascade.z * (_World2Shadow2 * world) + inCascade.w * (_World2Shadow3 * world);
  if (dot(inCascade, vec4(1.0)) < 0.5) { fragColor = vec4(1.0); return; }
  highp float lit = texture(_ShadowMapTexture, coordinate.xyz / coordinate.w);
  fragColor = vec4(max(lit, _LightShadowData.x));
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec4 in_TEXCOORD0;
out highp vec2 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = in_TEXCOORD0.xy;
  farRay = in_NORMAL0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
in highp vec2 screen;
in highp vec3 farRay;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float depth = texture(_CameraDepthTexture, screen).r;
  highp vec3 view = farRay / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec4 world = _CameraToWorld * vec4(view, 1.0);
  highp vec4 inCascade = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) * vec4(lessThan(vec4(view.z), _LightSplitsFar));
  inCascade.yzw *= 1.0 - inCascade.x;
  inCascade.zw *= 1.0 - inCascade.y;
  inCascade.w *= 1.0 - inCascade.z;
  highp vec4 coordinate = inCascade.x * (_World2Shadow * world) + inCascade.y * (_World2Shadow1 * world) +
                          inCascade.z * (_World2Shadow2 * world) + inCascade.w * (_World2Shadow3 * world);
  if (dot(inCascade, vec4(1.0)) < 0.5) { fragColor = vec4(1.0); return; }
  highp float lit = texture(_ShadowMapTexture, coordinate.xyz / coordinate.w);
  fragColor = vec4(max(lit, _LightShadowData.x));
}
#endif
" }
    }
  }
}
SubShader {
  Tags { "ShadowmapFilter" = "PCF_5x5" }
  Pass {
    ZTest Always Cull Off ZWrite Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec4 in_TEXCOORD0;
out highp vec2 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = in_TEXCOORD0.xy;
  farRay = in_NORMAL0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
in highp vec2 screen;
in highp vec3 farRay;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float depth = texture(_CameraDepthTexture, screen).r;
  highp vec3 view = farRay / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec4 world = _CameraToWorld * vec4(view, 1.0);
  highp vec4 inCascade = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) * vec4(lessThan(vec4(view.z), _LightSplitsFar));
  inCascade.yzw *= 1.0 - inCascade.x;
  inCascade.zw *= 1.0 - inCascade.y;
  inCascade.w *= 1.0 - inCascade.z;
  highp vec4 coordinate = inCascade.x * (_World2Shadow * world) + inCascade.y * (_World2Shadow1 * world) +
                          inCascade.z * (_World2Shadow2 * world) + inCascade.w * (_World2Shadow3 * world);
  if (dot(inCascade, vec4(1.0)) < 0.5) { fragColor = vec4(1.0); return; }
  highp vec2 texel = 1.0 / vec2(textureSize(_ShadowMapTexture, 0));
  highp vec3 centre = coordinate.xyz / coordinate.w;
  highp float lit = 0.0;
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x)
      lit += texture(_ShadowMapTexture, vec3(centre.xy + vec2(float(x), float(y)) * texel, centre.z));
  lit /= 25.0;
  fragColor = vec4(max(lit, _LightShadowData.x));
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
in highp vec4 in_TEXCOORD0;
out highp vec2 screen;
out highp vec3 farRay;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  screen = in_TEXCOORD0.xy;
  farRay = in_NORMAL0;
}
#endif
#ifdef FRAGMENT
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2DShadow _ShadowMapTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _CameraToWorld;
uniform highp mat4 _World2Shadow;
uniform highp mat4 _World2Shadow1;
uniform highp mat4 _World2Shadow2;
uniform highp mat4 _World2Shadow3;
uniform highp vec4 _LightSplitsNear;
uniform highp vec4 _LightSplitsFar;
uniform highp vec4 _LightShadowData;
in highp vec2 screen;
in highp vec3 farRay;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float depth = texture(_CameraDepthTexture, screen).r;
  highp vec3 view = farRay / (_ZBufferParams.x * depth + _ZBufferParams.y);
  highp vec4 world = _CameraToWorld * vec4(view, 1.0);
  highp vec4 inCascade = vec4(greaterThanEqual(vec4(view.z), _LightSplitsNear)) * vec4(lessThan(vec4(view.z), _LightSplitsFar));
  inCascade.yzw *= 1.0 - inCascade.x;
  inCascade.zw *= 1.0 - inCascade.y;
  inCascade.w *= 1.0 - inCascade.z;
  highp vec4 coordinate = inCascade.x * (_World2Shadow * world) + inCascade.y * (_World2Shadow1 * world) +
                          inCascade.z * (_World2Shadow2 * world) + inCascade.w * (_World2Shadow3 * world);
  if (dot(inCascade, vec4(1.0)) < 0.5) { fragColor = vec4(1.0); return; }
  highp vec2 texel = 1.0 / vec2(textureSize(_ShadowMapTexture, 0));
  highp vec3 centre = coordinate.xyz / coordinate.w;
  highp float lit = 0.0;
  for (int y = -2; y <= 2; ++y)
    for (int x = -2; x <= 2; ++x)
      lit += texture(_ShadowMapTexture, vec3(centre.xy + vec2(float(x), float(y)) * texel, centre.z));
  lit /= 25.0;
  fragColor = vec4(max(lit, _LightShadowData.x));
}
#endif
" }
    }
  }
}
Fallback Off
}
