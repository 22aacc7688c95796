#include "lookup/RevenueLookupWindow.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QNetworkInterface>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>
#include <memory>

#include "foundation/TextHelpers.h"
#include "lookup/BrowserHelpers.h"
#include "platform/IniFile.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace qev {
namespace {

// What the field filling compares an element's tag name and type with.
const QString kTagInput = QStringLiteral("INPUT");
const QString kTipoTexto = QStringLiteral("text");

const QString kCaminhoCPF = QStringLiteral("/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp");
const QString kCaminhoCNPJ = QStringLiteral("/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao2.asp");

constexpr int kLimiteEsperaPadraoMs = 30000;
constexpr int kLimiteScriptMs = 10000;

int& limiteEspera() {
    static int ms = kLimiteEsperaPadraoMs;
    return ms;
}

std::function<bool()>& internetOverride() {
    static std::function<bool()> f;
    return f;
}

std::optional<QStringList>& argumentosOverride() {
    static std::optional<QStringList> a;
    return a;
}

// Splits a text into lines at CR LF, CR or LF; a final line break ends the last
// line and starts no new one.
QStringList Linhas(const QString& texto) {
    QStringList out;
    qsizetype inicio = 0;
    const qsizetype n = texto.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = texto.at(i);
        if (c != u'\r' && c != u'\n') continue;
        out << texto.mid(inicio, i - inicio);
        if (c == u'\r' && i + 1 < n && texto.at(i + 1) == u'\n') ++i;
        inicio = i + 1;
    }
    if (inicio < n) out << texto.mid(inicio);
    return out;
}

// A script text: a function applied to its arguments, which enter as a JSON array.
QString ScriptComArgumentos(const QString& funcao, const QJsonArray& args) {
    return QStringLiteral("(%1)(%2)")
        .arg(funcao, QString::fromUtf8(QJsonDocument(args).toJson(QJsonDocument::Compact)));
}

// Lists the text inputs of every form (forms in order, elements from the last to
// the first) as "name >> value" and sets the value of the one named like the field.
const char* const kScriptPreenche = R"JS(function (a) {
  var campo = a[0], valor = a[1], tag = a[2], tipo = a[3];
  var linhas = [];
  var forms = document.forms;
  for (var i = 0; i < forms.length; i++) {
    var els;
    try { els = forms[i].elements; } catch (err) { continue; }
    for (var j = els.length - 1; j >= 0; j--) {
      try {
        var e = els[j];
        if (e.tagName === tag && e.type === tipo) {
          linhas.push(String(e.name) + " >> " + String(e.value));
          if (e.name === campo) e.value = valor;
        }
      } catch (err) {}
    }
  }
  return linhas;
})JS";

const char* const kScriptTexto = R"JS((function () {
  var d = document.documentElement;
  return d ? String(d.innerText) : "";
})())JS";

// The page of the browser: reports every navigation request and accepts it.
class PaginaConsulta : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;
    std::function<void(const QUrl&, bool)> aoNavegar;

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) override {
        if (aoNavegar) aoNavegar(url, isMainFrame);
        return true;
    }
};

}  // namespace

