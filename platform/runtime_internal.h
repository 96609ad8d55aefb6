#pragma once
// Runtime-internal helpers shared between the runtime's own sources.
#include "platform/settings_batch.h"

#include <cstdint>
#include <string_view>

class DesktopWindow;

// Reads an integer-valued entry whatever its width (FontUnit is one byte on some classes).
std::int64_t IntegerValue(const PropertyValue& value);
bool BooleanValue(const PropertyValue& value);
double RealValue(const PropertyValue& value);
const std::string& TextValue(const PropertyValue& value);

// Raises unless the class has been registered with the runtime.
void RequireRegisteredClass(std::string_view className);
// Deletes every window, open or waiting to be discarded; part of the runtime's finalisers.
void DiscardAllWindows();
