/*
 * Defines the one device record, constant-initialised before any dynamic initialiser runs.
 */
#include "platform/device.h"

namespace platform::detail {

constinit Device TheDeviceRecord{};

}  // namespace platform::detail