DadosConsulta LeDadosConsulta(const QString& tipo, const QString& pageText) {
    DadosConsulta d;
    const bool cpf = tipo == QLatin1String("CPF");
    const bool cnpj = tipo == QLatin1String("CNPJ");
    if (!cpf && !cnpj) return d;

    struct Rotulo {
        QString texto;
        QString DadosConsulta::*campo;
        bool limpa;
    };
    static const Rotulo rotulosCNPJ[] = {
        {QStringLiteral("N\u00DAMERO DE INSCRI\u00C7\u00C3O"), &DadosConsulta::vInscricao, true},
        {QStringLiteral("NOME EMPRESARIAL"), &DadosConsulta::vNome, false},
        {QStringLiteral("LOGRADOURO"), &DadosConsulta::vEndereco, false},
        {QStringLiteral("N\u00DAMERO"), &DadosConsulta::vNumero, false},
        {QStringLiteral("COMPLEMENTO"), &DadosConsulta::vComplemento, false},
        {QStringLiteral("CEP"), &DadosConsulta::vCep, true},
        {QStringLiteral("BAIRRO/DISTRITO"), &DadosConsulta::vBairro, false},
        {QStringLiteral("MUNIC\u00CDPIO"), &DadosConsulta::vMinicipio, false},
        {QStringLiteral("UF"), &DadosConsulta::vUF, false},
    };
    static const QString rotuloNumeroCPF = QStringLiteral("NO DO CPF");
    static const QString rotuloNome1 = QStringLiteral("NOME DA PESSOA F\u00CDSICA");
    static const QString rotuloNome2 = QStringLiteral("NOME DA PESSOA F\u00EDSICA");

    const QStringList linhas = Linhas(pageText);
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const QString linha = Trim(linhas.at(i));
        const QString U = UpperAscii(linha);
        if (cpf) {
            // The value follows the first colon (the whole line when there is none).
            const qsizetype p = U.indexOf(u':') + 1;
            if (U.contains(rotuloNumeroCPF)) d.vInscricao = LimpaPontuacao(Trim(linha.mid(p, 70)));
            if (U.contains(rotuloNome1) || U.contains(rotuloNome2)) d.vNome = Trim(linha.mid(p, 70));
        } else {
            for (const Rotulo& r : rotulosCNPJ) {
                if (U != r.texto) continue;
                const QString valor = i + 1 < linhas.size() ? Trim(linhas.at(i + 1)) : QString();
                d.*r.campo = r.limpa ? LimpaPontuacao(valor) : valor;
            }
        }
    }
    return d;
}

QString EnderecoConsulta(const QString& consulta) {
    QString caminho;
    if (consulta == QLatin1String("CPF"))
        caminho = kCaminhoCPF;
    else if (consulta == QLatin1String("CNPJ"))
        caminho = kCaminhoCNPJ;
    else
        return QString();
    const IniFile ini(qevIniPath());
    QString base = ini.readString(QStringLiteral("LOOKUP"), QStringLiteral("BASE_URL"),
                                  QString::fromLatin1(kBaseUrlPadrao));
    if (base.isEmpty()) base = QString::fromLatin1(kBaseUrlPadrao);
    while (base.endsWith(u'/')) base.chop(1);
    return base + caminho;
}

bool InternetConectada() {
    if (internetOverride()) return internetOverride()();
    const auto interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& i : interfaces) {
        const auto f = i.flags();
        if (f.testFlag(QNetworkInterface::IsUp) && f.testFlag(QNetworkInterface::IsRunning) &&
            !f.testFlag(QNetworkInterface::IsLoopBack))
            return true;
    }
    return false;
}

void setInternetConectadaForTesting(std::function<bool()> check) { internetOverride() = std::move(check); }

QStringList ArgumentosPrograma() {
    if (argumentosOverride()) return *argumentosOverride();
    return QCoreApplication::arguments();
}

void setArgumentosForTesting(std::optional<QStringList> args) { argumentosOverride() = std::move(args); }

int TFConsSite::limiteEsperaMs() { return limiteEspera(); }

void TFConsSite::setLimiteEsperaForTesting(int ms) { limiteEspera() = ms > 0 ? ms : kLimiteEsperaPadraoMs; }

