#pragma once
// The scripted DataReader over the bytes of a scripted buffer.

#include "object.h"
#include "win/bluetooth/winrt_bluetooth_abi.h"

namespace quorrel::scripted {

// DataReader.FromBuffer.
HRESULT data_reader_from_buffer(win::abi::IBuffer* buffer, win::abi::IDataReader** reader);

}  // namespace quorrel::scripted
