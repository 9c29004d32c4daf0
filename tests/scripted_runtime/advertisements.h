#pragma once
// The scripted advertisement watcher: Start, Stop and the scanning mode written to the watcher
// log the test names, and the Received event raised for each broadcast the test writes into the
// broadcasts file (control.h).

#include <activation.h>

namespace quorrel::scripted {

HRESULT advertisement_watcher_factory(IActivationFactory** factory);

}  // namespace quorrel::scripted
