/*
 * Keeps the books for the whole scripted runtime in one State behind one lock, which each method
 * takes for itself. That lock is not recursive, so no method may call another, or anything that
 * might come back here, while holding it. Released objects wait in a queue before they are
 * deleted, so their memory can still answer a late call.
 */
#include "records.h"

#include <winstring.h>

#include <deque>
#include <mutex>
#include <unordered_set>

#include "object.h"
#include "slim_lock.h"

namespace quorrel::scripted {

namespace {

// Enough for the longest scan a test looks at; a long run that never resets stops logging
// rather than growing without bound.
constexpr std::size_t kMaxLogLines = 100'000;
// How many released objects stay allocated for catching late calls.
constexpr std::size_t kReleasedKept = 4'096;

}  // namespace

struct Records::State {
  SlimLock mutex;
  std::string log;
  std::size_t log_lines = 0;
  std::string violations;
  std::deque<Tracked*> released;
  std::unordered_set<HSTRING> strings;
  ScriptedRuntimeCounts counts{};
};

Records& Records::get() {
  // Never destroyed: the completion thread may still be using it while the process ends.
  static Records* records = new Records;
  return *records;
}

// Stays allocated like the Records object, since a late call still needs the mutex in it.
Records::State& Records::state() {
  static State* state = new State;
  return *state;
}

void Records::object_created() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.live_objects;
  ++s.counts.objects_created;
}

// The object stops counting as live now, though its memory remains. With 4,096 objects waiting,
// the next release pushes the longest waiting one out.
void Records::object_released(Tracked* object) {
  Tracked* oldest = nullptr;
  {
    State& s = state();
    std::lock_guard lock(s.mutex);
    --s.counts.live_objects;
    s.released.push_back(object);
    if (s.released.size() > kReleasedKept) {
      oldest = s.released.front();
      s.released.pop_front();
    }
  }
  // Deleted outside the lock, because a destructor may release further objects, and their last
  // release enters this method again.
  delete oldest;
}

void Records::call(std::string line) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  if (s.log_lines++ < kMaxLogLines) s.log.append(line).push_back('\n');
}

void Records::violation(std::string what) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.violations;
  s.violations.append(what).push_back('\n');
}

HSTRING Records::hand_out(std::u16string_view text) {
  HSTRING string = nullptr;
  if (FAILED(WindowsCreateString(reinterpret_cast<const wchar_t*>(text.data()),
                                 static_cast<UINT32>(text.size()), &string))) {
    // Called before the lock is taken here, since violation takes the same one.
    violation("could not create a string");
    return nullptr;
  }
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.strings_handed_out;
  // The empty string is null and owns nothing.
  if (string != nullptr && s.strings.insert(string).second) ++s.counts.live_strings;
  return string;
}

void Records::string_made(HSTRING text) {
  if (text == nullptr) return;
  State& s = state();
  std::lock_guard lock(s.mutex);
  // The count moves only when the handle is new to the set, so it stays equal to the number of
  // handles held there.
  if (s.strings.insert(text).second) ++s.counts.live_strings;
}

void Records::string_deleted(HSTRING text) {
  State& s = state();
  std::lock_guard lock(s.mutex);
  // Null or an unknown handle erases nothing and leaves the count alone.
  if (s.strings.erase(text) > 0) --s.counts.live_strings;
}

void Records::operation_started() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.operations_started;
}

void Records::operation_cancelled() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.operations_cancelled;
}

void Records::service_handed_out() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.services_handed_out;
}

void Records::service_closed() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  ++s.counts.services_closed;
}

ScriptedRuntimeCounts Records::counts() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.counts;
}

std::string Records::log() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.log;
}

std::string Records::violations() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  return s.violations;
}

void Records::reset() {
  State& s = state();
  std::lock_guard lock(s.mutex);
  s.log.clear();
  s.log_lines = 0;
  s.violations.clear();
  // What is still alive carries over, because its later release will count down again: with 3 live
  // objects before the reset, 3 remain after it. The string handles and the waiting objects are
  // kept for the same reason.
  const ScriptedRuntimeCounts live = s.counts;
  s.counts = {};
  s.counts.live_objects = live.live_objects;
  s.counts.live_strings = live.live_strings;
}

}  // namespace quorrel::scripted