TFConsSite::TFConsSite(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FConsSite"));
    setWindowTitle(QStringLiteral("Consulta Sites"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setFixedSize(792, 573);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    PCaminho = new QLabel(this);
    PCaminho->setObjectName(QStringLiteral("PCaminho"));
    PCaminho->setFixedHeight(21);
    PCaminho->setFrameStyle(QFrame::Panel | QFrame::Raised);
    PCaminho->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    PCaminho->setTextFormat(Qt::PlainText);
    layout->addWidget(PCaminho);

    PBotoes = new QFrame(this);
    PBotoes->setObjectName(QStringLiteral("PBotoes"));
    PBotoes->setFixedHeight(34);
    PBotoes->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* barra = new QHBoxLayout(PBotoes);
    barra->setContentsMargins(2, 2, 2, 2);
    barra->setSpacing(2);
    barra->addStretch(1);
    auto botao = [this, barra](const char* nome, const QString& texto, const QString& dica) {
        auto* b = new QToolButton(PBotoes);
        b->setObjectName(QString::fromLatin1(nome));
        b->setText(texto);
        b->setToolTip(dica);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setMinimumWidth(70);
        barra->addWidget(b);
        return b;
    };
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir"), QStringLiteral("Imprimir Informativo"));
    btnAtualiza = botao("btnAtualiza", QStringLiteral("Atualizar"), QStringLiteral("Atualizar Informações"));
    btnSair = botao("btnSair", QStringLiteral("Sair"), QStringLiteral("Sair"));
    layout->addWidget(PBotoes);

    // The browser comes when the window is first shown (CriaNavegador): starting its
    // engine takes a second or more, and most windows are never shown.
    layout->addStretch(1);

    Memo_Dados = new QPlainTextEdit(this);
    Memo_Dados->setObjectName(QStringLiteral("Memo_Dados"));
    Memo_Dados->setFixedHeight(94);
    Memo_Dados->setFont(QFont(QStringLiteral("Courier New")));
    Memo_Dados->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo_Dados->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Dados->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo_Dados->hide();
    layout->addWidget(Memo_Dados);

    // "Carregando ..." over the middle of the page: a navy border around an inner
    // panel in the window colour.
    PCarregando = new QFrame(this);
    PCarregando->setObjectName(QStringLiteral("PCarregando"));
    PCarregando->setFixedSize(135, 37);
    PCarregando->setStyleSheet(QStringLiteral("QFrame#PCarregando { background-color: navy; }"));
    auto* interno = new QFrame(PCarregando);
    interno->setObjectName(QStringLiteral("PCarregandoInterno"));
    interno->setAutoFillBackground(true);
    interno->setBackgroundRole(QPalette::Base);
    interno->setGeometry(2, 2, 131, 33);
    auto* rotulo = new QLabel(QStringLiteral("Carregando ..."), interno);
    rotulo->setObjectName(QStringLiteral("lblCarregando"));
    QFont fonte(QStringLiteral("Tahoma"), 12);
    fonte.setBold(true);
    rotulo->setFont(fonte);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setGeometry(0, 0, 131, 33);
    PCarregando->hide();

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);

    connect(Timer1, &QTimer::timeout, this, &TFConsSite::Timer1Timer);
    connect(btnImprimir, &QToolButton::clicked, this, &TFConsSite::btnImprimirClick);
    connect(btnAtualiza, &QToolButton::clicked, this, &TFConsSite::btnAtualizaClick);
    connect(btnSair, &QToolButton::clicked, this, &TFConsSite::btnSairClick);
}

TFConsSite::~TFConsSite() {
    if (!m_impressaoEmCurso || !WebBrowser1) return;
    // The browser is still painting on the preview's printer: the browser and the preview
    // outlive the window until the print has ended (PrintDocument then closes the preview).
    QWebEngineView* navegador = WebBrowser1;
    if (auto* pagina = dynamic_cast<PaginaConsulta*>(navegador->page())) pagina->aoNavegar = nullptr;
    navegador->setParent(nullptr);
    connect(navegador, &QWebEngineView::printFinished, navegador, &QObject::deleteLater);
    if (m_previa) m_previa->setParent(nullptr, m_previa->windowFlags());
}

QString MotivoSemNavegador() {
#ifdef Q_OS_UNIX
    // As root the browser engine refuses its sandbox and ends the whole program.
    const bool semSandbox =
        qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX") ||
        qEnvironmentVariable("QTWEBENGINE_CHROMIUM_FLAGS").contains(QLatin1String("--no-sandbox"));
    if (::geteuid() == 0 && !semSandbox)
        return QStringLiteral(
            "A janela de consulta não pode abrir: o navegador embutido não roda como root com a sua proteção "
            "(sandbox) ligada.\nExecute o programa com um usuário comum ou, para rodar o navegador sem essa "
            "proteção, defina a variável de ambiente QTWEBENGINE_DISABLE_SANDBOX=1 antes de abrir o "
            "programa.");
#endif
    return QString();
}

bool TFConsSite::CriaNavegador() {
    if (WebBrowser1) return true;
    const QString motivo = MotivoSemNavegador();
    if (!motivo.isEmpty()) {
        messageBox(MsgKind::Error, motivo);
        return false;
    }
    WebBrowser1 = new QWebEngineView(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    auto* pagina = new PaginaConsulta(WebBrowser1);
    pagina->aoNavegar = [this](const QUrl& url, bool isMainFrame) {
        WebBrowser1BeforeNavigate2(url, isMainFrame);
    };
    WebBrowser1->setPage(pagina);
    auto* coluna = static_cast<QVBoxLayout*>(layout());
    delete coluna->takeAt(coluna->indexOf(PBotoes) + 1);  // the stretch that held its place
    coluna->insertWidget(coluna->indexOf(PBotoes) + 1, WebBrowser1, 1);
    PCarregando->raise();
    connect(pagina, &QWebEnginePage::loadingChanged, this, [this](const QWebEngineLoadingInfo& info) {
        m_navegacaoPedida = false;
        if (info.status() == QWebEngineLoadingInfo::LoadStartedStatus) return;
        // The handler waits and runs scripts: it runs from the event loop, not from
        // inside the browser's notification.
        const QUrl url = info.url();
        QMetaObject::invokeMethod(
            this, [this, url] { WebBrowser1DocumentComplete(url); }, Qt::QueuedConnection);
    });
    return true;
}

void TFConsSite::setVisible(bool visible) {
    if (visible && !CriaNavegador()) return;
    QDialog::setVisible(visible);
}

int TFConsSite::exec() {
    if (!CriaNavegador()) return QDialog::Rejected;
    return QDialog::exec();
}

void TFConsSite::LimpaVariavies() { static_cast<DadosConsulta&>(*this) = DadosConsulta{}; }

void TFConsSite::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    m_fechando = false;
    if (QScreen* tela = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(tela->availableGeometry().center());
        move(r.topLeft());
    }
    if (QLayout* l = layout()) l->activate();
    CentralizaCarregando();
    FormShow();
}

void TFConsSite::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    CentralizaCarregando();
}

