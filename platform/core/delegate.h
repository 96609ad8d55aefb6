// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// Delegates: an event handler bound to its window, with the parameter-list text that the
// runtime checks against the event's signature when the delegate is connected.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class DesktopControl;

class Delegate {
  public:
    // A handler for events that pass only the control, such as Pressed.
    template <typename Window, typename Control>
    Delegate(Window* target, void (Window::*method)(Control*), std::string parameterList)
        : parameterList_(std::move(parameterList)),
          accepts_([](DesktopControl* c) { return dynamic_cast<Control*>(c) != nullptr; }),
          invoke_([target, method](DesktopControl* c, std::int64_t, std::int64_t) {
              (target->*method)(dynamic_cast<Control*>(c));
              return false;
          }),
          hasResult_(false), takesPoint_(false) {}

    // A handler for events that pass the control and a point and return a Boolean, such as
    // MouseDown.
    template <typename Window, typename Control>
    Delegate(Window* target, bool (Window::*method)(Control*, std::int64_t, std::int64_t),
             std::string parameterList)
        : parameterList_(std::move(parameterList)),
          accepts_([](DesktopControl* c) { return dynamic_cast<Control*>(c) != nullptr; }),
          invoke_([target, method](DesktopControl* c, std::int64_t x, std::int64_t y) {
              return (target->*method)(dynamic_cast<Control*>(c), x, y);
          }),
          hasResult_(true), takesPoint_(true) {}

    const std::string& ParameterList() const { return parameterList_; }
    bool Accepts(DesktopControl* control) const { return accepts_(control); }
    bool HasResult() const { return hasResult_; }
    bool TakesPoint() const { return takesPoint_; }
    bool Invoke(DesktopControl* control, std::int64_t x = 0, std::int64_t y = 0) const {
        return invoke_(control, x, y);
    }

  private:
    std::string parameterList_;
    std::function<bool(DesktopControl*)> accepts_;
    std::function<bool(DesktopControl*, std::int64_t, std::int64_t)> invoke_;
    bool hasResult_;
    bool takesPoint_;
};
