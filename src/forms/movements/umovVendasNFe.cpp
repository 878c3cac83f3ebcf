/*
 * Builds the NF-e window for the sale under the sales table's cursor and routes each button and
 * menu entry to the issuing service m_emissao, always through RunEvent. Emitir, Cancelar,
 * Inutilizar and EnviarCartaCorrecao go through Operacao, which reads the sales table again
 * afterwards. The service reports back through three callbacks: lines appended to Retorno, a whole
 * text replacing it, and call notices that Chamada turns into a disabled window plus the floating
 * status bar. Actions that need an NF-e file first load one into the service, either the sale's
 * own file or one the user picks. The last picked file seeds the folder and name proposed for the
 * correction letter's PDF.
 */
#include "forms/movements/umovVendasNFe.h"

#include "core/JanelasCadastro.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/printing/uCCeImp.h"
#include "forms/movements/umovVendasConfiguracao.h"
#include "forms/movements/umovVendasMensagem.h"
#include "forms/registrations/ucadSeriesVendasEditar.h"
#include "platform/base/Exception.h"
#include "platform/base/ExternalProgram.h"
#include "platform/db/Query.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/EventErrors.h"
#include "platform/ui/StatusBar.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QActionGroup>
#include <QVBoxLayout>

namespace {

// Shared by every open dialog in the window. The filter lists NF-e files first, then any XML, then
// all files.
const QString kTituloArquivoNFe = QStringLiteral("Selecione a NFE");
const QString kFiltroArquivoNFe = QStringLiteral("Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|"
                                                 "Todos os Arquivos (*.*)|*.*");

} // namespace

