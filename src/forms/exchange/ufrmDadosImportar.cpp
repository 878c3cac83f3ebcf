/*
 * Receives the point-of-sale remittances. receber picks the source by transport and sends folder
 * imports to importarPasta, while receberEmail fetches each mail remittance into a temporary
 * folder and hands that folder to importarPasta as well. importarPasta is the one place a folder
 * is written through ImportacaoPdv. After a stored import it refreshes the open datasets and may
 * replace the memo with the folder's closing text. The memo is the running log, written through
 * informar, and the chosen transport is kept under the TipoImportacao value between uses of the
 * form.
 */
#include "forms/exchange/ufrmDadosImportar.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/financeiro/udtmQuistavell.h"
#include "forms/exchange/TransporteIntercambio.h"
#include "platform/base/Exception.h"
#include "platform/base/AtomicFile.h"
#include "platform/files/ArquivoZip.h"
#include "platform/net/ReceivedMessage.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/StatusBar.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QGridLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using TransporteIntercambio::Nomeado;

// Key under which GravarTipo stores the chosen transport and LerTipo reads it back in FormShow.
const QString kValorTipoImportacao = QStringLiteral("TipoImportacao");
// The attachment name a mail message must carry to be imported. The remittance is also written
// under this name in the temporary folder, whatever the attachment was called.
const QString kRemessa = QStringLiteral("dados_pdv.zip");

// The open datasets of the tables an import writes, read again afterwards.
void atualizarDatasetsAbertos()
{
    // Covers tables of both data modules. Closed datasets are skipped, so this opens nothing the
    // user had not opened.
    for (Dataset *dataset : std::initializer_list<Dataset *>{
             &dtmOvani()->tblIndicacoes, &dtmQuistavell()->tblPlanoContas, &dtmQuistavell()->tblClientes,
             &dtmQuistavell()->tblClientesComerciais, &dtmQuistavell()->tblClientesBancos, &dtmOvani()->tblVendas,
             &dtmOvani()->tblVendasProdutos, &dtmQuistavell()->tblRecebimentos, &dtmOvani()->tblTransferencias,
             &dtmOvani()->tblTransferenciasProdutos, &dtmOvani()->tblInventario, &dtmOvani()->tblInventarioProdutos}) {
        if (dataset->Active())
            dataset->Refresh();
    }
}

} // namespace

TfrmDadosImportar::TfrmDadosImportar(QWidget *parent) : TmstMaster(QStringLiteral("frmDadosImportar"), parent)
{
    setWindowTitle(QStringLiteral("Receber Dados"));
    auto *layout = new QVBoxLayout(ClientArea());
    mnuPrincipal = new QMenuBar(ClientArea());
    mnuPrincipal->setObjectName(QStringLiteral("mnuPrincipal"));
    QMenu *opcoes = mnuPrincipal->addMenu(QStringLiteral("Opções"));
    opcoes->setObjectName(QStringLiteral("mnuOpcoes"));
    mnuAbrirArquivos = opcoes->addAction(QStringLiteral("Abrir Arquivos"));
    mnuAbrirArquivos->setObjectName(QStringLiteral("mnuAbrirArquivos"));
    layout->setMenuBar(mnuPrincipal);

    auto *linha = new QGridLayout;
    rdgTipo = TransporteIntercambio::CriarGrupoTipo(ClientArea(), QStringLiteral("rdgTipo"),
                                                    QStringLiteral("Tipo de Recebimento"), grpTipo);
    btnReceber = Nomeado<QPushButton>(ClientArea(), "btnReceber", QStringLiteral("Receber"));
    btnAbrirArquivos = Nomeado<QPushButton>(ClientArea(), "btnAbrirArquivos", QStringLiteral("Abrir Arquivos"));
    btnFecharArquivos = Nomeado<QPushButton>(ClientArea(), "btnFecharArquivos", QStringLiteral("Fechar Arquivos"));
    btnImportarTodasVendas = Nomeado<QPushButton>(ClientArea(), "btnImportarTodasVendas", QStringLiteral("Importar Todas Vendas"));
    // The transport group spans both rows of the first column, with the four buttons in two rows
    // beside it.
    linha->addWidget(rdgTipo, 0, 0, 2, 1);
    linha->addWidget(btnReceber, 0, 1);
    linha->addWidget(btnAbrirArquivos, 0, 2);
    linha->addWidget(btnFecharArquivos, 1, 1);
    linha->addWidget(btnImportarTodasVendas, 1, 2);
    layout->addLayout(linha);

    memOutput = new QPlainTextEdit(ClientArea());
    memOutput->setObjectName(QStringLiteral("memOutput"));
    memOutput->setReadOnly(true);
    memOutput->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memOutput->setMinimumSize(560, 300);
    layout->addWidget(memOutput, 1);

    connect(btnReceber, &QPushButton::clicked, this, [this] { btnReceberClick(); });
    connect(btnAbrirArquivos, &QPushButton::clicked, this, [this] { btnAbrirArquivosClick(); });
    connect(btnImportarTodasVendas, &QPushButton::clicked, this, [this] { btnImportarTodasVendasClick(); });
    connect(mnuAbrirArquivos, &QAction::triggered, this, [this] { mnuAbrirArquivosClick(); });

    dtmSistema()->tblEmpresa.Open();
    dtmOvani()->tblConfiguracao.Open();
}

