// The GI debug display's texture view: the quad shows "_MainTex" at its first texture coordinates, decoded
// by "_Decode_HDR" when its x is above 0 (x times alpha ^ y times the colour) and raised to 2.2 when
// "_ConvertToLinearSpace" is set. "_StaticUV1" names the coordinates the texture was laid out in; the view
// shows the whole texture either way. Both faces draw: a flipped render target turns the quad's winding.
Shader "Hidden/GIDebug/TextureUV" {
Properties {
  _MainTex ("Texture", 2D) = "white" {}
  _StaticUV1 ("Static UV1", Float) = 0
  _Decode_HDR ("Decode", Vector) = (-1, 1, 0, 0)
  _ConvertToLinearSpace ("Convert to linear", Float) = 0
}
SubShader {
  Pass {
    Cull Off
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
uniform highp sampler2D _MainTex;
uniform highp vec4 _Decode_HDR;
uniform highp float _ConvertToLinearSpace;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(_MainTex, uv);
  highp vec3 colour = _Decode_HDR.x > 0.0 ? _Decode_HDR.x * pow(texel.a, _Decode_HDR.y) * texel.rgb : texel.rgb;
  if (_ConvertToLinearSpace > 0.5)
    colour = pow(colour, vec3(2.2));
  fragColor = vec4(colour, 1.0);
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
uniform highp sampler2D _MainTex;
uniform highp vec4 _Decode_HDR;
uniform highp float _ConvertToLinearSpace;
in highp vec2 uv;
layout(location = 0) out lowp vec4 fragColor;
void main() {
  highp vec4 texel = texture(_MainTex, uv);
  highp vec3 colour = _Decode_HDR.x > 0.0 ? _Decode_HDR.x * pow(texel.a, _Decode_HDR.y) * texel.rgb : texel.rgb;
  if (_ConvertToLinearSpace > 0.5)
    colour = pow(colour, vec3(2.2));
  fragColor = vec4(colour, 1.0);
}
#endif
" }
    }
  }
}
}
