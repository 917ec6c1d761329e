#include "platform/core/log.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <deque>
#include <memory>

namespace tr {
namespace {

// The sink keeps the latest lines only, so a long session cannot grow without bound: a level
// writes about ten, so this is the last few hundred levels, and memory stops growing early.
constexpr std::size_t kMemoryLines = 2000;
// Error lines are rare and are what checks look for over long stretches: they are kept apart,
// many more of them, with the mark each was written at.
constexpr std::size_t kMemoryErrors = 1000;

struct ErrorLine {
  std::size_t at;  // the mark before it
  std::string text;
};

struct LogState {
  std::deque<LogLine> lines;
  std::size_t dropped = 0;
  std::deque<ErrorLine> errors;
  std::size_t droppedErrorsBelow = 0;  // errors written before this mark may be gone
  bool console = true;
  std::shared_ptr<spdlog::logger> out;
  std::shared_ptr<spdlog::logger> err;

  LogState() {
    out = std::make_shared<spdlog::logger>("twinroad", std::make_shared<spdlog::sinks::stdout_sink_st>());
    err = std::make_shared<spdlog::logger>("twinroad-error", std::make_shared<spdlog::sinks::stderr_sink_st>());
    for (auto* logger : {out.get(), err.get()}) {
      logger->set_pattern("%v");
      // Info is the lowest level written here, so every printed line is flushed at once.
      logger->flush_on(spdlog::level::info);
    }
  }
};

// Built on first use, so logging also works during static initialization.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
  LogState& s = State();
  if (level == LogLevel::Error) {
    s.errors.push_back({Mark(), std::string(text)});
    if (s.errors.size() > kMemoryErrors) {
      s.droppedErrorsBelow = s.errors.front().at + 1;
      s.errors.pop_front();
    }
  }
  s.lines.push_back({level, std::string(text)});
  if (s.lines.size() > kMemoryLines) {
    s.lines.pop_front();
    ++s.dropped;
  }
  if (!s.console) return;
  if (level == LogLevel::Error)
    s.err->error(text);
  else
    s.out->info(text);
}

std::size_t Log::Mark() { return State().dropped + State().lines.size(); }

std::vector<LogLine> Log::Since(std::size_t mark) {
  LogState& s = State();
  // With 100 lines dropped, mark 120 starts at index 20; mark 50 starts at 0, as its older lines
  // are gone.
  std::size_t first = mark > s.dropped ? mark - s.dropped : 0;
  if (first >= s.lines.size()) return {};
  return {s.lines.begin() + static_cast<std::ptrdiff_t>(first), s.lines.end()};
}

std::vector<LogLine> Log::ErrorsSince(std::size_t mark) {
  LogState& s = State();
  std::vector<LogLine> found;
  if (mark < s.droppedErrorsBelow)
    found.push_back({LogLevel::Error, "[Log] more error lines since the mark than the log keeps"});
  for (const ErrorLine& e : s.errors)
    if (e.at >= mark) found.push_back({LogLevel::Error, e.text});
  return found;
}

bool Log::Contains(std::string_view text, std::size_t since) {
  for (const LogLine& line : Since(since))
    if (line.text.find(text) != std::string::npos) return true;
  return false;
}

void Log::Clear() {
  State().dropped += State().lines.size();
  State().lines.clear();
  State().errors.clear();
  State().droppedErrorsBelow = 0;
}

void Log::SetConsoleEnabled(bool enabled) { State().console = enabled; }

}  // namespace tr
