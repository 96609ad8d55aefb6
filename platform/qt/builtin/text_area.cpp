// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/builtin/text_area.h"

#include "platform/core/property_value.h"
#include "platform/qt/base/class_registry.h"
#include "platform/qt/base/layout_reserve.h"
#include "platform/qt/builtin/caret_blink.h"
#include "platform/qt/builtin/font_settings.h"
#include "platform/qt/builtin/text_input_support.h"
#include "platform/qt/controls/control_native.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QUrl>
#include <QValidator>
#include <QVariant>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace {

[[maybe_unused]] const bool kDeclared =
    DeclareControlClass(DesktopTextArea::kClassName, ClassOrigin::Builtin);

// A text area whose selection is hidden while it does not have the focus: the highlight is
// painted in the area's own colours then, and in the platform's again once the focus is back.
class TextAreaWidget : public QTextEdit {
  public:
    TextAreaWidget() {
        connect(document(), &QTextDocument::contentsChanged, this, [this] {
            if (!document()->isEmpty()) ApplyPendingFont();
        });
        // A paragraph is laid out again when the area's width changes, and its spare room
        // comes back with it.
        connect(document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged,
                this, [this] { GiveBackGlyphRoomSoon(); });
    }

    // The area's font is made when the area first needs it: for its first text, or when the
    // keyboard or the mouse first reaches it. Until then it is empty and shows no caret, so
    // nothing it draws depends on its font, and an empty area shown at start-up opens no font
    // face of its own before the window's first frame.
    void SetFontWhenNeeded(FontMaker font) {
        pendingFont_ = std::move(font);
        if (!document()->isEmpty() || hasFocus()) ApplyPendingFont();
    }
    void ApplyPendingFont() {
        if (!pendingFont_) return;
        const FontMaker font = std::move(pendingFont_);
        pendingFont_ = nullptr;
        setFont(font());
    }

    void SetHideSelection(bool hide) {
        hideSelection_ = hide;
        ShowSelection(hasFocus() || !hide);
    }

    // Wrapping at word boundaries costs time that grows with the square of a word's length, so
    // one pasted run of a megabyte without a space would hold the program for minutes. A text
    // with a "word" longer than any real one wraps anywhere instead: it stays usable, and what
    // it shows was not words anyway.
    void WrapAnywhereIfNoWords(const QString& text) {
        if (wordWrapMode() == QTextOption::WrapAnywhere || lineWrapMode() == NoWrap) return;
        qsizetype run = 0;
        for (const QChar c : text) {
            run = c.isSpace() ? 0 : run + 1;
            if (run > kLongestWord) {
                setWordWrapMode(QTextOption::WrapAnywhere);
                return;
            }
        }
    }

    // The toolkit lays out a paragraph and then lets go of what it worked out on the way (its
    // scripts, its line-break opportunities), and works all of it out again for each line it
    // later draws or places the caret in: for a paragraph of megabytes (a long paste) that is a
    // second's work at every blink of the caret and every click. A paragraph that long keeps
    // what was worked out; ordinary ones stay as they are. What is kept is mostly its glyphs,
    // about 25 bytes a character once the room the toolkit set aside beyond them is given back
    // (35 in a bare plain-text editor showing its caret in the same text); letting them go would
    // bring back the second's work at the next click.
    void KeepLayoutOfLongParagraphs(int from, int added) {
        QTextDocument* text = document();
        for (QTextBlock block = text->findBlock(from);
             block.isValid() && block.position() <= from + added; block = block.next())
            if (block.length() > kLongParagraph && block.layout()) {
                block.layout()->setCacheEnabled(true);
                mayHoldLongParagraph_ = true;
            }
        GiveBackGlyphRoomSoon();
    }

