// Unlit: _Color times _MainTex times the vertex colour (trails, particles, signs).
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _MainTex_Set;
in vec2 vUv;
in vec4 vColor;
out vec4 fragColor;
void main() {
  vec4 color = _Color * vColor;
  if (_MainTex_Set > 0.5) color *= texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw);
  fragColor = color;
}
