/*
 * Fills a read-only combo from a list dataset each time the dataset resets. Each item's text comes
 * from the list field and its data from the key field. A stored key is matched to an item by text.
 * Choosing an item stores its key and moves the dataset to that row.
 */
#include "streets/LookupCombo.h"

#include "data/ClientDataSet.h"
#include "data/Value.h"
#include "platform/Error.h"
#include "platform/Messages.h"

namespace qev::streets {

LookupCombo::LookupCombo(data::ClientDataSet* list, QString keyField, QString listField, QWidget* parent)
    : QComboBox(parent), list_(list), keyField_(std::move(keyField)), listField_(std::move(listField)) {
    setEditable(false);
    connect(list_->notifier(), &data::DataSetNotifier::reset, this, &LookupCombo::reload);
    // The box may outlive its list, so the pointer is cleared when the notifier goes; reload and
    // chosen test it before use.
    connect(list_->notifier(), &QObject::destroyed, this, [this] { list_ = nullptr; });
    connect(this, &QComboBox::activated, this, &LookupCombo::chosen);
}

void LookupCombo::reload() {
    filling_ = true;
    clear();
    if (list_ && list_->active()) {
        const int k = list_->fieldIndex(keyField_), l = list_->fieldIndex(listField_);
        for (int i = 0; i < list_->recordCount(); ++i)
            addItem(data::textOf(list_->valueAt(i, l)), list_->valueAt(i, k));
    }
    filling_ = false;
    // The key survives a reload. If no new item holds it, the index becomes -1 and no text shows.
    showKey();
}

void LookupCombo::showKey() {
    int found = -1;
    if (!key_.isNull() && !data::textOf(key_).isEmpty())
        for (int i = 0; i < count() && found < 0; ++i)
            if (data::textOf(itemData(i)) == data::textOf(key_)) found = i;
    setCurrentIndex(found);
}

void LookupCombo::setKeyValue(const QVariant& key) {
    key_ = key;
    showKey();
}

void LookupCombo::chosen(int index) {
    if (filling_ || index < 0) return;
    key_ = itemData(index);
    try {
        // Items were added in record order, and records count from 1. So item 0 is record 1.
        if (list_ && list_->active()) list_->setRecNo(index + 1);
    } catch (const Error& e) {
        reportUncaught(e.message());
    }
}

}  // namespace qev::streets
