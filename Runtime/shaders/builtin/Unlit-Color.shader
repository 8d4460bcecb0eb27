// The unlit colour shader: every pixel an object covers takes the material's "_Color". The GI debug display
// draws its frames and the renderers' bounds with it; both faces draw, as a flipped render target turns the
// frame's winding.
Shader "Unlit/Color" {
Properties {
  _Color ("Main Color", Color) = (1, 1, 1, 1)
}
SubShader {
  Pass {
    Cull Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
void main() { gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
uniform lowp vec4 _Color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = _Color; }
#endif
" }
    }
  }
}
}
