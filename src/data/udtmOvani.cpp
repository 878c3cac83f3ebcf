// The commercial data module: its creation and the pieces every table group
// shares. The datasets are declared by table group in udtmOvaniCadastros.cpp
// (registrations), udtmOvaniDocumentos.cpp (documents, stock movements,
// receivables and views) and udtmOvaniVendas.cpp (the sale and its rules).

#include "data/udtmOvani.h"

#include "core/udtmSistema.h"
#include "data/udtmQuistavell.h"
#include "platform/base/Exception.h"

TdtmOvani *dtmOvani()
{
    return InstanciaGlobal<TdtmOvani>::atual();
}

Connection &TdtmOvani::conexao()
{
    TdtmSistema *sistema = dtmSistema();
    if (!sistema)
        throw Exception(QStringLiteral("O módulo de dados do sistema não foi criado."));
    return sistema->IBODatabase;
}

TdtmOvani::TdtmOvani(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dtmOvani"));
    prepararCadastros();
    prepararProdutos();
    prepararDocumentosVenda();
    prepararVendas();
    prepararDocumentosCompra();
    prepararMovimentosEstoque();
    prepararRecebimentos();
    ligarModuloFinanceiro();
    DataModuleCreate();
}

TdtmOvani::~TdtmOvani() = default;

Dataset &TdtmOvani::configuracao()
{
    if (!tblConfiguracao.Active())
        tblConfiguracao.Open();
    return tblConfiguracao;
}

std::function<QVariant()> TdtmOvani::padraoConfiguracao(const QString &campo)
{
    return [this, campo]() -> QVariant {
        const Field &valor = configuracao().FieldByName(campo);
        if (campo.startsWith(QStringLiteral("ID_")) && valor.AsInteger() == 0)
            return QVariant();
        return valor.Value();
    };
}

// The lookups of names kept by the financial module, and the client history
// that follows its current client.
void TdtmOvani::ligarModuloFinanceiro()
{
    TdtmQuistavell *financeiro = dtmQuistavell();
    if (!financeiro)
        throw Exception(QStringLiteral("O módulo de dados financeiro não foi criado."));
    TdtmQuistavell &q = *financeiro;
    struct Lista {
        const char *campo; // the lookup field
        const char *chave; // the id in the document
        Query *lista;      // the financial module's dataset
        const char *chaveLista;
        const char *resultado;
    };
    const Lista cliente{"TX_CLIENTE", "ID_CLIENTE", &q.tblClientes, "ID_CLIENTE", "TX_NOME"};
    const Lista fornecedor{"TX_FORNECEDOR", "ID_FORNECEDOR", &q.tblFornecedores, "ID_FORNECEDOR", "TX_NOME"};
    const Lista centroCusto{"TX_CENTROCUSTO", "ID_CENTROCUSTO", &q.tblCentrosCusto, "ID_CENTROCUSTO", "TX_TITULO"};
    const Lista contaReceita{"TX_CONTA_RECEITA", "ID_CONTA_RECEITA", &q.tblContasReceitas, "ID_PLANOCONTA",
                             "TX_TITULO"};
    const Lista tipoDocumento{"TX_TIPODOCUMENTO", "ID_TIPODOCUMENTO", &q.tblTiposDocumentos, "ID_TIPODOCUMENTO",
                              "TX_DESCRICAO"};
    const Lista formaRecebimento{"TX_FORMARECEBIMENTO", "ID_FORMARECEBIMENTO", &q.tblFormasRecebimento,
                                 "ID_FORMARECEBIMENTO", "TX_DESCRICAO"};
    const Lista prazoRecebimento{"TX_PRAZORECEBIMENTO", "ID_PRAZORECEBIMENTO", &q.tblPrazosRecebimento,
                                 "ID_PRAZORECEBIMENTO", "TX_DESCRICAO"};
    const Lista formaPagamento{"TX_FORMAPAGAMENTO", "ID_FORMAPAGAMENTO", &q.tblFormasPagamento, "ID_FORMAPAGAMENTO",
                               "TX_DESCRICAO"};
    const Lista prazoPagamento{"TX_PRAZOPAGAMENTO", "ID_PRAZOPAGAMENTO", &q.tblPrazosPagamento, "ID_PRAZOPAGAMENTO",
                               "TX_DESCRICAO"};
    const std::pair<Query *, std::vector<Lista>> pesquisas[] = {
        {&tblEstoques, {centroCusto}},
        {&tblProdutosFornecedores,
         {fornecedor, {"TX_TELEFONE", "ID_FORNECEDOR", &q.tblFornecedores, "ID_FORNECEDOR", "TX_TELEFONE"}}},
        {&tblOrcamentos, {cliente, formaRecebimento, prazoRecebimento}},
        {&tblPedidos, {cliente, contaReceita, tipoDocumento, prazoRecebimento, formaRecebimento}},
        {&tblVendas, {cliente, contaReceita, tipoDocumento, prazoRecebimento, formaRecebimento}},
        {&tblVendasRecebimentos,
         {{"TX_FORMA_DEBITO", "ID_FORMA_DEBITO", &q.tblFormasRecebimento, "ID_FORMARECEBIMENTO", "TX_DESCRICAO"}}},
        {&tblDevolucoes, {cliente, contaReceita, tipoDocumento}},
        {&tblRequisicoes, {centroCusto}},
        {&tblCotacoes, {fornecedor, formaPagamento, prazoPagamento, centroCusto}},
        {&tblOrdensCompra, {prazoPagamento, formaPagamento, fornecedor, centroCusto}},
        {&tblCompras, {prazoPagamento, formaPagamento, fornecedor, centroCusto}},
        {&tblRetorno, {fornecedor, tipoDocumento}},
        {&tblEntradas, {contaReceita, centroCusto}},
        {&tblSaidas,
         {centroCusto, {"TX_CONTA_DESPESA", "ID_CONTA_DESPESA", &q.tblContasDespesas, "ID_PLANOCONTA", "TX_TITULO"}}},
    };
    for (const auto &[dataset, listas] : pesquisas)
        for (const Lista &l : listas)
            dataset->AddLookupField(QString::fromLatin1(l.campo), QString::fromLatin1(l.chave), *l.lista,
                                    QString::fromLatin1(l.chaveLista), QString::fromLatin1(l.resultado));
    tblClientesMovimento.SetMasterSource(&q.tblClientes, QStringLiteral("ID_CLIENTE"));
}
