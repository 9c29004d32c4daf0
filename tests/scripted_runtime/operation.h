/*
 * Plays one asynchronous call from start to end according to its step. start makes the operation
 * and either finishes it on the spot, queues it with complete_later, or leaves it running until
 * Cancel. The completion handler is called by put_Completed when the operation has already ended,
 * and otherwise by complete_due. The status, the handler and the result share one lock, which is
 * let go before a handler is invoked or released, because the handler may call straight back into
 * the operation.
 */
#pragma once
// A scripted IAsyncOperation<T>: it finishes as its step says, on the completion thread, and
// holds the program to the rules of the real thing (one completion handler, results only once
// completed).

#include <mutex>
#include <utility>

#include "completion_queue.h"
#include "object.h"
#include "scenario.h"
#include "slim_lock.h"

namespace quorrel::scripted {

// What an operation that failed, or a refused call, reports.
inline constexpr HRESULT kDeviceNotConnected = HRESULT_FROM_WIN32(ERROR_DEVICE_NOT_CONNECTED);
inline constexpr HRESULT kIllegalMethodCall = static_cast<HRESULT>(0x8000000E);
inline constexpr HRESULT kIllegalDelegateAssignment = static_cast<HRESULT>(0x80000018);

inline constexpr INT32 kAsyncCanceled = 2;
inline constexpr INT32 kAsyncError = 3;

template <class TResult>
class Operation final : public Object<win::abi::IAsyncOperation<TResult>, win::abi::IAsyncInfo> {
  using Base = Object<win::abi::IAsyncOperation<TResult>, win::abi::IAsyncInfo>;
  using Handler = win::abi::IAsyncCompletedHandler;

 public:
  // Hands out an operation that runs `step` and then yields `result`, or refuses to start.
  static HRESULT start(std::string label, const Step& step, win::ComPtr<TResult> result,
                       win::abi::IAsyncOperation<TResult>** out) {
    if (out == nullptr) return E_POINTER;
    *out = nullptr;
    // Logged before the outcome is looked at, so a refused call shows in the log but does not
    // count as a started operation.
    Records::get().call(label + " started");
    if (step.outcome == Outcome::refused) return kDeviceNotConnected;
    Records::get().operation_started();
    auto operation = make<Operation>(std::move(label), step, std::move(result));
    // Tested before the outcome, so an at_once step ends here even when its outcome is never;
    // finish_locked then makes it completed with no result.
    if (step.at_once) {
      operation->finish();
    } else if (step.outcome != Outcome::never) {
      complete_later(*operation.get(), step.delay);
    }
    // The caller gets a reference of its own; the one held by the local owner goes when this
    // function returns.
    return hand_out(operation, out);
  }

  Operation(std::string label, const Step& step, win::ComPtr<TResult> result)
      : Base(std::move(label)), outcome_(step.outcome), result_(std::move(result)) {}

