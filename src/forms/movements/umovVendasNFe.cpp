#include "forms/movements/umovVendasNFe.h"

#include "core/FuncoesTexto.h"
#include "core/uAppVerInfo.h"
#include "core/udtmSistema.h"
#include "data/VendaNFe.h"
#include "data/udtmOvani.h"
#include "fiscal/dfe/fscDataHora.h"
#include "fiscal/dfe/uCertificadosConf.h"
#include "fiscal/dfe/uGeralConf.h"
#include "fiscal/dfe/uWebServicesConf.h"
#include "fiscal/nfe/uConfiguracoesNFe.h"
#include "fiscal/nfe/uEventoNFe.h"
#include "fiscal/nfe/uNFe.h"
#include "fiscal/nfe/uNFeConsulta.h"
#include "fiscal/nfe/uNFeEnvEvento.h"
#include "fiscal/nfe/uNFeInutilizacao.h"
#include "fiscal/nfe/uNFeRetRecepcao.h"
#include "fiscal/nfe/uNFeStatusServico.h"
#include "fiscal/nfe/uNotasFiscais.h"
#include "fiscal/nfe/uWebServices.h"
#include "fiscal/printing/uCCeImp.h"
#include "forms/movements/MontagemManifesto.h"
#include "forms/movements/MontagemNFeVenda.h"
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
#include <QDir>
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
#include <QXmlStreamReader>

namespace {

Connection &ConexaoNFeVenda()
{
    return dtmSistema()->IBODatabase;
}

// What the status bar says for each status of the NF-e component (1 to 9).
QString TextoStatusNFe(TStatusFiscalNFe Status)
{
    switch (Status) {
    case TStatusFiscalNFe::stNFeStatusServico: return QStringLiteral("Verificando Status do servico...");
    case TStatusFiscalNFe::stNFeRecepcao: return QStringLiteral("Enviando dados da NFe...");
    case TStatusFiscalNFe::stNfeRetRecepcao: return QStringLiteral("Recebendo dados da NFe...");
    case TStatusFiscalNFe::stNfeConsulta: return QStringLiteral("Consultando NFe...");
    case TStatusFiscalNFe::stNfeCancelamento: return QStringLiteral("Enviando cancelamento de NFe...");
    case TStatusFiscalNFe::stNfeInutilizacao: return QStringLiteral("Enviando pedido de Inutilização...");
    case TStatusFiscalNFe::stNFeRecibo: return QStringLiteral("Consultando Recibo de Lote...");
    case TStatusFiscalNFe::stNFeCadastro: return QStringLiteral("Consultando Cadastro...");
    case TStatusFiscalNFe::stNFeEmail: return QStringLiteral("Enviando Email...");
    default: return QString();
    }
}

// The batch id of an event: the seconds since 2020 fit the integer that
// EnviarEvento takes for the next sixty years and grow with every batch.
int IdLoteEventoNFe()
{
    const qint64 desde2020 = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC).secsTo(QDateTime::currentDateTimeUtc());
    return int(desde2020 % 2000000000);
}

QDateTime AgoraFiscalNFe()
{
    return DataHoraFiscal(QDate::currentDate(), QTime::currentTime());
}

const QString kTituloArquivoNFe = QStringLiteral("Selecione a NFE");
const QString kFiltroArquivoNFe = QStringLiteral("Arquivos NFE (*-nfe.XML)|*-nfe.XML|Arquivos XML (*.XML)|*.XML|"
                                                 "Todos os Arquivos (*.*)|*.*");

} // namespace

// One call to the authority: the window takes no input and the status bar
// names the call until it ends, whatever way it ends.
class TmovVendasNFe::Chamada {
public:
    Chamada(TmovVendasNFe &Janela, const QString &Texto) : m_janela(Janela)
    {
        m_janela.setEnabled(false);
        Dialogs().SetBusy(true);
        TmovVendasMensagem::Instancia().Mostrar(Texto);
    }
    ~Chamada()
    {
        TmovVendasMensagem::Instancia().Esconder();
        Dialogs().SetBusy(false);
        m_janela.setEnabled(true);
    }
    Chamada(const Chamada &) = delete;
    Chamada &operator=(const Chamada &) = delete;

private:
    TmovVendasNFe &m_janela;
};

