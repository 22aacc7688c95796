#include <gtest/gtest.h>
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <memory>

#include "PageServer.h"
#include "lookup/BrowserHelpers.h"
#include "lookup/RevenueLookupWindow.h"
#include "platform/Messages.h"
#include "platform/ProgramFolder.h"

using qev::TFConsSite;
using qevtest::PageServer;

namespace {

// How long a wait for the browser may last before the test gives up on it: the browser
// starts, loads and prints late on a busy machine, and every wait ends as soon as what it
// waits for has happened.
constexpr int kTetoMs = 60000;
// A page-load limit that no wait of a passing test reaches: a wait that ends only by it
// shows as a wait longer than any ceiling above.
constexpr int kLimiteLongoMs = 2 * kTetoMs;

const QString kCaminhoCPF = QStringLiteral("/Aplicacoes/ATCTA/cpf/ConsultaPublica.asp");
const QString kCaminhoCNPJ = QStringLiteral("/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao2.asp");
const QString kResultadoCPF = QStringLiteral("/Aplicacoes/ATCTA/cpf/Consultar.asp");
const QString kResultadoCNPJ = QStringLiteral("/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Comprovante.asp");

const char* const kPaginaCPF = R"(<html><head><meta charset="utf-8"><title>CPF</title></head><body>
<form name="frmConsulta" method="get" action="Consultar.asp">
CPF: <input type="text" name="txtCPF" value="">
Nascimento: <input type="text" name="txtDataNascimento" value="01/01/1980">
<input type="submit" value="Consultar">
</form></body></html>)";

// Two forms; inputs of other kinds and one outside any form are not listed.
const char* const kPaginaCNPJ = R"(<html><head><meta charset="utf-8"><title>CNPJ</title></head><body>
<form id="f1" method="get" action="Cnpjreva_Comprovante.asp">
<input type="text" name="primeiro" value="um">
<input type="hidden" name="oculto" value="h">
<input type="password" name="senha" value="s">
<input name="semtipo" value="st">
<input type="TEXT" name="cnpj" value="">
<textarea name="obs">t</textarea>
</form>
<input type="text" name="foraDeForm" value="x">
<form id="f2"><input type="text" name="CNPJ" value="antes"><input type="text" name="ultimo" value=""></form>
</body></html>)";

const char* const kResultadoPaginaCPF = R"(<html><head><meta charset="utf-8"></head><body>
<div>Comprovante de Situação Cadastral no CPF</div>
<div>No do CPF: <b>123.456.789-09</b></div>
<div>Nome da Pessoa Física: <b>MARIA DA SILVA</b></div>
<div>Situação Cadastral: REGULAR</div>
</body></html>)";

const char* const kResultadoPaginaCNPJ = R"(<html><head><meta charset="utf-8"></head><body>
<div>NÚMERO DE INSCRIÇÃO<br><b>12.345.678/0001-95</b></div>
<div>NOME EMPRESARIAL<br><b>PADARIA BOM PAO LTDA</b></div>
<div>LOGRADOURO<br><b>R DAS FLORES</b></div>
<div>NÚMERO<br><b>120</b></div>
<div>COMPLEMENTO<br><b>SALA 2</b></div>
<div>CEP<br><b>12.345-678</b></div>
<div>BAIRRO/DISTRITO<br><b>CENTRO</b></div>
<div>MUNICÍPIO<br><b>SÃO JOSÉ</b></div>
<div>UF<br><b>SP</b></div>
</body></html>)";

// Runs a script in the page and waits for its result.
QVariant RodaScript(QWebEnginePage* page, const QString& script) {
    bool pronto = false;
    QVariant valor;
    page->runJavaScript(script, [&](const QVariant& v) {
        valor = v;
        pronto = true;
    });
    if (!QTest::qWaitFor([&] { return pronto; }, kTetoMs)) ADD_FAILURE() << "no script result";
    return valor;
}

// Counts the times a widget is shown.
class ContaExibicoes : public QObject {
public:
    explicit ContaExibicoes(QWidget* w) { w->installEventFilter(this); }
    int vezes = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Show) ++vezes;
        return false;
    }
};

