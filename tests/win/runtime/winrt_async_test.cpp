/*
 * Runs await_result against a fake operation and a fake result that live on the test's stack and
 * only count their references. The fake operation plays the runtime's side: it accepts a
 * completion handler, calls it when the test completes the operation, and records a cancel. Tests
 * cover operations completed beforehand, from a second thread, with an error, or not until the
 * waiter has given up. Most then compare the counters with 1, the test's own reference, to find
 * one leaked or released twice.
 */
#include "win/runtime/winrt_async.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "win/bluetooth/winrt_bluetooth_abi.h"

namespace quorrel::win {
namespace {

using namespace std::chrono_literals;
using abi::IGattReadResult;
using Operation = abi::IAsyncOperation<IGattReadResult>;

constexpr INT32 kCompleted = 1;
constexpr INT32 kError = 3;

class FakeReadResult final : public IGattReadResult {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Reaching zero deletes nothing, because the object belongs to the test's stack frame; the
  // counter stays readable afterwards.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    *status = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Value(abi::IBuffer** value) override {
    *value = nullptr;
    return E_NOTIMPL;
  }

  std::atomic<ULONG> references{1};
};

// An operation the test completes when it likes, behaving as the runtime's do: a handler set
// after completion is called at once, and the handler is asked for its instance IID.
class FakeOperation final : public Operation, public abi::IAsyncInfo {
 public:
  explicit FakeOperation(INT32 status, IGattReadResult* result = nullptr)
      : status_(status), result_(result) {}
  ~FakeOperation() { drop_handler(); }

  // Releases the handler as the runtime does when it is done with the operation; gives the
  // handler's remaining references.
  ULONG drop_handler() {
    // The pointer is cleared before the release, so when the destructor runs after an explicit
    // call it finds null and does not release the handler again.
    return handler_ != nullptr ? std::exchange(handler_, nullptr)->Release() : 0;
  }

  // Completes once the waiter has registered its handler, from the calling thread.
  void complete_when_waited_for(INT32 status) {
    {
      std::unique_lock lock(mutex_);
      // Waiting gives up the mutex, which put_Completed needs to store the handler. The limit
      // turns a waiter that never registers into a reported failure instead of a hung test.
      if (!handler_set_.wait_for(lock, std::chrono::seconds(10),
                                 [&] { return handler_ != nullptr; })) {
        ADD_FAILURE() << "the waiter never registered its handler";
      }
    }
    // The lock must be gone by here, since complete takes the same non-recursive mutex.
    complete(status);
  }