void TFConsSite::CentralizaCarregando() {
    if (!WebBrowser1) return;
    QRect area = WebBrowser1->geometry();
    QRect r(QPoint(0, 0), PCarregando->size());
    r.moveCenter(area.center());
    PCarregando->move(r.topLeft());
    PCarregando->raise();
}

void TFConsSite::done(int r) {
    m_fechando = true;
    Timer1->stop();
    QDialog::done(r);
}

void TFConsSite::FormShow() {
    LimpaVariavies();
    PCaminho->setText(EnderecoConsulta(Consulta));
    const QStringList args = ArgumentosPrograma();
    Memo_Dados->setVisible(args.size() > 2 && args.at(2) == QLatin1String("design"));
    Timer1->start();
}

bool TFConsSite::Carregando() const {
    const QWebEnginePage* page = WebBrowser1 ? WebBrowser1->page() : nullptr;
    return m_navegacaoPedida || (page && page->isLoading());
}

bool TFConsSite::AguardaPagina() {
    QPointer<TFConsSite> self(this);
    QElapsedTimer relogio;
    relogio.start();
    for (;;) {
        if (!self || self->m_fechando) return false;
        if (!self->Carregando()) return true;
        if (relogio.elapsed() >= limiteEspera()) {
            // The page stays as it is; later waits go by the page's own loading state.
            self->m_navegacaoPedida = false;
            return true;
        }
        QEventLoop loop;
        QTimer::singleShot(10, &loop, &QEventLoop::quit);
        loop.exec();
    }
}

