#pragma once

class QWebEngineView;

namespace qev {

// True when the browser holds a document: there is a browser and a page, and the
// page has an address, whether or not it has finished loading.
bool WBDocumentoCarregado(QWebEngineView* browser);

// Reloads the page completely, bypassing the cache, when a document is loaded.
// Any error of the reload is ignored.
void WBAtualiza(QWebEngineView* browser);

}  // namespace qev
