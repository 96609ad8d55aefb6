// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// A window written the way the program writes its windows, for the runtime's in-process tests:
// a small bill form whose text fields have a Tab order that differs from their creation order,
// two default buttons, a read-only result area and controls locked to different edges.
#include "platform/qt/builtin/controls.h"
#include "platform/qt/windows/desktop_window.h"

#include <QColor>
#include <QRect>
#include <QSize>

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QObject;
class QWidget;

struct TestWindowOptions {
    bool visible = true;
    bool resizeable = false;
    bool hasBackgroundColor = true;
    std::int64_t defaultLocation = 0;
};

struct DesignRect {
    std::int64_t left, top, width, height;
};

inline constexpr const char* kTestWindowName = "TestWindow.TestWindow";
inline constexpr const char* kTestWindowTitle = "Pelmora \xE2\x80\x93 Rechnung \xE2\x82\xAC";
inline constexpr std::int64_t kTestWindowWidth = 534;
inline constexpr std::int64_t kTestWindowHeight = 224;
inline constexpr Color kWindowColor{0xF0F0F0};
inline constexpr Color kFieldBackground{0xFFFFE0};
inline constexpr Color kFieldText{0x202080};
inline constexpr Color kTotalText{0x008000};

// Design places; txtResult is locked on all four sides, btnCalculate to the right and bottom
// only, the rest keep the default left and top locks.
inline constexpr DesignRect kPriceLabelRect{20, 20, 90, 22};
inline constexpr DesignRect kPriceRect{120, 20, 120, 22};
inline constexpr DesignRect kPeopleRect{120, 52, 120, 22};
inline constexpr DesignRect kTipRect{120, 84, 120, 22};
inline constexpr DesignRect kNotesRect{260, 20, 254, 54};
inline constexpr DesignRect kResultRect{260, 84, 254, 54};
inline constexpr DesignRect kTotalRect{20, 182, 200, 22};
inline constexpr DesignRect kClearRect{304, 182, 100, 22};
inline constexpr DesignRect kCalculateRect{414, 182, 100, 22};

class TestWindow : public DesktopWindow {
  public:
    explicit TestWindow(TestWindowOptions options = {});
    ~TestWindow() override;

    template <typename T> T* Get(std::string_view name) const {
        return static_cast<T*>(_ControlByName(name));
    }
    QWidget* Native() const;
    QWidget* NativeOf(std::string_view name) const;

    // The window events in the order they ran, and "Shown" each time the native window was
    // shown.
    std::vector<std::string> events;
    // How many controls were in place, and where txtResult sat, when first shown.
    std::size_t controlsAtFirstShow = 0;
    DesignRect resultAtFirstShow{};

    // What the handlers saw.
    std::vector<DesktopButton*> pressed;
    std::vector<std::pair<std::int64_t, std::int64_t>> labelPresses;
    bool claimLabelPress = false;
    // When not empty, the Pressed handler raises a RuntimeException with this message.
    std::string failPressWith;

    // Windows of this class not yet deleted; each gets a serial number of its own.
    static inline int live = 0;
    static inline int built = 0;
    const int serial;

  protected:
    void Layout() override;
    void CreateControls() override;
    void Event_Opening() override;
    void Event_Closing() override;

  private:
    void btn_Pressed(DesktopButton* button);
    bool lblPrice_MouseDown(DesktopLabel* label, std::int64_t x, std::int64_t y);
    void RecordShow();

    TestWindowOptions options_;
    QObject* showProbe_ = nullptr;
    friend class ShowProbe;
};

// The class's implicit instance as the program asks for it: the open one, or a new one.
TestWindow* ImplicitTestWindow();

// Settings that place a control at a design rectangle.
SettingsBatch Place(const DesignRect& rect);

// Closes every window a test left open and lets the runtime delete them.
void CloseAllWindows();

// Expects a message to contain a part, and shows the whole message when it does not.
#define EXPECT_CONTAINS(text, part)                                                                \
    EXPECT_NE(std::string(text).find(part), std::string::npos) << "in: " << std::string(text)

// Readable Qt values in failure messages.
inline void PrintTo(const QRect& r, std::ostream* os) {
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << "x" << r.height() << ")";
}
inline void PrintTo(const QSize& s, std::ostream* os) {
    *os << "QSize(" << s.width() << "x" << s.height() << ")";
}
inline void PrintTo(const QColor& c, std::ostream* os) {
    *os << c.name(QColor::HexArgb).toStdString();
}
