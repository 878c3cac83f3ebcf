// Receivables and payables entered through the financial module, their
// cost splits, and client and supplier contracts: defaults, when an
// instalment is settled, the split of a partly paid payable, the payable a
// receivable pays, and what a receivable costs today.

#include "data/financeiro/udtmQuistavell.h"

#include "core/FuncoesMoeda.h"
#include "core/RegrasDataset.h"
#include "data/financeiro/udtmQuistavellCalculos.h"
#include "data/financeiro/udtmQuistavellSql.h"

using namespace Qt::StringLiterals;
using quistavell::escreveEm;

namespace {

// Prepended to TX_DESCRICAO of the paid part when dividirPagamentoParcial splits a payable. The
// prefix is added before the fields are copied, so the open remainder carries it as well.
const QString PrefixoPagamentoParcial = u"Pgtº.Parc. - "_s;

// What a payable's remainder takes from its paid part.
const char16_t *const CamposDoRestante[] = {
    u"ID_CONTA_CREDITO", u"ID_CONTA_DESPESA", u"ID_CENTROCUSTO", u"TX_DESCRICAO", u"DT_EMISSAO",
    u"DT_LANCAMENTO", u"ID_TIPODOCUMENTO", u"CD_CREDITO", u"ID_FORMA_CREDITO", u"ID_LANCAMENTO",
    u"TP_LANCAMENTO"};

// Reads the named field of the current row as Currency.
Currency valor(const Dataset &dataset, const QString &campo)
{
    return dataset.FieldByName(campo).AsCurrency();
}

// True only for situation "A" or "B". Under any other code the before-post handlers leave
// TP_SITUACAO as it stands.
bool abertaOuQuitada(const Dataset &dataset)
{
    const QString situacao = dataset.FieldByName(u"TP_SITUACAO"_s).AsString();
    return situacao == u"A" || situacao == u"B";
}

// The instalments a contract launched: rows of `tabela` (id `id`) of kind
// "R" in `campoTipo` whose TP_LANCAMENTO is `lancamento` and ID_LANCAMENTO
// the contract's, by due date; a new one starts open, of the contract. The
// rules come back for the caller to go on.
RegrasDataset parcelasDoContrato(Query &parcelas, const QString &nome, const QString &tabela, const QString &id,
                                 const QString &campoTipo, const QString &lancamento, Query &contratos)
{
    // The table, kind column and launch code go into the SQL text through arg(), so they must be
    // fixed names. Only the contract id arrives as a parameter, taken from the master through the
    // ID_LANCAMENTO=ID_CONTRATO link.
    DeclararDetalhe(parcelas, nome,
                   u"SELECT * FROM %1 WHERE %2 = 'R' AND TP_LANCAMENTO = '%3' AND ID_LANCAMENTO = :ID_LANCAMENTO "
                   "ORDER BY DT_VENCIMENTO"_s.arg(tabela, campoTipo, lancamento),
                   contratos, u"ID_LANCAMENTO=ID_CONTRATO"_s);
    RegrasDataset regras(parcelas);
    regras.Id(id, tabela)
        .Padrao(u"TP_LANCAMENTO"_s, lancamento)
        .Padrao(campoTipo, u"R"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s);
    return regras;
}

} // namespace

