#include "merge/MainBlock.h"

#include <QApplication>

#include "merge/MergeFrame.h"

namespace qev::merge {

int runMainBlock(int& argc, char** argv,
                 const std::function<std::unique_ptr<MergeFrame>()>& createMainWindow) {
    QApplication app(argc, argv);
    std::unique_ptr<MergeFrame> window = createMainWindow();
    const MainBlockExtras& extras = window->params().mainBlock;
    // mainFormOnTaskBar needs nothing here: a top-level window is on the task bar.
    if (extras.createAtStart) extras.createAtStart();
    window->show();
    return app.exec();
}

}  // namespace qev::merge
