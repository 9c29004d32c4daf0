#pragma once
// Our declarations of the Windows.Foundation plumbing the Bluetooth scan uses, written against
// the Windows Runtime ABI: IInspectable's six slots come first, then each method in slot order.
// Only the slots up to the last one called are declared.

#include <inspectable.h>

#include "win/system/com_ptr.h"

namespace quorrel::win::abi {

// AsyncStatus.
inline constexpr INT32 kAsyncStarted = 0;
inline constexpr INT32 kAsyncCompleted = 1;

inline constexpr GUID kIidUnknown = {
    0x00000000, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr GUID kIidAgileObject = {
    0x94ea2b94, 0xe9cc, 0x49e0, {0xc0, 0xff, 0xee, 0x64, 0xca, 0x8f, 0x5b, 0x90}};

struct IAsyncInfo : IInspectable {
  static constexpr GUID kIid = {
      0x00000036, 0x0000, 0x0000, {0xc0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
  virtual HRESULT STDMETHODCALLTYPE get_Id(UINT32* id) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Status(INT32* status) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ErrorCode(HRESULT* error) = 0;
  virtual HRESULT STDMETHODCALLTYPE Cancel() = 0;
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

struct IClosable : IInspectable {
  static constexpr GUID kIid = {
      0x30d5a829, 0x7fa4, 0x4026, {0x83, 0xbb, 0xd7, 0x5b, 0xae, 0x4e, 0xa9, 0x9e}};
  virtual HRESULT STDMETHODCALLTYPE Close() = 0;
};

struct IBuffer : IInspectable {
  static constexpr GUID kIid = {
      0x905a0fe0, 0xbc53, 0x11df, {0x8c, 0x49, 0x00, 0x1e, 0x4f, 0xc6, 0x86, 0xda}};
  virtual HRESULT STDMETHODCALLTYPE get_Capacity(UINT32* capacity) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Length(UINT32* length) = 0;
};

// AsyncOperationCompletedHandler<T> for any T whose result is an interface pointer. A delegate
// derives from IUnknown alone, so Invoke is slot 3; the IID depends on T
// (completed_handler_iid).
struct IAsyncCompletedHandler : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Invoke(IInspectable* operation, INT32 status) = 0;
};

// IAsyncOperation<T>, where TResult is the default interface of the result class.
template <class TResult>
struct IAsyncOperation : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE put_Completed(IAsyncCompletedHandler* handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Completed(IAsyncCompletedHandler** handler) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetResults(TResult** results) = 0;
};

template <class T>
struct IVectorView : IInspectable {
  virtual HRESULT STDMETHODCALLTYPE GetAt(UINT32 index, T** item) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_Size(UINT32* size) = 0;
};

// The IIDs of the instances of the generic interfaces, per result or element type.
template <class TResult>
struct AsyncIids;  // operation, handler
template <class T>
struct VectorViewIid;  // iid

template <class TResult>
inline constexpr GUID completed_handler_iid = AsyncIids<TResult>::handler;

}  // namespace quorrel::win::abi

namespace quorrel::win {

template <class TResult>
inline constexpr GUID iid_of<abi::IAsyncOperation<TResult>> = abi::AsyncIids<TResult>::operation;
template <class T>
inline constexpr GUID iid_of<abi::IVectorView<T>> = abi::VectorViewIid<T>::iid;

}  // namespace quorrel::win
