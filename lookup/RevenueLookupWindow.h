#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariant>
#include <functional>
#include <optional>

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPrintPreviewDialog;
class QPrinter;
class QTimer;
class QToolButton;
class QWebEnginePage;
class QWebEngineView;

namespace qev {

// The registered data read from a result page of the revenue service.
struct DadosConsulta {
    QString vInscricao;
    QString vNome;
    QString vEndereco;
    QString vNumero;
    QString vComplemento;
    QString vCep;
    QString vBairro;
    QString vMinicipio;
    QString vUF;
};

// Reads a result page's text ("CPF" or "CNPJ" page); any other kind reads nothing.
DadosConsulta LeDadosConsulta(const QString& tipo, const QString& pageText);

// The lookup page's address for "CPF" or "CNPJ" (empty for anything else): the base
// address set in qev.ini ([LOOKUP] BASE_URL) followed by the page's path.
QString EnderecoConsulta(const QString& consulta);
inline constexpr const char* kBaseUrlPadrao = "https://www.receita.fazenda.gov.br";

// True when a network interface other than loopback is up and running.
bool InternetConectada();
// Tests replace the check; an empty function restores it.
void setInternetConectadaForTesting(std::function<bool()> check);

// The program's command line (program name first); tests set their own.
QStringList ArgumentosPrograma();
void setArgumentosForTesting(std::optional<QStringList> args);

// Why the lookup window's browser cannot start on this machine as the program runs
// (the text of the box that says so), or an empty text when it can.
QString MotivoSemNavegador();

// The lookup window: opens the revenue service's CPF or CNPJ page, types the
// document number into it and reads the registered data from the result page.
// Callers create it, set Consulta and vConsValor, exec() it and delete it; the
// result fields (vInscricao to vUF) are its DadosConsulta.
class TFConsSite : public QDialog, public DadosConsulta {
    Q_OBJECT
public:
    explicit TFConsSite(QWidget* parent = nullptr);
    ~TFConsSite() override;

    QString Consulta;
    QString vConsValor;

    QLabel* PCaminho = nullptr;
    QFrame* PBotoes = nullptr;
    QToolButton* btnImprimir = nullptr;
    QToolButton* btnAtualiza = nullptr;
    QToolButton* btnSair = nullptr;
    QWebEngineView* WebBrowser1 = nullptr;  // created when the window is first shown
    QFrame* PCarregando = nullptr;
    QPlainTextEdit* Memo_Dados = nullptr;
    QTimer* Timer1 = nullptr;

    void LimpaVariavies();
    // Lists the page's text inputs into Memo_Dados (forms in order, each form's
    // elements from the last to the first) and types vValor into the one named Campo.
    void PreencheCampos(QWebEnginePage* Document, const QString& Campo, const QString& vValor);
    // Reads the current page's text into Memo_Dados and the result fields.
    void CarregaDados(const QString& Tipo);
    // Runs a script in the page, without waiting for it. Always false.
    bool ExecuteScript(QWebEnginePage* doc, const QString& script, const QString& language);

    void FormShow();
    void Timer1Timer();
    void WebBrowser1BeforeNavigate2(const QUrl& URL, bool isMainFrame);
    void WebBrowser1DocumentComplete(const QUrl& URL);
    void btnImprimirClick();
    void btnAtualizaClick();
    void btnSairClick();

    // Waits for a complete page end after this time with the page as it is.
    static int limiteEsperaMs();
    static void setLimiteEsperaForTesting(int ms);  // 0 restores the default

    void done(int r) override;
    // Showing starts the browser first; where it cannot start, a box says why and
    // the window stays closed.
    void setVisible(bool visible) override;
    int exec() override;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Creates the browser once; false, after a box that says why, when it cannot start.
    bool CriaNavegador();
    // Pumps the event loop until the page has finished loading. False when the
    // window closed or went away meanwhile; true otherwise (also after the time-out).
    bool AguardaPagina();
    // The page has not finished loading ("ready state complete" not reached).
    bool Carregando() const;
    // Runs a script in an isolated world and waits for its result; nullopt when the
    // window closed, the page went away or no result came in time.
    std::optional<QVariant> ExecutaScriptAguardando(QWebEnginePage* page, const QString& script);
    // Paints the page on the preview's printer: the browser prints it, and nothing else
    // paints on the printer or destroys it until the browser reports the end.
    void PrintDocument(QPrinter* printer);
    void CentralizaCarregando();

    // A navigation asked for whose start the page has not reported yet.
    bool m_navegacaoPedida = false;
    bool m_fechando = false;
    bool m_imprimindo = false;
    bool m_falhaImpressao = false;
    // The browser is painting on the preview's printer (from print() to printFinished).
    bool m_impressaoEmCurso = false;
    QPointer<QPrintPreviewDialog> m_previa;
};

}  // namespace qev
