#include "districts/DataControls.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpressionValidator>

#include "data/ClientDataSet.h"
#include "data/DataErrors.h"
#include "data/Value.h"
#include "platform/Error.h"
#include "platform/Messages.h"

namespace qev::districts {

using data::ClientDataSet;

DBEdit::DBEdit(ClientDataSet* dataSet, const QString& field, QWidget* parent)
    : QLineEdit(parent), ds_(dataSet), field_(field) {
    connect(ds_->notifier(), &data::DataSetNotifier::reset, this, &DBEdit::refresh);
    connect(ds_->notifier(), &data::DataSetNotifier::currentChanged, this, &DBEdit::refresh);
    connect(ds_->notifier(), &data::DataSetNotifier::rowChanged, this, &DBEdit::refresh);
    connect(ds_->notifier(), &QObject::destroyed, this, [this] { ds_ = nullptr; });
    connect(this, &QLineEdit::textEdited, this, [this] { guarded([this] { typed(); }); });
    refresh();
}

void DBEdit::setDesignReadOnly(bool on) {
    designReadOnly_ = on;
    refresh();
}

QString DBEdit::fieldText() const {
    if (!ds_ || !ds_->active() || ds_->isEmpty() || ds_->fieldIndex(field_) < 0) return QString();
    return data::textOf(ds_->value(field_));
}

void DBEdit::refresh() {
    bool integer = false;
    if (ds_->active()) {
        const int col = ds_->fieldIndex(field_);
        if (col >= 0) {
            const data::FieldType t = ds_->fieldDef(col).type;
            integer = t == data::FieldType::Integer || t == data::FieldType::LargeInt;
        }
    }
    if (integer && !validator())
        setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[+-]?[0-9]*")), this));
    // Without a row there is nothing to edit: typing must not add one.
    setReadOnly(designReadOnly_ || !ds_->active() || ds_->isEmpty());
    setText(fieldText());
    typedSinceRefresh_ = false;
    told_.reset();
}

bool DBEdit::holdsUnstoredText() const { return typedSinceRefresh_ && text() != fieldText(); }

bool DBEdit::stopOnUnstoredText(const QString& box) {
    if (!holdsUnstoredText()) return false;
    setFocus(Qt::OtherFocusReason);
    if (!toldOfThisText()) {
        noteTold();
        messageBox(MsgKind::Warning, box);
    }
    return true;
}

quint64 DBEdit::press() const { return PressCount ? PressCount() : 0; }

bool DBEdit::toldOfThisText() const { return told_ && told_->text == text() && told_->press == press(); }

void DBEdit::noteTold() { told_ = Told{text(), press()}; }

void DBEdit::typed() {
    // An empty dataset would take edit() as an append: typing never adds a row.
    if (isReadOnly() || !ds_ || !ds_->active() || ds_->isEmpty()) return;
    const bool editing =
        ds_->state() == ClientDataSet::State::Edit || ds_->state() == ClientDataSet::State::Insert;
    if (!typedSinceRefresh_) {
        typingBeganEdit_ = !editing;
        beforeTyping_ = ds_->value(field_);
    }
    if (!editing) ds_->edit();
    typedSinceRefresh_ = true;
}

void DBEdit::updateRecord() {
    if (!typedSinceRefresh_ || !ds_ || !ds_->active()) return;
    const int col = ds_->fieldIndex(field_);
    if (col < 0) throw data::fieldNotFound(field_);
    const data::FieldType t = ds_->fieldDef(col).type;
    const QString typedText = text();
    QVariant value;
    if (t == data::FieldType::Integer || t == data::FieldType::LargeInt) {
        if (!typedText.trimmed().isEmpty()) value = qlonglong(data::integerOf(typedText, field_));
    } else {
        value = typedText;
    }
    ds_->setValue(field_, value);
    refresh();  // the stored value as the field shows it, also when it was the same
}

void DBEdit::exitControl() {
    const bool typed = typedSinceRefresh_;
    const bool beganEdit = typingBeganEdit_;
    const QVariant before = beforeTyping_;
    updateRecord();
    if (!OnExit) return;
    try {
        OnExit();
    } catch (...) {
        if (typed && ds_ && ds_->active()) {
            if (beganEdit)
                ds_->cancel();
            else
                ds_->setValue(field_, before);
            if (OnTypingUndone) OnTypingUndone();
        }
        throw;
    }
}

void DBEdit::keyPressEvent(QKeyEvent* event) {
    if (OnKeyDown) {
        int key = event->key();
        guarded([&] { OnKeyDown(this, key, event->modifiers()); });
        if (key == 0) {
            event->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(event);
}

void DBEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // Leaving the edit means moving to another control of the same window: the
    // window losing activation (a dialog or message box on top) is no exit.
    // Nor is the edit being disabled, nor its window being taken apart.
    if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason ||
        !isEnabled() || !ds_)
        return;
    guarded([this] { exitControl(); });
    // The typed text could not be stored, and the box above said why: the operator stays
    // in the edit, and the click that asked for the focus gets no second box for it.
    if (holdsUnstoredText()) {
        noteTold();
        setFocus(Qt::OtherFocusReason);
    }
}

const QColor DataCellDelegate::kOddRow(215, 232, 227);
const QColor DataCellDelegate::kEvenRow(245, 250, 248);
const QColor DataCellDelegate::kHighlighted(255, 255, 206);
const QColor DataCellDelegate::kAttached(64, 128, 128);

CellColours DataCellDelegate::colours(int recNo, bool selected, bool focused, bool attached) {
    CellColours c{recNo % 2 != 0 ? kOddRow : kEvenRow, QColor(Qt::black)};
    if (selected || focused) c = {kHighlighted, QColor(Qt::black)};
    if (attached) c = {kAttached, QApplication::palette().color(QPalette::Active, QPalette::Base)};
    return c;
}

DataCellDelegate::DataCellDelegate(std::function<bool(int row)> attachedRow, QObject* parent)
    : QStyledItemDelegate(parent), attachedRow_(std::move(attachedRow)) {}

void DataCellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                             const QModelIndex& index) const {
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    bool attached = false;
    if (attachedRow_) {
        try {
            attached = attachedRow_(index.row());
        } catch (const Error&) {
            attached = false;  // a value that reads as no integer draws as an ordinary row
        }
    }
    const CellColours c = colours(index.row() + 1, opt.state & QStyle::State_Selected,
                                  opt.state & QStyle::State_HasFocus, attached);
    opt.state &= ~(QStyle::State_Selected | QStyle::State_HasFocus);
    opt.backgroundBrush = c.background;
    opt.palette.setColor(QPalette::Text, c.font);
    opt.palette.setColor(QPalette::HighlightedText, c.font);
    painter->fillRect(opt.rect, c.background);
    const QWidget* widget = opt.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

}  // namespace qev::districts
