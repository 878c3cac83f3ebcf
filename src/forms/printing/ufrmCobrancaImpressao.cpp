#include "forms/printing/ufrmCobrancaImpressao.h"

#include "core/CobrancaBoleto.h"
#include "core/FuncoesEmail.h"
#include "core/udtmSistema.h"
#include "core/uExtenso.h"
#include "data/relatorios/ConsultasCobranca.h"
#include "data/udtmQuistavell.h"
#include "forms/printing/LayoutsCobranca.h"
#include "forms/reports/FiltrosRelatorio.h"
#include "platform/base/Exception.h"
#include "platform/base/TextDigits.h"
#include "platform/report/ReportPdfWriter.h"
#include "platform/ui/DialogService.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// The receivable's columns copied into each slip record.
const QStringList ColunasConsultaCobranca = {
    QStringLiteral("ID_CLIENTE"),     QStringLiteral("CD_CLIENTE"),     QStringLiteral("TX_NOME"),
    QStringLiteral("TX_EMAIL"),       QStringLiteral("TX_ENDERECO"),    QStringLiteral("NR_NUMERO"),
    QStringLiteral("TX_COMPLEMENTO"), QStringLiteral("TX_BAIRRO"),      QStringLiteral("TX_CIDADE"),
    QStringLiteral("TX_ESTADO"),      QStringLiteral("TX_CEP"),         QStringLiteral("TX_CNPJ"),
    QStringLiteral("TX_CPF"),         QStringLiteral("TX_IE"),          QStringLiteral("ID_RECEBIMENTO"),
    QStringLiteral("ID_CONTA_CREDITO"), QStringLiteral("ID_CENTROCUSTO"), QStringLiteral("TX_DESCRICAO"),
    QStringLiteral("TX_REFERENCIA"),  QStringLiteral("CD_CREDITO"),     QStringLiteral("DT_EMISSAO"),
    QStringLiteral("DT_VENCIMENTO"),  QStringLiteral("VL_DOCUMENTO"),   QStringLiteral("NR_PARCELA"),
    QStringLiteral("NR_PARCELAS"),    QStringLiteral("TL_MENSAGENS"),   QStringLiteral("TL_INSTRUCOES"),
    QStringLiteral("TL_OBSERVACAO"),  QStringLiteral("VL_LIQUIDO"),     QStringLiteral("VL_MULTA"),
    QStringLiteral("TX_CENTROCUSTO"),
};

// The fields worked out per record.
const QStringList ColunasCalculadasCobranca = {
    QStringLiteral("TX_COBRANCA_NOME"),   QStringLiteral("TX_COBRANCA_DOCUMENTO"), QStringLiteral("TX_COBRANCA_ENDERECO"),
    QStringLiteral("NR_COBRANCA_NUMERO"), QStringLiteral("TX_COBRANCA_COMPLEMENTO"), QStringLiteral("TX_COBRANCA_BAIRRO"),
    QStringLiteral("TX_COBRANCA_CIDADE"), QStringLiteral("TX_COBRANCA_ESTADO"),    QStringLiteral("TX_COBRANCA_CEP"),
    QStringLiteral("TX_SACADO_ENDERECO"), QStringLiteral("TX_SACADO_CIDADE"),      QStringLiteral("TX_DOCUMENTO_CLIENTE"),
    QStringLiteral("TX_CLIENTE_ENDERECO"), QStringLiteral("TX_CLIENTE_CIDADE"),    QStringLiteral("TX_REPRESENTACAO"),
    QStringLiteral("TX_CODIGO_BARRAS"),   QStringLiteral("TX_NOSSO_NUMERO"),       QStringLiteral("TX_AGENCIA_CODIGO"),
    QStringLiteral("TX_CODIGO_BANCO"),    QStringLiteral("TX_VENCIMENTO"),         QStringLiteral("TX_EXTENSO"),
    QStringLiteral("TX_CARTEIRA"),        QStringLiteral("CD_BANCO"),              QStringLiteral("TX_PARCELA"),
    QStringLiteral("TX_LOCAL_PAGAMENTO"), QStringLiteral("TX_ESPECIE"),            QStringLiteral("VL_COBRANCA_TOTAL"),
};