void TfrmDadosImportar::FormShow()
{
    TmstMaster::FormShow();
    // Restores the transport last stored by btnReceberClick. QButtonGroup::button yields null for
    // an id it does not hold, so LerTipo must return one of the group's ids.
    grpTipo->button(TransporteIntercambio::LerTipo(kValorTipoImportacao))->setChecked(true);
}

void TfrmDadosImportar::informar(const QString &linha)
{
    memOutput->appendPlainText(linha);
}

void TfrmDadosImportar::btnReceberClick()
{
    // The log is cleared and the transport stored before receiving, so the choice is kept even if
    // the receive fails or is cancelled.
    memOutput->clear();
    TransporteIntercambio::GravarTipo(kValorTipoImportacao, grpTipo->checkedId());
    receber(QStringLiteral("Selecione o diretório para a leitura os arquivos:"), true);
}

void TfrmDadosImportar::btnAbrirArquivosClick()
{
    // Same path as Receber, but it neither clears the memo, stores the transport nor announces the
    // folder.
    receber(QStringLiteral("Selecione o diretório para a recebimento dos arquivos:"), false);
}

// Internet goes straight to the mailbox and returns. Rede asks PastaRede with the same question.
// Any other id opens a folder dialog at the system path and adds a trailing slash, so "/dados/pdv"
// becomes "/dados/pdv/" and file names can be appended directly.
void TfrmDadosImportar::receber(const QString &pergunta, bool anunciarPasta)
{
    ImportacaoPdv importacao(dtmSistema()->IBODatabase);
    QString pasta;
    switch (grpTipo->checkedId()) {
    case TransporteIntercambio::Internet:
        receberEmail();
        return;
    case TransporteIntercambio::Rede:
        pasta = TransporteIntercambio::PastaRede(pergunta);
        break;
    default:
        pasta = Dialogs().SelectFolder(pergunta, dtmSistema()->CaminhoSistema);
        if (!pasta.trimmed().isEmpty() && !pasta.endsWith(u'/'))
            pasta += u'/';
        break;
    }
    if (pasta.trimmed().isEmpty())
        return;
    if (anunciarPasta)
        informar(QStringLiteral("Importando os dados de ") + pasta);
    // Folder imports use the ranges of every point of sale, unlike the mail path, which narrows
    // them to the sender's.
    importarPasta(pasta, importacao.FaixasPontosVenda());
}

// Returns false when the import stored nothing, leaving the datasets as they are. On success, a
// closing text found by Fechamento replaces the whole memo, dropping the step lines logged so far.
bool TfrmDadosImportar::importarPasta(const QString &pasta, const std::vector<ImportacaoPdv::FaixaIds> &faixas)
{
    WaitCursor ampulheta;
    ImportacaoPdv importacao(dtmSistema()->IBODatabase);
    const bool gravada = importacao.ImportarPasta(pasta, faixas, [this](const QString &linha) { informar(linha); });
    if (!gravada)
        return false;
    atualizarDatasetsAbertos();
    if (const std::optional<QString> fechamento = ImportacaoPdv::Fechamento(pasta))
        memOutput->setPlainText(*fechamento);
    return true;
}