  void complete(INT32 status) {
    abi::IAsyncCompletedHandler* handler = nullptr;
    {
      std::lock_guard lock(mutex_);
      status_ = status;
      // Only the pointer is copied under the lock. Invoke runs after it is released, so a handler
      // that calls back into get_Status does not deadlock.
      handler = handler_;
    }
    if (handler != nullptr) handler->Invoke(static_cast<Operation*>(this), status);
  }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    // The two bases are separate subobjects with their own vtable pointers, so each IID needs the
    // cast to its own base. Any other IID gives null and takes no reference.
    if (iid == abi::IAsyncInfo::kIid) {
      *object = static_cast<abi::IAsyncInfo*>(this);
    } else if (iid == iid_of<Operation>) {
      *object = static_cast<Operation*>(this);
    } else {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE GetIids(ULONG*, IID**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetRuntimeClassName(HSTRING*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetTrustLevel(TrustLevel*) override { return E_NOTIMPL; }

  HRESULT STDMETHODCALLTYPE put_Completed(abi::IAsyncCompletedHandler* handler) override {
    void* as_instance = nullptr;
    void* as_agile = nullptr;
    // Both queries only test which IIDs the handler answers to; the pointers they return are not
    // used. Each success adds a reference, one of which is given back below.
    if (FAILED(
            handler->QueryInterface(abi::completed_handler_iid<IGattReadResult>, &as_instance)) ||
        FAILED(handler->QueryInterface(abi::kIidAgileObject, &as_agile))) {
      return E_NOINTERFACE;
    }
    handler->Release();
    INT32 status;
    {
      std::lock_guard lock(mutex_);
      handler_ = handler;  // keeps the reference the first query took
      // Storing the handler and reading the status under one lock means a completion is neither
      // lost nor delivered twice. If complete ran first, it found no handler and the final status
      // is seen here; if it runs later, it finds the handler and this call still sees the started
      // status.
      status = status_;
    }
    handler_set_.notify_all();
    if (status != abi::kAsyncStarted) handler->Invoke(static_cast<Operation*>(this), status);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_Completed(abi::IAsyncCompletedHandler**) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE GetResults(IGattReadResult** result) override {
    // The caller gets a reference of its own, so a test's result counter returns to 1 only once
    // the caller has released it.
    if (result_ != nullptr) result_->AddRef();
    *result = result_;
    return status_ == kCompleted ? S_OK : E_FAIL;
  }

  HRESULT STDMETHODCALLTYPE get_Id(UINT32*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Status(INT32* status) override {
    std::lock_guard lock(mutex_);
    *status = status_;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Cancel() override {
    cancelled = true;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override { return S_OK; }

  std::atomic<ULONG> references{1};
  std::atomic<bool> cancelled{false};
  bool has_handler() const { return handler_ != nullptr; }

 private:
  std::mutex mutex_;
  std::condition_variable handler_set_;
  INT32 status_;
  IGattReadResult* result_;
  abi::IAsyncCompletedHandler* handler_ = nullptr;
};

// The caller's reference to the operation, as the start of an asynchronous call hands it out.
ComPtr<Operation> hold(FakeOperation& operation) {
  // Writing through put bypasses any counting, so the reference that held will release is added by
  // hand first.
  ComPtr<Operation> held;
  operation.AddRef();
  *held.put() = &operation;
  return held;
}

TEST(AwaitResult, TakesTheResultOfAnOperationThatHadCompleted) {
  FakeReadResult result;
  FakeOperation operation(kCompleted, &result);
  {
    const auto got = await_result(S_OK, hold(operation));
    EXPECT_EQ(got.get(), &result);
    // The status was final from the start, so no handler should have been registered.
    EXPECT_FALSE(operation.has_handler());
  }
  // Checked outside the scope because got holds a reference until it is destroyed.
  EXPECT_EQ(result.references, 1u);
  EXPECT_EQ(operation.references, 1u);
}

TEST(AwaitResult, WaitsForACompletionFromAnotherThread) {
  for (const INT32 final_status : {kCompleted, kError}) {
    FakeReadResult result;
    {
      FakeOperation operation(abi::kAsyncStarted, &result);
      std::thread completer([&] { operation.complete_when_waited_for(final_status); });
      const auto got = await_result(S_OK, hold(operation));
      // Joining comes before the checks, as the other thread may still be inside Invoke after the
      // waiter has returned.
      completer.join();
      EXPECT_EQ(got.get(), final_status == kCompleted ? &result : nullptr);
      EXPECT_EQ(operation.references, 1u);
    }
    EXPECT_EQ(result.references, 1u);
  }
}

TEST(AwaitResult, FailsOnAFailedStartAnErrorOrAnEmptyResult) {
  FakeReadResult result;
  FakeOperation failed(kError, &result);
  EXPECT_FALSE(await_result(S_OK, hold(failed)));
  FakeOperation empty(kCompleted, nullptr);
  EXPECT_FALSE(await_result(S_OK, hold(empty)));
  FakeOperation fine(kCompleted, &result);
  // The operation itself would succeed here, so only the failed start can make the result empty.
  EXPECT_FALSE(await_result(E_FAIL, hold(fine)));
  EXPECT_FALSE(await_result(S_OK, ComPtr<Operation>()));
}

TEST(AwaitResult, GivesUpAndCancelsAfterTheTimeLimit) {
  FakeReadResult result;
  {
    // Nothing completes this operation during the wait, so the 50 ms limit has to end it.
    FakeOperation operation(abi::kAsyncStarted, &result);
    EXPECT_FALSE(await_result(S_OK, hold(operation), 50ms));
    EXPECT_TRUE(operation.cancelled);
    // A completion arriving after the waiter left still finds its handler alive.
    operation.complete(kCompleted);
    EXPECT_EQ(operation.references, 1u);
  }
  EXPECT_EQ(result.references, 1u);
}

TEST(AwaitResult, LeavesTheHandlerToTheOperationAlone) {
  FakeOperation operation(abi::kAsyncStarted);
  std::thread completer([&] { operation.complete_when_waited_for(kError); });
  await_result(S_OK, hold(operation));
  completer.join();
  ASSERT_TRUE(operation.has_handler());
  // Zero remaining references means the operation's was the last one, so the waiter kept none
  // behind.
  EXPECT_EQ(operation.drop_handler(), 0u);
}

}  // namespace
}  // namespace quorrel::win