QString ValorDe(TFConsSite& w, const char* nome) {
    return RodaScript(w.WebBrowser1->page(),
                      QStringLiteral("document.getElementsByName('%1')[0].value").arg(QLatin1String(nome)))
        .toString();
}

class ConsSiteWindow : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        server_ = std::make_unique<PageServer>();
        server_->setPage(kCaminhoCPF, kPaginaCPF);
        server_->setPage(kCaminhoCNPJ, kPaginaCNPJ);
        server_->setPage(kResultadoCPF, kResultadoPaginaCPF);
        server_->setPage(kResultadoCNPJ, kResultadoPaginaCNPJ);
        QFile ini(QDir(dir_.path()).filePath(QStringLiteral("qev.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[QEV]\r\nSERVIDOR=localhost\r\n[LOOKUP]\r\nBASE_URL=" + server_->baseUrl().toLatin1() +
                  "\r\n");
        ini.close();
        qev::setProgramFolderForTesting(dir_.path());
        qev::setInternetConectadaForTesting([] { return true; });
        qev::setArgumentosForTesting(QStringList{QStringLiteral("payermerge")});
        previous_ = qev::setMessageHandler([this](qev::MsgKind, const QString& text) {
            messages_ << text;
            return qev::MsgButton::Ok;
        });
    }

    void TearDown() override {
        window_.reset();
        qev::setMessageHandler(previous_);
        qev::setArgumentosForTesting(std::nullopt);
        qev::setInternetConectadaForTesting({});
        qev::setProgramFolderForTesting(QString());
        TFConsSite::setLimiteEsperaForTesting(0);
        server_.reset();
    }

    // Creates and shows the window as the callers set it up.
    TFConsSite& Abre(const QString& consulta, const QString& valor) {
        window_ = std::make_unique<TFConsSite>();
        window_->Consulta = consulta;
        window_->vConsValor = valor;
        window_->show();
        return *window_;
    }

    // Waits until the timer's navigation and field filling have run.
    bool AguardaPreenchimento(TFConsSite& w) {
        return QTest::qWaitFor([&] { return !w.Memo_Dados->toPlainText().isEmpty(); }, kTetoMs);
    }

    // Presses "Imprimir" and returns how many pages the print preview shows (-1 when none
    // comes), closing the preview.
    static int PaginasDaPrevia(TFConsSite& w) {
        int paginas = -1;
        QTimer olha;
        olha.setInterval(50);
        QElapsedTimer relogio;
        relogio.start();
        QObject::connect(&olha, &QTimer::timeout, [&] {
            auto* dlg = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            if (!dlg) return;
            auto* preview = dlg->findChild<QPrintPreviewWidget*>();
            if (preview && preview->pageCount() > 0 && dlg->isEnabled()) paginas = preview->pageCount();
            if (paginas > 0 || relogio.elapsed() > kTetoMs) {
                olha.stop();
                dlg->reject();
            }
        });
        olha.start();
        w.btnImprimirClick();
        return paginas;
    }

    QTemporaryDir dir_;
    std::unique_ptr<PageServer> server_;
    std::unique_ptr<TFConsSite> window_;
    qev::MessageHandler previous_;
    QStringList messages_;
};

