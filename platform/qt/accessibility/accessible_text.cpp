// SPDX-FileCopyrightText: 2026 Morvayne
// SPDX-License-Identifier: LicenseRef-Pelmora-donationware
#include "platform/qt/accessibility/accessible_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLineEdit>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextLayout>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>

namespace {

// What the two kinds of text widget offer, in the toolkit's UTF-16 units.
class TextAccess {
  public:
    // Owned through a unique_ptr by TextAccessible, which deletes implementations through this
    // base. Every offset taken or returned here is a UTF-16 unit offset into Text(); the
    // conversion to characters happens only in TextAccessible.
    virtual ~TextAccess() = default;
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    virtual bool ReadOnly() const = 0;
    virtual int Cursor() const = 0;
    virtual void SetCursor(int position) = 0;
    // False when nothing is selected.
    virtual bool Selection(int* start, int* end) const = 0;
    // Selects from start to end; the caret goes to end.
    virtual void Select(int start, int end) = 0;
    // On the screen.
    virtual QRect CharacterRect(int position) const = 0;
    // Takes a point in global screen coordinates, the same space CharacterRect returns, and gives
    // the unit offset found there.
    virtual int PositionAt(QPoint screenPoint) const = 0;
    // Start equal to end inserts and an empty text deletes, which is how TextAccessible's
    // insertText and deleteText use it.
    virtual void Replace(int start, int end, const QString& text) = 0;
    // The visual line around the position, for text that wraps; false where lines are the
    // whole text.
    virtual bool LineAt(int, int*, int*) const { return false; }
    // True only for areas. It decides both the multiLine state and whether TextAccessible keeps a
    // copy of the last text to recover removed text from.
    virtual bool MultiLine() const { return false; }
};

// Wraps a QLineEdit it does not own; the pointer is only read through, never deleted.
class LineEditAccess : public TextAccess {
  public:
    explicit LineEditAccess(QLineEdit* edit) : edit_(edit) {}
    // What is shown: a password field tells its bullets, never the password.
    QString Text() const override {
        return edit_->echoMode() == QLineEdit::Normal ? edit_->text() : edit_->displayText();
    }
    void SetText(const QString& text) override { edit_->setText(text); }
    bool ReadOnly() const override { return edit_->isReadOnly(); }
    int Cursor() const override { return edit_->cursorPosition(); }
    void SetCursor(int position) override { edit_->setCursorPosition(position); }
    bool Selection(int* start, int* end) const override {
        if (!edit_->hasSelectedText()) return false;
        *start = edit_->selectionStart();
        *end = edit_->selectionEnd();
        return true;
    }
    // setSelection takes a start and a length, hence end minus start, and leaves the caret at
    // start plus length, that is at end.
    void Select(int start, int end) override { edit_->setSelection(start, end - start); }
    // Measured from the caret, whose place already allows for the field's scrolling.
    QRect CharacterRect(int position) const override {
        // displayText is measured, so a password field measures the same bullets that Text()
        // reports.
        const QString shown = edit_->displayText();
        const QFontMetrics metrics(edit_->font());
        const QRect caret = edit_->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        // For example, with the caret centre at x 40, the caret after unit 1, position 3 and every
        // glyph 8 wide: 40 + 24 - 8 = 56.
        const int x = caret.center().x() + metrics.horizontalAdvance(shown.left(position)) -
                      metrics.horizontalAdvance(shown.left(edit_->cursorPosition()));
        // Past the last unit there is no character to measure, so one pixel marks the end.
        const int width =
            position < shown.size() ? metrics.horizontalAdvance(shown.mid(position, 1)) : 1;
        // The caret rectangle is in the field's own coordinates, so its top is mapped to the
        // screen together with x.
        return QRect(edit_->mapToGlobal(QPoint(x, caret.top())), QSize(width, caret.height()));
    }
    int PositionAt(QPoint screenPoint) const override {
        // cursorPositionAt wants widget coordinates, hence the mapping back from the screen.
        return edit_->cursorPositionAt(edit_->mapFromGlobal(screenPoint));
    }
    void Replace(int start, int end, const QString& text) override {
        // Replacing is done as select-then-insert, which leaves the field's caret after the
        // inserted text and any earlier selection gone.
        edit_->setSelection(start, end - start);
        edit_->insert(text);
    }