TmovVendasNFe::TmovVendasNFe(QWidget *parent) : TmstMaster(QStringLiteral("movVendasNFe"), parent)
{
    setWindowTitle(QStringLiteral("Emissão Nota Fiscal Eletrônica"));
    TdtmOvani &ovani = *dtmOvani();
    m_idVenda = ovani.tblVendas.FieldByName(QStringLiteral("ID_VENDA")).AsInteger();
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
    auto *tipos = new QActionGroup(this);
    chkNormal = emissao->addAction(QStringLiteral("Normal"));
    chkNormal->setObjectName(QStringLiteral("chkNormal"));
    chkScan = emissao->addAction(QStringLiteral("SCAN"));
    chkScan->setObjectName(QStringLiteral("chkScan"));
    for (QAction *tipo : {chkNormal, chkScan}) {
        tipo->setCheckable(true);
        tipos->addAction(tipo);
    }
    chkNormal->setChecked(true);
    QMenu *consulta = menu->addMenu(QStringLiteral("Consulta"));
    aa1 = consulta->addAction(QStringLiteral("Verificação de Disponibilidade dos Serviços da NF-e SEFAZ"));
    aa1->setObjectName(QStringLiteral("aa1"));
    QMenu *impressao = menu->addMenu(QStringLiteral("Impressão"));
    ImprimirCartadeCorreo1 = impressao->addAction(QStringLiteral("Imprimir Carta de Correção"));
    ImprimirCartadeCorreo1->setObjectName(QStringLiteral("ImprimirCartadeCorreo1"));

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
    QFont fixa(QStringLiteral("Fixedsys"));
    fixa.setStyleHint(QFont::Monospace);
    memSaida->setFont(fixa);

    auto *layout = new QGridLayout(ClientArea());
    layout->setMenuBar(menu);
    auto *botoes = new QVBoxLayout;
    for (QPushButton *b : {btnVerificar, btnEmitir, btnVisualizar, btnImprimir, btnEnviar})
        botoes->addWidget(b);
    botoes->addSpacing(8);
    botoes->addWidget(chkDevolucao);
    botoes->addWidget(chkComplementar);
    botoes->addStretch();
    layout->addLayout(botoes, 0, 0, 2, 1);
    layout->addWidget(new QLabel(QStringLiteral("Retorno"), ClientArea()), 0, 1);
    layout->addWidget(memSaida, 1, 1);
    layout->addWidget(new QLabel(QStringLiteral("Chave da NFe Referenciada:"), ClientArea()), 2, 0);
    layout->addWidget(edtReferencia, 2, 1);
    layout->addWidget(Button1, 3, 0);
    layout->addWidget(edtCorrecao, 3, 1);
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(1, 1);
    ClientArea()->setMinimumSize(640, 380);

    stbStatus->SetSimplePanel(false);
    stbStatus->SetPanelCount(3);
    stbStatus->SetPanelWidth(0, 300);
    stbStatus->SetPanelWidth(1, 100);
    // The last panel takes the rest of the bar, as the layout's last panel does.
    stbStatus->SetPanelWidth(2, 0);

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
    ligar(chkNormal, &QAction::triggered, [this] { FiscalNFe.Configuracoes().Geral().FormaEmissao = TfscTipoEmissao::teNormal; });
    ligar(chkScan, &QAction::triggered, [this] { FiscalNFe.Configuracoes().Geral().FormaEmissao = TfscTipoEmissao::teSCAN; });
    ligar(aa1, &QAction::triggered, [] {
        QDesktopServices::openUrl(QUrl(QStringLiteral("https://www.nfe.fazenda.gov.br/portal/disponibilidade.aspx")));
    });

    FiscalNFe.OnStatusChange = [this] { StatusMudou(); };
    FormCreate();
}

TmovVendasNFe::~TmovVendasNFe()
{
    FiscalNFe.OnStatusChange = nullptr;
    FiscalNFe.SetDANFE(nullptr);
    FiscalNFe.SetMAIL(nullptr);
}