TEST_F(ConsSiteWindow, CnpjLookupFillsTheExactFieldListsInputsAndReadsTheResult) {
    qev::setArgumentosForTesting(
        QStringList{QStringLiteral("payermerge"), QStringLiteral("x"), QStringLiteral("design")});
    QElapsedTimer relogio;
    relogio.start();
    TFConsSite& w = Abre(QStringLiteral("CNPJ"), QStringLiteral("12345678000195"));

    EXPECT_EQ(w.windowTitle(), QStringLiteral("Consulta Sites"));
    EXPECT_EQ(w.size(), QSize(792, 573));
    EXPECT_EQ(w.PCaminho->text(), server_->baseUrl() + kCaminhoCNPJ);
    EXPECT_TRUE(w.Memo_Dados->isVisible());

    ASSERT_TRUE(AguardaPreenchimento(w));
    EXPECT_GE(relogio.elapsed(), 900);  // the one-second timer
    EXPECT_FALSE(w.Timer1->isActive());
    EXPECT_EQ(server_->count(kCaminhoCNPJ), 1);
    // Forms in order, each form's text inputs from the last to the first, with the
    // values they had before the filling.
    EXPECT_EQ(w.Memo_Dados->toPlainText(),
              QStringLiteral("cnpj >> \nsemtipo >> st\nprimeiro >> um\nultimo >> \nCNPJ >> antes"));
    EXPECT_EQ(ValorDe(w, "cnpj"), QStringLiteral("12345678000195"));
    EXPECT_EQ(ValorDe(w, "CNPJ"), QStringLiteral("antes"));
    EXPECT_FALSE(w.PCarregando->isVisible());

    // The operator submits the page; the result page fills the fields.
    RodaScript(w.WebBrowser1->page(), QStringLiteral("document.forms[0].submit()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.vUF.isEmpty(); }, kTetoMs));
    EXPECT_EQ(server_->count(kResultadoCNPJ), 1);
    EXPECT_EQ(w.vInscricao, QStringLiteral("12345678000195"));
    EXPECT_EQ(w.vNome, QStringLiteral("PADARIA BOM PAO LTDA"));
    EXPECT_EQ(w.vEndereco, QStringLiteral("R DAS FLORES"));
    EXPECT_EQ(w.vNumero, QStringLiteral("120"));
    EXPECT_EQ(w.vComplemento, QStringLiteral("SALA 2"));
    EXPECT_EQ(w.vCep, QStringLiteral("12345678"));
    EXPECT_EQ(w.vBairro, QStringLiteral("CENTRO"));
    EXPECT_EQ(w.vMinicipio, QString::fromUtf8("SÃO JOSÉ"));
    EXPECT_EQ(w.vUF, QStringLiteral("SP"));
    EXPECT_TRUE(
        w.Memo_Dados->toPlainText().contains(QStringLiteral("NOME EMPRESARIAL\nPADARIA BOM PAO LTDA")));
    EXPECT_FALSE(w.PCarregando->isVisible());

    // Refresh reloads the result page bypassing the cache and reads it again.
    w.vUF.clear();
    w.btnAtualizaClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.vUF.isEmpty(); }, kTetoMs));
    ASSERT_EQ(server_->count(kResultadoCNPJ), 2);
    EXPECT_EQ(server_->requests().last().headers.value("cache-control"), QByteArray("no-cache"));
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ConsSiteWindow, CpfLookupTypesTheValueVerbatimAndReadsTheResultPage) {
    server_->setDelay(kResultadoCPF, 400);
    // Quotes, backslashes and script text go into the page as data, never as code.
    const QString valor = QStringLiteral("1\"2'3\\4</script>${x}\u2028");
    TFConsSite& w = Abre(QStringLiteral("CPF"), valor);
    EXPECT_EQ(w.PCaminho->text(), server_->baseUrl() + kCaminhoCPF);
    EXPECT_FALSE(w.Memo_Dados->isVisible());  // no "design" switch

    ASSERT_TRUE(AguardaPreenchimento(w));
    EXPECT_EQ(ValorDe(w, "txtCPF"), valor);
    EXPECT_EQ(ValorDe(w, "txtDataNascimento"), QStringLiteral("01/01/1980"));
    EXPECT_EQ(w.Memo_Dados->toPlainText(), QStringLiteral("txtDataNascimento >> 01/01/1980\ntxtCPF >> "));

    ContaExibicoes carregando(w.PCarregando);
    RodaScript(w.WebBrowser1->page(),
               QStringLiteral("document.getElementsByName('txtCPF')[0].value='12345678909';"
                              "document.forms[0].submit()"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.vNome.isEmpty(); }, kTetoMs));
    // The loading panel showed while the result page was on its way.
    EXPECT_GE(carregando.vezes, 1);
    EXPECT_EQ(server_->requests().last().query,
              QStringLiteral("txtCPF=12345678909&txtDataNascimento=01%2F01%2F1980"));
    EXPECT_EQ(w.vInscricao, QStringLiteral("12345678909"));
    EXPECT_EQ(w.vNome, QStringLiteral("MARIA DA SILVA"));
    EXPECT_TRUE(w.vEndereco.isEmpty());
    EXPECT_FALSE(w.PCarregando->isVisible());
}

