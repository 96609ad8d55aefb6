// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/font_settings.h"

#include "platform/qt/controls/desktop_control.h"

PropertyTable WithFont(PropertyTable own) {
    // The six font settings join the class's own before MergeProperties adds those every control
    // accepts.
    own.insert({{"FontName", PropertyType::Text},
                {"FontSize", PropertyType::Single},
                {"FontUnit", PropertyType::Byte},
                {"Bold", PropertyType::Boolean},
                {"Italic", PropertyType::Boolean},
                {"Underline", PropertyType::Boolean}});
    return MergeProperties(own);
}

// For example, 2 gives centred and 3 right-aligned text, while 0, 1 and any other value, such as 7
// or -1, give left.
Qt::Alignment HorizontalAlignment(std::int64_t value) {
    switch (value) {
    case 2:
        return Qt::AlignHCenter;
    case 3:
        return Qt::AlignRight;
    default:
        return Qt::AlignLeft;
    }
}
