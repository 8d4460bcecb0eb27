// The clear shader: the quad clear of a part of the render target draws with it. Pass n clears what the clear
// flags n name (1 colour, 2 depth, 4 stencil): the colour is the quad's vertex colour, the depth the quad's
// depth, the stencil 0; what the flags leave out is not written.
Shader "Hidden/InternalClear" {
SubShader {
  ZTest Always Cull Off
  // 0: nothing
  Pass {
    ColorMask 0 ZWrite Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 1: colour
  Pass {
    ColorMask RGBA ZWrite Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 2: depth
  Pass {
    ColorMask 0 ZWrite On
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 3: colour and depth
  Pass {
    ColorMask RGBA ZWrite On
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 4: stencil
  Pass {
    ColorMask 0 ZWrite Off
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 5: colour and stencil
  Pass {
    ColorMask RGBA ZWrite Off
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 6: depth and stencil
  Pass {
    ColorMask 0 ZWrite On
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
  // 7: colour, depth and stencil
  Pass {
    ColorMask RGBA ZWrite On
    Stencil { Ref 0 Comp Always Pass Replace }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
in highp vec4 in_POSITION0;
in lowp vec4 in_COLOR0;
out lowp vec4 color;
void main() { color = in_COLOR0; gl_Position = glstate_matrix_mvp * in_POSITION0; }
#endif
#ifdef FRAGMENT
in lowp vec4 color;
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = color; }
#endif
" }
    }
  }
}
Fallback Off
}
