/*
 * Window that exports point-of-sale data chosen by check boxes to a folder picked by hand, to a
 * network folder, or, for "Internet", to a temporary folder whose .dat files are zipped and mailed
 * to the point of sale. btnEnviarClick stores the transport choice, checks the options with
 * ExportacaoPdv and resolves the folder. It then exports with progress written to memOutput, and
 * records the sending only when delivery succeeded. enviarEmail positions tblPontosVenda on the
 * chosen point of sale before reading its fields.
 */
#include "forms/exchange/ufrmDadosExportar.h"

#include "core/udtmSistema.h"
#include "data/comercial/udtmOvani.h"
#include "data/pdv/ExportacaoPdv.h"
#include "forms/exchange/TransporteIntercambio.h"
#include "platform/base/Exception.h"
#include "platform/files/ArquivoZip.h"
#include "platform/net/MimeMessage.h"
#include "platform/ui/DBLookupCombo.h"
#include "platform/ui/DialogService.h"
#include "platform/ui/FocusTracker.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>

namespace {

using TransporteIntercambio::Nomeado;

// Registry value name under which this window's transport choice is kept.
const QString kValorTipoExportacao = QStringLiteral("TipoExportacao");
// Name of the archive built in the temporary folder for mailing.
const QString kArquivoCompactado = QStringLiteral("dados_ovani.zip");

// Reads from the current row of tblPontosVenda, so the caller must position that row first.
QString textoPontoVenda(const char *campo)
{
    return dtmOvani()->tblPontosVenda.FieldByName(QString::fromLatin1(campo)).AsString().trimmed();
}

} // namespace

TfrmDadosExportar::TfrmDadosExportar(QWidget *parent) : TmstMaster(QStringLiteral("frmDadosExportar"), parent)
{
    setWindowTitle(QStringLiteral("Enviar Dados para o PDV"));
    auto *layout = new QVBoxLayout(ClientArea());

    auto *linhaConfiguracao = new QHBoxLayout;
    chkConfiguracao = Nomeado<QCheckBox>(ClientArea(), "chkConfiguracao", QStringLiteral("Configuração do Ponto de Venda"));
    cboPontoVenda = new DBLookupCombo(ClientArea());
    cboPontoVenda->setObjectName(QStringLiteral("cboPontoVenda"));
    cboPontoVenda->SetLookup(&dtmOvani()->tblPontosVenda, QStringLiteral("ID_PONTOVENDA"), QStringLiteral("TX_NOME"));
    cboPontoVenda->setMinimumWidth(260);
    // Hidden until the configuration box is checked; see chkConfiguracaoClick.
    cboPontoVenda->setVisible(false);
    linhaConfiguracao->addWidget(chkConfiguracao);
    linhaConfiguracao->addWidget(cboPontoVenda, 1);
    layout->addLayout(linhaConfiguracao);

    chkProdutos = Nomeado<QCheckBox>(ClientArea(), "chkProdutos", QStringLiteral("Cadastro de Produtos e Tabela de Preços"));
    chkVendedores = Nomeado<QCheckBox>(ClientArea(), "chkVendedores", QStringLiteral("Cadastro de Vendedores"));
    chkClientes = Nomeado<QCheckBox>(ClientArea(), "chkClientes", QStringLiteral("Cadastro de Clientes"));
    chkFormas = Nomeado<QCheckBox>(ClientArea(), "chkFormas", QStringLiteral("Cadastro de Formas e Prazos de Recebimento"));
    chkVendas = Nomeado<QCheckBox>(ClientArea(), "chkVendas", QStringLiteral("Movimento de Vendas"));
    // Sales movement is shown but cannot be chosen, and btnEnviarClick does not read it.
    chkVendas->setEnabled(false);
    for (QCheckBox *c : {chkProdutos, chkVendedores, chkClientes, chkFormas, chkVendas})
        layout->addWidget(c);

    auto *linhaEnvio = new QHBoxLayout;
    // grpTipo is set through the reference parameter, and its button ids are
    // TransporteIntercambio::Tipo values.
    rdgTipo = TransporteIntercambio::CriarGrupoTipo(ClientArea(), QStringLiteral("rdgTipo"), QStringLiteral("Tipo"), grpTipo);
    btnEnviar = new QPushButton(QStringLiteral("Enviar"), ClientArea());
    btnEnviar->setObjectName(QStringLiteral("btnEnviar"));
    linhaEnvio->addWidget(rdgTipo, 1);
    linhaEnvio->addWidget(btnEnviar);
    layout->addLayout(linhaEnvio);

    memOutput = new QPlainTextEdit(ClientArea());
    memOutput->setObjectName(QStringLiteral("memOutput"));
    memOutput->setReadOnly(true);
    memOutput->setMinimumSize(520, 220);
    layout->addWidget(memOutput, 1);

    connect(chkConfiguracao, &QCheckBox::clicked, this, [this] { chkConfiguracaoClick(); });
    connect(btnEnviar, &QPushButton::clicked, this, [this] { btnEnviarClick(); });

    // Opened here so the lookup combo and the company and point-of-sale fields can be read before
    // the first send.
    dtmSistema()->tblEmpresa.Open();
    dtmOvani()->tblConfiguracao.Open();
    dtmOvani()->tblPontosVenda.Open();
}

