// The GI debug display's chart overlay: each vertex is placed at its second texture coordinates, laid out by
// "oxlen_LightmapST" for baked lightmap charts ("_StaticUV1" set) or "oxlen_DynamicLightmapST" for realtime
// ones, across the view (0 to 1 both ways), in "_Color". Both faces draw: charts may be mirrored and a flipped
// render target turns every winding.
Shader "Hidden/GIDebug/UV1sAsPositions" {
Properties {
  _Color ("Color", Color) = (1, 1, 1, 1)
  _StaticUV1 ("Static UV1", Float) = 0
}
SubShader {
  Pass {
    Cull Off
    Program "vp" {
      SubProgram "gles3 " { "!!GLES3#version 300 es
#ifdef VERTEX
uniform highp vec4 oxlen_LightmapST;
uniform highp vec4 oxlen_DynamicLightmapST;
uniform highp float _StaticUV1;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
void main() {
  highp vec4 st = _StaticUV1 > 0.5 ? oxlen_LightmapST : oxlen_DynamicLightmapST;
  highp vec2 uv = in_TEXCOORD1 * st.xy + st.zw;
  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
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
uniform highp vec4 oxlen_LightmapST;
uniform highp vec4 oxlen_DynamicLightmapST;
uniform highp float _StaticUV1;
in highp vec4 in_POSITION0;
in highp vec2 in_TEXCOORD1;
void main() {
  highp vec4 st = _StaticUV1 > 0.5 ? oxlen_LightmapST : oxlen_DynamicLightmapST;
  highp vec2 uv = in_TEXCOORD1 * st.xy + st.zw;
  gl_Position = vec4(uv * 2.0 - 1.0, 0.0, 1.0);
}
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