  HRESULT STDMETHODCALLTYPE put_Completed(Handler* handler) override {
    if (!this->alive("put_Completed")) return E_UNEXPECTED;
    if (handler == nullptr) return E_POINTER;
    void* instance = nullptr;
    // Only the answer matters here, so the reference gained is given back below. A handler of the
    // wrong type is turned away before handler_given_ is set and does not use up the single
    // assignment.
    if (FAILED(handler->QueryInterface(win::abi::completed_handler_iid<TResult>, &instance))) {
      Records::get().violation(this->label() + " was given a handler of another type");
      return E_NOINTERFACE;
    }
    static_cast<IUnknown*>(instance)->Release();
    INT32 status;
    {
      // Reading the status and storing the handler under one lock leaves no gap in which
      // complete_due could finish and miss the handler: either it finds the handler stored, or
      // this call sees the end and invokes it.
      std::lock_guard lock(mutex_);
      if (handler_given_) {
        Records::get().violation(this->label() + " was given a second completion handler");
        return kIllegalDelegateAssignment;
      }
      handler_given_ = true;
      status = status_;
      if (status == win::abi::kAsyncStarted) {
        handler->AddRef();
        handler_ = handler;
      }
    }
    // Already finished: the handler is called at once, on the caller's thread.
    if (status != win::abi::kAsyncStarted) handler->Invoke(as_operation(), status);
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Completed(Handler** handler) override {
    if (!this->alive("get_Completed")) return E_UNEXPECTED;
    if (handler == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    *handler = handler_;
    // After complete_due has taken the handler out this yields null, although a handler was once
    // given.
    if (handler_ != nullptr) handler_->AddRef();
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE GetResults(TResult** results) override {
    if (!this->alive("GetResults")) return E_UNEXPECTED;
    if (results == nullptr) return E_POINTER;
    *results = nullptr;
    std::lock_guard lock(mutex_);
    switch (status_) {
      case win::abi::kAsyncCompleted:
        *results = result_.get();
        // The operation keeps its own reference, so results can be fetched repeatedly. With the
        // outcome empty this is S_OK and a null pointer.
        if (*results != nullptr) (*results)->AddRef();
        return S_OK;
      case kAsyncError:
        return kDeviceNotConnected;
      case kAsyncCanceled:
        return HRESULT_FROM_WIN32(ERROR_CANCELLED);
      default:
        Records::get().violation(this->label() + ".GetResults while still running");
        return kIllegalMethodCall;
    }
  }

  HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) override {
    if (!this->alive("get_Id")) return E_UNEXPECTED;
    if (id == nullptr) return E_POINTER;
    *id = 1;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    if (!this->alive("get_Status")) return E_UNEXPECTED;
    if (status == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    *status = status_;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) override {
    if (!this->alive("get_ErrorCode")) return E_UNEXPECTED;
    if (error == nullptr) return E_POINTER;
    std::lock_guard lock(mutex_);
    *error = status_ == kAsyncError ? kDeviceNotConnected : S_OK;
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Cancel() override {
    if (!this->alive("Cancel")) return E_UNEXPECTED;
    {
      std::lock_guard lock(mutex_);
      // Cancelling after the end changes nothing and is not counted, so a result that already
      // arrived stays available.
      if (status_ != win::abi::kAsyncStarted) return S_OK;
      status_ = kAsyncCanceled;
    }
    Records::get().operation_cancelled();
    // The handler hears of it from the completion thread, as it would of any other ending.
    complete_later(*this, std::chrono::milliseconds(0));
    return S_OK;
  }

  HRESULT STDMETHODCALLTYPE Close() override {
    if (!this->alive("Close")) return E_UNEXPECTED;
    return S_OK;
  }

  // Ends the operation unless Cancel has already set its status, then delivers that status. Taking
  // the handler out under the lock means a second run, as when a delayed completion follows a
  // cancellation, finds none and calls nothing.
  void complete_due() override {
    Handler* handler = nullptr;
    INT32 status;
    {
      std::lock_guard lock(mutex_);
      if (status_ == win::abi::kAsyncStarted) finish_locked();
      status = status_;
      handler = std::exchange(handler_, nullptr);
    }
    if (handler != nullptr) {
      handler->Invoke(as_operation(), status);
      // Gives back the reference put_Completed took when it stored the handler.
      handler->Release();
    }
  }

 private:
  win::abi::IAsyncOperation<TResult>* as_operation() { return this; }

  void finish() {
    std::lock_guard lock(mutex_);
    finish_locked();
  }
  // The caller must hold mutex_, which cannot be taken twice by one thread. Any outcome but
  // completes drops the result, so empty ends as completed with null.
  void finish_locked() {
    status_ = outcome_ == Outcome::fails ? kAsyncError : win::abi::kAsyncCompleted;
    if (outcome_ != Outcome::completes) result_.reset();
  }

  // Moves both references into locals so that they are released after the lock is gone; either
  // release may run code outside this class.
  void drop_references() override {
    Handler* handler = nullptr;
    win::ComPtr<TResult> result;
    {
      std::lock_guard lock(mutex_);
      handler = std::exchange(handler_, nullptr);
      result = std::move(result_);
    }
    if (handler != nullptr) handler->Release();
  }

  const Outcome outcome_;
  // Guards all the members below; outcome_ is constant and needs no lock.
  SlimLock mutex_;
  // Leaves the started state once and does not change again.
  INT32 status_ = win::abi::kAsyncStarted;
  bool handler_given_ = false;
  Handler* handler_ = nullptr;
  win::ComPtr<TResult> result_;
};

}  // namespace quorrel::scripted
