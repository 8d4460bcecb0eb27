// The default shader of canvas geometry: the texture, with the batch's sample addition (white for an
// alpha-only texture), in the vertex colour, blended over what is behind it without writing depth; the
// depth test follows "oxlen_GUIZTestMode" (always for overlay canvases, less or equal in the scene). With
// "_UseClipRect" set, what lies outside "_ClipRect" (minimum x, y, maximum x, y in canvas space) is clear.
// The stencil test and the colour write mask follow the six stencil properties (their defaults leave the
// stencil alone); with "_UseAlphaClip" set, fragments of alpha 0 are discarded, so that a mask writes the
// stencil only where it is drawn.
Shader "UI/Default" {
Properties {
  _MainTex ("Sprite Texture", 2D) = "white" {}
  _StencilRef ("Stencil Id", Float) = 0
  _StencilOp ("Stencil Operation", Float) = 0
  _StencilComp ("Stencil Comparison", Float) = 8
  _StencilReadMask ("Stencil Read Mask", Float) = 255
  _StencilWriteMask ("Stencil Write Mask", Float) = 255
  _ColorMask ("Color Mask", Float) = 15
  _UseAlphaClip ("Use Alpha Clip", Float) = 0
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Lighting Off Cull Off ZWrite Off ZTest [oxlen_GUIZTestMode]
  Blend SrcAlpha OneMinusSrcAlpha
  ColorMask [_ColorMask]
  Stencil {
    Ref [_StencilRef] Comp [_StencilComp] Pass [_StencilOp]
    ReadMask [_StencilReadMask] WriteMask [_StencilWriteMask]
  }
  Pass {
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 color;
out highp vec2 uv;
out highp vec2 canvasPosition;
void main() {
  color = in_COLOR0;
  uv = in_TEXCOORD0;
  canvasPosition = in_POSITION0.xy;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp vec4 _TextureSampleAdd;
uniform highp float _UseClipRect;
uniform highp vec4 _ClipRect;
uniform highp float _UseAlphaClip;
in lowp vec4 color;
in highp vec2 uv;
in highp vec2 canvasPosition;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  lowp vec4 result = (texture(_MainTex, uv) + _TextureSampleAdd) * color;
  if (_UseClipRect > 0.5) {
    highp vec2 inside = step(_ClipRect.xy, canvasPosition) * step(canvasPosition, _ClipRect.zw);
    result.a *= inside.x * inside.y;
  }
  if (_UseAlphaClip > 0.5 && result.a < 0.001)
    discard;
  fragColor = result;
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 color;
out highp vec2 uv;
out highp vec2 canvasPosition;
void main() {
  color = in_COLOR0;
  uv = in_TEXCOORD0;
  canvasPosition = in_POSITION0.xy;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp vec4 _TextureSampleAdd;
uniform highp float _UseClipRect;
uniform highp vec4 _ClipRect;
uniform highp float _UseAlphaClip;
in lowp vec4 color;
in highp vec2 uv;
in highp vec2 canvasPosition;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  lowp vec4 result = (texture(_MainTex, uv) + _TextureSampleAdd) * color;
  if (_UseClipRect > 0.5) {
    highp vec2 inside = step(_ClipRect.xy, canvasPosition) * step(canvasPosition, _ClipRect.zw);
    result.a *= inside.x * inside.y;
  }
  if (_UseAlphaClip > 0.5 && result.a < 0.001)
    discard;
  fragColor = result;
}
#endif
" }
    }
  }
}
Fallback Off
}
