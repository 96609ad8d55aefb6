// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#pragma once
// The widget behind DesktopCustomButton. It paints itself from its own colour set rather than
// through the platform style, so the button looks the same on every desktop theme.
#include <QAbstractButton>
#include <QColor>
#include <QString>

// The colours one appearance (light or dark) of the button is painted with.
struct CustomButtonColors {
    QColor button{0xE0, 0xE0, 0xE0};
    QColor buttonDown{0xC0, 0xC0, 0xC0};
    QColor buttonHover{0xEC, 0xEC, 0xEC};
    QColor disabledButton{0xF0, 0xF0, 0xF0};
    QColor text{Qt::black};
    QColor disabledText{0x80, 0x80, 0x80};
    QColor splitLine{0x80, 0x80, 0x80};
    QColor focus{0x30, 0x8C, 0xF0};
    QColor border{0x80, 0x80, 0x80};
    QColor disabledBorder{0xC0, 0xC0, 0xC0};
};

// Everything apart from the colours that shapes how the button is painted.
struct CustomButtonLook {
    CustomButtonColors light;
    CustomButtonColors dark;
    bool separateDarkStyle = false;
    bool hasHover = false;
    bool hasBorder = true;
    bool useSystemFocusColor = true;
    bool darkUseSystemFocusColor = true;
    bool hasBackColor = false;
    QColor backColor{Qt::white};
    double arcSize = 8;
    int captionAlign = 2;
    int captionDeltaX = 0;
    int captionDeltaY = 0;
};

class CustomButtonWidget : public QAbstractButton {
  public:
    explicit CustomButtonWidget(QWidget* parent = nullptr);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    // What assistive technologies call the button: its accessibility label when it has one,
    // else its caption, else the fallback (the runtime gives the control's name).
    void SetAccessibilityLabel(const QString& label);
    void SetFallbackName(const QString& name);

    // The look is changed in place and then the widget repaints.
    CustomButtonLook& Look() { return look_; }
    void LookChanged() { update(); }

    // Whether the dark colours are in use right now.
    bool PaintsDark() const;
    // The colours that a paint would use right now, for the current state.
    QColor CurrentFillColor() const;

    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    const CustomButtonColors& Colors() const;
    void PaintBody(QPainter& painter, const CustomButtonColors& colors) const;
    void PaintFocus(QPainter& painter, const CustomButtonColors& colors) const;
    void PaintCaption(QPainter& painter, const CustomButtonColors& colors) const;
    double CornerRadius(const QRectF& box) const;
    void UpdateAccessibleName();

    QString caption_;
    QString accessibilityLabel_;
    QString fallbackName_;
    CustomButtonLook look_;
    bool hovered_ = false;
};