std::optional<QVariant> TFConsSite::ExecutaScriptAguardando(QWebEnginePage* page, const QString& script) {
    if (!page) return std::nullopt;
    struct Resultado {
        bool pronto = false;
        QVariant valor;
    };
    // The callback may come after this wait gave up: it writes into shared state only.
    auto resultado = std::make_shared<Resultado>();
    page->runJavaScript(script, QWebEngineScript::ApplicationWorld, [resultado](const QVariant& v) {
        resultado->valor = v;
        resultado->pronto = true;
    });
    QPointer<TFConsSite> self(this);
    QPointer<QWebEnginePage> pagina(page);
    QElapsedTimer relogio;
    relogio.start();
    while (!resultado->pronto) {
        if (!self || self->m_fechando || !pagina || relogio.elapsed() >= kLimiteScriptMs) return std::nullopt;
        QEventLoop loop;
        QTimer::singleShot(5, &loop, &QEventLoop::quit);
        loop.exec();
    }
    if (!self || self->m_fechando) return std::nullopt;
    return resultado->valor;
}

void TFConsSite::Timer1Timer() {
    Timer1->stop();
    if (!InternetConectada()) return;
    const QString endereco = PCaminho->text();
    // Neither a CPF nor a CNPJ lookup: the window stays on its empty page.
    if (endereco.isEmpty() || !WebBrowser1) return;
    m_navegacaoPedida = true;
    WebBrowser1->load(QUrl(endereco));
    if (!AguardaPagina()) return;
    QString campo;
    if (Consulta == QLatin1String("CPF"))
        campo = QStringLiteral("txtCPF");
    else if (Consulta == QLatin1String("CNPJ"))
        campo = QStringLiteral("cnpj");
    PreencheCampos(WebBrowser1->page(), campo, vConsValor);
}

void TFConsSite::PreencheCampos(QWebEnginePage* Document, const QString& Campo, const QString& vValor) {
    if (!Document) return;
    const QString script = ScriptComArgumentos(QString::fromUtf8(kScriptPreenche),
                                               QJsonArray{Campo, vValor, kTagInput, kTipoTexto});
    QPointer<TFConsSite> self(this);
    const std::optional<QVariant> r = ExecutaScriptAguardando(Document, script);
    if (!self || !r) return;
    const QStringList linhas = r->toStringList();
    for (const QString& linha : linhas) Memo_Dados->appendPlainText(linha);
}

void TFConsSite::CarregaDados(const QString& Tipo) {
    LimpaVariavies();
    Memo_Dados->clear();
    QPointer<TFConsSite> self(this);
    QWebEnginePage* pagina = WebBrowser1 ? WebBrowser1->page() : nullptr;
    const std::optional<QVariant> r = ExecutaScriptAguardando(pagina, QString::fromUtf8(kScriptTexto));
    if (!self || !r) return;
    const QString texto = r->toString();
    Memo_Dados->setPlainText(texto);
    static_cast<DadosConsulta&>(*this) = LeDadosConsulta(Tipo, texto);
}

bool TFConsSite::ExecuteScript(QWebEnginePage* doc, const QString& script, const QString& language) {
    // Only the page's own script language can run here.
    const bool javascript = language.isEmpty() ||
                            language.compare(QLatin1String("JavaScript"), Qt::CaseInsensitive) == 0 ||
                            language.compare(QLatin1String("JScript"), Qt::CaseInsensitive) == 0;
    if (doc && javascript) doc->runJavaScript(script, QWebEngineScript::MainWorld);
    return false;
}