// Message numbers run from 1 to the count connect returned. A message stays on the server when its
// sender is no point of sale, when it lacks the remittance, when the user declines it, or when
// extraction fails. It also stays when the import stores nothing. It is removed only after
// importarPasta returns true.
void TfrmDadosImportar::receberEmail()
{
    WaitCursor ampulheta;
    ImportacaoPdv importacao(dtmSistema()->IBODatabase);
    Pop3Client cliente(TransporteIntercambio::ServidorPop3());
    int mensagens = 0;
    try {
        // A connection failure ends the receive before any message is touched, with the reason in
        // the memo and the status bar.
        mensagens = cliente.connect();
    } catch (const Exception &erro) {
        stbStatus->SetSimpleText(QStringLiteral("Não foi possível conectar ao servidor de e-mails"));
        informar(erro.message());
        return;
    }
    informar(QStringLiteral("Conectado ao servidor."));
    informar(QString());
    if (mensagens == 0) {
        informar(QStringLiteral("Não existem arquivos de dados no servidor."));
        informar(QString());
        cliente.disconnect();
        return;
    }
    informar(QStringLiteral("Arquivos no servidor: ") + QString::number(mensagens));
    informar(QString());
    // An EPop3Error stops the loop at that message. Messages already removed stay removed, and the
    // client is still disconnected below.
    try {
        for (int numero = 1; numero <= mensagens; ++numero) {
            const ReceivedMessage mensagem = ReceivedMessage::parse(cliente.retrieve(numero));
            const QString remetente = mensagem.from.address;
            const QString pontoVenda = importacao.PontoVendaDoRemetente(remetente);
            if (pontoVenda.isEmpty()) {
                informar(QStringLiteral("Mensagem %1 de \"%2\" mantida no servidor: o remetente não é a conta de um ponto de venda.")
                             .arg(numero).arg(remetente));
                informar(QString());
                continue;
            }
            // Takes the first attachment whose last path part, after backslashes become slashes,
            // equals the remittance name ignoring case, and whose full name has no "..". For
            // example, "C:\envio\DADOS_PDV.ZIP" matches, while "x/../dados_pdv.zip" is passed
            // over.
            const auto anexo = std::find_if(mensagem.attachments.begin(), mensagem.attachments.end(), [](const MailAttachment &a) {
                return QFileInfo(QString(a.fileName).replace(u'\\', u'/')).fileName().compare(kRemessa, Qt::CaseInsensitive) == 0
                    && !a.fileName.contains(QStringLiteral(".."));
            });
            if (anexo == mensagem.attachments.end()) {
                informar(QStringLiteral("Mensagem %1 de %2 mantida no servidor: não traz o arquivo %3.").arg(numero).arg(pontoVenda, kRemessa));
                informar(QString());
                continue;
            }
            if (!Dialogs().Question(QStringLiteral("Importar a remessa de %1 (%2)?").arg(pontoVenda, remetente))) {
                informar(QStringLiteral("Mensagem %1 de %2 mantida no servidor.").arg(numero).arg(pontoVenda));
                informar(QString());
                continue;
            }
            // Each accepted message gets its own temporary folder, removed when it leaves scope at
            // the end of the iteration, so one remittance's files never mix with another's.
            QTemporaryDir temporaria;
            if (!temporaria.isValid())
                throw Exception(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(temporaria.errorString()));
            const QString pasta = temporaria.path() + u'/';
            informar(QStringLiteral("Recebendo a remessa..."));
            informar(QString());
            writeFileAtomically(pasta + kRemessa, anexo->content);
            informar(QStringLiteral("Recebido ") + pasta + kRemessa);
            informar(QString());
            try {
                // Only the files ImportacaoPdv expects are extracted. On an error the message is
                // kept and the loop moves on to the next one.
                ArquivoZip::extrair(pasta + kRemessa, pasta, ImportacaoPdv::ArquivosEsperados());
            } catch (const Exception &erro) {
                informar(QStringLiteral("Ocorreu um erro ao descompactar o arquivo de remessa."));
                informar(erro.message());
                informar(QString());
                continue;
            }
            informar(QStringLiteral("Processando os arquivos..."));
            informar(QString());
            if (importarPasta(pasta, importacao.FaixasPontosVenda(remetente)))
                cliente.remove(numero);
        }
    } catch (const EPop3Error &erro) {
        informar(erro.message());
    }
    cliente.disconnect();
    stbStatus->SetSimpleText(QStringLiteral("Desconectado"));
}

// EAbort is rethrown untouched so an abort ends the action as usual. Any other Exception is
// reported in the memo and a dialog, and the datasets are then left unrefreshed.
void TfrmDadosImportar::btnImportarTodasVendasClick()
{
    const QString arquivo = Dialogs().OpenFileName(QStringLiteral("Selecione o arquivo de vendas"),
                                                   QStringLiteral("Arquivos de dados (*.dat);;Todos os arquivos (*)"),
                                                   QStringLiteral("dat"), dtmSistema()->CaminhoSistema);
    if (arquivo.isEmpty())
        return;
    WaitCursor ampulheta;
    ImportacaoPdv importacao(dtmSistema()->IBODatabase);
    try {
        const int registros = importacao.ImportarVendasTexto(arquivo, importacao.FaixasPontosVenda());
        informar(QStringLiteral("Vendas importadas: ") + QString::number(registros));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &erro) {
        informar(QStringLiteral("A importação foi recusada: nada foi gravado."));
        Dialogs().Error(erro.message());
        return;
    }
    atualizarDatasetsAbertos();
}

// Nothing is logged when the dialog is cancelled.
void TfrmDadosImportar::mnuAbrirArquivosClick()
{
    QString pasta = Dialogs().SelectFolder(QStringLiteral("Selecione o diretório para a recebimento dos arquivos:"),
                                           dtmSistema()->CaminhoSistema);
    if (pasta.trimmed().isEmpty())
        return;
    for (const QString &nome : ImportacaoPdv::AbrirArquivos(pasta))
        informar(QStringLiteral("Aberto _") + nome);
}
