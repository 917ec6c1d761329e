// Number cubes: a tint (_Color), an optional picture (_MainTex) and the number cell of the
// atlas (_TextureNumbers, its scale and offset picking the cell) drawn over the lit body.
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _MainTex_Set;
uniform sampler2D _TextureNumbers;
uniform vec4 _TextureNumbers_ST;
uniform float _TextureNumbers_Set;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform float uShadowOn;
uniform sampler2DShadow uShadowMap;
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
in vec4 vShadow;
out vec4 fragColor;

float Shadow() {
  if (uShadowOn < 0.5) return 1.0;
  vec3 p = vShadow.xyz / vShadow.w;
  if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
  vec2 texel = 1.0 / vec2(textureSize(uShadowMap, 0));
  // Four bilinear compares: a soft 4 x 4 texel edge at a quarter of the lookups of a wide kernel.
  float lit = texture(uShadowMap, vec3(p.xy + vec2(-0.75, -0.75) * texel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, -0.75) * texel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(-0.75, 0.75) * texel, p.z));
  lit += texture(uShadowMap, vec3(p.xy + vec2(0.75, 0.75) * texel, p.z));
  return lit * 0.25;
}

vec3 Lighting() {
  vec3 n = normalize(vNormal);
  float diffuse = max(dot(n, normalize(uToLight)), 0.0);
  return uAmbient + uLightColor * diffuse * mix(0.25, 1.0, Shadow());
}

void main() {
  vec3 body = _Color.rgb * vColor.rgb;
  if (_MainTex_Set > 0.5) body *= texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw).rgb;
  vec3 color = body * Lighting();
  vec4 number = texture(_TextureNumbers, vUv * _TextureNumbers_ST.xy + _TextureNumbers_ST.zw) * _TextureNumbers_Set;
  // The number is lit only lightly so it stays readable on the shaded side.
  color = mix(color, number.rgb * mix(0.8, 1.0, Shadow()), number.a);
  fragColor = vec4(color, _Color.a * vColor.a);
}
