// The plain colour shader: every pixel an object covers takes the material's "_Color", without lighting. Its
// shadow caster pass writes the depth of the object moved by "oxlen_LightShadowBias" (for a point light,
// "SHADOWS_CUBE", its distance over the light's range), so that flat-coloured objects still cast shadows.
Shader "Hidden/Internal-Colored" {
Properties {
  _Color ("Color", Color) = (1, 1, 1, 1)
}
SubShader {
  Pass {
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
  Pass {
    Name "SHADOWCASTER"
    Tags { "LightMode" = "ShadowCaster" }
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightShadowBias;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
void main() {
  highp vec4 position = vec4(in_POSITION0.xyz - normalize(in_NORMAL0) * oxlen_LightShadowBias.z, 1.0);
  gl_Position = glstate_matrix_mvp * position;
  gl_Position.z += oxlen_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(gl_FragCoord.z); }
#endif
" }
      SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
in highp vec4 in_POSITION0;
out highp vec3 worldPosition;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 worldPosition;
layout(location = 0) out highp vec4 fragColor;
void main() { fragColor = vec4(length(worldPosition - _LightPositionRange.xyz) * _LightPositionRange.w); }
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp vec4 oxlen_LightShadowBias;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
void main() {
  highp vec4 position = vec4(in_POSITION0.xyz - normalize(in_NORMAL0) * oxlen_LightShadowBias.z, 1.0);
  gl_Position = glstate_matrix_mvp * position;
  gl_Position.z += oxlen_LightShadowBias.x * gl_Position.w;
}
#endif
#ifdef FRAGMENT
layout(location = 0) out lowp vec4 fragColor;
void main() { fragColor = vec4(gl_FragCoord.z); }
#endif
" }
      SubProgram "gles3 " { Keywords { "SHADOWS_CUBE" } "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 _Object2World;
in highp vec4 in_POSITION0;
out highp vec3 worldPosition;
void main() {
  worldPosition = (_Object2World * in_POSITION0).xyz;
  gl_Position = glstate_matrix_mvp * in_POSITION0;
}
#endif
#ifdef FRAGMENT
uniform highp vec4 _LightPositionRange;
in highp vec3 worldPosition;
layout(location = 0) out highp vec4 fragColor;
void main() { fragColor = vec4(length(worldPosition - _LightPositionRange.xyz) * _LightPositionRange.w); }
#endif
" }
    }
  }
}
Fallback Off
}