void TmovVendasNFe::FormCreate()
{
    Connection &conexao = ConexaoNFeVenda();
    const QString programa = dtmSistema()->CaminhoSistema;
    m_multiEmpresa = MultiEmpresa(conexao);
    m_emitente = m_multiEmpresa ? EmitenteDaSerie(conexao, LerNFeDaVenda(conexao, m_idVenda).IdSerie)
                                : EmitenteDaEmpresa(conexao);
    m_pastaNFe = ::PastaNFe(conexao, programa);
    if (PastaPDF.isEmpty())
        PastaPDF = m_pastaNFe + QStringLiteral("PDF");

    TConfiguracoesNFe &conf = FiscalNFe.Configuracoes();
    conf.Geral().SetFormatoAlerta(TGeralConf::FormatoAlertaPadrao());
    conf.Geral().Salvar = false;
    conf.Geral().ValidarDigest = false;
    conf.Geral().SetVersaoDF(TfscVersaoDF::ve400);
    conf.Geral().SetModeloDF(TfscModeloDF::moNFe);
    conf.Geral().SetSSLCryptLib(cryWinCrypt);
    conf.Geral().SetSSLHttpLib(httpWinHttp);
    conf.Geral().SetSSLXmlSignLib(xsMsXml);
    conf.WebServices().AguardarConsultaRet = 0;
    conf.WebServices().QuebradeLinha = QStringLiteral("|");
    TArquivosConfNFe &arquivos = conf.Arquivos();
    arquivos.Salvar = true;
    arquivos.SetSepararPorMes(true);
    arquivos.SepararPorCNPJ = m_multiEmpresa;
    arquivos.SalvarEvento = true;
    arquivos.SetPathSalvar(m_pastaNFe);
    const QString salvar = arquivos.PathSalvar();
    arquivos.PathInu = salvar + QStringLiteral("Inutilizadas");
    arquivos.PathNFe = salvar + QStringLiteral("Emitidas");
    arquivos.PathEvento = salvar + QStringLiteral("Eventos");
    arquivos.SetPathSchemas(programa + QStringLiteral("Schemas"));

    conf.Certificados().SetNumeroSerie(m_emitente.Certificado);
    stbStatus->SetPanelText(0, QStringLiteral("Certificado: ") + m_emitente.Certificado);
    const QString uf = m_emitente.UFServico.isEmpty() ? m_emitente.UF : m_emitente.UFServico;
    if (!uf.isEmpty())
        conf.WebServices().SetUF(uf);
    stbStatus->SetPanelText(1, QStringLiteral("UF: ") + uf);
    conf.WebServices().Ambiente = TipoAmbiente(m_emitente);
    stbStatus->SetPanelText(2, m_emitente.Producao() ? QStringLiteral("Ambiente: Produção")
                                                     : QStringLiteral("Ambiente: Homologação"));

    FiscalNFeDANFeRL.MargemSuperior = FiscalNFeDANFeRL.MargemInferior = 0.7;
    FiscalNFeDANFeRL.MargemEsquerda = FiscalNFeDANFeRL.MargemDireita = 0.7;
    FiscalNFeDANFeRL.CasasDecimais().SetqCom(2);
    FiscalNFeDANFeRL.CasasDecimais().SetvUnCom(2);
    FiscalNFeDANFeRL.SetTipoDANFE(TfscTipoImpressao::tiRetrato);
    FiscalNFeDANFeRL.MostraPreview = false;
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    FiscalNFeDANFeRL.Logo = QFile::exists(programa + QStringLiteral("logo.bmp")) ? programa + QStringLiteral("logo.bmp")
                                                                                 : QString();
    if (TAppVerInfo *versao = dtmSistema()->AppVerInfo)
        FiscalNFeDANFeRL.Sistema = versao->CompanyName() + u' ' + versao->OriginalFilename();
    FiscalNFe.SetDANFE(&FiscalNFeDANFeRL);

    const TEmailUsuario email = LerEmailUsuario(conexao, dtmSistema()->IdUsuario);
    FiscalMail.Host = email.Smtp;
    FiscalMail.Port = email.Porta > 0 ? email.Porta : (email.SSL ? 465 : 587);
    FiscalMail.Seguranca = email.SSL ? SmtpClient::Security::ImplicitTls : SmtpClient::Security::StartTls;
    FiscalMail.Username = email.Usuario;
    FiscalMail.From = email.Usuario;
    FiscalMail.Password = email.Senha;
    FiscalMail.FromName = email.Nome;
    FiscalNFe.SetMAIL(&FiscalMail);
}

void TmovVendasNFe::FormShow()
{
    TmstMaster::FormShow();
    const TDadosVendaNFe venda = LerDadosVendaNFe(ConexaoNFeVenda(), m_idVenda);
    if (venda.Cliente.Pais.trimmed().toUpper() != u"BRASIL")
        Saida({QStringLiteral("Nota Fiscal EXPORTAÇÃO"), QString()});
}

void TmovVendasNFe::Saida(const QStringList &Linhas)
{
    for (const QString &linha : Linhas)
        memSaida->appendPlainText(linha);
}

