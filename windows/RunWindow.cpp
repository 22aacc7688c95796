#include "windows/RunWindow.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QWindow>
#include <exception>
#include <utility>

#include "data/ClientDataSet.h"
#include "platform/Error.h"
#include "platform/Messages.h"
#include "platform/Widgets.h"

namespace qev::windows {

namespace {

const QChar kCarriageReturn(13);

const QString kListsMovedText = QStringLiteral("As listas mudaram; confira e clique em Processar de novo.");
const QString kListsReadText =
    QStringLiteral("As listas foram lidas de novo; confira e clique em Processar de novo.");

// Sees a press in a window before the window hands it on: a mouse button is pressed
// and Qt gives the focus to the widget under it, or a key goes to the focused widget.
class PressWatch : public QObject {
public:
    PressWatch(std::function<void()> pressed, QObject* parent)
        : QObject(parent), pressed_(std::move(pressed)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
                pressed_();
                break;
            default:
                break;
        }
        return false;
    }

private:
    std::function<void()> pressed_;
};

}  // namespace

QString RunWindow::listsNotReadText(const QString& message) {
    return QStringLiteral(
               "Não foi possível ler as listas de novo; elas serão lidas ao clicar em Processar.") +
           kCarriageReturn + QStringLiteral("Erro: ") + message;
}

RunWindow::RunWindow(QWidget* parent) : QWidget(parent, ui::kNoBorderIcons) {}

// The window's QWindow outlives this part of the window: its filter goes first.
RunWindow::~RunWindow() { delete pressWatch_; }

void RunWindow::watchLists(std::initializer_list<const data::ClientDataSet*> lists) {
    for (const data::ClientDataSet* list : lists) {
        connect(list->notifier(), &data::DataSetNotifier::reset, this, [this] { listsMoved(); });
        connect(list->notifier(), &data::DataSetNotifier::currentChanged, this, [this] { listsMoved(); });
        connect(list->notifier(), &data::DataSetNotifier::rowChanged, this, [this] { listsMoved(); });
    }
}

// The filter goes on the window's QWindow: a mouse press reaches it before Qt moves
// the focus to the pressed widget (QApplication does that as it hands the press to the
// widget, before the widget's own event filters see it).
void RunWindow::watchInput() {
    QWindow* handle = windowHandle();
    if (!handle || handle == watchedWindow_) return;
    watchedWindow_ = handle;
    delete pressWatch_;
    pressWatch_ = new PressWatch(
        [this] {
            ++presses_;
            movesAtPress_ = listMoves_;
        },
        handle);
    handle->installEventFilter(pressWatch_);
}

void RunWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    watchInput();
    if (shown_ || event->spontaneous()) return;
    shown_ = true;
    try {
        startUp();
    } catch (const std::exception& e) {
        listsNotRead();
        reportUncaught(messageOf(e));
    }
}

void RunWindow::startUp() {
    FormShow();
    startedUp_ = true;
}

void RunWindow::listsNotRead() {
    closeLists();
    listsUnread_ = true;
}

bool RunWindow::readListsAgain() {
    try {
        if (startedUp_)
            reloadLists();
        else
            startUp();
        listsUnread_ = false;
        return true;
    } catch (const std::exception& e) {
        closeLists();
        messageBox(MsgKind::Error, listsNotReadText(messageOf(e)));
        return false;
    }
}

void RunWindow::closeEvent(QCloseEvent* event) {
    if (running_) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

QString RunWindow::rollBack() {
    try {
        if (Conexao.inTransaction()) Conexao.rollback(td_);
        return QString();
    } catch (const std::exception& e) {
        // The connection goes with its transaction, which the server then drops: no
        // later run may go on in it.
        Conexao.close();
        return kCarriageReturn + QStringLiteral("A transação não pôde ser desfeita: ") + messageOf(e);
    }
}

void RunWindow::run(const std::function<void()>& enter, const std::function<void()>& work) {
    // The press that started this click is used up here, whatever follows.
    const std::optional<quint64> movesAtPress = std::exchange(movesAtPress_, std::nullopt);
    if (listsUnread_) {
        if (readListsAgain()) messageBox(MsgKind::Information, kListsReadText);
        return;
    }
    if (movesAtPress && *movesAtPress != listMoves_) {
        messageBox(MsgKind::Information, kListsMovedText);
        return;
    }
    running_ = true;
    bool failed = false;
    QString failure;
    try {
        enter();
        repaint();
        work();
    } catch (const std::exception& e) {
        failed = true;
        failure = failureText(messageOf(e)) + rollBack();
    }
    restoreControls();
    QString unread;
    try {
        reloadLists();
    } catch (const std::exception& e) {
        listsNotRead();
        unread = listsNotReadText(messageOf(e));
    }
    running_ = false;
    if (failed)
        messageBox(MsgKind::Error,
                   unread.isEmpty() ? failure : failure + kCarriageReturn + kCarriageReturn + unread);
    else if (!unread.isEmpty())
        messageBox(MsgKind::Error, unread);
}

}  // namespace qev::windows