    // Of the 35 bytes a character that a kept paragraph holds, 10 are glyph room it never uses
    // (see layout_reserve.h); it is given back once the paragraph has been laid out, which the
    // document does after the change that made it long, and in steps for a long document.
    void GiveBackGlyphRoomSoon() {
        if (!mayHoldLongParagraph_ || glyphRoomQueued_) return;
        glyphRoomQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            glyphRoomQueued_ = false;
            GiveBackGlyphRoom();
        });
    }
    void GiveBackGlyphRoom() {
        bool any = false;
        for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
            if (block.length() <= kLongParagraph) continue;
            any = true;
            if (block.layout() && block.layout()->lineCount() > 0)
                GiveBackUnusedGlyphRoom(block.layout());
        }
        mayHoldLongParagraph_ = any;
    }

  protected:
    // The style draws the frame as a one-pixel line at the area's place in points; at a
    // fractional scale (125 %, 150 %) that place falls between device pixels and the line is
    // lost. There the same line is drawn one device pixel wide, in the colour the style gives
    // it at a whole scale.
    bool event(QEvent* event) override {
        const qreal ratio = devicePixelRatioF();
        if (event->type() != QEvent::Paint || frameShape() == NoFrame || ratio == std::floor(ratio))
            return QTextEdit::event(event);
        // The centres of the outermost whole device pixels inside the area, which the viewport
        // leaves free.
        const QRectF pixels = WholeDevicePixelsInside(this);
        const qreal half = 0.5 / ratio;
        const qreal left = pixels.left() + half, right = pixels.right() - half;
        const qreal top = pixels.top() + half, bottom = pixels.bottom() - half;
        QPainter painter(this);
        // The face under the frame too, so no sliver of the window shows between the frame and
        // the text.
        painter.fillRect(
            QRectF(QPointF(left - half, top - half), QPointF(right + half, bottom + half)),
            palette().color(QPalette::Base));
        painter.setPen(QPen(StyleFrameColour(), 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
        return true;
    }
    // The blink repaints the caret's rectangle with room on each side for the marks that show
    // the direction of the text.
    void paintEvent(QPaintEvent* event) override {
        const CaretControlPaint timed(this, event->rect(), cursorRect().adjusted(-6, -2, 6, 2));
        QTextEdit::paintEvent(event);
    }
    // A paste or a drop brings its text alone, never its HTML or pictures: HTML can name a local
    // file as a picture (one of /dev/zero is read until memory runs out) and nest tables deeper
    // than the layout can take. Styled text is still what the program itself may set.
    bool canInsertFromMimeData(const QMimeData* source) const override {
        return source && source->hasText();
    }
    void insertFromMimeData(const QMimeData* source) override {
        if (!canInsertFromMimeData(source)) return;
        QMimeData plain;
        plain.setText(source->text());
        WrapAnywhereIfNoWords(plain.text());
        QTextEdit::insertFromMimeData(&plain);
    }
    // Nothing the area shows is ever fetched: an empty resource stands for any picture or style
    // sheet a text might name, so no file or address is opened.
    QVariant loadResource(int, const QUrl&) override { return QVariant(QByteArray()); }
    // Without tabs, Tab only moves the focus; where the window has nowhere else to move it, the
    // focus stays and no tab is typed.
    void keyPressEvent(QKeyEvent* event) override {
        if (tabChangesFocus() && (event->key() == Qt::Key_Tab || event->key() == Qt::Key_Backtab)) {
            event->accept();
            return;
        }
        if (MoveByParagraph(*event)) {
            event->accept();
            return;
        }
        QTextEdit::keyPressEvent(event);
    }
    // Ctrl+Down goes to the next paragraph's start, Ctrl+Up to this paragraph's start or, from
    // there, to the one before, as word processors and browsers move; with Shift the selection
    // follows. A screen reader then reads the paragraph reached.
    bool MoveByParagraph(const QKeyEvent& event) {
        const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
        if ((modifiers & ~Qt::ShiftModifier) != Qt::ControlModifier ||
            (event.key() != Qt::Key_Up && event.key() != Qt::Key_Down))
            return false;
        const QTextCursor::MoveMode mode =
            modifiers & Qt::ShiftModifier ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
        QTextCursor cursor = textCursor();
        if (event.key() == Qt::Key_Down) {
            if (!cursor.movePosition(QTextCursor::NextBlock, mode))
                cursor.movePosition(QTextCursor::End, mode);
        } else {
            cursor.movePosition(cursor.atBlockStart() ? QTextCursor::PreviousBlock
                                                      : QTextCursor::StartOfBlock,
                                mode);
        }
        setTextCursor(cursor);
        ensureCursorVisible();
        return true;
    }
    bool viewportEvent(QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
            type == QEvent::ContextMenu || type == QEvent::DragEnter)
            ApplyPendingFont();
        return QTextEdit::viewportEvent(event);
    }
    void focusInEvent(QFocusEvent* event) override {
        ApplyPendingFont();
        ShowSelection(true);
        QTextEdit::focusInEvent(event);
    }
    void focusOutEvent(QFocusEvent* event) override {
        ShowSelection(!hideSelection_);
        QTextEdit::focusOutEvent(event);
    }

  private:
    // The colour of the frame as the style draws it for this area, sampled from a small one.
    QColor StyleFrameColour() const {
        QStyleOptionFrame option;
        initStyleOption(&option);
        option.rect = QRect(0, 0, 8, 8);
        const QColor base = palette().color(QPalette::Base);
        QImage sample(8, 8, QImage::Format_ARGB32_Premultiplied);
        sample.fill(base);
        QPainter painter(&sample);
        // As QFrame draws it: some styles (Adwaita) draw nothing for the plain frame primitive.
        style()->drawControl(QStyle::CE_ShapedFrame, &option, &painter, this);
        painter.end();
        // Some styles (Adwaita) draw the line a pixel inside the rectangle they are given.
        for (int x = 0; x < 4; ++x)
            if (sample.pixelColor(x, 4) != base) return sample.pixelColor(x, 4);
        return sample.pixelColor(0, 4);
    }

    void ShowSelection(bool shown) {
        const QPalette platform = QApplication::palette(this);
        QPalette palette = this->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Highlight,
                             shown ? platform.color(group, QPalette::Highlight)
                                   : palette.color(group, QPalette::Base));
            palette.setColor(group, QPalette::HighlightedText,
                             shown ? platform.color(group, QPalette::HighlightedText)
                                   : palette.color(group, QPalette::Text));
        }
        setPalette(palette);
        viewport()->setPalette(palette);
    }

    static constexpr qsizetype kLongestWord = 4096;
    static constexpr int kLongParagraph = 65536;
    bool hideSelection_ = false;
    bool mayHoldLongParagraph_ = false;
    bool glyphRoomQueued_ = false;
    FontMaker pendingFont_;
};