// Every reason text (xMotivo) of an answer, in document order, read in memory.
void TmovVendasNFe::MostrarMotivos(const QString &RespostaXml)
{
    QXmlStreamReader leitor(RespostaXml);
    while (!leitor.atEnd()) {
        if (leitor.readNext() == QXmlStreamReader::StartElement && leitor.name() == QLatin1String("xMotivo"))
            Saida({leitor.readElementText(QXmlStreamReader::IncludeChildElements).simplified()});
    }
}

void TmovVendasNFe::StatusMudou()
{
    const QString texto = TextoStatusNFe(FiscalNFe.Status());
    if (!texto.isEmpty())
        TmovVendasMensagem::Instancia().Mostrar(texto);
}

void TmovVendasNFe::AtualizarVenda()
{
    // The sales window shows what was recorded, its cursor on this sale.
    Query &vendas = dtmOvani()->tblVendas;
    if (!vendas.Active())
        return;
    vendas.Refresh();
    vendas.Locate(QStringLiteral("ID_VENDA"), m_idVenda);
}

void TmovVendasNFe::RegistrarAutorizacao(NotaFiscal &Nota, const QString &Recibo)
{
    TAutorizacaoVenda autorizacao;
    autorizacao.Chave = Nota.NumID();
    autorizacao.Protocolo = Nota.NFe().procNFe.nProt;
    autorizacao.Recibo = Recibo;
    autorizacao.ArquivoXml = RelativoAPastaNFe(m_pastaNFe, Nota.CalcularNomeArquivoCompleto());
    autorizacao.cStat = Nota.cStat();
    RegistrarAutorizacaoVenda(ConexaoNFeVenda(), m_idVenda, autorizacao);
    AtualizarVenda();
}

void TmovVendasNFe::ImprimirPDF(NotaFiscal &Nota)
{
    // What follows the recorded authorisation fails on its own: the sale
    // keeps what the authority answered.
    try {
        QDir().mkpath(PastaPDF);
        FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
        FiscalNFeDANFeRL.ImprimirDANFEPDF(&Nota.NFe());
        Saida({QStringLiteral("DANFE: ") + FiscalNFeDANFeRL.ArquivoPDF()});
        if (ImprimirAposAutorizar)
            FiscalNFeDANFeRL.ImprimirDANFE(&Nota.NFe());
    } catch (const std::exception &erro) {
        Saida({QString(), QStringLiteral("A NFe foi autorizada e registrada na venda, mas a impressão do DANFE "
                                         "falhou: ")
                              + QString::fromUtf8(erro.what())});
    }
}

bool TmovVendasNFe::ConsultarChaveGravada(const QString &ArquivoXml)
{
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    notas.Clear();
    const QString arquivo = ArquivoNaPastaNFe(m_pastaNFe, ArquivoXml);
    if (arquivo.isEmpty() || !QFile::exists(arquivo))
        throw Exception(QStringLiteral("A venda já tem a chave de uma NFe, mas o arquivo dela não foi encontrado: ")
                        + arquivo);
    notas.CarregarArquivo(arquivo);
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
        FiscalNFe.Consultar();
    }
    TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
    Saida({QString(), QStringLiteral("Consulta da chave ") + notas[0].NumID()});
    MostrarMotivos(consulta.RespostaXml);
    NotaFiscal &nota = notas[0];
    if (nota.Confirmada()) {
        RegistrarAutorizacao(nota, QString());
        Saida({QStringLiteral("Protocolo: ") + nota.NFe().procNFe.nProt});
        ImprimirPDF(nota);
        return true;
    }
    // 217: the authority has no invoice of that key; it may be sent.
    if (consulta.cStat == 217)
        return false;
    throw Exception(QStringLiteral("A NFe desta venda não pode ser enviada novamente: ") + consulta.xMotivo);
}

