// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/windows/title_bar_layout.h"

#include <QStringList>

#include <algorithm>
#include <optional>

namespace {

// Matching is exact and case-sensitive on an already-trimmed name; any other name gives nullopt
// and is passed over.
std::optional<TitleBarControl> ControlNamed(const QString& name) {
    if (name == QLatin1String("minimize")) return TitleBarControl::Minimize;
    if (name == QLatin1String("maximize")) return TitleBarControl::Maximize;
    if (name == QLatin1String("close")) return TitleBarControl::Close;
    return std::nullopt;
}

// Looks at both ends, so a name repeated across the colon keeps only its first place:
// "close:close" puts close at the left alone.
bool Placed(const TitleBarLayout& layout, TitleBarControl control) {
    return std::ranges::find(layout.left, control) != layout.left.end() ||
           std::ranges::find(layout.right, control) != layout.right.end();
}

void AddControls(const QString& names, TitleBarLayout& layout, std::vector<TitleBarControl>& end) {
    for (const QString& name : names.split(QLatin1Char(','))) {
        // Trimming lets "minimize, close" match; empty pieces from ",," or a trailing comma match
        // nothing.
        const std::optional<TitleBarControl> control = ControlNamed(name.trimmed());
        if (control && !Placed(layout, *control)) end.push_back(*control);
    }
}

} // namespace

TitleBarLayout ParseButtonLayout(const QString& layout) {
    // Both ends start empty, not with the struct's default right end, so an empty string shows no
    // controls.
    TitleBarLayout parsed{{}, {}};
    const qsizetype colon = layout.indexOf(QLatin1Char(':'));
    // Without a colon the whole string is the left end: "close,minimize" gives left {Close,
    // Minimize}, right none.
    AddControls(layout.left(colon < 0 ? layout.size() : colon), parsed, parsed.left);
    // The left end is parsed first, so it wins any repeat.
    if (colon >= 0) AddControls(layout.mid(colon + 1), parsed, parsed.right);
    return parsed;
}