struct TextEditNative : ControlNative {
    TextEditNative() : ControlNative(new TextAreaWidget) {
        edit()->setAcceptRichText(false);
        edit()->setTabChangesFocus(true);
        edit()->document()->setResourceProvider([](const QUrl&) { return QVariant(QByteArray()); });
        QObject::connect(edit()->document(), &QTextDocument::contentsChange, edit(),
                         [area = edit()](int from, int, int added) {
                             area->KeepLayoutOfLongParagraphs(from, added);
                         });
        edit()->setLineWrapMode(QTextEdit::WidgetWidth);
        edit()->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        StopCaretBlinkWhenIdle(edit());
    }
    TextAreaWidget* edit() const { return static_cast<TextAreaWidget*>(widget.data()); }
    void SetText(const QString& text) override {
        if (!text.isEmpty()) edit()->ApplyPendingFont(); // before the text is laid out
        edit()->WrapAnywhereIfNoWords(text);
        edit()->setPlainText(text);
    }
    QString Text() const override { return edit()->toPlainText(); }
    void SetFont(const FontMaker& font) override { edit()->SetFontWhenNeeded(font); }
    void SetBackgroundColor(const QColor& color) override {
        SetBaseColor(widget, color);
        edit()->viewport()->setPalette(edit()->palette());
    }
};

} // namespace

static const PropertyTable& TextAreaProperties() {
    static const PropertyTable table =
        TextInputProperties({{"Multiline", PropertyType::Boolean},
                             {"HasVerticalScrollbar", PropertyType::Boolean},
                             {"HasHorizontalScrollbar", PropertyType::Boolean},
                             {"AllowStyledText", PropertyType::Boolean},
                             {"HideSelection", PropertyType::Boolean},
                             {"LineHeight", PropertyType::Double},
                             {"LineSpacing", PropertyType::Double},
                             {"UnicodeMode", PropertyType::Integer}});
    return table;
}

static const EventTable kTextAreaEvents = {{"TextChanged", "( DesktopTextArea )"}};

DesktopTextArea::DesktopTextArea()
    : DesktopTextControl(std::string(kClassName), TextAreaProperties(), kTextAreaEvents,
                         std::make_unique<TextEditNative>()) {
    auto* edit = static_cast<QTextEdit*>(Native().widget.data());
    QObject::connect(edit, &QTextEdit::textChanged, edit, [this] { RaiseEvent("TextChanged"); });
}

// The hidden selection is painted in the area's own colours, which are set anew.
void DesktopTextArea::FollowAppearance() {
    DesktopTextControl::FollowAppearance();
    static_cast<TextAreaWidget*>(Native().widget.data())
        ->SetHideSelection(Flag("HideSelection", false));
}

void DesktopTextArea::ApplyProperty(const BatchEntry& entry) {
    auto* edit = static_cast<QTextEdit*>(Native().widget.data());
    const std::string& name = entry.name;
    if (name == "ReadOnly") {
        const bool readOnly = BooleanValue(entry.value);
        edit->setReadOnly(readOnly);
        // A read-only area still lets the user select and copy with mouse and keyboard.
        if (readOnly)
            edit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    } else if (name == "HasBorder") {
        edit->setFrameShape(BooleanValue(entry.value) ? QFrame::StyledPanel : QFrame::NoFrame);
    } else if (name == "HasVerticalScrollbar") {
        edit->setVerticalScrollBarPolicy(BooleanValue(entry.value) ? Qt::ScrollBarAsNeeded
                                                                   : Qt::ScrollBarAlwaysOff);
    } else if (name == "HasHorizontalScrollbar") {
        // Without a horizontal scroll bar long lines wrap, so every line can be read whole.
        const bool has = BooleanValue(entry.value);
        edit->setHorizontalScrollBarPolicy(has ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(has ? QTextEdit::NoWrap : QTextEdit::WidgetWidth);
    } else if (name == "HideSelection") {
        static_cast<TextAreaWidget*>(edit)->SetHideSelection(BooleanValue(entry.value));
    } else if (name == "AllowStyledText") {
        edit->setAcceptRichText(BooleanValue(entry.value));
    } else if (name == "AllowTabs") {
        edit->setTabChangesFocus(!BooleanValue(entry.value));
    } else if (name == "TextAlignment") {
        QTextOption option = edit->document()->defaultTextOption();
        option.setAlignment(HorizontalAlignment(IntegerValue(entry.value)));
        edit->document()->setDefaultTextOption(option);
    } else if (name == "AllowFocusRing") {
        edit->setAttribute(Qt::WA_MacShowFocusRect, BooleanValue(entry.value));
    } else {
        DesktopTextControl::ApplyProperty(entry);
    }
}
