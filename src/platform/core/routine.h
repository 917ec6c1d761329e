#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace tr {

// What a suspended routine waits for. Set by the awaitables below, read by the scheduler.
enum class WaitKind { NextFrame, GameSeconds, RealSeconds, EndOfFrame, FixedStep, Until, Child };

struct RoutineWait {
  WaitKind kind = WaitKind::NextFrame;
  double until = 0.0;
  std::function<bool()> condition;
  std::coroutine_handle<> child;
  long long frame = 0;
  long long fixedStep = 0;
};

// The return type of every routine: `Routine Fade() { co_await WaitForSeconds(1); }`.
// A routine runs when a component starts it; awaiting one routine from another runs it
// as a child and resumes the parent when the child ends.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    RoutineWait wait;
    std::coroutine_handle<promise_type> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle handle() const { return handle_; }

  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    void await_suspend(Handle parent) const noexcept {
      RoutineWait wait;
      wait.kind = WaitKind::Child;
      wait.child = child;
      parent.promise().wait = std::move(wait);
    }
    void await_resume() const noexcept {}
  };
  ChildAwaiter operator co_await() const& noexcept { return {handle_}; }

 private:
  explicit Routine(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// Awaitables. Game-time waits stand still while the time scale is 0; real-time ones go on.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitForFixedUpdate {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Conditions. GCC 12 may copy a co_await's temporary awaitable bit for bit and destroy both
// copies when the routine is destroyed mid-wait, so these own nothing by value: the condition
// is made on the heap and handed to the routine's wait when it suspends (an awaitable that is
// never awaited leaks it; use them only in `co_await`). The lambda is such a temporary too:
// let it capture only pointers and numbers.
template <bool kWhile>
struct ConditionWait {
  template <class F>
    requires(!std::is_same_v<std::decay_t<F>, ConditionWait>)
  ConditionWait(F&& condition) : condition(new std::function<bool()>(std::forward<F>(condition))) {}
  std::function<bool()>* condition;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};
template <> void ConditionWait<false>::await_suspend(Routine::Handle h);
template <> void ConditionWait<true>::await_suspend(Routine::Handle h);
using WaitUntil = ConditionWait<false>;
using WaitWhile = ConditionWait<true>;

struct RoutineState {
  bool running = true;
  bool stopRequested = false;
};

// Refers to a started routine; stopping through it is safe at any time, also from inside.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::shared_ptr<RoutineState> state) : state_(std::move(state)) {}
  bool IsRunning() const { return state_ && state_->running && !state_->stopRequested; }
  explicit operator bool() const { return IsRunning(); }
  const std::shared_ptr<RoutineState>& state() const { return state_; }

 private:
  std::shared_ptr<RoutineState> state_;
};

}  // namespace tr
