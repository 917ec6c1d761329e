#pragma once
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tr {

enum class LogLevel { Info, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

// The game's two log levels. Every line goes to the console and to an in-memory sink
// that tests and the automation driver read through marks.
class Log {
 public:
  static void Info(std::string_view text);
  static void Error(std::string_view text);
  static void Write(LogLevel level, std::string_view text);

  // A mark is the count of lines written so far; Since(mark) returns the lines after it.
  static std::size_t Mark();
  // Only the latest lines are kept: a long stretch loses its first ones.
  static std::vector<LogLine> Since(std::size_t mark);
  // Every error line after the mark, however long ago it was set (a far older mark than the
  // log can answer for gets a line saying so, so a check for errors never passes blind).
  static std::vector<LogLine> ErrorsSince(std::size_t mark);
  static bool Contains(std::string_view text, std::size_t since = 0);
  static void Clear();
  static void SetConsoleEnabled(bool enabled);
};

}  // namespace tr