  private:
    QLineEdit* edit_;
};

// Reads the area as plain text, so offsets count the plain text's units and formatting is not
// seen.
class TextEditAccess : public TextAccess {
  public:
    explicit TextEditAccess(QTextEdit* edit) : edit_(edit) {}
    QString Text() const override { return edit_->toPlainText(); }
    void SetText(const QString& text) override { edit_->setPlainText(text); }
    bool ReadOnly() const override { return edit_->isReadOnly(); }
    int Cursor() const override { return edit_->textCursor().position(); }
    void SetCursor(int position) override {
        QTextCursor cursor = edit_->textCursor();
        cursor.setPosition(position);
        edit_->setTextCursor(cursor);
    }
    bool Selection(int* start, int* end) const override {
        const QTextCursor cursor = edit_->textCursor();
        if (!cursor.hasSelection()) return false;
        *start = cursor.selectionStart();
        *end = cursor.selectionEnd();
        return true;
    }
    void Select(int start, int end) override {
        QTextCursor cursor = edit_->textCursor();
        // Start is set first, then end with KeepAnchor, so the anchor rests at start and the caret
        // at end, as the base requires.
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        edit_->setTextCursor(cursor);
    }
    QRect CharacterRect(int position) const override {
        // A separate cursor on the document measures the position without touching the area's own
        // caret or selection.
        QTextCursor cursor(edit_->document());
        // characterCount includes the document's closing paragraph separator, so characterCount()
        // - 1 is the last valid position; offsets outside that range are clamped, not rejected.
        cursor.setPosition(std::clamp(position, 0, edit_->document()->characterCount() - 1));
        // cursorRect is in viewport coordinates, which is why the viewport, not the area, maps the
        // corner to the screen.
        const QRect caret = edit_->cursorRect(cursor);
        const QString text = Text();
        const int width = position < text.size()
                              ? QFontMetrics(edit_->font()).horizontalAdvance(text.mid(position, 1))
                              : 1;
        return QRect(edit_->viewport()->mapToGlobal(caret.topLeft()), QSize(width, caret.height()));
    }
    int PositionAt(QPoint screenPoint) const override {
        // cursorForPosition expects viewport coordinates, matching the mapping in CharacterRect.
        return edit_->cursorForPosition(edit_->viewport()->mapFromGlobal(screenPoint)).position();
    }
    void Replace(int start, int end, const QString& text) override {
        // Editing through a cursor of its own changes the document without first moving the area's
        // visible caret or selection to the range.
        QTextCursor cursor(edit_->document());
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.insertText(text);
    }
    // The line as laid out in the area, with the line break that ends its paragraph.
    bool LineAt(int position, int* start, int* end) const override {
        // The block is the paragraph holding the position; its layout holds the wrapped lines
        // within it.
        const QTextBlock block = edit_->document()->findBlock(position);
        const QTextLayout* layout = block.layout();
        // A block not yet laid out has no line to give, so false reports no visual line for it.
        if (!block.isValid() || !layout) return false;
        const QTextLine line = layout->lineForTextPosition(position - block.position());
        // A position outside every laid-out line takes the whole paragraph, separator included.
        if (!line.isValid()) {
            *start = block.position();
            *end = block.position() + block.length();
        } else {
            *start = block.position() + line.textStart();
            *end = *start + line.textLength();
            // For example, a block at 10 of length 21 (20 characters and the separator), with a
            // last line starting at 12 of length 8, gives start 22 and end 31 rather than 30, so
            // the break belongs to the line.
            if (line.lineNumber() == layout->lineCount() - 1)
                *end = block.position() + block.length();
        }
        *end = std::min(*end, static_cast<int>(Text().size()));
        return true;
    }
    bool MultiLine() const override { return true; }

