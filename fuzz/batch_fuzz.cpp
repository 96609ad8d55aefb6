// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
// Reads arbitrary bytes as a settings batch for each control class the runtime has, and
// checks what must hold for any bytes: the decoder either raises the runtime's exception or
// gives entries that, written out again, are exactly the bytes it was given (so it read
// nothing past the end and skipped nothing). Controls are made on Qt's offscreen platform only
// to learn each class's property table; nothing is applied to them.
#include "platform/core/runtime_exception.h"
#include "platform/core/settings_batch.h"
#include "platform/custom_buttons/desktop_custom_button.h"
#include "platform/qt/application/desktop_application.h"
#include "platform/qt/builtin/controls.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

namespace {

struct ClassTable {
    std::string name;
    PropertyTable properties;
};

std::vector<ClassTable>& Classes() {
    static std::vector<ClassTable> classes;
    return classes;
}

template <typename Control> void Learn() {
    const Control control;
    Classes().push_back({control.ClassName(), control.Properties()});
}

SettingsBatch Encode(const std::vector<BatchEntry>& entries) {
    SettingsBatch batch;
    for (const BatchEntry& entry : entries)
        std::visit(
            [&](const auto& value) {
                using T = std::decay_t<decltype(value)>;
                if constexpr (std::is_same_v<T, std::int64_t>)
                    batch.Integer(entry.name, value);
                else if constexpr (std::is_same_v<T, std::uint8_t>)
                    batch.Byte(entry.name, value);
                else if constexpr (std::is_same_v<T, bool>)
                    batch.Boolean(entry.name, value);
                else if constexpr (std::is_same_v<T, float>)
                    batch.Single(entry.name, value);
                else if constexpr (std::is_same_v<T, double>)
                    batch.Double(entry.name, value);
                else if constexpr (std::is_same_v<T, Color>)
                    batch.Color(entry.name, value);
                else
                    batch.Text(entry.name, value);
            },
            entry.value);
    return batch;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    RuntimeInit(*argc, *argv, nullptr);
    RegisterBuiltinClasses();
    RegisterPluginClasses();
    new DesktopApplication(); // lives for the whole run
    Learn<DesktopLabel>();
    Learn<DesktopTextField>();
    Learn<DesktopTextArea>();
    Learn<DesktopButton>();
    Learn<DesktopBevelButton>();
    Learn<DesktopImageViewer>();
    Learn<DesktopCustomButton>();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const SettingsBatch batch = SettingsBatch::FromBytes(bytes);
    for (const ClassTable& table : Classes()) {
        std::vector<BatchEntry> entries;
        try {
            entries = DecodeSettingsBatch(batch, table.properties, table.name);
        } catch (const RuntimeException&) {
            continue; // a clear refusal is a right answer for broken bytes
        }
        if (Encode(entries).Bytes() != bytes) {
            std::fprintf(stderr,
                         "batch_fuzz: %s decodes %zu bytes into entries that are not them\n",
                         table.name.c_str(), size);
            std::abort();
        }
    }
    return 0;
}