TEST_F(ConsSiteWindow, DesignSwitchIsTheExactSecondArgument) {
    qev::setInternetConectadaForTesting([] { return false; });
    const struct {
        QStringList args;
        bool mostra;
    } casos[] = {
        {{"prog", "x", "design"}, true},   {{"prog", "x", "design", "y"}, true},
        {{"prog", "x", "DESIGN"}, false},  {{"prog", "design"}, false},
        {{"prog", "x", " design"}, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        qev::setArgumentosForTesting(c.args);
        TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("1"));
        EXPECT_EQ(w.Memo_Dados->isVisible(), c.mostra);
        window_.reset();
    }
}

TEST_F(ConsSiteWindow, WithoutConnectionNothingIsNavigatedAndNothingShown) {
    qev::setInternetConectadaForTesting([] { return false; });
    TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
    EXPECT_TRUE(w.Timer1->isActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, kTetoMs));
    QTest::qWait(200);  // time for a navigation that should not come
    EXPECT_TRUE(server_->requests().isEmpty());
    EXPECT_TRUE(w.WebBrowser1->url().isEmpty());
    EXPECT_FALSE(w.PCarregando->isVisible());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ConsSiteWindow, UnknownLookupNavigatesNowhereAndWaitsForNothing) {
    for (const QString& consulta : {QString(), QStringLiteral("cpf"), QStringLiteral("CNPJ ")}) {
        SCOPED_TRACE(consulta.toStdString());
        TFConsSite& w = Abre(consulta, QStringLiteral("12345678909"));
        EXPECT_TRUE(w.PCaminho->text().isEmpty());
        w.Timer1->stop();
        // A handler that waited would run the event loop, and this marker with it.
        bool esperou = false;
        QTimer::singleShot(0, &w, [&] { esperou = true; });
        w.Timer1Timer();
        EXPECT_FALSE(esperou);
        QTest::qWait(100);  // time for a navigation that should not come
        EXPECT_TRUE(w.WebBrowser1->url().isEmpty());
        EXPECT_TRUE(w.isVisible());
        window_.reset();
    }
    EXPECT_TRUE(server_->requests().isEmpty());
    EXPECT_TRUE(messages_.isEmpty());
}

TEST_F(ConsSiteWindow, ClosingWhileThePageNeverCompletesEndsTheModalShowing) {
    server_->setDelay(kCaminhoCPF, -1);
    TFConsSite::setLimiteEsperaForTesting(kLimiteLongoMs);
    window_ = std::make_unique<TFConsSite>();
    TFConsSite& w = *window_;
    w.Consulta = QStringLiteral("CPF");
    w.vConsValor = QStringLiteral("12345678909");
    // Closes once the timer's wait is under way (the request has reached the server).
    QTimer fecha;
    fecha.setInterval(20);
    QObject::connect(&fecha, &QTimer::timeout, [&] {
        if (server_->count(kCaminhoCPF) == 1 && w.isVisible()) w.btnSairClick();
    });
    fecha.start();
    // Ends the showing should the close not have ended it, long before the page-load limit.
    QTimer salvaguarda;
    salvaguarda.setSingleShot(true);
    QObject::connect(&salvaguarda, &QTimer::timeout, [&] { w.reject(); });
    salvaguarda.start(kTetoMs);
    w.exec();
    EXPECT_TRUE(salvaguarda.isActive());
    EXPECT_EQ(server_->count(kCaminhoCPF), 1);
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.Memo_Dados->toPlainText().isEmpty());  // nothing filled after the close
    window_.reset();
}

TEST_F(ConsSiteWindow, DestroyingTheWindowWhileItWaitsIsSafe) {
    server_->setDelay(kCaminhoCPF, -1);
    TFConsSite::setLimiteEsperaForTesting(kLimiteLongoMs);
    Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
    QTimer destroi;
    destroi.setInterval(20);
    QObject::connect(&destroi, &QTimer::timeout, [&] {
        if (server_->count(kCaminhoCPF) == 1) window_.reset();
    });
    destroi.start();
    QElapsedTimer relogio;
    relogio.start();
    // The window goes inside the timer's wait, which then ends at once, not at the limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_; }, kTetoMs));
    EXPECT_LT(relogio.elapsed(), kLimiteLongoMs);
    QTest::qWait(50);
}

