// The depth-normals texture of a legacy deferred camera: one full-screen quad combines each pixel's depth
// from "_CameraDepthTexture" (linear over the far plane by "_ZBufferParams", in two bytes in blue and
// alpha) with its world normal from "_CameraNormalsTexture" turned into view space (stereographic, in red
// and green), the layout "Hidden/Camera-DepthNormalTexture" writes.
Shader "Hidden/Internal-CombineDepthNormals" {
SubShader {
  Pass {
    ZTest Always Cull Off ZWrite Off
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0;
  highp vec3 view = normalize(mat3(_WorldToCamera) * world);
  highp vec2 encoded = view.xy / (view.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depthBytes = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.9999));
  depthBytes.x -= depthBytes.y / 255.0;
  fragColor = vec4(encoded, depthBytes);
}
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
uniform highp sampler2D _CameraDepthTexture;
uniform highp sampler2D _CameraNormalsTexture;
uniform highp vec4 _ZBufferParams;
uniform highp mat4 _WorldToCamera;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp float depth = 1.0 / (_ZBufferParams.x * texture(_CameraDepthTexture, uv).r + _ZBufferParams.y);
  highp vec3 world = texture(_CameraNormalsTexture, uv).rgb * 2.0 - 1.0;
  highp vec3 view = normalize(mat3(_WorldToCamera) * world);
  highp vec2 encoded = view.xy / (view.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depthBytes = fract(vec2(1.0, 255.0) * clamp(depth, 0.0, 0.9999));
  depthBytes.x -= depthBytes.y / 255.0;
  fragColor = vec4(encoded, depthBytes);
}
#endif
" }
    }
  }
}
Fallback Off
}
