/*
 * Builds the standard widgets of tool windows and keeps grid columns fitted. makeGrid sets up a
 * read-only table that selects one whole row and passes it to fitColumns. fitColumns finds or
 * creates the grid's single ColumnFitter child and gives it the widths. The fitter sizes each
 * column to the largest of the asked width, the header hint and the model's usual-text width. It
 * widens columns when the model's horizontal header data changes and stretches the last column to
 * the viewport's right edge on every viewport resize.
 */
#include "platform/Widgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStyleOptionViewItem>
#include <QTableView>

#include "platform/GridRoles.h"

namespace qev::ui {

QFrame* makePanel(const char* name, QWidget* parent, Bevel bevel) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    if (bevel != Bevel::None)
        p->setFrameStyle(QFrame::Panel | (bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
    return p;
}

QTableView* makeGrid(const char* name, QAbstractItemModel* model, QItemSelectionModel* selection,
                     const QList<int>& widths, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setModel(model);
    // Without a selection model the view keeps the one setModel gave it.
    if (selection) g->setSelectionModel(selection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    // Titles look the same whether or not a row is selected (an empty grid has none).
    g->horizontalHeader()->setHighlightSections(false);
    g->verticalHeader()->setDefaultSectionSize(18);
    fitColumns(g, widths);
    return g;
}

namespace {

// Keeps a grid's columns fitted: see fitColumns.
class ColumnFitter : public QObject {
public:
    // Parented to the grid, so it is deleted with the grid and can be found again among the grid's
    // children.
    explicit ColumnFitter(QTableView* grid) : QObject(grid), grid_(grid) {
        grid_->viewport()->installEventFilter(this);
        grid_->horizontalHeader()->installEventFilter(this);
        connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int logical, int, int) {
            // A resize of the last column itself is ignored, so fill's own resize does not call
            // fill again; any other column's resize makes the last column refill.
            if (logical != lastColumn()) fill();
        });
    }

    // Reuses the existing fitter, so repeated fitColumns calls never stack event filters or
    // connections.
    static ColumnFitter* of(QTableView* grid) {
        for (QObject* child : grid->children())
            if (auto* f = dynamic_cast<ColumnFitter*>(child)) return f;
        return new ColumnFitter(grid);
    }

    void fit(const QList<int>& widths) {
        widths_ = widths;
        // Drops the connection to any earlier model, so a grid given a new model stops following
        // the old one.
        disconnect(modelConnection_);
        if (QAbstractItemModel* model = grid_->model())
            modelConnection_ = connect(model, &QAbstractItemModel::headerDataChanged, this,
                                       [this](Qt::Orientation o, int first, int last) {
                                           if (o == Qt::Horizontal) widen(first, last);
                                       });
        apply();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == grid_->viewport() && event->type() == QEvent::Resize)
            fill();
        else if (watched == grid_->horizontalHeader() &&
                 (event->type() == QEvent::FontChange || event->type() == QEvent::Polish))
            apply();
        // Returning false lets the grid still handle every watched event.
        return false;
    }

private:
    int lastColumn() const { return grid_->horizontalHeader()->count() - 1; }

    // What a column's values usually need, as the model tells it; 0 where it does not.
    int usualWidth(int column) const {
        // Reads kUsualTextRole from the model's horizontal header data; an empty text means the
        // model gives no usual width.
        const QString text = grid_->model()->headerData(column, Qt::Horizontal, kUsualTextRole).toString();
        if (text.isEmpty()) return 0;
        // A cell holding the text, measured as the grid's cells are, and the grid line.
        QStyleOptionViewItem cell;
        cell.initFrom(grid_->viewport());
        cell.font = grid_->font();
        cell.fontMetrics = grid_->fontMetrics();
        cell.features = QStyleOptionViewItem::HasDisplay;
        cell.text = text;
        cell.widget = grid_;
        const QSize size = grid_->style()->sizeFromContents(QStyle::CT_ItemViewItem, &cell, QSize(), grid_);
        // One extra pixel for the grid line when lines are shown.
        return size.width() + (grid_->showGrid() ? 1 : 0);
    }

    // Each column as wide as asked, or as its title or its usual values need where
    // that is more.
    void apply() {
        QHeaderView* header = grid_->horizontalHeader();
        lastMinimum_ = 0;
        for (int i = 0; i < header->count(); ++i) {
            // Columns beyond the list get the header's default size: widths {80, 120} on a
            // three-column grid leave the third at defaultSectionSize.
            const int asked = i < widths_.size() ? widths_[i] : header->defaultSectionSize();
            const int width = qMax(qMax(asked, header->sectionSizeHint(i)), usualWidth(i));
            header->resizeSection(i, width);
            // The last column's width becomes its minimum, so fill never makes it narrower.
            if (i == lastColumn()) lastMinimum_ = width;
        }
        fill();
    }

    // Columns whose usual values became known (a list opened) grow to them; none
    // shrinks, so a width the operator gave stays.
    void widen(int first, int last) {
        QHeaderView* header = grid_->horizontalHeader();
        // Clamps the signalled range to real columns, since first may be negative and last may lie
        // beyond the count.
        for (int i = qMax(first, 0); i <= last && i < header->count(); ++i) {
            const int usual = usualWidth(i);
            if (i == lastColumn()) lastMinimum_ = qMax(lastMinimum_, usual);
            if (header->sectionSize(i) < usual) header->resizeSection(i, usual);
        }
        fill();
    }

    void fill() {
        const int last = lastColumn();
        if (last < 0 || filling_) return;
        QHeaderView* header = grid_->horizontalHeader();
        // Worked example: with a viewport 600 wide, 450 taken by the other columns and
        // lastMinimum_ 100, the last column becomes 150. With a viewport 500 wide it becomes 100,
        // the minimum.
        const int others = header->length() - header->sectionSize(last);
        const int width = qMax(lastMinimum_, grid_->viewport()->width() - others);
        if (width == header->sectionSize(last)) return;
        // While the resize runs, any fill it triggers returns at once.
        filling_ = true;
        header->resizeSection(last, width);
        filling_ = false;
    }

    QTableView* grid_;
    QList<int> widths_;
    QMetaObject::Connection modelConnection_;
    int lastMinimum_ = 0;
    bool filling_ = false;
};

}  // namespace

void fitColumns(QTableView* grid, const QList<int>& widths) { ColumnFitter::of(grid)->fit(widths); }

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent,
                        std::optional<QStyle::StandardPixmap> glyph) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setDefault(false);
    // The icon comes from parent's style, so a glyph needs a non-null parent.
    if (glyph) b->setIcon(parent->style()->standardIcon(*glyph));
    return b;
}

QProgressBar* makeGauge(QWidget* parent) {
    auto* pb = new QProgressBar(parent);
    pb->setObjectName(QStringLiteral("PB"));
    pb->setRange(0, 100);
    pb->setValue(0);
    pb->setTextVisible(true);
    pb->setFormat(QStringLiteral("%p%"));
    pb->setAlignment(Qt::AlignCenter);
    pb->hide();
    return pb;
}

void placeCentred(QWidget* window, QSize clientSize, bool resizable) {
    window->resize(clientSize);
    if (!resizable) window->setFixedSize(clientSize);
    // Centres the window's rectangle on the primary screen's available area; without a screen the
    // window keeps its position.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace qev::ui