TmovVendasNFe::TmovVendasNFe(QWidget *parent)
    : TmstMaster(QStringLiteral("movVendasNFe"), parent),
      m_emissao(dtmOvani()->tblVendas.FieldByName(QStringLiteral("ID_VENDA")).AsInteger())
{
    setWindowTitle(QStringLiteral("Emissão Nota Fiscal Eletrônica"));
    // The default opener for generated PDFs; a test can replace it to record the file name
    // instead.
    AbrirPDF = [](const QString &Arquivo) { ShellOpen(Arquivo); };

    auto *menu = new QMenuBar(this);
    menu->setObjectName(QStringLiteral("MainMenu1"));
    QMenu *opcoes = menu->addMenu(QStringLiteral("Opções"));
    Configurao1 = opcoes->addAction(QStringLiteral("Configuração"));
    Configurao1->setObjectName(QStringLiteral("Configurao1"));
    ConsultarNotaFiscal1 = opcoes->addAction(QStringLiteral("Consultar Nota Fiscal"));
    ConsultarNotaFiscal1->setObjectName(QStringLiteral("ConsultarNotaFiscal1"));
    // Entries that do nothing yet: listed, but disabled so that no click
    // seems to act; the old cancellation stays hidden.
    const auto semAcao = [opcoes](const char *nome, const QString &texto) {
        QAction *item = opcoes->addAction(texto);
        item->setObjectName(QLatin1String(nome));
        item->setEnabled(false);
        return item;
    };
    semAcao("EnviarNotaFiscalporEMail1", QStringLiteral("Enviar Nota Fiscal por E-Mail"));
    semAcao("EmitiremSituaodeContingncia1", QStringLiteral("Emitir em Situação de Contingência"));
    semAcao("CancelarNotaFiscal1", QStringLiteral("Cancelar Nota Fiscal - Antigo"))->setVisible(false);
    CancelarNotaFiscal2 = opcoes->addAction(QStringLiteral("Cancelar Nota Fiscal"));
    CancelarNotaFiscal2->setObjectName(QStringLiteral("CancelarNotaFiscal2"));
    InutilizarNotaFiscal1 = opcoes->addAction(QStringLiteral("Inutilizar Nota Fiscal"));
    InutilizarNotaFiscal1->setObjectName(QStringLiteral("InutilizarNotaFiscal1"));
    semAcao("InutilizarNotaFiscalemLote1", QStringLiteral("Inutilizar Nota Fiscal em Lote"));
    QMenu *emissao = menu->addMenu(QStringLiteral("Emissão"));
    // The group makes Normal and SCAN exclusive, so exactly one stays checked.
    auto *tipos = new QActionGroup(this);
    chkNormal = emissao->addAction(QStringLiteral("Normal"));
    chkNormal->setObjectName(QStringLiteral("chkNormal"));
    chkScan = emissao->addAction(QStringLiteral("SCAN"));
    chkScan->setObjectName(QStringLiteral("chkScan"));
    for (QAction *tipo : {chkNormal, chkScan}) {
        tipo->setCheckable(true);
        tipos->addAction(tipo);
    }
    // setChecked emits toggled, not triggered, so the FormaEmissao handlers below do not run here.
    // They run only when the user picks an entry.
    chkNormal->setChecked(true);
    QMenu *consulta = menu->addMenu(QStringLiteral("Consulta"));
    aa1 = consulta->addAction(QStringLiteral("Verificação de Disponibilidade dos Serviços da NF-e SEFAZ"));
    aa1->setObjectName(QStringLiteral("aa1"));
    QMenu *impressao = menu->addMenu(QStringLiteral("Impressão"));
    ImprimirCartadeCorreo1 = impressao->addAction(QStringLiteral("Imprimir Carta de Correção"));
    ImprimirCartadeCorreo1->setObjectName(QStringLiteral("ImprimirCartadeCorreo1"));

    // Every button is parented to ClientArea so the grid layout below can place it.
    auto botao = [this](const char *nome, const QString &texto) {
        auto *b = new QPushButton(texto, ClientArea());
        b->setObjectName(QLatin1String(nome));
        return b;
    };
    btnVerificar = botao("btnVerificar", QStringLiteral("Verificar Conexão"));
    btnEmitir = botao("btnEmitir", QStringLiteral("Emitir NFe"));
    btnImprimir = botao("btnImprimir", QStringLiteral("Imprimir NFe"));
    btnEnviar = botao("btnEnviar", QStringLiteral("Enviar NFe"));
    btnVisualizar = botao("btnVisualizar", QStringLiteral("Visualizar NFe"));
    Button1 = botao("Button1", QStringLiteral("Enviar Carta de Correção"));
    chkDevolucao = new QCheckBox(QStringLiteral("NF Devolução"), ClientArea());
    chkDevolucao->setObjectName(QStringLiteral("chkDevolucao"));
    chkComplementar = new QCheckBox(QStringLiteral("NF Complementar"), ClientArea());
    chkComplementar->setObjectName(QStringLiteral("chkComplementar"));
    edtReferencia = new QLineEdit(ClientArea());
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setMaxLength(60);
    edtCorrecao = new QLineEdit(ClientArea());
    edtCorrecao->setObjectName(QStringLiteral("edtCorrecao"));
    edtCorrecao->setMaxLength(1000);
    memSaida = new QPlainTextEdit(ClientArea());
    memSaida->setObjectName(QStringLiteral("memSaida"));
    memSaida->setReadOnly(true);
    memSaida->setProperty("Tag", 1);
    FonteFixa(memSaida, QStringLiteral("Fixedsys"));

    auto *layout = new QGridLayout(ClientArea());
    layout->setMenuBar(menu);
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {btnVerificar, btnEmitir, btnVisualizar, btnImprimir, btnEnviar})
        botoes->addWidget(b);
    botoes->addSpacing(8);
    botoes->addWidget(chkDevolucao);
    botoes->addWidget(chkComplementar);
    botoes->addStretch();
    // The button column spans rows 0 and 1, beside the Retorno caption and the output box.
    layout->addLayout(botoes, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Retorno"), ClientArea()), 0, 1);
    layout->addWidget(memSaida, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Chave da NFe Referenciada:"), ClientArea()), 2, 0);
    layout->addWidget(edtReferencia, 2, 1);
    layout->addWidget(Button1, 3, 0);
    layout->addWidget(edtCorrecao, 3, 1);
    layout->setColumnStretch(1, 1);
    // Only column 1 and row 1 stretch, so the output box takes all the room gained when the window
    // grows.
    layout->setRowStretch(1, 1);
    ClientArea()->setMinimumSize(640, 380);

    stbStatus->SetSimplePanel(false);
    stbStatus->SetPanelCount(3);
    stbStatus->SetPanelWidth(0, 300);
    stbStatus->SetPanelWidth(1, 100);
    // The last panel takes the rest of the bar, as the layout's last panel does.
    stbStatus->SetPanelWidth(2, 0);

    // Passing this as the context ends each connection when the window is destroyed. RunEvent
    // wraps every handler.
    auto ligar = [this](auto *origem, auto sinal, std::function<void()> acao) {
        connect(origem, sinal, this, [acao] { RunEvent(acao); });
    };
    ligar(btnVerificar, &QPushButton::clicked, [this] { btnVerificarClick(); });
    ligar(btnEmitir, &QPushButton::clicked, [this] { btnEmitirClick(false); });
    ligar(btnVisualizar, &QPushButton::clicked, [this] { btnEmitirClick(true); });
    ligar(btnImprimir, &QPushButton::clicked, [this] { btnImprimirClick(); });
    ligar(btnEnviar, &QPushButton::clicked, [this] { btnEnviarClick(); });
    ligar(Button1, &QPushButton::clicked, [this] { Button1Click(); });
    ligar(Configurao1, &QAction::triggered, [this] { Configurao1Click(); });
    ligar(ConsultarNotaFiscal1, &QAction::triggered, [this] { ConsultarNotaFiscal1Click(); });
    ligar(CancelarNotaFiscal2, &QAction::triggered, [this] { CancelarNotaFiscal2Click(); });
    ligar(InutilizarNotaFiscal1, &QAction::triggered, [this] { InutilizarNotaFiscal1Click(); });
    ligar(ImprimirCartadeCorreo1, &QAction::triggered, [this] { ImprimirCartadeCorreo1Click(); });
    // The choice is written into the service's settings at once. Opcoes also passes chkScan's
    // state with each issue or preview.
    ligar(chkNormal, &QAction::triggered, [this] { FiscalNFe.Configuracoes().Geral().FormaEmissao = TfscTipoEmissao::teNormal; });
    ligar(chkScan, &QAction::triggered, [this] { FiscalNFe.Configuracoes().Geral().FormaEmissao = TfscTipoEmissao::teSCAN; });
    ligar(aa1, &QAction::triggered, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.nfe.fazenda.gov.br/portal/disponibilidade.aspx")));
    });

    // The callbacks are set before FormCreate, so anything the service reports while being
    // configured already reaches this window.
    m_emissao.AoEscrever = [this](const QStringList &Linhas) { Saida(Linhas); };
    m_emissao.AoSubstituir = [this](const QString &Texto) { memSaida->setPlainText(Texto); };
    m_emissao.AoChamar = [this](const QString &Texto) { Chamada(Texto); };
    FormCreate();
}