void TmovVendasNFe::btnEmitirClick(bool Visualizar)
{
    Connection &conexao = ConexaoNFeVenda();
    const TDadosVendaNFe venda = LerDadosVendaNFe(conexao, m_idVenda);
    if (!venda.Encontrada)
        throw Exception(QStringLiteral("Venda não encontrada."));
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    if (!Visualizar) {
        const TNFeDaVenda gravada = LerNFeDaVenda(conexao, m_idVenda);
        if (TFiscalNFe::cStatConfirmada(gravada.cStat) || !gravada.Protocolo.isEmpty() || gravada.Situacao == u"X"
            || gravada.Situacao == u"I")
            throw Exception(QStringLiteral("A NFe desta venda já foi processada (protocolo %1).").arg(gravada.Protocolo));
        // A key recorded without an answer: the authority is asked first.
        if (!gravada.Chave.isEmpty() && ConsultarChaveGravada(gravada.ArquivoXml))
            return;
        if (!gravada.Chave.isEmpty()) {
            EnviarNota(notas[0]);
            return;
        }
    }

    notas.Clear();
    NotaFiscal &nota = notas.Add();
    TOpcoesNFeVenda opcoes;
    opcoes.Devolucao = chkDevolucao->isChecked();
    opcoes.Complementar = chkComplementar->isChecked();
    opcoes.Referencia = edtReferencia->text();
    opcoes.SCAN = chkScan->isChecked();
    opcoes.Ambiente = FiscalNFe.Configuracoes().WebServices().Ambiente;
    opcoes.VersaoPrograma = dtmSistema()->AppVerInfo ? dtmSistema()->AppVerInfo->FileVersion() : QString();
    FiscalNFe.Configuracoes().Geral().FormaEmissao = opcoes.SCAN ? TfscTipoEmissao::teSCAN : TfscTipoEmissao::teNormal;
    Saida(PreencherNFeVenda(venda, m_emitente, opcoes, nota.NFe()));

    if (Visualizar) {
        FiscalNFeDANFeRL.MostraPreview = true;
        try {
            FiscalNFeDANFeRL.ImprimirDANFE(&nota.NFe());
        } catch (...) {
            FiscalNFeDANFeRL.MostraPreview = false;
            throw;
        }
        FiscalNFeDANFeRL.MostraPreview = false;
        return;
    }

    notas.Assinar();
    notas.Validar();
    // The key and the signed file are kept before the send: an answer lost
    // on the way is recovered by asking the authority about this key.
    TAutorizacaoVenda pendente;
    pendente.Chave = nota.NumID();
    pendente.ArquivoXml = RelativoAPastaNFe(m_pastaNFe, nota.CalcularNomeArquivoCompleto());
    RegistrarChaveEnviada(conexao, m_idVenda, pendente);
    AtualizarVenda();
    EnviarNota(nota);
}

void TmovVendasNFe::EnviarNota(NotaFiscal &Nota)
{
    TDocumentosNaoConfirmados pendentes;
    QString falha;
    try {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNFeRecepcao));
        FiscalNFe.Enviar(0, false, false, false, &pendentes);
    } catch (const std::exception &erro) {
        falha = QString::fromUtf8(erro.what());
    }
    TNFeRetRecepcao &retorno = FiscalNFe.WebServices().ServicoRetorno();
    if (!falha.isEmpty() && !Nota.Confirmada()) {
        // No answer about the invoice (connection dropped, deadline passed):
        // only the authority can say what became of it.
        Saida({QString(), QStringLiteral("Sem resposta do envio (") + falha + QStringLiteral("); consultando a NFe...")});
        {
            Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
            FiscalNFe.Consultar();
        }
        MostrarMotivos(FiscalNFe.WebServices().ServicoConsulta().RespostaXml);
        if (!Nota.Confirmada()) {
            const TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
            if (consulta.cStat == 217)
                throw Exception(QStringLiteral("A NFe não foi recebida pela SEFAZ: ") + falha);
            throw Exception(QStringLiteral("Situação da NFe: ") + consulta.xMotivo);
        }
    } else {
        Saida({QStringLiteral("Protocolo: ") + Nota.NFe().procNFe.nProt, QStringLiteral("Recibo: ") + retorno.nRec()});
        MostrarMotivos(retorno.RespostaXml);
    }
    if (!Nota.Confirmada())
        throw Exception(falha.isEmpty() ? QStringLiteral("NFe não autorizada: %1 - %2").arg(Nota.cStat()).arg(Nota.Msg())
                                        : falha);
    RegistrarAutorizacao(Nota, retorno.nRec());
    ImprimirPDF(Nota);
}

void TmovVendasNFe::btnVerificarClick()
{
    TNFeStatusServico &status = FiscalNFe.WebServices().ServicoStatus();
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNFeStatusServico));
        status.Executar();
    }
    Saida({QString(), QStringLiteral("Verificação de Conexão: ")});
    MostrarMotivos(status.RespostaXml);
}