QString juntarCobranca(const QStringList &pecas, const QString &separador)
{
    QStringList cheias;
    for (const QString &peca : pecas)
        if (!peca.trimmed().isEmpty())
            cheias << peca.trimmed();
    return cheias.join(separador);
}

// "Rua A, 10 sala 2 - Centro" and "80000-000 Curitiba - PR".
QString linhaEnderecoCobranca(const QString &endereco, int numero, const QString &complemento, const QString &bairro)
{
    const QString rua = juntarCobranca({endereco, numero > 0 ? QString::number(numero) : QString()}, QStringLiteral(", "));
    return juntarCobranca({juntarCobranca({rua, complemento}, QStringLiteral(" ")), bairro}, QStringLiteral(" - "));
}

QString linhaCidadeCobranca(const QString &cep, const QString &cidade, const QString &estado)
{
    return juntarCobranca({cep, juntarCobranca({cidade, estado}, QStringLiteral(" - "))}, QStringLiteral(" "));
}

QString dataCobranca(const Field &campo)
{
    return campo.IsNull() ? QString() : campo.AsDateTime().date().toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

struct TfrmCobrancaImpressao::ContaSlip {
    enum class Especie { Nenhuma, Caixa, Banco };
    bool achada = false;
    Especie especie = Especie::Nenhuma;
    QString titulo;     // the chart account's title
    QString descricao;  // the cash or bank account's TX_DESCRICAO
    QString tipoCobranca;
    QString localPagamento;
    ContaCobranca banco;
};

TfrmCobrancaImpressao::TfrmCobrancaImpressao(QWidget *parent)
    : TmstRelatorio(QStringLiteral("frmCobrancaImpressao"), QStringLiteral("Impressão de Cobrança"), parent),
      PastaBoletos(QCoreApplication::applicationDirPath() + QStringLiteral("/boletos")),
      qryCobranca(dtmSistema()->IBODatabase),
      qryConta(dtmSistema()->IBODatabase),
      pplCobranca(ColunasConsultaCobranca + ColunasCalculadasCobranca)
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

TfrmCobrancaImpressao::ContaSlip TfrmCobrancaImpressao::contaDoCredito()
{
    ContaSlip conta;
    qryCobranca.First();
    const QVariant id = qryCobranca.FieldByName(QStringLiteral("ID_CONTA_CREDITO")).Value();
    SqlContaCreditoCobranca(id).Aplicar(qryConta);
    qryConta.Open();
    if (qryConta.IsEmpty()) {
            qryConta.Close();
        return conta;
    }
    conta.achada = true;
    conta.titulo = qryConta.FieldByName(QStringLiteral("TX_TITULO")).AsString();
    const QString classificacao = qryConta.FieldByName(QStringLiteral("CD_CLASSIFICACAO")).AsString().trimmed();
    const QString caixas = qryConta.FieldByName(QStringLiteral("CD_CONTA_CONTASCAIXA")).AsString().trimmed();
    const QString bancos = qryConta.FieldByName(QStringLiteral("CD_CONTA_CONTASBANCARIAS")).AsString().trimmed();
    qryConta.Close();
    if (!classificacao.isEmpty() && classificacao == caixas) {
        SqlContaCaixaCobranca(id).Aplicar(qryConta);
        qryConta.Open();
        if (!qryConta.IsEmpty()) {
            conta.especie = ContaSlip::Especie::Caixa;
            conta.descricao = qryConta.FieldByName(QStringLiteral("TX_DESCRICAO")).AsString();
        }
    } else if (!classificacao.isEmpty() && classificacao == bancos) {
        SqlContaBancariaCobranca(id).Aplicar(qryConta);
        qryConta.Open();
        if (!qryConta.IsEmpty()) {
            const auto texto = [this](const char *campo) { return qryConta.FieldByName(QString::fromLatin1(campo)).AsString(); };
            conta.especie = ContaSlip::Especie::Banco;
            conta.descricao = texto("TX_DESCRICAO");
            conta.tipoCobranca = texto("TP_COBRANCA").trimmed();
            conta.localPagamento = texto("TX_LOCALPAGAMENTO_1");
            conta.banco = {texto("CD_COBRANCA"), texto("CD_CONVENIO"), texto("CD_AGENCIA"), texto("CD_AGENCIA_DV"),
                           texto("CD_CONTA"), texto("CD_CONTA_DV"), texto("CD_BANCO"), texto("CD_BANCO_DV"),
                           qryConta.FieldByName(QStringLiteral("VL_COBRANCA")).AsCurrency()};
        }
    }
    qryConta.Close();
    return conta;
}

void TfrmCobrancaImpressao::preencher(const ContaSlip &conta)
{
    const bool cobranca = Tipo == u'C';
    const bool banco = cobranca && conta.especie == ContaSlip::Especie::Banco;
    TExtenso extenso;
    pplCobranca.clear();
    for (qryCobranca.First(); !qryCobranca.Eof(); qryCobranca.Next()) {
        // No slip of the run prints when one of them has no client to bill.
        if (qryCobranca.FieldByName(QStringLiteral("ID_CLIENTE")).IsNull())
            throw Exception(QStringLiteral("Não foi possível imprimir esse boleto"));
        QHash<QString, QVariant> valores;
        for (const QString &coluna : ColunasConsultaCobranca)
            valores.insert(coluna, qryCobranca.FieldByName(coluna).Value());
        const auto texto = [this](const QString &campo) { return qryCobranca.FieldByName(campo).AsString().trimmed(); };
        for (const char *data : {"DT_EMISSAO", "DT_VENCIMENTO"})
            valores.insert(QString::fromLatin1(data), dataCobranca(qryCobranca.FieldByName(QString::fromLatin1(data))));
        const Currency documento = qryCobranca.FieldByName(QStringLiteral("VL_DOCUMENTO")).AsCurrency();
        valores.insert(QStringLiteral("VL_DOCUMENTO"), QVariant::fromValue(documento));
        valores.insert(QStringLiteral("VL_LIQUIDO"), QVariant::fromValue(qryCobranca.FieldByName(QStringLiteral("VL_LIQUIDO")).AsCurrency()));
        valores.insert(QStringLiteral("VL_MULTA"), QVariant::fromValue(qryCobranca.FieldByName(QStringLiteral("VL_MULTA")).AsCurrency()));
        const int numero = qryCobranca.FieldByName(QStringLiteral("NR_NUMERO")).AsInteger();
        valores.insert(QStringLiteral("TX_DOCUMENTO_CLIENTE"),
                       texto(QStringLiteral("TP_CLIENTE")) == u"F" ? texto(QStringLiteral("TX_CPF")) : texto(QStringLiteral("TX_CNPJ")));
        valores.insert(QStringLiteral("TX_CLIENTE_ENDERECO"),
                       linhaEnderecoCobranca(texto(QStringLiteral("TX_ENDERECO")), numero,
                                             texto(QStringLiteral("TX_COMPLEMENTO")), texto(QStringLiteral("TX_BAIRRO"))));
        valores.insert(QStringLiteral("TX_CLIENTE_CIDADE"),
                       linhaCidadeCobranca(texto(QStringLiteral("TX_CEP")), texto(QStringLiteral("TX_CIDADE")),
                                           texto(QStringLiteral("TX_ESTADO"))));
        valores.insert(QStringLiteral("TX_PARCELA"), QStringLiteral("%1/%2").arg(texto(QStringLiteral("NR_PARCELA")),
                                                                               texto(QStringLiteral("NR_PARCELAS"))));
        valores.insert(QStringLiteral("TX_VENCIMENTO"), chkContraApresentacao->isChecked()
                                                            ? QVariant(QStringLiteral("CONTRA APRESENTAÇÃO"))
                                                            : valores.value(QStringLiteral("DT_VENCIMENTO")));
        extenso.setNumero(documento.toString(u','));
        valores.insert(QStringLiteral("TX_EXTENSO"), u'(' + extenso.Extenso().trimmed() + u')');
        valores.insert(QStringLiteral("VL_COBRANCA_TOTAL"), QVariant::fromValue(banco ? documento + conta.banco.tarifa : documento));
        if (cobranca) {
            // The payer: the client, or the father, mother or responsible person.
            const QString correspondencia = texto(QStringLiteral("TP_CORRESPONDENCIA"));
            const QString pessoa = correspondencia == u"P" ? QStringLiteral("TX_PAI_")
                : correspondencia == u"M"                  ? QStringLiteral("TX_MAE_")
                : correspondencia == u"R"                  ? QStringLiteral("TX_RESP_")
                                                           : QString();
            const auto dePessoa = [&](const QString &sufixo, const QString &doCliente) {
                return pessoa.isEmpty() ? texto(doCliente) : texto(pessoa + sufixo);
            };
            const QString endereco = dePessoa(QStringLiteral("ENDERECO"), QStringLiteral("TX_ENDERECO"));
            const int numeroPagador = pessoa.isEmpty() ? numero : 0;
            const QString complemento = pessoa.isEmpty() ? texto(QStringLiteral("TX_COMPLEMENTO")) : QString();
            const QString bairro = dePessoa(QStringLiteral("BAIRRO"), QStringLiteral("TX_BAIRRO"));
            const QString cidade = dePessoa(QStringLiteral("CIDADE"), QStringLiteral("TX_CIDADE"));
            const QString estado = dePessoa(QStringLiteral("ESTADO"), QStringLiteral("TX_ESTADO"));
            const QString cep = dePessoa(QStringLiteral("CEP"), QStringLiteral("TX_CEP"));
            valores.insert(QStringLiteral("TX_COBRANCA_NOME"), dePessoa(QStringLiteral("NOME"), QStringLiteral("TX_NOME")));
            valores.insert(QStringLiteral("TX_COBRANCA_DOCUMENTO"),
                           pessoa.isEmpty() ? valores.value(QStringLiteral("TX_DOCUMENTO_CLIENTE")).toString()
                                            : texto(pessoa + QStringLiteral("CPF")));
            valores.insert(QStringLiteral("TX_COBRANCA_ENDERECO"), endereco);
            valores.insert(QStringLiteral("NR_COBRANCA_NUMERO"), numeroPagador);
            valores.insert(QStringLiteral("TX_COBRANCA_COMPLEMENTO"), complemento);
            valores.insert(QStringLiteral("TX_COBRANCA_BAIRRO"), bairro);
            valores.insert(QStringLiteral("TX_COBRANCA_CIDADE"), cidade);
            valores.insert(QStringLiteral("TX_COBRANCA_ESTADO"), estado);
            valores.insert(QStringLiteral("TX_COBRANCA_CEP"), cep);
            valores.insert(QStringLiteral("TX_SACADO_ENDERECO"), linhaEnderecoCobranca(endereco, numeroPagador, complemento, bairro));
            valores.insert(QStringLiteral("TX_SACADO_CIDADE"), linhaCidadeCobranca(cep, cidade, estado));
        }
        if (banco) {
            const QString referencia = QStringLiteral("nº %1 de %2").arg(texto(QStringLiteral("CD_CREDITO")), texto(QStringLiteral("TX_NOME")));
            const QDate vencimento = qryCobranca.FieldByName(QStringLiteral("DT_VENCIMENTO")).AsDateTime().date();
            const CamposBoleto campos = CalcularBoleto(conta.banco, {texto(QStringLiteral("CD_CREDITO")), vencimento, documento},
                                                       referencia);
            valores.insert(QStringLiteral("TX_CODIGO_BARRAS"), campos.codigoBarras);
            valores.insert(QStringLiteral("TX_REPRESENTACAO"), campos.linhaDigitavel);
            valores.insert(QStringLiteral("TX_NOSSO_NUMERO"), campos.nossoNumero);
            valores.insert(QStringLiteral("TX_AGENCIA_CODIGO"), campos.agenciaCodigo);
            valores.insert(QStringLiteral("TX_CARTEIRA"), campos.carteira);
            valores.insert(QStringLiteral("CD_BANCO"), campos.rotuloBanco);
            valores.insert(QStringLiteral("TX_CODIGO_BANCO"), conta.banco.banco.trimmed() + u'-' + conta.banco.bancoDv.trimmed());
            valores.insert(QStringLiteral("TX_LOCAL_PAGAMENTO"),
                           conta.localPagamento.trimmed().isEmpty()
                               ? QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO")
                               : conta.localPagamento.trimmed());
            valores.insert(QStringLiteral("TX_ESPECIE"), QStringLiteral("R$"));
        }
        QVariantList linha;
        for (const QString &coluna : ColunasConsultaCobranca + ColunasCalculadasCobranca)
            linha << valores.value(coluna);
        pplCobranca.appendRow(linha);
    }
}

void TfrmCobrancaImpressao::btnVisualizarClick()
{
    WaitCursor ampulheta;
    abrirCobrancas();
    struct FecharCobrancas {
        Query &query;
        ~FecharCobrancas() { query.Close(); }
    } fechar{qryCobranca};
    if (qryCobranca.IsEmpty()) {
        Dialogs().Warning(QStringLiteral("Não existem cobranças para serem impressas."));
        return;
    }
    const ContaSlip conta = contaDoCredito();
    if (Tipo == u'C' && !conta.achada) {
        Dialogs().Error(QStringLiteral("Conta de crédito não cadastrada corretamente."));
        return;
    }
    try {
        preencher(conta);
    } catch (const Exception &erro) {
        Dialogs().Error(erro.message());
        return;
    }
    if (Saida == u'E')
        enviarPorEmail(conta);
    else
        imprimir(conta);
}

void TfrmCobrancaImpressao::imprimir(const ContaSlip &conta)
{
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
    if (conta.especie == ContaSlip::Especie::Caixa) {
        repCobrancaRecibo.name = QStringLiteral("Cobrança Recibo %1").arg(conta.descricao);
        Visualizar(repCobrancaRecibo);
        return;
    }
    if (conta.especie != ContaSlip::Especie::Banco)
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
    const bool porDocumento = IdLancamento != 0 && IdRecebimento == 0;
    if (relatorio == &repCobrancaBoleto && !porDocumento) {
        qryCobranca.First();
        dtmSistema()->EmailNome = qryCobranca.FieldByName(QStringLiteral("TX_NOME")).AsString();
        dtmSistema()->EmailEndereco = qryCobranca.FieldByName(QStringLiteral("TX_EMAIL")).AsString();
    }
    struct LimparEmail {
        ~LimparEmail()
        {
            dtmSistema()->EmailNome.clear();
            dtmSistema()->EmailEndereco.clear();
        }
    } limpar;
    Visualizar(*relatorio);
}

void TfrmCobrancaImpressao::enviarPorEmail(const ContaSlip &conta)
{
    if (Destinatario.trimmed().isEmpty()) {
        Dialogs().Error(QStringLiteral("Informe o e-mail do destinatário."));
        return;
    }
    if (Tipo != u'C' || conta.especie != ContaSlip::Especie::Banco) {
        Dialogs().Error(QStringLiteral("Conta de crédito não cadastrada corretamente."));
        return;
    }
    // The file is named with the nosso número's digits only.
    pplCobranca.first();
    QString numero = SomenteNumeros(pplCobranca.value(QStringLiteral("TX_NOSSO_NUMERO")).toString());
    if (numero.isEmpty())
        numero = pplCobranca.value(QStringLiteral("ID_RECEBIMENTO")).toString();
    const QString arquivo = QDir(PastaBoletos).filePath(QStringLiteral("boleto_%1.pdf").arg(numero));
    try {
        QDir().mkpath(PastaBoletos);
        repCobrancaBoleto.name = QStringLiteral("Cobrança Boleto");
        dtmSistema()->LigarPipelinesSistema(repCobrancaBoleto);
        ReportPdfWriter::write(repCobrancaBoleto.render(), arquivo);
    } catch (const Exception &erro) {
        Dialogs().Error(erro.message());
        return;
    }
    const QFileInfo escrito(arquivo);
    if (!escrito.exists() || escrito.size() == 0) {
        Dialogs().Error(QStringLiteral("Não foi possível gravar o boleto em %1.").arg(arquivo));
        return;
    }
    if (EnviarEmail(Destinatario.trimmed(), Assunto, Corpo, true, {arquivo}))
        Dialogs().Information(QStringLiteral("Email enviado com sucesso"));
    else
        Dialogs().Error(QStringLiteral("Problema no envio do Email"));
}
