#pragma once

#include <QComboBox>
#include <QString>
#include <QVariant>

namespace qev::data {
class ClientDataSet;
}

namespace qev::streets {

// A combo box over a list dataset: it lists the list field of every row and its key
// value is the key field of the chosen row. The key value is kept as given even when
// the list does not hold it; the box then shows no text. Choosing an item moves the
// list dataset to that row. The box may outlive its list (both belong to a window).
class LookupCombo : public QComboBox {
    Q_OBJECT
public:
    LookupCombo(data::ClientDataSet* list, QString keyField, QString listField, QWidget* parent = nullptr);

    QVariant keyValue() const { return key_; }
    void setKeyValue(const QVariant& key);
    // The text the box shows: the list field of the row whose key is the key value.
    QString text() const { return currentIndex() < 0 ? QString() : currentText(); }

private:
    void reload();
    void showKey();
    void chosen(int index);

    data::ClientDataSet* list_;
    QString keyField_, listField_;
    QVariant key_;
    bool filling_ = false;
};

}  // namespace qev::streets