bool TmovVendasNFe::CarregarXmlDaVenda()
{
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    notas.Clear();
    const TNFeDaVenda nfe = LerNFeDaVenda(ConexaoNFeVenda(), m_idVenda);
    QString arquivo = ArquivoNaPastaNFe(m_pastaNFe, nfe.ArquivoXml);
    if (arquivo.isEmpty())
        arquivo = Dialogs().OpenFileName(kTituloArquivoNFe, kFiltroArquivoNFe, QStringLiteral("*-nfe.XML"),
                                         FiscalNFe.Configuracoes().Arquivos().PathNFe);
    if (arquivo.isEmpty())
        return false;
    if (nfe.ArquivoXml.isEmpty())
        m_ultimoArquivoAberto = arquivo;
    if (!QFile::exists(arquivo))
        throw Exception(QStringLiteral("Arquivo da NFe não encontrado: ") + arquivo);
    notas.CarregarArquivo(arquivo);
    return true;
}

void TmovVendasNFe::btnImprimirClick()
{
    if (!CarregarXmlDaVenda())
        return;
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
        FiscalNFe.Consultar();
    }
    TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
    Saida({QStringLiteral("Protocolo: ") + consulta.nProt});
    MostrarMotivos(consulta.RespostaXml);
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    for (int i = 0; i < notas.Count(); ++i)
        ImprimirPDF(notas[i]);
}

void TmovVendasNFe::ConsultarNotaFiscal1Click()
{
    const QString arquivo = Dialogs().OpenFileName(kTituloArquivoNFe, kFiltroArquivoNFe, QStringLiteral("*-nfe.XML"),
                                                   FiscalNFe.Configuracoes().Arquivos().PathSalvar());
    if (arquivo.isEmpty())
        return;
    m_ultimoArquivoAberto = arquivo;
    FiscalNFe.NotasFiscais().Clear();
    FiscalNFe.NotasFiscais().CarregarArquivo(arquivo);
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeConsulta));
        FiscalNFe.Consultar();
    }
    TNFeConsulta &consulta = FiscalNFe.WebServices().ServicoConsulta();
    Saida({QStringLiteral("Protocolo: ") + consulta.nProt});
    MostrarMotivos(consulta.RespostaXml);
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
    if (!justificativa)
        return;

    TEventoNFe &eventos = FiscalNFe.EventoNFe();
    eventos.Evento.Clear();
    TInfEventoCollectionItem &evento = eventos.Evento.Add();
    evento.InfEvento.dhEvento = AgoraFiscalNFe();
    evento.InfEvento.tpEvento = TfscTpEvento::teCancelamento;
    evento.InfEvento.detEvento.xJust = justificativa->trimmed();
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeCancelamento));
        FiscalNFe.EnviarEvento(idLote);
    }
    memSaida->setPlainText(FiscalNFe.WebServices().ServicoEvento().RespostaXml);
    const TRetInfEvento &resposta = eventos.Evento[0].RetInfEvento;
    if (resposta.cStat != 135 && resposta.cStat != 136 && resposta.cStat != 155) {
        Saida({QString(), QStringLiteral("Cancelamento não registrado: %1 - %2").arg(resposta.cStat).arg(resposta.xMotivo)});
        return;
    }
    const QStringList quitadas = CancelarVendaComNFe(ConexaoNFeVenda(), m_idVenda);
    AtualizarVenda();
    Saida({QString(), QStringLiteral("NFe cancelada: protocolo ") + resposta.nProt});
    if (!quitadas.isEmpty())
        Saida(QStringList{QStringLiteral("Recebimentos quitados mantidos:")} + quitadas);
    try {
        ImprimirEvento(false);
    } catch (const std::exception &erro) {
        Saida({QStringLiteral("A impressão do evento falhou: ") + QString::fromUtf8(erro.what())});
    }
}