TmovVendasNFe::~TmovVendasNFe() = default;

void TmovVendasNFe::FormCreate()
{
    // Configurar runs before the panels are read, so the panels show the issuer as just
    // configured. Configurao1Click relies on this to refresh them after the settings dialogs.
    m_emissao.Configurar();
    const TEmitenteFiscal &emitente = m_emissao.Emitente();
    stbStatus->SetPanelText(0, QStringLiteral("Certificado: ") + emitente.Certificado);
    stbStatus->SetPanelText(1, QStringLiteral("UF: ") + emitente.UFWebServices());
    stbStatus->SetPanelText(2, emitente.Producao() ? QStringLiteral("Ambiente: Produção")
                                                   : QStringLiteral("Ambiente: Homologação"));
}

void TmovVendasNFe::FormShow()
{
    TmstMaster::FormShow();
    // The base class's show handling runs first; the service's opening warnings then go into
    // Retorno.
    Saida(m_emissao.AvisosAbertura());
}

void TmovVendasNFe::Saida(const QStringList &Linhas)
{
    for (const QString &linha : Linhas)
        memSaida->appendPlainText(linha);
}

// While a call to the authority runs the window takes no input and the
// status bar names the call; both come back once it ended.
void TmovVendasNFe::Chamada(const QString &Texto)
{
    if (Texto.isEmpty()) {
        TmovVendasMensagem::Instancia().Esconder();
        // m_emChamada keeps SetBusy balanced. A call whose text changes, for example "Enviando"
        // then "Consultando" then empty, sets busy once and clears it once. An empty text outside
        // a call only hides the bar and re-enables the window.
        if (m_emChamada)
            Dialogs().SetBusy(false);
        m_emChamada = false;
        setEnabled(true);
        return;
    }
    if (!m_emChamada) {
        m_emChamada = true;
        setEnabled(false);
        Dialogs().SetBusy(true);
    }
    TmovVendasMensagem::Instancia().Mostrar(Texto);
}

void TmovVendasNFe::AtualizarVenda()
{
    // The sales window shows what was recorded, its cursor on this sale.
    Query &vendas = dtmOvani()->tblVendas;
    // A closed sales table is left alone, since there is nothing to refresh or position.
    if (!vendas.Active())
        return;
    vendas.Refresh();
    // Refresh may move the cursor, so the sale is located again by its id.
    vendas.Locate(QStringLiteral("ID_VENDA"), IdVenda());
}

