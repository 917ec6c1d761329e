/*
 * Copies the figures of the FpsCounter on the same object to up to three labels at every Update,
 * using texts prepared in the constructor.
 */
#include "ui/fps_display.h"

#include <algorithm>

#include "platform/core/field_visitor.h"
#include "platform/ui/text.h"
#include "ui/fps_counter.h"

namespace tr {

void FpsDisplay::FPSColor::Describe(FieldVisitor& v) {
  Field(v, "Color", Color);
  Field(v, "MinFPS", MinFPS);
}

FpsDisplay::FpsDisplay() {
  // Tens digit, then units digit: 7 gives "07" and 42 gives "42".
  for (int i = 0; i < 100; ++i) {
    _stringsFrom00To99[static_cast<std::size_t>(i)] = {static_cast<char>('0' + i / 10),
                                                        static_cast<char>('0' + i % 10)};
  }
}

void FpsDisplay::Describe(FieldVisitor& v) {
  Field(v, "_averageLabel", _averageLabel);
  Field(v, "_highestLabel", _highestLabel);
  Field(v, "_lowestLabel", _lowestLabel);
  Field(v, "_fpsColors", _fpsColors);
}

void FpsDisplay::Awake() { _fpsCounter = GetComponent<FpsCounter>(); }

void FpsDisplay::Update() {
  if (!_fpsCounter) return;
  if (_averageLabel) Display(*_averageLabel, _fpsCounter->AverageFPS);
  if (_highestLabel) Display(*_highestLabel, _fpsCounter->HighestPFS);
  if (_lowestLabel) Display(*_lowestLabel, _fpsCounter->LowersFPS);
}

void FpsDisplay::Display(Text& label, int fps) const {
  // Keeps the index inside the table, so 144 shows as 99; a MinFPS above 99 is therefore never
  // reached.
  int shown = std::clamp(fps, 0, 99);
  label.text = _stringsFrom00To99[static_cast<std::size_t>(shown)];
  // The first match wins: with thresholds 50 and 30, a rate of 42 takes the second colour. Below
  // them all, the label keeps the colour it had.
  for (const FPSColor& threshold : _fpsColors) {
    if (shown >= threshold.MinFPS) {
      label.color = threshold.Color;
      return;
    }
  }
}

}  // namespace tr