  private:
    QTextEdit* edit_;
};

// A removal of text at a UTF-16 offset; dropped when an earlier event told it already.
struct Removal {
    // Offset in UTF-16 units as the event gave it, moved back one when a pair is made whole from
    // its low half.
    int units = 0;
    QString text;
    // Set only by WholePair, for the second half of a pair whose removal was already told whole.
    bool dropped = false;
};

// Converts between characters and the units TextAccess speaks on every call, reading the text anew
// each time. It also keeps state across text events: the surrogate half still expected and, for
// areas, the text as last seen.
class TextAccessible : public QAccessibleWidget,
                       public QAccessibleTextInterface,
                       public QAccessibleEditableTextInterface {
  public:
    TextAccessible(QWidget* widget, std::unique_ptr<TextAccess> access)
        : QAccessibleWidget(widget, QAccessible::EditableText), access_(std::move(access)) {
        // An area's text is kept from the start, so the very first removal event can already be
        // matched against it.
        if (access_->MultiLine()) lastText_ = access_->Text();
    }

    // The static_casts matter under multiple inheritance: each returns the pointer to the right
    // base subobject, not this as it stands.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        // editable and readOnly are always set as opposites from the one ReadOnly() answer.
        state.editable = !access_->ReadOnly();
        state.readOnly = access_->ReadOnly();
        state.selectableText = true;
        state.multiLine = access_->MultiLine();
        // passwordEdit applies only to fields; any echo mode other than Normal counts, NoEcho
        // included.
        if (auto* edit = qobject_cast<QLineEdit*>(widget()))
            state.passwordEdit = edit->echoMode() != QLineEdit::Normal;
        return state;
    }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Value) return access_->Text();
        return QAccessibleWidget::text(kind);
    }

    void setText(QAccessible::Text kind, const QString& text) override {
        if (kind != QAccessible::Value) return QAccessibleWidget::setText(kind, text);
        // A Value write on a read-only widget is ignored without any report to the caller.
        if (!access_->ReadOnly()) access_->SetText(text);
    }

    // ---- the text, in characters

    QString text(int startOffset, int endOffset) const override {
        const QString whole = access_->Text();
        const int start = UnitsBefore(whole, startOffset);
        const int end =
            endOffset < 0 ? static_cast<int>(whole.size()) : UnitsBefore(whole, endOffset);
        // An empty or reversed range gives an empty string rather than a negative-length mid.
        return start < end ? whole.mid(start, end - start) : QString();
    }
    int characterCount() const override {
        const QString whole = access_->Text();
        // The count is the characters before the last unit, so each surrogate pair counts once.
        return CharactersBefore(whole, static_cast<int>(whole.size()));
    }
    int cursorPosition() const override { return Characters(access_->Cursor()); }
    void setCursorPosition(int position) override { access_->SetCursor(Units(position)); }

    // The widgets have at most one selection, so the count is 0 or 1.
    int selectionCount() const override {
        int start = 0, end = 0;
        return access_->Selection(&start, &end) ? 1 : 0;
    }
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        int start = 0, end = 0;
        *startOffset = *endOffset = 0;
        if (selectionIndex != 0 || !access_->Selection(&start, &end)) return;
        *startOffset = Characters(start);
        *endOffset = Characters(end);
    }
    // One selection at most, as the widgets have.
    void addSelection(int startOffset, int endOffset) override {
        // Adding replaces whatever was selected, since index 0 is the only selection there is.
        setSelection(0, startOffset, endOffset);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex == 0) access_->Select(Units(startOffset), Units(endOffset));
    }
    void removeSelection(int selectionIndex) override {
        // Putting the caret where it already is clears the selection in both widgets and keeps the
        // caret at the selection's caret end.
        if (selectionIndex == 0) access_->SetCursor(access_->Cursor());
    }

    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                         int* endOffset) const override {
        return Around(offset, boundary, startOffset, endOffset, Toward::At);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                             int* endOffset) const override {
        return Around(offset, boundary, startOffset, endOffset, Toward::Before);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                            int* endOffset) const override {
        return Around(offset, boundary, startOffset, endOffset, Toward::After);
    }

    QRect characterRect(int offset) const override { return access_->CharacterRect(Units(offset)); }
    int offsetAtPoint(const QPoint& point) const override {
        return Characters(access_->PositionAt(point));
    }
    // Only the start is used: the caret moves there and the end index is ignored.
    void scrollToSubstring(int startIndex, int) override { setCursorPosition(startIndex); }
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = 0;
        *endOffset = std::max(characterCount(), offset);
        return {};
    }

    // ---- editing, in characters

    void deleteText(int startOffset, int endOffset) override {
        // Deleting and inserting both go through replaceText, so its read-only check covers all
        // three edits.
        replaceText(startOffset, endOffset, QString());
    }
    void insertText(int offset, const QString& text) override { replaceText(offset, offset, text); }
    void replaceText(int startOffset, int endOffset, const QString& text) override {
        // Both offsets are converted against the text before the change, which is the text they
        // refer to.
        if (!access_->ReadOnly()) access_->Replace(Units(startOffset), Units(endOffset), text);
    }

    // ---- what the toolkit's change events leave out

    // A removal as a reader should hear it: a character of two UTF-16 units whole, which a
    // field tells as two removals of one half each (the second is dropped), and in an area,
    // whose events tell no removed text, what the text held there before.
    Removal Whole(Removal told, int insertedUnits, const QString& now) {
        // The expected half lives for one event only: it is taken and cleared here, so any other
        // text event in between cancels it.
        const std::optional<HalfToCome> expected = std::exchange(halfToCome_, std::nullopt);
        if (told.text.size() == 1 && told.text[0].isSurrogate())
            return WholePair(told, now, expected);
        // Only an area's removal is filled in from the last text; a field's removal with no text
        // stays empty.
        if (told.text.isEmpty() && access_->MultiLine())
            told.text = Before(told.units, now, insertedUnits);
        return told;
    }

    // Keeps the area's text, which its next removal is read from.
    void Seen(const QString& now) {
        // Fields skip this, since only areas read removals from the last text.
        if (access_->MultiLine()) lastText_ = now;
    }
    // The text as the event found it, read once for all the event asks of it.
    QString Now() const { return access_->Text(); }

  private:
    // The other half of a pair already told whole, with the unit offset its removal is expected
    // at.
    struct HalfToCome {
        int units;
        QChar half;
    };

    // Backspace tells the second half first, the text still whole; Delete the first half.
    Removal WholePair(Removal told, const QString& now, const std::optional<HalfToCome>& expected) {
        const QChar half = told.text[0];
        const int at = told.units;
        // This second half was told whole by the previous removal, so it is marked dropped and
        // goes nowhere.
        if (expected && expected->units == at && expected->half == half) return {at, {}, true};
        if (half.isLowSurrogate() && at > 0 && at < now.size() && now[at] == half &&
            now[at - 1].isHighSurrogate()) {
            halfToCome_ = HalfToCome{at - 1, now[at - 1]};
            // Backspace on a, emoji (units a, high, low): the low half goes at 2 while now is
            // still whole, so units 1 and 2 are told at 1. The high half is then expected at 1.
            return {at - 1, now.mid(at - 1, 2)};
        }
        if (half.isHighSurrogate() && at + 1 < now.size() && now[at] == half &&
            now[at + 1].isLowSurrogate()) {
            halfToCome_ = HalfToCome{at, now[at + 1]};
            // Delete at 1: the high half goes while the low half is at 2, so the pair is told at
            // 1. The low half, which then moves to 1, is expected there.
            return {at, now.mid(at, 2)};
        }
        // A lone half, or one whose partner is not beside it, is passed on as told.
        return told;
    }

    // What the last text held at the removal, where the rest of the two texts agree.
    QString Before(int at, const QString& now, int insertedUnits) const {
        const QStringView then(lastText_);
        // Before abcdef, now abXef, at 2 with one unit inserted: removed = 6 - 5 + 1 = 2. The
        // heads ab and tails ef agree, so cd is returned.
        const qsizetype removed = then.size() - now.size() + insertedUnits;
        // If the kept text no longer lines up with now, an empty text is given rather than a wrong
        // one.
        if (at < 0 || removed <= 0 || at + removed > then.size() || at > now.size() ||
            then.left(at) != QStringView(now).left(at) ||
            then.mid(at + removed) != QStringView(now).mid(at + insertedUnits))
            return {};
        return then.mid(at, removed).toString();
    }

    // Both conversions read the current text, so an offset converted after an edit counts against
    // the edited text.
    int Units(int characters) const { return UnitsBefore(access_->Text(), characters); }
    int Characters(int units) const { return CharactersBefore(access_->Text(), units); }

    // The piece of text of the boundary's kind at, before or after the offset. Lines are the
    // area's laid-out lines.
    QString Around(int offset, QAccessible::TextBoundaryType boundary, int* startOffset,
                   int* endOffset, Toward toward) const {
        const QString whole = access_->Text();
        // -2 is the caret.
        if (offset == -2) offset = CharactersBefore(whole, access_->Cursor());
        // Hands the piece-finding code this widget's layout lines; fields answer false there.
        const VisualLines lines = [this](int units, int* start, int* end) {
            return access_->LineAt(units, start, end);
        };
        return PieceInCharacters(whole, offset, boundary, toward, startOffset, endOffset, lines);
    }

    // Sole owner of the widget wrapper, created by NewTextAccessible.
    std::unique_ptr<TextAccess> access_;
    std::optional<HalfToCome> halfToCome_;
    QString lastText_;
};

} // namespace

