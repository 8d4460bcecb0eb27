// The replacement shader of a camera's depth-normals texture: an object whose material (or shader) tags its
// "RenderType" as "Opaque" writes its view-space normal, stereographically projected and scaled into 0..1, into
// red and green, and its view depth over the far plane ("_ProjectionParams".w) in two 8-bit parts into blue and
// alpha. Objects of other render types are not drawn; the texture's clear colour (0.5, 0.5, 1, 1) stands for a
// normal facing the camera at the far plane.
Shader "Hidden/Camera-DepthNormalTexture" {
SubShader {
  Tags { "RenderType" = "Opaque" }
  Pass {
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 viewNormal;
out highp float viewDepth;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  viewNormal = (glstate_matrix_invtrans_modelview0 * vec4(in_NORMAL0, 0.0)).xyz;
  viewDepth = -(glstate_matrix_modelview0 * in_POSITION0).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
in highp vec3 viewNormal;
in highp float viewDepth;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec3 n = normalize(viewNormal);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(viewDepth, 0.0, 0.9999));
  depth.x -= depth.y / 255.0;
  fragColor = vec4(normal, depth);
}
#endif
" }
    }
    Program "fp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp mat4 glstate_matrix_mvp;
uniform highp mat4 glstate_matrix_modelview0;
uniform highp mat4 glstate_matrix_invtrans_modelview0;
uniform highp vec4 _ProjectionParams;
in highp vec4 in_POSITION0;
in highp vec3 in_NORMAL0;
out highp vec3 viewNormal;
out highp float viewDepth;
void main() {
  gl_Position = glstate_matrix_mvp * in_POSITION0;
  viewNormal = (glstate_matrix_invtrans_modelview0 * vec4(in_NORMAL0, 0.0)).xyz;
  viewDepth = -(glstate_matrix_modelview0 * in_POSITION0).z * _ProjectionParams.w;
}
#endif
#ifdef FRAGMENT
in highp vec3 viewNormal;
in highp float viewDepth;
layout(location = 0) out highp vec4 fragColor;
void main() {
  highp vec3 n = normalize(viewNormal);
  highp vec2 normal = n.xy / (n.z + 1.0) / 1.7777 * 0.5 + 0.5;
  highp vec2 depth = fract(vec2(1.0, 255.0) * clamp(viewDepth, 0.0, 0.9999));
  depth.x -= depth.y / 255.0;
  fragColor = vec4(normal, depth);
}
#endif
" }
    }
  }
}
Fallback Off
}
