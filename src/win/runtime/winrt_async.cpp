/*
 * Blocks the calling thread until an operation ends, by way of an event that the completion
 * handler sets. An operation that has already ended is answered from its status, without a
 * handler. The waiter and the operation each hold a reference to the handler, so whichever lets go
 * last frees it.
 */
#include "win/runtime/winrt_async.h"

#include <windows.h>

#include <atomic>

#include "win/system/handle.h"

namespace quorrel::win {

namespace {

// Runs on whatever thread the runtime completes the operation on; it only records the status
// and signals. It owns its event, so a completion that arrives after the waiter gave up still
// finds it.
class CompletionHandler final : public abi::IAsyncCompletedHandler {
 public:
  explicit CompletionHandler(const GUID& iid)
      : iid_(iid), event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

  bool has_event() const { return event_ != nullptr; }
  bool wait(std::chrono::milliseconds limit) const {
    return WaitForSingleObject(event_.get(), static_cast<DWORD>(limit.count())) == WAIT_OBJECT_0;
  }
  INT32 status() const { return status_.load(); }

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    // The caller supplies iid_, so this one class can serve operations with different result
    // types.
    if (iid == iid_ || iid == abi::kIidUnknown || iid == abi::kIidAgileObject) {
      AddRef();
      *object = static_cast<abi::IAsyncCompletedHandler*>(this);
      return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references_; }
  ULONG STDMETHODCALLTYPE Release() override {
    const ULONG left = --references_;
    if (left == 0) delete this;
    return left;
  }
  HRESULT STDMETHODCALLTYPE Invoke(IInspectable*, INT32 status) override {
    // Stored before the event is set, so the woken waiter reads the final status.
    status_.store(status);
    SetEvent(event_.get());
    return S_OK;
  }

 private:
  ~CompletionHandler() = default;

  std::atomic<ULONG> references_{1};
  const GUID iid_;
  const UniqueHandle event_;
  std::atomic<INT32> status_{abi::kAsyncStarted};
};

}  // namespace

bool wait_for_completion(
    abi::IAsyncInfo& info, const GUID& handler_iid,
    const std::function<HRESULT(abi::IAsyncCompletedHandler*)>& register_handler,
    std::chrono::milliseconds limit) {
  INT32 status = abi::kAsyncStarted;
  if (FAILED(info.get_Status(&status))) return false;
  if (status != abi::kAsyncStarted) return status == abi::kAsyncCompleted;

  // The new object starts with a count of 1, which this pointer takes over without an AddRef.
  ComPtr<CompletionHandler> handler;
  *handler.put() = new CompletionHandler(handler_iid);
  // If the operation ends between the status check and this registration, the runtime still calls
  // the handler, so the event is set all the same.
  if (!handler->has_event() || FAILED(register_handler(handler.get()))) return false;
  if (!handler->wait(limit)) {
    info.Cancel();
    return false;
  }
  return handler->status() == abi::kAsyncCompleted;
}

}  // namespace quorrel::win