// ---- the toolkit's text events

std::unique_ptr<QAccessibleEvent> TextEventInCharacters(QAccessibleEvent* event, bool* dropped) {
    // Cleared at once, so a caller sees true only when a removal is dropped.
    if (dropped) *dropped = false;
    QAccessibleInterface* iface = event->accessibleInterface();
    auto* text = dynamic_cast<TextAccessible*>(iface);
    // Not one of the runtime's text descriptions: nullptr tells the caller to pass the original
    // event on.
    if (!text) return nullptr;
    // Read once, so every conversion below and the text kept by Seen come from the same snapshot.
    const QString now = text->Now();
    // Negative offsets are passed through unconverted.
    const auto at = [&now](int units) { return units < 0 ? units : CharactersBefore(now, units); };
    std::unique_ptr<QAccessibleTextCursorEvent> translated;
    switch (event->type()) {
    case QAccessible::TextCaretMoved:
        // Built with caret 0; the real caret, converted, is set for every case at the end.
        translated = std::make_unique<QAccessibleTextCursorEvent>(iface, 0);
        break;
    case QAccessible::TextSelectionChanged: {
        auto* selection = static_cast<QAccessibleTextSelectionEvent*>(event);
        translated = std::make_unique<QAccessibleTextSelectionEvent>(
            iface, at(selection->selectionStart()), at(selection->selectionEnd()));
        break;
    }
    case QAccessible::TextInserted: {
        auto* inserted = static_cast<QAccessibleTextInsertEvent*>(event);
        translated = std::make_unique<QAccessibleTextInsertEvent>(
            iface, at(inserted->changePosition()), inserted->textInserted());
        break;
    }
    case QAccessible::TextRemoved: {
        auto* removed = static_cast<QAccessibleTextRemoveEvent*>(event);
        // No units are inserted by a pure removal, so Before compares the tails at the same
        // offset.
        const Removal whole =
            text->Whole({removed->changePosition(), removed->textRemoved()}, 0, now);
        if (whole.dropped) {
            if (dropped) *dropped = true;
            // Returns before Seen, so an area's kept text stays as it was after the previous
            // event.
            return nullptr;
        }
        translated =
            std::make_unique<QAccessibleTextRemoveEvent>(iface, at(whole.units), whole.text);
        break;
    }
    case QAccessible::TextUpdated: {
        auto* updated = static_cast<QAccessibleTextUpdateEvent*>(event);
        const QString inserted = updated->textInserted();
        // The inserted size lets Before align the tails of the old and new text around the
        // replacement.
        const Removal whole = text->Whole({updated->changePosition(), updated->textRemoved()},
                                          static_cast<int>(inserted.size()), now);
        translated = std::make_unique<QAccessibleTextUpdateEvent>(iface, at(whole.units),
                                                                  whole.text, inserted);
        break;
    }
    default:
        // Other event types give nullptr, and the original goes on unchanged.
        return nullptr;
    }
    // Called only after Whole has read the previous text, so the next removal is compared with
    // this one.
    text->Seen(now);
    // Every event type handled above is a QAccessibleTextCursorEvent, so the cast holds for each
    // case that reaches here.
    translated->setCursorPosition(
        at(static_cast<QAccessibleTextCursorEvent*>(event)->cursorPosition()));
    return translated;
}