void TfrmDadosExportar::FormShow()
{
    TmstMaster::FormShow();
    // LerTipo clamps to the three types, so button() always finds one of the three buttons.
    grpTipo->button(TransporteIntercambio::LerTipo(kValorTipoExportacao))->setChecked(true);
}

void TfrmDadosExportar::chkConfiguracaoClick()
{
    cboPontoVenda->setVisible(chkConfiguracao->isChecked());
}

void TfrmDadosExportar::informar(const QString &linha)
{
    memOutput->appendPlainText(linha);
}

void TfrmDadosExportar::btnEnviarClick()
{
    const int tipo = grpTipo->checkedId();
    // The choice is stored before validation, so it is kept even when the send is refused or
    // cancelled.
    TransporteIntercambio::GravarTipo(kValorTipoExportacao, tipo);

    ExportacaoPdv::Opcoes opcoes;
    opcoes.configuracao = chkConfiguracao->isChecked();
    opcoes.produtos = chkProdutos->isChecked();
    opcoes.vendedores = chkVendedores->isChecked();
    opcoes.clientes = chkClientes->isChecked();
    opcoes.formasPrazos = chkFormas->isChecked();
    // The point of sale stays 0 unless the configuration is exported.
    opcoes.idPontoVenda = opcoes.configuracao ? cboPontoVenda->KeyValue().toInt() : 0;
    ExportacaoPdv exportacao(dtmSistema()->IBODatabase);
    bool semPontoVenda = false;
    // A non-empty text means refusal, and semPontoVenda tells that the point of sale is the
    // missing input, so focus goes to its combo.
    const QString recusa = exportacao.Verificar(opcoes, &semPontoVenda);
    if (!recusa.isEmpty()) {
        Dialogs().Warning(recusa);
        if (semPontoVenda)
            FocusRefused(cboPontoVenda);
        return;
    }

    QString pasta;
    // "Internet" writes into a folder of its own, removed with its files.
    QTemporaryDir temporaria;
    switch (tipo) {
    case TransporteIntercambio::Manual:
        pasta = Dialogs().SelectFolder(QStringLiteral("Selecione o diretório para o envio dos arquivos:"),
                                       dtmSistema()->CaminhoSistema);
        if (pasta.trimmed().isEmpty())
            return;
        // Ensures a trailing slash so file names can be appended.
        if (!pasta.endsWith(u'/'))
            pasta += u'/';
        break;
    case TransporteIntercambio::Rede:
        pasta = TransporteIntercambio::PastaRede(QStringLiteral("Selecione o diretório da rede para o envio dos arquivos:"));
        if (pasta.isEmpty())
            return;
        break;
    default:
        // Internet needs the point of sale because the mail address is read from its row.
        if (!opcoes.configuracao) {
            Dialogs().Warning(QStringLiteral("Para enviar dados por e-mail você deve selecionar o PONTO DE VENDA."));
            return;
        }
        // An invalid temporary folder stops the send with an exception rather than a warning.
        if (!temporaria.isValid())
            throw Exception(QStringLiteral("Não foi possível criar a pasta temporária: %1").arg(temporaria.errorString()));
        pasta = temporaria.path() + u'/';
        break;
    }

    WaitCursor ampulheta;
    memOutput->clear();
    informar(QStringLiteral("Exportando os dados para ") + pasta);
    try {
        // Each progress line of the export is appended to memOutput.
        exportacao.Exportar(opcoes, pasta, [this](const QString &linha) { informar(linha); });
        bool entregue = true;
        if (tipo == TransporteIntercambio::Internet) {
            informar(QString());
            informar(QStringLiteral("Compactando os arquivos"));
            QStringList arquivos;
            // Only .dat files directly in the folder are zipped, sorted by name and with full
            // paths.
            for (const QString &nome : QDir(pasta).entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
                arquivos << pasta + nome;
            ArquivoZip::compactar(pasta + kArquivoCompactado, arquivos);
            // A failed mail leaves entregue false, so the sending is not recorded; Manual and Rede
            // count as delivered once the export finishes.
            entregue = enviarEmail(pasta + kArquivoCompactado);
        }
        if (entregue)
            exportacao.RegistrarEnvio(opcoes.idPontoVenda);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &erro) {
        // Errors end the method here, before the refresh and the closing line.
        informar(QStringLiteral("Erro na exportação: ") + erro.message());
        Dialogs().Error(erro.message());
        return;
    }
    // Refreshed after every run that gets past the export, whether or not the mail was delivered.
    dtmOvani()->tblPontosVenda.Refresh();
    informar(QString());
    informar(QStringLiteral("Fim da Exportação"));
}

bool TfrmDadosExportar::enviarEmail(const QString &arquivo)
{
    // Moves tblPontosVenda to the chosen point of sale, so textoPontoVenda reads its name and mail
    // account.
    dtmOvani()->tblPontosVenda.Locate(QStringLiteral("ID_PONTOVENDA"), cboPontoVenda->KeyValue());
    const QString destino = textoPontoVenda("TX_EMAIL_CONTA");
    informar(QString());
    informar(QStringLiteral("Enviando e-mail para ") + destino);
    // A missing archive is logged and reported as not delivered, without trying to send.
    if (!QFileInfo::exists(arquivo)) {
        informar(QStringLiteral("Erro no envio: o arquivo %1 não foi criado.").arg(QFileInfo(arquivo).fileName()));
        return false;
    }
    try {
        MimeMessage mensagem;
        // The sender is the company name and account from the company table; the recipient is the
        // point of sale's name and account.
        mensagem.from = {dtmSistema()->tblEmpresa.FieldByName(QStringLiteral("TX_NOME")).AsString().trimmed(),
                         dtmSistema()->tblEmpresa.FieldByName(QStringLiteral("TX_EMAIL_CONTA")).AsString().trimmed()};
        mensagem.to = {{textoPontoVenda("TX_NOME"), destino}};
        mensagem.subject = QStringLiteral("ENVIO DE DADOS");
        mensagem.textBody = QStringLiteral("ENVIO DE DADOS PARA O PDV");
        // The attachment is encoded with UUEncode.
        mensagem.attachmentEncoding = MimeMessage::AttachmentEncoding::UUEncode;
        mensagem.attachFile(arquivo);
        SmtpClient cliente(TransporteIntercambio::ServidorSmtp());
        cliente.send(mensagem);
    } catch (const Exception &erro) {
        informar(QStringLiteral("Erro no envio: ") + erro.message());
        return false;
    }
    informar(QStringLiteral("E-mail enviado com sucesso."));
    return true;
}
