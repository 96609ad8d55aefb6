// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/services/clipboard.h"

#include "platform/core/runtime_exception.h"
#include "platform/qt/base/qt_types.h"

#include <QClipboard>
#include <QGuiApplication>

namespace {

// Throws rather than dereferencing when no QGuiApplication exists, since
// QGuiApplication::clipboard needs one.
QClipboard& SystemClipboard() {
    if (!qGuiApp) throw RuntimeException("Clipboard: there is no application object");
    return *QGuiApplication::clipboard();
}

} // namespace

Clipboard::Clipboard() = default;
Clipboard::~Clipboard() = default;

// Reads the clipboard's plain text as UTF-8; content without text comes back as an empty string.
std::string Clipboard::Text() const {
    if (closed_) throw RuntimeException("Clipboard: used after Close");
    return ToStdString(SystemClipboard().text(QClipboard::Clipboard));
}

void Clipboard::Text(std::string_view value) {
    if (closed_) throw RuntimeException("Clipboard: used after Close");
    // Invalid UTF-8 arrives as replacement characters rather than failing.
    SystemClipboard().setText(ToQString(value), QClipboard::Clipboard);
}

// Only marks this object closed: the system clipboard keeps its contents, and every later Text
// call throws.
void Clipboard::Close() { closed_ = true; }
