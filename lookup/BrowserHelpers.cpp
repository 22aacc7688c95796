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
    // A reload that fails is reported by the page's own loading state and leaves the page
    // as it is; nothing comes back here.
    browser->page()->triggerAction(QWebEnginePage::ReloadAndBypassCache);
}

}  // namespace qev