// Sets the defaults every new instalment of the financial module gets. It generates the id from
// `tabela`, sets kind "R", situation open, launch code "QSV" and the three marks at "N". It
// returns the rules so tblPagamentos can add its own marks on top.
RegrasDataset TdtmQuistavell::parcelaNova(Query &parcelas, const QString &id, const QString &tabela,
                                          const QString &campoTipo)
{
    RegrasDataset regras(parcelas);
    regras.Id(id, tabela)
        .Padrao(campoTipo, u"R"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_LANCAMENTO"_s, [this] { return QVariant(Hoje().toQDateTime()); })
        .Padrao(u"TP_LANCAMENTO"_s, u"QSV"_s);
    for (const QString &marca : {u"TP_CONFERIDO"_s, u"TP_CONTABILIZAR"_s, u"TP_CUSTO"_s})
        regras.Padrao(marca, u"N"_s);
    return regras;
}

// Base selection with no WHERE, ending in a space so callers can append their own clause against
// alias R. The client name comes from the client whose analytic account is the debit account;
// FIRST 1 picks one row if several share it. The LEFT JOINs keep rows whose credit or revenue
// account is empty.
QString quistavell::selecaoRecebimentos()
{
    return u"SELECT R.*, (SELECT FIRST 1 C.TX_NOME FROM QSV_CLIENTES C WHERE C.ID_PLANOCONTA = R.ID_CONTA_DEBITO) "
           "AS TX_CLIENTE, CC.TX_TITULO AS TX_CONTACORRENTE, CR.TX_TITULO AS TX_CONTA_RECEITA "
           "FROM QSV_RECEBIMENTOS R LEFT JOIN QSV_PLANOCONTAS CC ON CC.ID_PLANOCONTA = R.ID_CONTA_CREDITO "
           "LEFT JOIN QSV_PLANOCONTAS CR ON CR.ID_PLANOCONTA = R.ID_CONTA_RECEITA "_s;
}

// Mirror of selecaoRecebimentos for alias P. Here the supplier is matched on the credit account
// and the current account on the debit side. The cheque number is joined in and stays null when
// the payable has no ID_CHEQUE.
QString quistavell::selecaoPagamentos()
{
    return u"SELECT P.*, (SELECT FIRST 1 F.TX_NOME FROM QSV_FORNECEDORES F WHERE F.ID_PLANOCONTA = P.ID_CONTA_CREDITO) "
           "AS TX_FAVORECIDO, (SELECT FIRST 1 F.TX_CNPJ FROM QSV_FORNECEDORES F "
           "WHERE F.ID_PLANOCONTA = P.ID_CONTA_CREDITO) AS TX_FAVORECIDO_CNPJ, CC.TX_TITULO AS TX_CONTACORRENTE, "
           "CD.TX_TITULO AS TX_CONTA_DESPESA, CH.CD_CHEQUE FROM QSV_PAGAMENTOS P "
           "LEFT JOIN QSV_PLANOCONTAS CC ON CC.ID_PLANOCONTA = P.ID_CONTA_DEBITO "
           "LEFT JOIN QSV_PLANOCONTAS CD ON CD.ID_PLANOCONTA = P.ID_CONTA_DESPESA "
           "LEFT JOIN QSV_CHEQUES CH ON CH.ID_CHEQUE = P.ID_CHEQUE "_s;
}

// Every dataset is declared before its handlers, rules and calculated fields are attached. Each
// detail is declared after its master, since DeclararDetalhe takes the master dataset.
void TdtmQuistavell::prepararParcelas()
{
    using quistavell::selecaoPagamentos;
    using quistavell::selecaoRecebimentos;

    // The main list shows only kind 'R' receivables. escreveEm is given the same selection without
    // this WHERE, plus the table, alias and key.
    Declarar(tblRecebimentos, u"tblRecebimentos"_s,
            selecaoRecebimentos() + u"WHERE R.TP_RECEBIMENTO = 'R' ORDER BY R.DT_VENCIMENTO"_s);
    escreveEm(tblRecebimentos, selecaoRecebimentos(), u"QSV_RECEBIMENTOS"_s, u"R"_s, u"ID_RECEBIMENTO"_s);
    // The returned rules are not kept; receivables need no defaults beyond parcelaNova's.
    parcelaNova(tblRecebimentos, u"ID_RECEBIMENTO"_s, u"QSV_RECEBIMENTOS"_s, u"TP_RECEBIMENTO"_s);
    // On each new record, copies the settings' billing rates into the row.
    tblRecebimentos.OnNewRecord = [this](Dataset &d) { tblRecebimentosAfterInsert(d); };
    tblRecebimentos.BeforePost = [this](Dataset &d) { tblRecebimentosBeforePost(d); };
    RegrasDataset(tblRecebimentos).Carimbo();
    mostrarNomes(tblRecebimentos, {{u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, &lstCentrosCusto},
                                   {u"TX_FORMA_CREDITO"_s, u"ID_FORMA_CREDITO"_s, &lstFormasRecebimento},
                                   {u"TX_FORMA_DEBITO"_s, u"ID_FORMA_DEBITO"_s, &lstFormasPagamento},
                                   {u"TX_TIPODOCUMENTO"_s, u"ID_TIPODOCUMENTO"_s, &lstTiposDocumentos},
                                   {u"TX_TIPORECEBIMENTO"_s, u"ID_TIPORECEBIMENTO"_s, &lstTiposRecebimento}});
    // These columns are not stored; tblRecebimentosCalcFields fills them for each row.
    tblRecebimentos.AddCalculatedField(u"NR_DIAS_ATRASO"_s, FieldType::Integer);
    for (const QString &campo : {u"VL_JUROS_ATUAL"_s, u"VL_MULTA_ATUAL"_s, u"VL_DESCONTO_ATUAL"_s, u"VL_DEVIDO"_s,
                                 u"VL_IMPOSTO"_s})
        tblRecebimentos.AddCalculatedField(campo, FieldType::Numeric);
    tblRecebimentos.AddCalculatedField(u"PR_IMPOSTO"_s, FieldType::Float);
    tblRecebimentos.AddCalculatedField(u"TX_EXTENSO"_s, FieldType::String, 150);
    tblRecebimentos.OnCalcFields = [this](Dataset &d) { tblRecebimentosCalcFields(d); };

    Declarar(tblPagamentos, u"tblPagamentos"_s,
            selecaoPagamentos() + u"WHERE P.TP_PAGAMENTO = 'R' ORDER BY P.DT_VENCIMENTO"_s);
    escreveEm(tblPagamentos, selecaoPagamentos(), u"QSV_PAGAMENTOS"_s, u"P"_s, u"ID_PAGAMENTO"_s);
    // Payables take the common defaults and four more marks starting at "N". They get no
    // new-record handler.
    RegrasDataset regrasPagamento =
        parcelaNova(tblPagamentos, u"ID_PAGAMENTO"_s, u"QSV_PAGAMENTOS"_s, u"TP_PAGAMENTO"_s);
    for (const QString &marca : {u"TP_APROVADO"_s, u"TP_LIBERADO"_s, u"TP_COBRANCA"_s, u"TP_NOTAFISCAL"_s})
        regrasPagamento.Padrao(marca, u"N"_s);
    tblPagamentos.BeforePost = [this](Dataset &d) { tblPagamentosBeforePost(d); };
    RegrasDataset(tblPagamentos).Carimbo();
    mostrarNomes(tblPagamentos, {{u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, &lstCentrosCusto},
                                 {u"TX_FORMA_CREDITO"_s, u"ID_FORMA_CREDITO"_s, &lstFormasRecebimento},
                                 {u"TX_FORMA_DEBITO"_s, u"ID_FORMA_DEBITO"_s, &lstFormasPagamento},
                                 {u"TX_TIPODOCUMENTO"_s, u"ID_TIPODOCUMENTO"_s, &lstTiposDocumentos},
                                 {u"TX_TIPOPAGAMENTO"_s, u"ID_TIPOPAGAMENTO"_s, &lstTiposPagamento}});
    tblPagamentos.AddCalculatedField(u"TX_EXTENSO"_s, FieldType::String, 150);
    tblPagamentos.OnCalcFields = [this](Dataset &d) { tblPagamentosCalcFields(d); };

    // The splits of an instalment over accounts and cost centres, with the
    // account's title; one counter for both.
    struct Rateio {
        Query &rateio;
        Query &parcelas;
        const char16_t *nome;
        const char16_t *tabela;
        const char16_t *chaveParcela;
        const char16_t *conta;
        const char16_t *tituloConta;
    };
    for (const Rateio &custos :
         {Rateio{tblRecebimentosCustos, tblRecebimentos, u"tblRecebimentosCustos", u"QSV_RECEBIMENTOS_CUSTOS",
                 u"ID_RECEBIMENTO", u"ID_CONTA_RECEITA", u"TX_CONTA_RECEITA"},
          Rateio{tblPagamentosCustos, tblPagamentos, u"tblPagamentosCustos", u"QSV_PAGAMENTOS_CUSTOS",
                 u"ID_PAGAMENTO", u"ID_CONTA_DESPESA", u"TX_CONTA_DESPESA"}}) {
        // Alias X plus the title of the split's account, exposed under the same column name the
        // parent list uses.
        const QString selecao = u"SELECT X.*, C.TX_TITULO AS %1 FROM %2 X "
                                "LEFT JOIN QSV_PLANOCONTAS C ON C.ID_PLANOCONTA = X.%3 "_s.arg(
                                    QString::fromUtf16(custos.tituloConta), QString::fromUtf16(custos.tabela),
                                    QString::fromUtf16(custos.conta));
        const QString chave = QString::fromUtf16(custos.chaveParcela);
        // Detail of the parent on its key, under a parameter of the same name. Both passes draw
        // ID_CUSTO from the same table name.
        RegrasDataset(DeclararDetalhe(custos.rateio, QString::fromUtf16(custos.nome),
                                     selecao + u"WHERE X.%1 = :%1 ORDER BY X.ID_CUSTO"_s.arg(chave), custos.parcelas,
                                     chave))
            .Id(u"ID_CUSTO"_s, u"QSV_PAGAMENTOS_CUSTOS"_s)
            .Carimbo();
        escreveEm(custos.rateio, selecao, QString::fromUtf16(custos.tabela), u"X"_s, u"ID_CUSTO"_s);
        mostrarNomes(custos.rateio, {{u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, &lstCentrosCusto}});
    }
    // The cheques received that paid the payable.
    RegrasDataset(DeclararDetalhe(tblPagamentosCheques, u"tblPagamentosCheques"_s,
                                 selecaoRecebimentos() + u"WHERE R.ID_PAGAMENTO = :ID_PAGAMENTO "
                                                         "ORDER BY R.DT_VENCIMENTO"_s,
                                 tblPagamentos, u"ID_PAGAMENTO"_s))
        .Carimbo();
    // Cheques are receivables, so writes use the receivables table and key.
    escreveEm(tblPagamentosCheques, selecaoRecebimentos(), u"QSV_RECEBIMENTOS"_s, u"R"_s, u"ID_RECEBIMENTO"_s);

    // A client's receivables follow its analytic account.
    DeclararDetalhe(tblClientesRecebimentos, u"tblClientesRecebimentos"_s,
                   u"SELECT * FROM QSV_RECEBIMENTOS WHERE ID_CONTA_DEBITO = :ID_PLANOCONTA "
                   "AND TP_RECEBIMENTO = 'R' ORDER BY DT_VENCIMENTO"_s,
                   tblClientes, u"ID_PLANOCONTA"_s);
    mostrarNomes(tblClientesRecebimentos, {{u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, &lstCentrosCusto}});
    tblClientesRecebimentos.AddCalculatedField(u"NR_DIAS_ATRASO"_s, FieldType::Integer);
    for (const QString &campo : {u"VL_CALCULO_JUROS"_s, u"VL_CALCULO_MULTA"_s, u"VL_CALCULO_DEBITO"_s})
        tblClientesRecebimentos.AddCalculatedField(campo, FieldType::Numeric);
    tblClientesRecebimentos.OnCalcFields = [this](Dataset &d) { tblClientesRecebimentosCalcFields(d); };
    // Unlike the client list, there is no TP_PAGAMENTO filter, so every kind of payable on the
    // supplier's account shows.
    DeclararDetalhe(tblFornecedoresPagamentos, u"tblFornecedoresPagamentos"_s,
                   u"SELECT * FROM QSV_PAGAMENTOS WHERE ID_CONTA_CREDITO = :ID_PLANOCONTA ORDER BY DT_VENCIMENTO"_s,
                   tblFornecedores, u"ID_PLANOCONTA"_s);

    // Contracts and their instalments.
    const QString contratosClientes = u"SELECT K.*, C.TX_NOME AS TX_CLIENTE FROM QSV_CONTRATOS_CLIENTES K "
                                      "LEFT JOIN QSV_CLIENTES C ON C.ID_CLIENTE = K.ID_CLIENTE "_s;
    // Contracts carry the client's name by LEFT JOIN, so a contract without a client still lists.
    quistavell::comNomes(tblContratosClientes, u"tblContratosClientes"_s, contratosClientes,
                         u"ORDER BY K.ID_CONTRATO"_s, u"QSV_CONTRATOS_CLIENTES"_s, u"K"_s, u"ID_CONTRATO"_s)
        .Carimbo();
    const QString contratosFornecedores = u"SELECT K.*, F.TX_NOME AS TX_FORNECEDOR FROM QSV_CONTRATOS_FORNECEDORES K "
                                          "LEFT JOIN QSV_FORNECEDORES F ON F.ID_FORNECEDOR = K.ID_FORNECEDOR "_s;
    quistavell::comNomes(tblContratosFornecedores, u"tblContratosFornecedores"_s, contratosFornecedores,
                         u"ORDER BY K.ID_CONTRATO"_s, u"QSV_CONTRATOS_FORNECEDORES"_s, u"K"_s, u"ID_CONTRATO"_s)
        .Carimbo();

    // Client contract instalments use launch code "CNC". The returned rules are not used; stamping
    // is added separately after the handlers.
    parcelasDoContrato(tblContratosRecebimentos, u"tblContratosRecebimentos"_s, u"QSV_RECEBIMENTOS"_s,
                       u"ID_RECEBIMENTO"_s, u"TP_RECEBIMENTO"_s, u"CNC"_s, tblContratosClientes);
    tblContratosRecebimentos.OnNewRecord = [this](Dataset &d) { tblContratosRecebimentosAfterInsert(d); };
    tblContratosRecebimentos.BeforePost = [this](Dataset &d) { tblContratosRecebimentosBeforePost(d); };
    RegrasDataset(tblContratosRecebimentos).Carimbo();
    // Supplier contract instalments use "CNF". No new-record or before-post handler is attached,
    // so their accounts are not filled from the supplier contract here.
    parcelasDoContrato(tblContratosPagamentos, u"tblContratosPagamentos"_s, u"QSV_PAGAMENTOS"_s, u"ID_PAGAMENTO"_s,
                       u"TP_PAGAMENTO"_s, u"CNF"_s, tblContratosFornecedores)
        .Carimbo();
}

void TdtmQuistavell::tblRecebimentosAfterInsert(Dataset &recebimentos)
{
    // The billing rates start as the settings' rates, in cents.
    Dataset &config = configuracao();
    // Each pair is the receivable's field followed by the settings field it starts from. The value
    // is passed through Arredondar, and a user may change it per row afterwards.
    const std::pair<const char16_t *, const char16_t *> taxas[] = {{u"PR_BOLETO_JUROS", u"PR_JUROS"},
                                                                   {u"PR_BOLETO_MULTA", u"PR_MULTA"},
                                                                   {u"PR_BOLETO_DESCONTO_DIA", u"PR_DESCONTO_DIA"},
                                                                   {u"PR_BOLETO_DESCONTO_FIXO", u"PR_DESCONTO_FIXO"}};
    for (const auto &[campo, taxa] : taxas)
        recebimentos.FieldByName(QString::fromUtf16(campo))
            .SetAsCurrency(Arredondar(config.FieldByName(QString::fromUtf16(taxa)).AsCurrency()));
}

void TdtmQuistavell::tblRecebimentosBeforePost(Dataset &recebimentos)
{
    // While postandoJunto holds for this dataset, none of the steps below run.
    if (postandoJunto(recebimentos))
        return;
    // An empty credit date falls back to the receipt date before settlement is judged.
    Field &credito = recebimentos.FieldByName(u"DT_CREDITO"_s);
    if (credito.IsNull())
        credito.SetValue(recebimentos.FieldByName(u"DT_RECEBIMENTO"_s).Value());
    // Settlement is recomputed on every post of an open or settled row, so a settled row returns
    // to "A" when its amounts no longer cover the document. TP_PRIORIDADE "S" is passed as a flag
    // to RecebimentoQuitado.
    if (abertaOuQuitada(recebimentos)) {
        const bool quitado = RecebimentoQuitado(
            valor(recebimentos, u"VL_RECEBIMENTO"_s), valor(recebimentos, u"VL_DOCUMENTO"_s),
            valor(recebimentos, u"VL_DESCONTO"_s), valor(recebimentos, u"VL_MULTA"_s),
            valor(recebimentos, u"VL_JUROS"_s), recebimentos.FieldByName(u"TP_PRIORIDADE"_s).AsString() == u"S");
        recebimentos.FieldByName(u"TP_SITUACAO"_s).SetAsString(quitado ? u"B"_s : u"A"_s);
    }
    // A receivable launched on its own is its own launch: ID_LANCAMENTO takes ID_RECEBIMENTO when
    // it is zero or empty.
    const int id = recebimentos.FieldByName(u"ID_RECEBIMENTO"_s).AsInteger();
    Field &lancamento = recebimentos.FieldByName(u"ID_LANCAMENTO"_s);
    if (lancamento.AsInteger() == 0)
        lancamento.SetAsInteger(id);
    // The linked payable is settled only if this receivable is now settled, tblPagamentos is open,
    // and a payable with this ID_RECEBIMENTO exists. Lookup returns an invalid QVariant when there
    // is none.
    if (recebimentos.FieldByName(u"TP_SITUACAO"_s).AsString() != u"B" || !tblPagamentos.Active()
        || !tblPagamentos.Lookup(u"ID_RECEBIMENTO"_s, {id}, u"ID_PAGAMENTO"_s).isValid())
        return;
    // Read before the transaction starts, so the payable receives the date this post carries.
    const QVariant dataRecebimento = recebimentos.FieldByName(u"DT_RECEBIMENTO"_s).Value();
    // The third argument runs as the later step of the transaction, so the payable's settlement is
    // committed with this receivable or not at all.
    postarEmTransacao(recebimentos, {}, [&] { quitarPagamentoVinculado(id, dataRecebimento); });
}

void TdtmQuistavell::quitarPagamentoVinculado(int idRecebimento, const QVariant &dataRecebimento)
{
    // Locate moves tblPagamentos' cursor to the first payable carrying this receivable. With none,
    // nothing changes.
    if (!tblPagamentos.Locate(u"ID_RECEBIMENTO"_s, idRecebimento))
        return;
    tblPagamentos.Edit();
    tblPagamentos.FieldByName(u"DT_PAGAMENTO"_s).SetValue(dataRecebimento);
    // The paid amount becomes the full document value. If tblPagamentosBeforePost runs its checks
    // on this post, a VL_DOCUMENTO of 500.00 gives VL_PAGAMENTO 500.00. That marks the payable
    // "B", and no split follows unless VL_DESCONTO is negative.
    tblPagamentos.FieldByName(u"VL_PAGAMENTO"_s).SetAsCurrency(valor(tblPagamentos, u"VL_DOCUMENTO"_s));
    tblPagamentos.Post();
}

void TdtmQuistavell::tblRecebimentosCalcFields(Dataset &recebimentos)
{
    recebimentos.FieldByName(u"TX_EXTENSO"_s)
        .SetAsString(ValorPorExtenso(Extenso, valor(recebimentos, u"VL_RECEBIMENTO"_s), true));
    // Tax is a fixed 2 % of the document: 1500.00 gives PR_IMPOSTO 2 and VL_IMPOSTO 30.00.
    const Currency documento = valor(recebimentos, u"VL_DOCUMENTO"_s);
    recebimentos.FieldByName(u"PR_IMPOSTO"_s).SetAsFloat(2);
    recebimentos.FieldByName(u"VL_IMPOSTO"_s).SetAsCurrency(documento * 2 / 100);
    const Field &vencimento = recebimentos.FieldByName(u"DT_VENCIMENTO"_s);
    // Without a due date the row counts as zero days late.
    const int dias = vencimento.IsNull()
                         ? 0
                         : DiasAtrasoRecebimento(TDateTime::fromQDateTime(vencimento.AsDateTime()), Hoje());
    Dataset &config = configuracao();
    // Interest and fine use the settings' PR_JUROS and PR_MULTA, not the row's PR_BOLETO_* rates.
    // Only the fixed discount comes from the row. NR_DIAS_ATRASO is written from the result, not
    // from `dias`.
    const EncargosRecebimento encargos =
        CalcularEncargosRecebimento(documento, valor(recebimentos, u"VL_BOLETO_DESCONTO_FIXO"_s),
                                    config.FieldByName(u"PR_JUROS"_s).AsFloat(),
                                    config.FieldByName(u"PR_MULTA"_s).AsFloat(), dias);
    recebimentos.FieldByName(u"NR_DIAS_ATRASO"_s).SetAsInteger(encargos.diasAtraso);
    recebimentos.FieldByName(u"VL_JUROS_ATUAL"_s).SetAsCurrency(encargos.juros);
    recebimentos.FieldByName(u"VL_MULTA_ATUAL"_s).SetAsCurrency(encargos.multa);
    recebimentos.FieldByName(u"VL_DESCONTO_ATUAL"_s).SetAsCurrency(encargos.desconto);
    recebimentos.FieldByName(u"VL_DEVIDO"_s).SetAsCurrency(encargos.devido);
}

void TdtmQuistavell::tblClientesRecebimentosCalcFields(Dataset &recebimentos)
{
    // The client view uses the TaxaJurosCliente and TaxaMultaCliente members instead of the
    // settings, and writes no discount.
    const EncargosRecebimento encargos = CalcularEncargosCliente(
        valor(recebimentos, u"VL_DOCUMENTO"_s),
        TDateTime::fromQDateTime(recebimentos.FieldByName(u"DT_VENCIMENTO"_s).AsDateTime()), Hoje(),
        TaxaJurosCliente, TaxaMultaCliente);
    recebimentos.FieldByName(u"NR_DIAS_ATRASO"_s).SetAsInteger(encargos.diasAtraso);
    recebimentos.FieldByName(u"VL_CALCULO_JUROS"_s).SetAsCurrency(encargos.juros);
    recebimentos.FieldByName(u"VL_CALCULO_MULTA"_s).SetAsCurrency(encargos.multa);
    recebimentos.FieldByName(u"VL_CALCULO_DEBITO"_s).SetAsCurrency(encargos.devido);
}

void TdtmQuistavell::tblPagamentosBeforePost(Dataset &pagamentos)
{
    if (postandoJunto(pagamentos))
        return;
    // Any positive payment marks an open or settled payable "B", even a partial one; zero marks it
    // "A".
    const Currency pago = valor(pagamentos, u"VL_PAGAMENTO"_s);
    if (abertaOuQuitada(pagamentos))
        pagamentos.FieldByName(u"TP_SITUACAO"_s).SetAsString(pago > Currency() ? u"B"_s : u"A"_s);
    const Currency documento = valor(pagamentos, u"VL_DOCUMENTO"_s);
    // Splits when payment plus discount falls short of the document. With document 1000.00, paid
    // 600.00 and no discount, 400.00 is split off. With a 400.00 discount nothing is split and the
    // payable stands settled.
    if (pago > Currency() && pago + valor(pagamentos, u"VL_DESCONTO"_s) < documento)
        dividirPagamentoParcial(pagamentos, documento - pago);
}

void TdtmQuistavell::dividirPagamentoParcial(Dataset &pagamentos, Currency restante)
{
    Field &descricao = pagamentos.FieldByName(u"TX_DESCRICAO"_s);
    descricao.SetAsString(PrefixoPagamentoParcial + descricao.AsString());
    pagamentos.FieldByName(u"VL_DOCUMENTO"_s).SetAsCurrency(valor(pagamentos, u"VL_PAGAMENTO"_s));
    std::vector<std::pair<QString, QVariant>> copiados;
    // Values are captured from the current row before Append. After Append, FieldByName reads the
    // new row.
    for (const char16_t *campo : CamposDoRestante)
        copiados.emplace_back(QString::fromUtf16(campo), pagamentos.FieldByName(QString::fromUtf16(campo)).Value());
    // The remainder falls due on the date the paid part was paid.
    const QVariant dataPagamento = pagamentos.FieldByName(u"DT_PAGAMENTO"_s).Value();
    // The paid part and the open remainder are written together, or not at
    // all.
    postarEmTransacao(pagamentos, {}, [&] {
        // Append leaves the cursor on the new remainder row. Fields not copied here take the
        // dataset's new-row defaults.
        pagamentos.Append();
        for (const auto &[campo, conteudo] : copiados)
            pagamentos.FieldByName(campo).SetValue(conteudo);
        pagamentos.FieldByName(u"VL_DOCUMENTO"_s).SetAsCurrency(restante);
        pagamentos.FieldByName(u"DT_VENCIMENTO"_s).SetValue(dataPagamento);
        pagamentos.Post();
    });
}

void TdtmQuistavell::tblPagamentosCalcFields(Dataset &pagamentos)
{
    // Paid amount in words; the flag passed differs from the receivables version.
    pagamentos.FieldByName(u"TX_EXTENSO"_s)
        .SetAsString(ValorPorExtenso(Extenso, valor(pagamentos, u"VL_PAGAMENTO"_s), false));
}

void TdtmQuistavell::tblContratosRecebimentosAfterInsert(Dataset &recebimentos)
{
    // A new contract instalment is launched under the contract on which tblContratosClientes'
    // cursor stands.
    recebimentos.FieldByName(u"ID_LANCAMENTO"_s).SetValue(tblContratosClientes.FieldByName(u"ID_CONTRATO"_s).Value());
}

void TdtmQuistavell::tblContratosRecebimentosBeforePost(Dataset &recebimentos)
{
    // Runs on every post, so these fields are always overwritten from the current contract. Edits
    // made to them in the instalment are replaced.
    const Dataset &contrato = tblContratosClientes;
    // The client's account, read from the contract's own client.
    recebimentos.FieldByName(u"ID_CONTA_DEBITO"_s)
        .SetValue(quistavell::primeiroValor(conexaoSistema(),
                                            u"SELECT ID_PLANOCONTA FROM QSV_CLIENTES WHERE ID_CLIENTE = :CLIENTE"_s,
                                            {{u"CLIENTE"_s, contrato.FieldByName(u"ID_CLIENTE"_s).Value()}}));
    // Pairs of the instalment's field and the contract's field. Two names differ:
    // ID_FORMARECEBIMENTO feeds ID_FORMA_CREDITO, and DT_INICIO feeds DT_EMISSAO.
    const std::pair<const char16_t *, const char16_t *> copias[] = {
        {u"ID_CONTA_RECEITA", u"ID_CONTA_RECEITA"}, {u"ID_CENTROCUSTO", u"ID_CENTROCUSTO"},
        {u"ID_TIPODOCUMENTO", u"ID_TIPODOCUMENTO"}, {u"ID_FORMA_CREDITO", u"ID_FORMARECEBIMENTO"},
        {u"DT_EMISSAO", u"DT_INICIO"},           {u"TX_DESCRICAO", u"TX_DESCRICAO"}};
    for (const auto &[campo, doContrato] : copias)
        recebimentos.FieldByName(QString::fromUtf16(campo))
            .SetValue(contrato.FieldByName(QString::fromUtf16(doContrato)).Value());
}
