#include "lookup/WBFuncs.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace qev {

bool WBDocumentoCarregado(QWebEngineView* browser) {
    if (!browser) return false;
    QWebEnginePage* page = browser->page();
    if (!page) return false;
    if (page->url().isEmpty()) return false;
    return !page->isLoading();
}

void WBAtualiza(QWebEngineView* browser) {
    if (!WBDocumentoCarregado(browser)) return;
    try {
        browser->page()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
    } catch (...) {
        // A reload that fails leaves the page as it is.
    }
}

}  // namespace qev
