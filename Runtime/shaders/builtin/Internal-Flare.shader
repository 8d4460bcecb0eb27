// Lens flare elements: the flare texture times the vertex colour, added to what is behind, over everything.
Shader "Hidden/Internal-Flare" {
Properties {
  _FlareTexture ("Flare", 2D) = "black" {}
}
SubShader {
  Tags { "RenderType" = "Overlay" }
  Lighting Off Cull Off ZWrite Off ZTest Always
  Blend One One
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
void main() { color = in_COLOR0; uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _FlareTexture;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color * texture(_FlareTexture, uv); }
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
void main() { color = in_COLOR0; uv = in_TEXCOORD0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _FlareTexture;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color * texture(_FlareTexture, uv); }
#endif
" }
    }
  }
}
Fallback Off
}