template <typename Acao>
auto TmovVendasNFe::Operacao(Acao &&Executar)
{
    // The guard's destructor calls AtualizarVenda after Executar returns, and also while an
    // exception from Executar unwinds.
    struct Atualizar {
        TmovVendasNFe &janela;
        ~Atualizar() { janela.AtualizarVenda(); }
    } atualizar{*this};
    // Executar's result passes through unchanged, so Button1Click gets the event file name back.
    // With a void action nothing is returned.
    return Executar();
}

TOpcoesNFeVenda TmovVendasNFe::Opcoes() const
{
    TOpcoesNFeVenda opcoes;
    opcoes.Devolucao = chkDevolucao->isChecked();
    opcoes.Complementar = chkComplementar->isChecked();
    opcoes.Referencia = edtReferencia->text();
    opcoes.SCAN = chkScan->isChecked();
    return opcoes;
}

void TmovVendasNFe::btnEmitirClick(bool Visualizar)
{
    // A preview does not go through Operacao, so the sales table is not read again afterwards.
    if (Visualizar) {
        m_emissao.Visualizar(Opcoes());
        return;
    }
    Operacao([this] { m_emissao.Emitir(Opcoes()); });
}

void TmovVendasNFe::btnVerificarClick()
{
    m_emissao.VerificarConexao();
}

bool TmovVendasNFe::CarregarXmlDaVenda()
{
    QString arquivo = m_emissao.ArquivoNFeDaVenda();
    // "escolhido" is true when the service has no file for the sale, so the user must pick one.
    // The dialog starts in the NF-e folder, and cancelling it returns false.
    const bool escolhido = arquivo.isEmpty();
    if (escolhido)
        arquivo = Dialogs().OpenFileName(kTituloArquivoNFe, kFiltroArquivoNFe, QStringLiteral("*-nfe.XML"),
                                         FiscalNFe.Configuracoes().Arquivos().PathNFe);
    if (arquivo.isEmpty())
        return false;
    // Only a file the user picked becomes the last opened file; the sale's own file does not.
    if (escolhido)
        m_ultimoArquivoAberto = arquivo;
    m_emissao.CarregarNFe(arquivo);
    return true;
}

void TmovVendasNFe::btnImprimirClick()
{
    if (!CarregarXmlDaVenda())
        return;
    m_emissao.ReimprimirNFe();
}

void TmovVendasNFe::ConsultarNotaFiscal1Click()
{
    // Consulting always asks for a file, starting in the save folder rather than the NF-e folder.
    const QString arquivo = Dialogs().OpenFileName(kTituloArquivoNFe, kFiltroArquivoNFe, QStringLiteral("*-nfe.XML"),
                                                   FiscalNFe.Configuracoes().Arquivos().PathSalvar());
    if (arquivo.isEmpty())
        return;
    m_ultimoArquivoAberto = arquivo;
    m_emissao.CarregarNFe(arquivo);
    m_emissao.ConsultarNFe();
}

void TmovVendasNFe::CancelarNotaFiscal2Click()
{
    if (!CarregarXmlDaVenda())
        return;
    const QString titulo = QStringLiteral("WebServices Eventos: Cancelamento");
    const std::optional<QString> lote =
        Dialogs().InputQuery(titulo, QStringLiteral("Identificador de controle do Lote de envio do Evento"),
                             QStringLiteral("1"));
    if (!lote)
        return;
    bool ok = false;
    const int idLote = lote->trimmed().toInt(&ok);
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' não é um número válido.").arg(*lote));
    const std::optional<QString> justificativa =
        Dialogs().InputQuery(titulo, QStringLiteral("Justificativa (mínimo de 15 caracteres)"), QString());
    // Cancelling either prompt stops the cancellation before anything is sent.
    if (!justificativa)
        return;
    // Capturing by reference is sound because Operacao runs the lambda before returning.
    Operacao([&] { m_emissao.Cancelar(idLote, *justificativa); });
}

void TmovVendasNFe::InutilizarNotaFiscal1Click()
{
    // The service gives its reason for refusing as text; an empty text means the void may go
    // ahead.
    const QString recusa = m_emissao.RecusaInutilizacao();
    if (!recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        Abort();
    }
    const std::optional<QString> justificativa =
        Dialogs().InputQuery(QStringLiteral("Inutilizar Nota Fiscal "), QStringLiteral("Justificativa"), QString());
    if (!justificativa)
        return;
    Operacao([&] { m_emissao.Inutilizar(*justificativa); });
}

