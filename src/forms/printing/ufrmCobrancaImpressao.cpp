/*
 * Drives the billing-print screen. The constructor lays out the filters and builds the six slip
 * layouts, all fed by the one in-memory pipeline pplCobranca. btnVisualizarClick opens qryCobranca
 * with the filters, checks the credit account and copies the rows into the pipeline. It then
 * either previews the layout chosen by imprimir or, when Saida is 'E', renders the boleto to PDF
 * and mails it through enviarPorEmail. Tipo, Saida, Selecao, the record ids, Origem, Destinatario,
 * Assunto and Corpo are read but never set here, so they must be filled before the click.
 */
#include "forms/printing/ufrmCobrancaImpressao.h"

#include "core/FuncoesEmail.h"
#include "core/udtmSistema.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/relatorios/ConsultasCobranca.h"
#include "data/relatorios/DadosCobranca.h"
#include "forms/printing/LayoutsCobranca.h"
#include "core/FiltrosRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/base/TextDigits.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

TfrmCobrancaImpressao::TfrmCobrancaImpressao(QWidget *parent)
    : TmstRelatorio(QStringLiteral("frmCobrancaImpressao"), QStringLiteral("Impressão de Cobrança"), parent),
      PastaBoletos(QCoreApplication::applicationDirPath() + QStringLiteral("/boletos")),
      qryCobranca(dtmSistema()->IBODatabase),
      qryConta(dtmSistema()->IBODatabase),
      pplCobranca(ColunasCobranca())
{
    periodo = new FiltroPeriodo(ClientArea(), QStringLiteral(" Vencimento "));
    Colocar(periodo, 0, 0);
    chkContraApresentacao = new QCheckBox(QStringLiteral("Contra Apresentação"), ClientArea());
    chkContraApresentacao->setObjectName(QStringLiteral("chkContraApresentacao"));
    Colocar(chkContraApresentacao, 1, 0);
    cliente = new FiltroPar(ClientArea(), QStringLiteral(" Clientes "), QStringLiteral("chkClientes"),
                            QStringLiteral("edtCliente"), dtmQuistavell()->tblClientes, QStringLiteral("ID_CLIENTE"),
                            QStringLiteral("TX_NOME"), QStringLiteral("Cliente: "));
    Colocar(cliente, 2, 0);
    contaCorrente = new FiltroEscolha(ClientArea(), QStringLiteral(" Conta Corrente "), QStringLiteral("edtContaCorrente"),
                                      dtmQuistavell()->tblContasCorrente, QStringLiteral("ID_PLANOCONTA"),
                                      QStringLiteral("TX_TITULO"));
    Colocar(contaCorrente, 3, 0);
    centroCusto = new FiltroPar(ClientArea(), QStringLiteral(" Centros de Custo "), QStringLiteral("chkCentrosCusto"),
                                QStringLiteral("edtCentroCusto"), dtmQuistavell()->tblCentrosCusto,
                                QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_TITULO"),
                                QStringLiteral("Centro de Custo: "));
    Colocar(centroCusto, 4, 0);
    chkComprovante = new QCheckBox(QStringLiteral("Comprovante de Entrega"), ClientArea());
    chkComprovante->setObjectName(QStringLiteral("chkComprovante"));
    Colocar(chkComprovante, 5, 0);

    LayoutsCobranca::Formulario(repCobrancaFormulario);
    LayoutsCobranca::Carne(repCobrancaCarne);
    LayoutsCobranca::Boleto(repCobrancaBoleto);
    LayoutsCobranca::Recibo(repCobrancaRecibo);
    LayoutsCobranca::Duplicata(repCobrancaDuplicata);
    LayoutsCobranca::Comprovante(repComprovante);
    // All six layouts share one pipeline object, so a single fill in btnVisualizarClick serves
    // whichever one is shown.
    for (Report *relatorio : {&repCobrancaFormulario, &repCobrancaCarne, &repCobrancaBoleto, &repCobrancaRecibo,
                              &repCobrancaDuplicata, &repComprovante})
        relatorio->setPipeline(QStringLiteral("Cobranca"), &pplCobranca);
}

TfrmCobrancaImpressao::~TfrmCobrancaImpressao() = default;

void TfrmCobrancaImpressao::abrirCobrancas()
{
    FiltroCobranca filtro;
    filtro.selecao = Selecao;
    filtro.recebimento = IdRecebimento;
    filtro.lancamento = IdLancamento;
    filtro.origem = Origem;
    // The period and account filters apply only when Selecao is 'S'. Otherwise the filter keeps
    // just the ids and origin, plus the client and cost centre when those filters are active.
    if (Selecao == u'S') {
        filtro.vencimentoDe = periodo->Inicio();
        filtro.vencimentoAte = periodo->Fim();
        filtro.contaCorrente = contaCorrente->Id();
    }
    if (cliente->Ativo())
        filtro.cliente = cliente->Id();
    if (centroCusto->Ativo())
        filtro.centroCusto = centroCusto->Id();
    SqlCobranca(filtro).Aplicar(qryCobranca);
    qryCobranca.Open();
}