void TmovVendasNFe::InutilizarNotaFiscal1Click()
{
    Connection &conexao = ConexaoNFeVenda();
    const TNFeDaVenda nfe = LerNFeDaVenda(conexao, m_idVenda);
    if (TFiscalNFe::cStatConfirmada(nfe.cStat) || (!nfe.Protocolo.isEmpty() && nfe.Situacao == u"E")) {
        Dialogs().Warning(QStringLiteral("Esta venda tem uma NFe autorizada (chave %1): o número não pode ser "
                                         "inutilizado. Cancele a NFe.")
                              .arg(nfe.Chave));
        Abort();
    }
    const std::optional<QString> justificativa =
        Dialogs().InputQuery(QStringLiteral("Inutilizar Nota Fiscal "), QStringLiteral("Justificativa"), QString());
    if (!justificativa)
        return;
    const TDadosVendaNFe venda = LerDadosVendaNFe(conexao, m_idVenda);
    const int numero = venda.Codigo.trimmed().toInt();
    TNFeInutilizacao &servico = FiscalNFe.WebServices().ServicoInutilizacao();
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNfeInutilizacao));
        FiscalNFe.WebServices().Inutiliza(SomenteNumeros(m_emitente.CNPJ),
                                          justificativa->trimmed(), QDate::currentDate().year(), 55,
                                          SerieFiscalDaVenda(conexao, m_idVenda), numero, numero);
    }
    MarcarVendaInutilizada(conexao, m_idVenda);
    AtualizarVenda();
    MostrarMotivos(servico.RespostaXml);
    try {
        ImprimirEvento(true);
    } catch (const std::exception &erro) {
        Saida({QStringLiteral("A impressão da inutilização falhou: ") + QString::fromUtf8(erro.what())});
    }
}

void TmovVendasNFe::ImprimirEvento(bool Inutilizacao)
{
    QDir().mkpath(PastaPDF);
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    TNotasFiscais &notas = FiscalNFe.NotasFiscais();
    const TNFe *nfe = notas.Count() > 0 ? &notas[0].NFe() : nullptr;
    if (Inutilizacao)
        FiscalNFeDANFeRL.ImprimirINUTILIZACAOPDF(nfe);
    else
        FiscalNFeDANFeRL.ImprimirEVENTOPDF(nfe);
    Saida({QStringLiteral("PDF: ") + FiscalNFeDANFeRL.ArquivoPDF()});
}

void TmovVendasNFe::Button1Click()
{
    Connection &conexao = ConexaoNFeVenda();
    const TNFeDaVenda nfe = LerNFeDaVenda(conexao, m_idVenda);
    if (nfe.Chave.isEmpty() || !TFiscalNFe::cStatConfirmada(nfe.cStat)) {
        Dialogs().Warning(QStringLiteral("Esta venda não tem uma NFe autorizada."));
        Abort();
    }
    if (edtCorrecao->text().trimmed().size() < 15) {
        Dialogs().Warning(QStringLiteral("A correção deve ter no mínimo 15 caracteres."));
        Abort();
    }
    FiscalNFe.NotasFiscais().Clear();
    TEventoNFe &eventos = FiscalNFe.EventoNFe();
    eventos.Evento.Clear();
    TInfEventoCollectionItem &evento = eventos.Evento.Add();
    TInfEvento &info = evento.InfEvento;
    info.chNFe = nfe.Chave;
    // The authority of the invoice's state, and the issuer that issued it.
    info.cOrgao = nfe.Chave.left(2).toInt();
    info.CNPJ = SomenteNumeros(m_emitente.CNPJ);
    info.dhEvento = AgoraFiscalNFe();
    info.tpEvento = TfscTpEvento::teCCe;
    info.nSeqEvento = 1;
    info.versaoEvento = QStringLiteral("1.00");
    info.detEvento.descEvento = QStringLiteral("Carta de Correcao");
    info.detEvento.xCorrecao = edtCorrecao->text().trimmed();
    info.detEvento.SetxCondUso(QString());
    {
        Chamada chamada(*this, QStringLiteral("Enviando Carta de Correção..."));
        FiscalNFe.EnviarEvento(IdLoteEventoNFe());
    }
    memSaida->setPlainText(FiscalNFe.WebServices().ServicoEvento().RespostaXml);
    const TRetInfEvento &resposta = evento.RetInfEvento;
    if ((resposta.cStat != 135 && resposta.cStat != 136) || !QFile::exists(resposta.NomeArquivo)) {
        Saida({QString(), QStringLiteral("Carta de Correção não registrada: %1 - %2").arg(resposta.cStat).arg(resposta.xMotivo)});
        return;
    }
    RegistrarCartaCorrecaoVenda(conexao, m_idVenda, RelativoAPastaNFe(m_pastaNFe, resposta.NomeArquivo));
    AtualizarVenda();
    if (Dialogs().Question(QStringLiteral("Deseja imprimir a CARTA DE CORREÇÃO?")))
        ImprimirCartaCorrecao(ArquivoNaPastaNFe(m_pastaNFe, LerNFeDaVenda(conexao, m_idVenda).ArquivoXml),
                              resposta.NomeArquivo);
}