void TmovVendasNFe::Button1Click()
{
    const QString recusa = m_emissao.RecusaCartaCorrecao(edtCorrecao->text());
    if (!recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        Abort();
    }
    // The letter goes through Operacao, so the sale is read again. The returned event file name is
    // empty when nothing was sent, and then no printout is offered.
    const QString evento = Operacao([this] { return m_emissao.EnviarCartaCorrecao(edtCorrecao->text()); });
    if (evento.isEmpty())
        return;
    // The printout pairs the NF-e file recorded for the sale with the event file just returned.
    if (Dialogs().Question(QStringLiteral("Deseja imprimir a CARTA DE CORREÇÃO?")))
        ImprimirCartaCorrecao(m_emissao.CartaCorrecaoDaVenda().NFe, evento);
}

void TmovVendasNFe::ImprimirCartadeCorreo1Click()
{
    const EmissaoNFeVenda::ArquivosCartaCorrecao arquivos = m_emissao.CartaCorrecaoDaVenda();
    // The recorded event file must still exist on disk. A stale entry is treated like no letter at
    // all.
    if (arquivos.Evento.isEmpty() || !QFile::exists(arquivos.Evento)) {
        Dialogs().Warning(QStringLiteral("Esta venda não tem uma Carta de Correção registrada."));
        Abort();
    }
    ImprimirCartaCorrecao(arquivos.NFe, arquivos.Evento);
}

void TmovVendasNFe::ImprimirCartaCorrecao(const QString &ArquivoNFe, const QString &ArquivoEvento)
{
    // The name proposed is the file last opened in the window, as a PDF.
    const QFileInfo aberto(m_ultimoArquivoAberto);
    // completeBaseName drops only the last suffix. Example: "D:/NFe/123-nfe.XML" proposes
    // "123-nfe.pdf" in "D:/NFe". Before any file was opened, ".pdf" is proposed in PastaPDF.
    const QString proposto = m_ultimoArquivoAberto.isEmpty() ? QStringLiteral(".pdf")
                                                             : aberto.completeBaseName() + QStringLiteral(".pdf");
    const QString pdf = Dialogs().SaveFileName(QStringLiteral("Salvar Carta de Correção"),
                                               QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"),
                                               m_ultimoArquivoAberto.isEmpty() ? m_emissao.PastaPDF
                                                                               : aberto.absolutePath(),
                                               proposto);
    if (pdf.isEmpty())
        return;
    TCCeImp carta;
    carta.SetArquivoNFe(ArquivoNFe);
    carta.SetArquivoEvento(ArquivoEvento);
    carta.SetPaisagem(false);
    // The author is set only when version information is available.
    if (TAppVerInfo *versao = dtmSistema()->AppVerInfo)
        carta.SetAutor(versao->CompanyName());
    // Only std::exception subclasses thrown while writing the PDF become the error message. The
    // success message and the opener are then skipped.
    try {
        carta.DefinirSaida(TCCeImp::SaidaPDF, pdf);
        carta.Executar();
    } catch (const std::exception &) {
        Dialogs().Error(QStringLiteral("Falha ao gerar o PDF"));
        return;
    }
    Dialogs().Information(QStringLiteral("PDF gerado com sucesso"));
    // An empty AbrirPDF skips the opening step.
    if (AbrirPDF)
        AbrirPDF(pdf);
}

void TmovVendasNFe::btnEnviarClick()
{
    const QString recusa = m_emissao.RecusaEmail();
    if (!recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        Abort();
    }
    // Having no NF-e to mail ends the action silently; the refusal above is the only step that
    // warns.
    if (!m_emissao.TemNFeParaEmail())
        return;
    if (!CarregarXmlDaVenda())
        return;
    m_emissao.EnviarEmail();
}

void TmovVendasNFe::Configurao1Click()
{
    // Single-company setups get the sales configuration dialog; multi-company setups edit the
    // sales series instead.
    if (!m_emissao.Emitente().MultiEmpresa) {
        QPointer<TmovVendasConfiguracao> dialogo = new TmovVendasConfiguracao(this);
        dialogo->ShowModal();
        // If the dialog deleted itself while modal, the QPointer is null and deleting it does
        // nothing.
        delete dialogo.data();
    } else {
        QPointer<TcadSeriesVendasEditar> series = new TcadSeriesVendasEditar(this);
        series->ShowModal();
        delete series.data();
    }
    // The settings may have changed, so the service is configured again and the status panels are
    // rewritten.
    FormCreate();
}
