// GUI text cut to the GUI clip rect: the vertex colour times _Color, the glyph texture's alpha giving the
// coverage, times the GUI clip texture's alpha where the clip matrix places the position.
Shader "Hidden/Internal-GUITextureClipText" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
  _Color ("Text Color", Color) = (1,1,1,1)
}
SubShader {
  Tags { "RenderType" = "Overlay" }
  Lighting Off Cull Off ZWrite Off ZTest Always
  Blend SrcAlpha OneMinusSrcAlpha
  Pass {
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 color;
out highp vec2 uv;
out highp vec2 clipUV;
void main() { color = in_COLOR0; uv = in_TEXCOORD0; clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * in_POSITION0)).xy; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 clipUV;
uniform lowp sampler2D _GUIClipTexture;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { lowp vec4 tinted = color * _Color; fragColor = vec4(tinted.rgb, tinted.a * texture(_MainTex, uv).a * texture(_GUIClipTexture, clipUV).a); }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 _GUIClipTextureMatrix;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
in highp vec2 in_TEXCOORD0;
out lowp vec4 color;
out highp vec2 uv;
out highp vec2 clipUV;
void main() { color = in_COLOR0; uv = in_TEXCOORD0; clipUV = (_GUIClipTextureMatrix * (glstate_matrix_modelview0 * in_POSITION0)).xy; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp sampler2D _MainTex;
uniform lowp vec4 _Color;
in highp vec2 clipUV;
uniform lowp sampler2D _GUIClipTexture;
in lowp vec4 color;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() { lowp vec4 tinted = color * _Color; fragColor = vec4(tinted.rgb, tinted.a * texture(_MainTex, uv).a * texture(_GUIClipTexture, clipUV).a); }
#endif
" }
    }
  }
}
Fallback Off
}
