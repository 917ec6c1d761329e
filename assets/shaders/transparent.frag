// Glass: _Color (its alpha the see-through), _MainTex, a rim and a highlight so it reads as glass.
uniform vec4 _Color;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
uniform float _MainTex_Set;
uniform vec3 uCameraPos;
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
  vec4 albedo = _Color * vColor;
  if (_MainTex_Set > 0.5) albedo *= texture(_MainTex, vUv * _MainTex_ST.xy + _MainTex_ST.zw);
  vec3 n = normalize(vNormal);
  vec3 toEye = normalize(uCameraPos - vWorld);
  if (dot(n, toEye) < 0.0) n = -n;
  float rim = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
  float highlight = pow(max(dot(reflect(-normalize(uToLight), n), toEye), 0.0), 32.0);
  vec3 color = albedo.rgb * Lighting() + vec3(rim * 0.35 + highlight * 0.6);
  fragColor = vec4(color, clamp(albedo.a + rim * 0.3 + highlight * 0.5, 0.0, 1.0));
}