void TFConsSite::WebBrowser1BeforeNavigate2(const QUrl& /*URL*/, bool isMainFrame) {
    // A frame navigation has no completion of its own to hide the panel again.
    if (isMainFrame) PCarregando->show();
}

void TFConsSite::WebBrowser1DocumentComplete(const QUrl& URL) {
    QPointer<TFConsSite> self(this);
    if (!AguardaPagina() || !self) return;
    PCarregando->hide();
    const QString endereco = URL.toString();
    if (endereco.contains(QLatin1String("Cnpjreva_Comprovante.asp"))) CarregaDados(QStringLiteral("CNPJ"));
    if (!self || m_fechando) return;
    if (endereco.contains(QLatin1String("Consultar.asp"))) CarregaDados(QStringLiteral("CPF"));
}

void TFConsSite::PrintDocument(QPrinter* printer) {
    QPointer<TFConsSite> self(this);
    QPointer<QPrintPreviewDialog> previa = qobject_cast<QPrintPreviewDialog*>(sender());
    // A print still painting on the same printer ends first (the preview is locked while a
    // print runs, so its page set-up cannot ask again meanwhile).
    while (self && m_impressaoEmCurso) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    if (!self || !WebBrowser1) return;

    QPointer<QWebEngineView> navegador(WebBrowser1);
    std::optional<bool> sucesso;
    QObject contexto;
    connect(navegador, &QWebEngineView::printFinished, &contexto, [&sucesso, self](bool ok) {
        sucesso = ok;
        if (self) self->m_impressaoEmCurso = false;
    });
    if (navegador->page()->renderProcessPid() == 0) {
        // No renderer holds the page (it ended, or has not started yet): there is nothing
        // to print, and the browser's print would fail inside the browser itself.
        sucesso = false;
    } else {
        m_impressaoEmCurso = true;
        if (previa) previa->setEnabled(false);
        navegador->print(printer);
        // However long a large page takes, and whether or not the window closes meanwhile,
        // nothing else paints on the printer and the preview stays until the browser is done.
        while (!sucesso && navegador) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (self) m_impressaoEmCurso = false;
        if (previa) previa->setEnabled(true);
    }

    // A window that closed or went away takes its preview along; a failed print closes the
    // preview and is reported once it has.
    if (previa && (!self || m_fechando || !sucesso.value_or(false)))
        QTimer::singleShot(0, previa, &QPrintPreviewDialog::reject);
    if (!self || sucesso.value_or(false)) return;
    m_falhaImpressao = true;
    QPainter painter;
    if (painter.begin(printer)) {
        painter.drawText(painter.window(), Qt::AlignCenter,
                         QStringLiteral("Não foi possível gerar a visualização."));
        painter.end();
    }
}

void TFConsSite::btnImprimirClick() {
    if (m_imprimindo) return;
    if (!WBDocumentoCarregado(WebBrowser1)) {
        messageBox(MsgKind::Error, QStringLiteral("Não há página carregada para imprimir."));
        return;
    }
    QPointer<TFConsSite> self(this);
    m_imprimindo = true;
    m_falhaImpressao = false;
    QPrinter printer;
    // On the heap: a window that goes away while the browser prints leaves the preview
    // behind (see the destructor), and it is deleted here once its showing has ended.
    QPointer<QPrintPreviewDialog> preview = new QPrintPreviewDialog(&printer, this);
    m_previa = preview;
    connect(preview, &QPrintPreviewDialog::paintRequested, this, &TFConsSite::PrintDocument);
    preview->exec();
    delete preview;
    if (!self) return;
    m_imprimindo = false;
    if (m_falhaImpressao) messageBox(MsgKind::Error, QStringLiteral("Não foi possível imprimir a página."));
}

void TFConsSite::btnAtualizaClick() { WBAtualiza(WebBrowser1); }

void TFConsSite::btnSairClick() { close(); }

}  // namespace qev
