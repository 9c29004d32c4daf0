/*
 * Gives out the bytes of a scripted buffer one by one. The entry function asks the buffer for
 * IScriptedBytes and passes its bytes to a new reader, which keeps them in a vector of its own and
 * moves a position through them. Members outside this reading path end in unexpected().
 */
#include "data_reader.h"

#include <vector>

#include "gatt.h"
#include "vector_view.h"

namespace quorrel::scripted {

namespace {

class DataReader final : public Object<abi::IDataReader, abi::IClosable> {
 public:
  explicit DataReader(std::vector<std::uint8_t> bytes)
      : Object("DataReader"), bytes_(std::move(bytes)) {}

  HRESULT STDMETHODCALLTYPE get_UnconsumedBufferLength(UINT32* length) override {
    if (!alive("get_UnconsumedBufferLength")) return E_UNEXPECTED;
    if (length == nullptr) return E_POINTER;
    *length = static_cast<UINT32>(bytes_.size() - position_);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE get_UnicodeEncoding(INT32*) override {
    return unexpected("get_UnicodeEncoding");
  }
  HRESULT STDMETHODCALLTYPE put_UnicodeEncoding(INT32) override {
    return unexpected("put_UnicodeEncoding");
  }
  HRESULT STDMETHODCALLTYPE get_ByteOrder(INT32*) override { return unexpected("get_ByteOrder"); }
  HRESULT STDMETHODCALLTYPE put_ByteOrder(INT32) override { return unexpected("put_ByteOrder"); }
  HRESULT STDMETHODCALLTYPE get_InputStreamOptions(UINT32*) override {
    return unexpected("get_InputStreamOptions");
  }
  HRESULT STDMETHODCALLTYPE put_InputStreamOptions(UINT32) override {
    return unexpected("put_InputStreamOptions");
  }
  HRESULT STDMETHODCALLTYPE ReadByte(BYTE* value) override {
    if (!alive("ReadByte")) return E_UNEXPECTED;
    if (value == nullptr) return E_POINTER;
    // With two bytes, the third call returns kBounds and leaves position_ at 2. The position thus
    // never passes the size, and the subtraction in get_UnconsumedBufferLength cannot wrap.
    if (position_ >= bytes_.size()) return kBounds;
    *value = bytes_[position_++];
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE Close() override {
    // The answer is not used: closing returns S_OK either way, and the bytes stay until the object
    // goes.
    alive("Close");
    return S_OK;
  }

 private:
  const std::vector<std::uint8_t> bytes_;
  std::size_t position_ = 0;
};

}  // namespace

HRESULT data_reader_from_buffer(abi::IBuffer* buffer, abi::IDataReader** reader) {
  Records::get().call("DataReader.FromBuffer");
  if (reader == nullptr) return E_POINTER;
  *reader = nullptr;
  win::ComPtr<IScriptedBytes> bytes;
  // A null buffer and one without this interface end alike: a recorded violation, E_INVALIDARG and
  // a null *reader.
  if (buffer == nullptr || FAILED(buffer->QueryInterface(IScriptedBytes::kIid, bytes.put_void()))) {
    Records::get().violation("DataReader.FromBuffer was given a buffer it was not handed");
    return E_INVALIDARG;
  }
  return hand_out(make<DataReader>(bytes->bytes()), reader);
}

}  // namespace quorrel::scripted
