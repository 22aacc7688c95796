#include "platform/Widgets.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>

namespace qev::ui {

QFrame* makePanel(const char* name, QWidget* parent, Bevel bevel) {
    auto* p = new QFrame(parent);
    p->setObjectName(QLatin1String(name));
    if (bevel != Bevel::None) p->setFrameStyle(QFrame::Panel | (bevel == Bevel::Raised ? QFrame::Raised : QFrame::Sunken));
    return p;
}

QTableView* makeGrid(const char* name, QAbstractItemModel* model, QItemSelectionModel* selection,
                     const QList<int>& widths, QWidget* parent) {
    auto* g = new QTableView(parent);
    g->setObjectName(QLatin1String(name));
    g->setModel(model);
    if (selection) g->setSelectionModel(selection);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->setShowGrid(true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    g->verticalHeader()->setDefaultSectionSize(18);
    for (int i = 0; i < widths.size(); ++i) g->setColumnWidth(i, widths[i]);
    return g;
}

QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent,
                        std::optional<QStyle::StandardPixmap> glyph) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setDefault(false);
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
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        window->move(screen->availableGeometry().center() - window->rect().center());
}

}  // namespace qev::ui