TEST_F(ConsSiteWindow, WaitForAPageThatNeverCompletesEndsAfterTheLimit) {
    server_->setDelay(kCaminhoCPF, -1);
    TFConsSite::setLimiteEsperaForTesting(700);
    QElapsedTimer relogio;
    relogio.start();
    TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
    // The timer's handler runs nested in this wait and returns after the limit.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Timer1->isActive(); }, kTetoMs));
    // The timer's second and the limit have passed, and the page never completed.
    EXPECT_GE(relogio.elapsed(), 1600);
    EXPECT_EQ(server_->count(kCaminhoCPF), 1);
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.PCarregando->isVisible());  // shown for the navigation that never completed
    w.btnSairClick();
    EXPECT_FALSE(w.isVisible());
}

TEST_F(ConsSiteWindow, PrintPreviewShowsThePage) {
    TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
    ASSERT_TRUE(AguardaPreenchimento(w));

    EXPECT_GE(PaginasDaPrevia(w), 1);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
}

// A page whose last resource never arrives never finishes loading, yet its document is
// there: "Imprimir" previews it and "Atualizar" reloads it.
TEST_F(ConsSiteWindow, PrintAndRefreshWhileThePageIsStillLoading) {
    const QString imagem = QStringLiteral("/Aplicacoes/ATCTA/cpf/nunca.png");
    server_->setPage(kCaminhoCPF,
                     QByteArray(kPaginaCPF).replace("</form>", "</form><img src=\"nunca.png\">"));
    server_->setDelay(imagem, -1);
    // The timer's wait for the page, which never completes, ends once the page's document
    // holds its image element, which follows the form: the limit falls to a millisecond
    // then, and the wait looks at it again within its next round.
    TFConsSite::setLimiteEsperaForTesting(kLimiteLongoMs);
    TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
    struct Pergunta {
        bool ativa = true;
        bool emCurso = false;
    };
    // An answer may come after the test: it finds the question closed.
    auto pergunta = std::make_shared<Pergunta>();
    QTimer encurta;
    encurta.setInterval(20);
    QObject::connect(&encurta, &QTimer::timeout, [&w, pergunta] {
        if (pergunta->emCurso) return;
        pergunta->emCurso = true;
        w.WebBrowser1->page()->runJavaScript(QStringLiteral("document.images.length"),
                                             [pergunta](const QVariant& n) {
                                                 pergunta->emCurso = false;
                                                 if (pergunta->ativa && n.toInt() == 1)
                                                     TFConsSite::setLimiteEsperaForTesting(1);
                                             });
    });
    encurta.start();
    const bool preenchida = AguardaPreenchimento(w);
    encurta.stop();
    pergunta->ativa = false;
    ASSERT_TRUE(preenchida);
    EXPECT_EQ(ValorDe(w, "txtCPF"), QStringLiteral("12345678909"));
    ASSERT_EQ(server_->count(imagem), 1);
    EXPECT_TRUE(w.WebBrowser1->page()->isLoading());
    EXPECT_TRUE(qev::WBDocumentoCarregado(w.WebBrowser1));

    // The page-load limit, a millisecond now, does not bound the print.
    EXPECT_EQ(TFConsSite::limiteEsperaMs(), 1);
    EXPECT_GE(PaginasDaPrevia(w), 1);
    EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();

    w.btnAtualizaClick();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server_->count(kCaminhoCPF) == 2; }, kTetoMs));
    QByteArray cache;
    for (const PageServer::Request& r : server_->requests())
        if (r.path == kCaminhoCPF) cache = r.headers.value("cache-control");
    EXPECT_EQ(cache, QByteArray("no-cache"));
    w.btnSairClick();
}

