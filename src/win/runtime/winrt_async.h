#pragma once
// Waiting for a Windows Runtime asynchronous operation on the calling thread.

#include <chrono>
#include <functional>

#include "win/runtime/winrt_foundation_abi.h"
#include "win/system/com_ptr.h"

namespace quorrel::win {

// A Bluetooth stack that never completes an operation must not hold the monitor thread for
// good; a scan step that takes longer than this counts as failed.
inline constexpr std::chrono::milliseconds kAsyncTimeLimit{30'000};

// Waits until the operation is no longer running and says whether it completed successfully.
// When it is still running, `register_handler` is given a handler that only signals an event;
// when the time limit passes first, the operation is cancelled.
bool wait_for_completion(
    abi::IAsyncInfo& info, const GUID& handler_iid,
    const std::function<HRESULT(abi::IAsyncCompletedHandler*)>& register_handler,
    std::chrono::milliseconds limit);

// The operation's result, or empty when the call that started it failed, the operation failed,
// was cancelled or timed out, or gave no object.
template <class TResult>
ComPtr<TResult> await_result(HRESULT started,
                             const ComPtr<abi::IAsyncOperation<TResult>>& operation,
                             std::chrono::milliseconds limit = kAsyncTimeLimit) {
  if (FAILED(started) || !operation) return {};
  const auto info = operation.template as<abi::IAsyncInfo>();
  if (!info) return {};
  const bool completed = wait_for_completion(
      *info.get(), abi::completed_handler_iid<TResult>,
      [&](abi::IAsyncCompletedHandler* handler) { return operation->put_Completed(handler); },
      limit);
  if (!completed) return {};
  ComPtr<TResult> result;
  if (FAILED(operation->GetResults(result.put()))) return {};
  return result;
}

}  // namespace quorrel::win
