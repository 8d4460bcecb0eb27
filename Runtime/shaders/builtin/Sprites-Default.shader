// The sprite shader: a sprite's texture in its vertex colour, blended over what is behind it without
// writing depth; both faces drawn, so mirrored sprites show.
Shader "Sprites/Default" {
Properties {
  _MainTex ("Sprite Texture", 2D) = "white" {}
}
SubShader {
  Tags { "Queue" = "Transparent" "IgnoreProjector" = "True" "RenderType" = "Transparent" }
  Lighting Off Cull Off ZWrite Off
  Blend SrcAlpha OneMinusSrcAlpha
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
uniform lowp sampler2D _MainTex;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color * texture(_MainTex, uv); }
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
uniform lowp sampler2D _MainTex;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color * texture(_MainTex, uv); }
#endif
" }
    }
  }
}
Fallback Off
}