namespace {

// The update handler that was installed before this one, kept so events go on to it; null when
// there was none.
QAccessible::UpdateHandler toolkitHandler = nullptr;

// Passes the event on, in characters, to where it would have gone.
void TranslateTextEvent(QAccessibleEvent* event) {
    bool dropped = false;
    const std::unique_ptr<QAccessibleEvent> translated = TextEventInCharacters(event, &dropped);
    // A dropped removal is swallowed entirely and reaches no handler.
    if (dropped) return;
    QAccessibleEvent* passed = translated ? translated.get() : event;
    if (toolkitHandler) {
        toolkitHandler(passed);
        return;
    }
    // With no handler, Qt hands events to the platform's bridge: this one goes there too.
    const QAccessible::UpdateHandler current = QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(passed);
    QAccessible::installUpdateHandler(current);
}

} // namespace

QAccessibleInterface* NewTextAccessible(QWidget* widget) {
    // Fields are checked before areas; any other widget gives nullptr, leaving the description to
    // other code.
    if (auto* line = qobject_cast<QLineEdit*>(widget))
        return new TextAccessible(widget, std::make_unique<LineEditAccess>(line));
    if (auto* area = qobject_cast<QTextEdit*>(widget))
        return new TextAccessible(widget, std::make_unique<TextEditAccess>(area));
    return nullptr;
}

bool IsTextAccessible(const QAccessibleInterface* iface) {
    // Only the runtime's own TextAccessible matches, whatever the role it reports.
    return dynamic_cast<const TextAccessible*>(iface) != nullptr;
}

void CountTextEventsInCharacters() {
    // The static's initialiser runs once, so the handler that was there before is recorded a
    // single time, never this one.
    static const bool installed = [] {
        toolkitHandler = QAccessible::installUpdateHandler(&TranslateTextEvent);
        return true;
    }();
    (void)installed;
}
