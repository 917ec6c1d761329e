// The sky: a vertical gradient from _Bottom to _Top.
uniform vec4 _Top;
uniform vec4 _Bottom;
in float vHeight;
out vec4 fragColor;
void main() { fragColor = mix(_Bottom, _Top, clamp(vHeight, 0.0, 1.0)); }
