#pragma once

#include <QColor>
#include <QLineEdit>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

#include "platform/Widgets.h"

namespace qev::data {
class ClientDataSet;
}

namespace qev::districts {

// A line edit bound to one field of a client dataset: it shows the field of the
// current row, and typing puts the dataset into edit state; while the dataset has
// no row the edit is read-only, so typing never adds one. The typed text is
// stored into the field when the focus leaves the edit (or through updateRecord),
// then OnExit runs. A failure of either goes to the application's error display;
// when OnExit fails, the row is put back as it was before the text was typed. A
// text that cannot be stored keeps the operator in the edit: after its box the
// focus comes back, and the text stays until it is mended or the row's edit is
// cancelled (which shows the row's value again).
// The edit may outlive its dataset (both belong to a window); it then does nothing.
class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    DBEdit(data::ClientDataSet* dataSet, const QString& field, QWidget* parent = nullptr);

    const QString& field() const { return field_; }

    // Fixed read-only setting of the window's design (the edit is also read-only
    // while its dataset is closed).
    void setDesignReadOnly(bool on);

    // Shows the current row's field and forgets unstored typing.
    void refresh();
    // Stores the typed text into the field when it was changed by typing. An
    // integer field takes the text as a whole number (empty text: null).
    void updateRecord();
    // What leaving the edit does: updateRecord, then OnExit. When OnExit fails, the
    // typing is undone: the edit state it began is cancelled, or the field gets back
    // the value it had before the typing.
    void exitControl();

    // Whether the edit shows typed text other than the field's, not stored into it.
    bool holdsUnstoredText() const;
    // What a control that acts on the row does first: when the edit holds unstored
    // text, the focus goes back to the edit and, unless the operator has been told
    // about this very text since his last press (its store failed on leaving the edit,
    // or an earlier call said so), a box with the given text says so; returns true, and
    // the caller does nothing more. Returns false when the edit shows the field.
    bool stopOnUnstoredText(const QString& box);
    // The number of the operator's presses (mouse buttons and keys) in the edit's
    // window so far: one box about unstored text per press. Unset, every box counts
    // for as long as the text stays.
    std::function<quint64()> PressCount;

    std::function<void()> OnExit;
    // Runs after a failed OnExit has put the row back as it was before the typing.
    std::function<void()> OnTypingUndone;
    // Key down, before the edit handles the key; setting key to 0 swallows it.
    std::function<void(QWidget* sender, int& key, Qt::KeyboardModifiers shift)> OnKeyDown;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void typed();
    // The field of the current row as the edit shows it; empty without a row.
    QString fieldText() const;

    data::ClientDataSet* ds_;
    QString field_;
    bool designReadOnly_ = false;
    bool typedSinceRefresh_ = false;
    // Since the typing began: whether it put the dataset into edit state, and the
    // field's value before it.
    bool typingBeganEdit_ = false;
    QVariant beforeTyping_;
    // The unstored text a box has told the operator about since the last refresh, and
    // at which press.
    struct Told {
        QString text;
        quint64 press;
    };
    std::optional<Told> told_;
    quint64 press() const;
    bool toldOfThisText() const;
    void noteTold();
};

// Colours of one data cell of a list grid.
struct CellColours {
    QColor background;
    QColor font;
};

// Draws the data cells of a list grid in alternating colours by record number,
// the selected or focused cells in the highlight colour, and, where the grid tells
// so, the rows that carry an attachment in their own colour.
class DataCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static const QColor kOddRow;       // RGB (215, 232, 227)
    static const QColor kEvenRow;      // RGB (245, 250, 248)
    static const QColor kHighlighted;  // RGB (255, 255, 206)
    static const QColor kAttached;     // RGB (64, 128, 128)

    // recNo: 1-based record number of the drawn row in the dataset's current order.
    // attached: the row carries an attachment (overrides the selection colour); its
    // font takes the system's window colour.
    static CellColours colours(int recNo, bool selected, bool focused, bool attached);

    // attachedRow: tells for a 0-based row whether it is attached; empty for a grid
    // without attachments.
    explicit DataCellDelegate(std::function<bool(int row)> attachedRow = {}, QObject* parent = nullptr);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

private:
    std::function<bool(int row)> attachedRow_;
};

// Handlers run on behalf of a signal report what they raise to the default error display.
using ui::guarded;

}  // namespace qev::districts