// The window closes or goes away while the browser still prints into the preview: the
// preview and its printer stay until the print has ended, then the preview closes too.
TEST_F(ConsSiteWindow, ClosingOrDestroyingTheWindowWhileItPrintsIsSafe) {
    for (const bool destroi : {false, true}) {
        SCOPED_TRACE(destroi ? "destroyed" : "closed");
        TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
        ASSERT_TRUE(AguardaPreenchimento(w));
        // The preview exists from the start of the print, which runs in a nested wait.
        bool feito = false;
        QTimer durante;
        durante.setInterval(0);
        QObject::connect(&durante, &QTimer::timeout, [&] {
            auto* previa = feito ? nullptr : window_->findChild<QPrintPreviewDialog*>();
            if (!previa) return;
            feito = true;
            // Its page set-up cannot ask for another print meanwhile.
            EXPECT_FALSE(previa->isEnabled());
            if (destroi)
                window_.reset();
            else
                window_->btnSairClick();
        });
        durante.start();
        w.btnImprimirClick();
        durante.stop();
        ASSERT_TRUE(feito);
        EXPECT_EQ(!window_, destroi);
        if (window_) {
            EXPECT_FALSE(window_->isVisible());
        }
        // What the window left behind goes once the print has ended.
        EXPECT_TRUE(QTest::qWaitFor(
            [] {
                for (QWidget* t : QApplication::topLevelWidgets())
                    if (qobject_cast<QWebEngineView*>(t) || qobject_cast<QPrintPreviewDialog*>(t))
                        return false;
                return true;
            },
            kTetoMs));
        EXPECT_TRUE(messages_.isEmpty()) << messages_.join(QLatin1Char('\n')).toStdString();
        window_.reset();
    }
}

// The browser cannot print a page whose renderer has gone: one box says so, and the
// preview closes.
TEST_F(ConsSiteWindow, AFailedPrintShowsOneBox) {
    TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("12345678909"));
    ASSERT_TRUE(AguardaPreenchimento(w));
    QWebEnginePage* pagina = w.WebBrowser1->page();
    QSignalSpy terminou(pagina, &QWebEnginePage::renderProcessTerminated);
    ASSERT_GT(pagina->renderProcessPid(), 0);
    ASSERT_EQ(::kill(pid_t(pagina->renderProcessPid()), SIGKILL), 0);
    ASSERT_TRUE(terminou.wait(kTetoMs));

    EXPECT_EQ(PaginasDaPrevia(w), -1);
    EXPECT_EQ(messages_, QStringList{QStringLiteral("Não foi possível imprimir a página.")});
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ConsSiteWindow, PrintWithoutAPageReportsAnError) {
    qev::setInternetConectadaForTesting([] { return false; });
    TFConsSite& w = Abre(QStringLiteral("CPF"), QStringLiteral("1"));
    w.btnImprimirClick();
    EXPECT_EQ(messages_.size(), 1);
    EXPECT_TRUE(w.isVisible());
}

TEST_F(ConsSiteWindow, BrowserHelpersAndScripts) {
    QWebEngineView view;
    EXPECT_FALSE(qev::WBDocumentoCarregado(nullptr));
    EXPECT_FALSE(qev::WBDocumentoCarregado(&view));
    qev::WBAtualiza(nullptr);
    qev::WBAtualiza(&view);  // nothing loaded: nothing happens

    QSignalSpy terminou(&view, &QWebEngineView::loadFinished);
    view.load(QUrl(server_->baseUrl() + kCaminhoCPF));
    ASSERT_TRUE(terminou.wait(kTetoMs));
    EXPECT_TRUE(qev::WBDocumentoCarregado(&view));
    EXPECT_EQ(server_->count(kCaminhoCPF), 1);

    qev::WBAtualiza(&view);
    ASSERT_TRUE(QTest::qWaitFor([&] { return terminou.size() == 2; }, kTetoMs));
    ASSERT_EQ(server_->count(kCaminhoCPF), 2);
    EXPECT_EQ(server_->requests().last().headers.value("cache-control"), QByteArray("no-cache"));

    // ExecuteScript runs page script and always answers false.
    TFConsSite w;
    EXPECT_FALSE(w.ExecuteScript(view.page(), QStringLiteral("document.title = 'feito'"),
                                 QStringLiteral("JavaScript")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.title() == QLatin1String("feito"); }, kTetoMs));
    EXPECT_FALSE(w.ExecuteScript(nullptr, QStringLiteral("x"), QStringLiteral("JavaScript")));
}

}  // namespace
