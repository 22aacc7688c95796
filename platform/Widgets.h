#pragma once

#include <QList>
#include <QString>
#include <QStyle>
#include <QWidget>
#include <exception>
#include <optional>

#include "platform/Error.h"
#include "platform/Messages.h"

class QAbstractItemModel;
class QFrame;
class QItemSelectionModel;
class QProgressBar;
class QPushButton;
class QTableView;

// The pieces every tool window is made of: bevelled panels (QFrame), read-only data
// grids (QTableView), push buttons, the gauge (QProgressBar) and the window settings.
namespace qev::ui {

// A main window without border icons: no system menu, no close, minimise or
// maximise box; "&Sair" is the way out.
inline constexpr Qt::WindowFlags kNoBorderIcons = Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint;

enum class Bevel { Lowered, Raised, None };

// A panel with its bevel.
QFrame* makePanel(const char* name, QWidget* parent, Bevel bevel = Bevel::Lowered);

// A read-only grid that selects whole rows, over a model whose current row follows
// the given selection model; its columns are fitted to the given widths (fitColumns).
QTableView* makeGrid(const char* name, QAbstractItemModel* model, QItemSelectionModel* selection,
                     const QList<int>& widths, QWidget* parent);

// Gives the grid's columns the given widths, each widened where its title needs more
// room in the grid's font (refitted when that font changes), and keeps the last column
// filling the grid to its right edge, never narrower than its own width. Called again
// after the grid gets a model with other columns.
void fitColumns(QTableView* grid, const QList<int>& widths);

// A push button with its glyph, where it has one. It is never a default button:
// Enter belongs to the edits and grids.
QPushButton* makeButton(const char* name, const QString& caption, QWidget* parent,
                        std::optional<QStyle::StandardPixmap> glyph = std::nullopt);

// The progress gauge "PB": hidden, a horizontal bar that shows its percentage.
QProgressBar* makeGauge(QWidget* parent);

// Gives the window its client size (fixed unless resizable) and centres it on the screen.
void placeCentred(QWidget* window, QSize clientSize, bool resizable = false);

// Runs a handler the operator started; an error it does not catch goes to the
// application's default error display and the window stays usable.
template <typename F>
void guarded(F&& handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        reportUncaught(messageOf(e));
    }
}

}  // namespace qev::ui
