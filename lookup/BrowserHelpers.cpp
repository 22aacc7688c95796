#include "lookup/BrowserHelpers.h"

#include <QWebEnginePage>
#include <QWebEngineView>

namespace qev {

bool WBDocumentoCarregado(QWebEngineView* browser) {
    if (!browser) return false;
    QWebEnginePage* page = browser->page();
    if (!page) return false;
    // A page that is still loading holds its document too (one whose last resource never
    // arrives may never finish): it can be reloaded and printed.
    return !page->url().isEmpty();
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
