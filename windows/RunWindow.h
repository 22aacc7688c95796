#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <initializer_list>
#include <optional>

#include "data/Connection.h"

class QWindow;

namespace qev::data {
class ClientDataSet;
}

namespace qev::windows {

// What every main window of the tools shares around its "Processar": the show
// handler run once, the run with its failure path, and lists that are read afresh
// when they could not be read. A window gives its own steps and the few parts of
// itself that the run restores; its grid models are its Qt children and may
// outlive the datasets they show, so no destructor needs an order.
//
// A run ends once. A failure inside it rolls the open transaction of Conexao back,
// restores the window's controls, reloads its lists and shows one error box. A run
// that committed is never reported as failed: when only the reload after it fails,
// one box says that the lists could not be read. Lists that could not be read are
// closed, so that no grid shows rows a run would act on, and the next "Processar"
// reads them again (the show handler, when start-up never got through) and stops
// there, so that the operator sees what the next run will act on.
//
// A run acts on the lists the operator saw when pressing "Processar". Pressing the
// button takes the focus from the control that had it, and leaving that control may
// move the lists (a search applied when its text is left) or change a row of them (a
// district attached when its code is left): such a click runs nothing and says so,
// and the operator sees the new lists and clicks again. The window
// notes the state of its lists when a mouse button or a key is pressed in it, before
// Qt moves the focus, and a run compares it at its start. While a run goes on, a
// request to close the window is refused: the run ends with its box first.
class RunWindow : public QWidget {
    Q_OBJECT
public:
    // The work connection; a run's transaction is on it.
    data::Connection Conexao;

    // The show handler; runs at the first show.
    virtual void FormShow() = 0;

    // Whether the lists are closed until the next "Processar" reads them again.
    bool listsUnread() const { return listsUnread_; }

protected:
    explicit RunWindow(QWidget* parent = nullptr);
    ~RunWindow() override;

    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // One "Processar": enter sets the window's running state (and may start the
    // transaction); the state is painted before work runs the statements, since the
    // first of them may wait on another user's lock; work ends with the run's
    // closing box. A failure of either takes the failure path.
    void run(const std::function<void()>& enter, const std::function<void()>& work);
    bool running() const { return running_; }

    // Runs a load of lists outside a run (a move in a list, a tab, a check box); when
    // it fails, every list is closed and read again at the next "Processar", and the
    // failure goes on to the caller. Inside a run the run's failure path does that.
    template <typename F>
    void loadingLists(F&& load) {
        try {
            load();
        } catch (...) {
            if (!running_) listsNotRead();
            throw;
        }
    }

    // Every opening, closing, filter, sort, move of the current row or change of a row's
    // values in these lists counts as a move of the lists a run acts on.
    void watchLists(std::initializer_list<const data::ClientDataSet*> lists);

    // The box's words for lists that could not be read, with the failure's message.
    static QString listsNotReadText(const QString& message);

    // How many times the operator has pressed a mouse button or a key in the window.
    quint64 presses() const { return presses_; }

    // The window's parts that the run restores.
    virtual void restoreControls() = 0;  // idle again: "Processar" enabled, gauge hidden
    virtual void reloadLists() = 0;      // every list the window holds, as after a run
    virtual void closeLists() = 0;       // every list closed
    // The failure box's text for the failure's message.
    virtual QString failureText(const QString& message) const = 0;

    // The run's transaction descriptor.
    data::TransactionDesc td_;

private:
    void startUp();
    // Returns whether the lists could be read.
    bool readListsAgain();
    // Notes the state of the lists when the operator presses a button or a key.
    void watchInput();
    void listsNotRead();
    void listsMoved() { ++listMoves_; }
    // Rolls the open transaction back; returns what the box adds when that fails.
    QString rollBack();

    bool shown_ = false;
    bool startedUp_ = false;
    bool listsUnread_ = false;
    bool running_ = false;
    // How often the lists moved, and how often they had moved at the operator's last
    // press in this window (none before the first press, and once a run has used it).
    quint64 listMoves_ = 0;
    quint64 presses_ = 0;
    std::optional<quint64> movesAtPress_;
    QPointer<QWindow> watchedWindow_;
    QPointer<QObject> pressWatch_;  // the event filter on watchedWindow_
};

}  // namespace qev::windows