void TmovVendasNFe::ImprimirCartadeCorreo1Click()
{
    const TNFeDaVenda nfe = LerNFeDaVenda(ConexaoNFeVenda(), m_idVenda);
    const QString carta = ArquivoNaPastaNFe(m_pastaNFe, nfe.ArquivoCartaCorrecao);
    if (carta.isEmpty() || !QFile::exists(carta)) {
        Dialogs().Warning(QStringLiteral("Esta venda não tem uma Carta de Correção registrada."));
        Abort();
    }
    ImprimirCartaCorrecao(ArquivoNaPastaNFe(m_pastaNFe, nfe.ArquivoXml), carta);
}

void TmovVendasNFe::ImprimirCartaCorrecao(const QString &ArquivoNFe, const QString &ArquivoEvento)
{
    // The name proposed is the file last opened in the window, as a PDF.
    const QFileInfo aberto(m_ultimoArquivoAberto);
    const QString proposto = m_ultimoArquivoAberto.isEmpty() ? QStringLiteral(".pdf")
                                                             : aberto.completeBaseName() + QStringLiteral(".pdf");
    const QString pdf = Dialogs().SaveFileName(QStringLiteral("Salvar Carta de Correção"),
                                               QStringLiteral("Arquivos PDF (*.pdf)"), QStringLiteral("pdf"),
                                               m_ultimoArquivoAberto.isEmpty() ? PastaPDF : aberto.absolutePath(),
                                               proposto);
    if (pdf.isEmpty())
        return;
    TCCeImp carta;
    carta.SetArquivoNFe(ArquivoNFe);
    carta.SetArquivoEvento(ArquivoEvento);
    carta.SetPaisagem(false);
    if (TAppVerInfo *versao = dtmSistema()->AppVerInfo)
        carta.SetAutor(versao->CompanyName());
    try {
        carta.DefinirSaida(TCCeImp::SaidaPDF, pdf);
        carta.Executar();
    } catch (const std::exception &) {
        Dialogs().Error(QStringLiteral("Falha ao gerar o PDF"));
        return;
    }
    Dialogs().Information(QStringLiteral("PDF gerado com sucesso"));
    if (AbrirPDF)
        AbrirPDF(pdf);
}

void TmovVendasNFe::btnEnviarClick()
{
    Connection &conexao = ConexaoNFeVenda();
    const TEmailUsuario usuario = LerEmailUsuario(conexao, dtmSistema()->IdUsuario);
    if (usuario.Conta.isEmpty()) {
        Dialogs().Warning(QStringLiteral("Não existem uma conta de e-mail configurada para este USUÁRIO."));
        Abort();
    }
    const TDadosVendaNFe venda = LerDadosVendaNFe(conexao, m_idVenda);
    const QString para = venda.Cliente.Email.trimmed();
    if (para.isEmpty()) {
        Dialogs().Warning(QStringLiteral("Não existem uma conta de e-mail configurada para este CLIENTE."));
        Abort();
    }
    if (venda.ChaveNFe.isEmpty()) {
        Saida({QString(), QStringLiteral("Não foi possível localizar o XML para o envio"), QString()});
        return;
    }
    if (!CarregarXmlDaVenda())
        return;
    QDir().mkpath(PastaPDF);
    FiscalNFeDANFeRL.SetPathPDF(PastaPDF);
    const QString nomeEmpresa = NomeEmpresaNFe(conexao);
    const QStringList mensagem{QStringLiteral("Segue em anexo a NFe emitida.\r\r") + QStringLiteral("Atenciosamente, \r\r")
                               + nomeEmpresa};
    const QStringList copia = usuario.Copia.isEmpty() ? QStringList() : QStringList{usuario.Copia};
    {
        Chamada chamada(*this, TextoStatusNFe(TStatusFiscalNFe::stNFeEmail));
        FiscalNFe.NotasFiscais()[0].EnviarEmail(para, QStringLiteral("NFe ") + venda.Codigo, mensagem, true, copia);
    }
    Saida({QString(), QStringLiteral("A NFe em PDF e o XML foram enviados para o e-mail ") + para, QString()});
}

void TmovVendasNFe::Configurao1Click()
{
    if (!m_multiEmpresa) {
        QPointer<TmovVendasConfiguracao> dialogo = new TmovVendasConfiguracao(this);
        dialogo->ShowModal();
        delete dialogo.data();
    } else {
        QPointer<TcadSeriesVendasEditar> series = new TcadSeriesVendasEditar(this);
        series->ShowModal();
        delete series.data();
    }
    FormCreate();
}