void TfrmCobrancaImpressao::btnVisualizarClick()
{
    WaitCursor ampulheta;
    abrirCobrancas();
    // Closes qryCobranca on every return from this method, including the early ones. The close
    // happens only after imprimir or enviarPorEmail finish, so imprimir can still move to the
    // first record.
    struct FecharCobrancas {
        Query &query;
        ~FecharCobrancas() { query.Close(); }
    } fechar{qryCobranca};
    if (qryCobranca.IsEmpty()) {
        Dialogs().Warning(QStringLiteral("Não existem cobranças para serem impressas."));
        return;
    }
    const ContaCreditoCobranca conta = LerContaCreditoCobranca(qryCobranca, qryConta);
    // A missing account stops the run only for Tipo 'C'; other types go on with conta.achada
    // false.
    if (Tipo == u'C' && !conta.achada) {
        Dialogs().Error(QStringLiteral("Conta de crédito não cadastrada corretamente."));
        return;
    }
    try {
        // The pipeline is cleared first so rows from an earlier click are not printed again. An
        // Exception from LinhasCobranca leaves it partly filled but stops before any output.
        pplCobranca.clear();
        for (const QVariantList &linha :
             LinhasCobranca(qryCobranca, conta, Tipo == u'C', chkContraApresentacao->isChecked()))
            pplCobranca.appendRow(linha);
    } catch (const Exception &erro) {
        Dialogs().Error(erro.message());
        return;
    }
    if (Saida == u'E')
        enviarPorEmail(conta);
    else
        imprimir(conta);
}

void TfrmCobrancaImpressao::imprimir(const ContaCreditoCobranca &conta)
{
    // The order of checks sets precedence: the delivery-receipt box wins over everything, then
    // Tipo 'D', then a cash account, then a bank account by tipoCobranca. Any other especie or
    // unknown tipoCobranca shows nothing and gives no message.
    if (chkComprovante->isChecked()) {
        Visualizar(repComprovante);
        return;
    }
    if (Tipo == u'D') {
        // Named after the credit account of the instalments.
        repCobrancaDuplicata.name = QStringLiteral("Cobrança Duplicata %1").arg(conta.titulo).trimmed();
        Visualizar(repCobrancaDuplicata);
        return;
    }
    if (conta.especie == ContaCreditoCobranca::Especie::Caixa) {
        repCobrancaRecibo.name = QStringLiteral("Cobrança Recibo %1").arg(conta.descricao);
        Visualizar(repCobrancaRecibo);
        return;
    }
    if (conta.especie != ContaCreditoCobranca::Especie::Banco)
        return;
    Report *relatorio = nullptr;
    if (conta.tipoCobranca == u"F") {
        relatorio = &repCobrancaFormulario;
        relatorio->name = QStringLiteral("Cobrança Formulário %1").arg(conta.descricao);
    } else if (conta.tipoCobranca == u"B") {
        relatorio = &repCobrancaBoleto;
        relatorio->name = QStringLiteral("Cobrança Boletos %1").arg(conta.descricao);
    } else if (conta.tipoCobranca == u"C") {
        relatorio = &repCobrancaCarne;
        relatorio->name = QStringLiteral("Cobrança Carnês %1").arg(conta.descricao);
    }
    if (!relatorio)
        return;
    // A run counts as per document when a lancamento id is given but no recebimento id.
    const bool porDocumento = IdLancamento != 0 && IdRecebimento == 0;
    // For boletos not printed per document, the first record's name and e-mail are stored on the
    // shared system module before the preview opens.
    if (relatorio == &repCobrancaBoleto && !porDocumento) {
        qryCobranca.First();
        dtmSistema()->EmailNome = qryCobranca.FieldByName(QStringLiteral("TX_NOME")).AsString();
        dtmSistema()->EmailEndereco = qryCobranca.FieldByName(QStringLiteral("TX_EMAIL")).AsString();
    }
    // Clears those two values once the preview returns, whether or not they were set.
    struct LimparEmail {
        ~LimparEmail()
        {
            dtmSistema()->EmailNome.clear();
            dtmSistema()->EmailEndereco.clear();
        }
    } limpar;
    Visualizar(*relatorio);
}

void TfrmCobrancaImpressao::enviarPorEmail(const ContaCreditoCobranca &conta)
{
    if (Destinatario.trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("Informe o e-mail do destinatário."));
        return;
    }
    // Only a bank account of Tipo 'C' can be mailed, and the boleto layout is used whatever its
    // tipoCobranca.
    if (Tipo != u'C' || conta.especie != ContaCreditoCobranca::Especie::Banco) {
        Dialogs().Error(QStringLiteral("Conta de crédito não cadastrada corretamente."));
        return;
    }
    // The file is named with the nosso número's digits only.
    pplCobranca.first();
    // Only the first row names the file: a nosso número of "12.345-6" gives boleto_123456.pdf. A
    // value with no digits falls back to ID_RECEBIMENTO.
    QString numero = SomenteNumeros(pplCobranca.value(QStringLiteral("TX_NOSSO_NUMERO")).toString());
    if (numero.isEmpty())
        numero = pplCobranca.value(QStringLiteral("ID_RECEBIMENTO")).toString();
    const QString arquivo = QDir(PastaBoletos).filePath(QStringLiteral("boleto_%1.pdf").arg(numero));
    try {
        // Creates the folder next to the executable, along with any missing parents.
        QDir().mkpath(PastaBoletos);
        repCobrancaBoleto.name = QStringLiteral("Cobrança Boleto");
        dtmSistema()->LigarPipelinesSistema(repCobrancaBoleto);
        ReportPdfWriter::write(repCobrancaBoleto.render(), arquivo);
    } catch (const Exception &erro) {
        Dialogs().Error(erro.message());
        return;
    }
    const QFileInfo escrito(arquivo);
    // A missing or empty file is reported even when writing threw no Exception, so no mail goes
    // out without its attachment.
    if (!escrito.exists() || escrito.size() == 0) {
        Dialogs().Error(QStringLiteral("Não foi possível gravar o boleto em %1.").arg(arquivo));
        return;
    }
    // The only attachment is the file just written, and the result is reported only by dialog.
    if (EnviarEmail(Destinatario.trimmed(), Assunto, Corpo, true, {arquivo}))
        Dialogs().Information(QStringLiteral("Email enviado com sucesso"));
    else
        Dialogs().Error(QStringLiteral("Problema no envio do Email"));
}
