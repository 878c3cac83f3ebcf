// The commercial data module: its creation and the pieces every table group
// shares. The datasets are declared by table group in udtmOvaniCadastros.cpp
// (registrations), udtmOvaniDocumentos.cpp (documents, stock movements,
// receivables and views) and udtmOvaniVendas.cpp (the sale and its rules).

#include "data/comercial/udtmOvani.h"

#include "core/udtmSistema.h"
#include "data/comum/RegistrosEmUso.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/Exception.h"

TdtmOvani *dtmOvani()
{
    // Returns the instance InstanciaGlobal holds, which is the module built with the m_instancia
    // member; null outside its lifetime.
    return InstanciaGlobal<TdtmOvani>::atual();
}

// Every Query member is constructed with conexao(), so this runs during member initialisation,
// before the constructor body. Creating this module before the system module throws here instead
// of dereferencing a null pointer.
Connection &TdtmOvani::conexao()
{
    TdtmSistema *sistema = dtmSistema();
    if (!sistema)
        throw Exception(QStringLiteral("O módulo de dados do sistema não foi criado."));
    return sistema->IBODatabase;
}

// The order matters: each group's datasets are declared first; declararPesquisas then links
// datasets across every group and the financial module; DeclararUsosComercial and DataModuleCreate
// run only after all of them exist.
TdtmOvani::TdtmOvani(QObject *owner) : QObject(owner)
{
    setObjectName(QStringLiteral("dtmOvani"));
    prepararCadastros();
    prepararProdutos();
    prepararDocumentosVenda();
    prepararVendas();
    prepararDocumentoVenda();
    prepararDocumentoOrcamento();
    prepararDocumentoPedido();
    prepararDocumentosCompra();
    prepararMovimentosEstoque();
    prepararRecebimentos();
    declararPesquisas();
    DeclararUsosComercial(*this);
    DataModuleCreate();
}

TdtmOvani::~TdtmOvani() = default;

// Opened lazily on first use, so callers need not open the settings row themselves.
Dataset &TdtmOvani::configuracao()
{
    if (!tblConfiguracao.Active())
        tblConfiguracao.Open();
    return tblConfiguracao;
}

// The lambda captures this and a copy of campo, and reads the settings only when it is called. A
// default therefore follows the settings as they stand when the row is made, not when it was
// declared.
std::function<QVariant()> TdtmOvani::padraoConfiguracao(const QString &campo)
{
    return [this, campo]() -> QVariant {
        const Field &valor = configuracao().FieldByName(campo);
        // Only fields named ID_... turn 0 into NULL, e.g. ID_ESTOQUE_VENDA holding 0 gives an
        // invalid QVariant, while any other field holding 0 keeps 0.
        if (campo.startsWith(QStringLiteral("ID_")) && valor.AsInteger() == 0)
            return QVariant();
        return valor.Value();
    };
}

// Every lookup of the module: the names beside the ids of a row, read from
// the module's own registrations and from the financial module's (which
// exists by then: it is created first), and the client history that follows
// the financial module's current client.
void TdtmOvani::declararPesquisas()
{
    // The financial module's datasets are the targets of many lookups below, so its absence stops
    // creation with an exception instead of leaving dangling pointers.
    TdtmQuistavell *financeiro = dtmQuistavell();
    if (!financeiro)
        throw Exception(QStringLiteral("O módulo de dados financeiro não foi criado."));
    TdtmQuistavell &q = *financeiro;
    // One lookup: a field named campo added to a dataset, showing the resultado column of the row
    // of lista whose chaveLista equals the row's chave. The char pointers are widened to QString
    // only when the field is added.
    struct Pesquisa {
        const char *campo;      // the lookup field
        const char *chave;      // the id in the row
        Dataset *lista;         // the dataset that has the name
        const char *chaveLista; // the id there
        const char *resultado;  // the name there
    };
    // Lookups shared by several datasets are declared once. The key in the list need not match the
    // row's: contaReceita and contaCorrente match on ID_PLANOCONTA. codigoCfop and tituloCfop read
    // two columns through the same ID_CFOP.
    const Pesquisa estoque{"TX_ESTOQUE", "ID_ESTOQUE", &tblEstoques, "ID_ESTOQUE", "TX_DESCRICAO"};
    const Pesquisa vendedor{"TX_VENDEDOR", "ID_VENDEDOR", &tblVendedores, "ID_VENDEDOR", "TX_NOME"};
    const Pesquisa transportadora{"TX_TRANSPORTADORA", "ID_TRANSPORTADORA", &tblTransportadoras, "ID_TRANSPORTADORA",
                                  "TX_NOME"};
    const Pesquisa fabricante{"TX_FABRICANTE", "ID_FABRICANTE", &tblFabricantes, "ID_FABRICANTE", "TX_NOME"};
    const Pesquisa historico{"TX_HISTORICO", "ID_HISTORICO", &tblHistorico, "ID_HISTORICO", "TX_DESCRICAO"};
    const Pesquisa aplicacao{"TX_APLICACAO", "ID_APLICACAO", &tblAplicacoes, "ID_APLICACAO", "TX_DESCRICAO"};
    const Pesquisa codigoCfop{"CD_CFOP", "ID_CFOP", &tblCFOP, "ID_CFOP", "CD_CFOP"};
    const Pesquisa tituloCfop{"TX_CFOP", "ID_CFOP", &tblCFOP, "ID_CFOP", "TX_TITULO"};
    const Pesquisa cliente{"TX_CLIENTE", "ID_CLIENTE", &q.tblClientes, "ID_CLIENTE", "TX_NOME"};
    const Pesquisa fornecedor{"TX_FORNECEDOR", "ID_FORNECEDOR", &q.tblFornecedores, "ID_FORNECEDOR", "TX_NOME"};
    const Pesquisa centroCusto{"TX_CENTROCUSTO", "ID_CENTROCUSTO", &q.tblCentrosCusto, "ID_CENTROCUSTO", "TX_TITULO"};
    const Pesquisa contaReceita{"TX_CONTA_RECEITA", "ID_CONTA_RECEITA", &q.tblContasReceitas, "ID_PLANOCONTA",
                                "TX_TITULO"};
    const Pesquisa tipoDocumento{"TX_TIPODOCUMENTO", "ID_TIPODOCUMENTO", &q.tblTiposDocumentos, "ID_TIPODOCUMENTO",
                                 "TX_DESCRICAO"};
    const Pesquisa formaRecebimento{"TX_FORMARECEBIMENTO", "ID_FORMARECEBIMENTO", &q.tblFormasRecebimento,
                                    "ID_FORMARECEBIMENTO", "TX_DESCRICAO"};
    const Pesquisa prazoRecebimento{"TX_PRAZORECEBIMENTO", "ID_PRAZORECEBIMENTO", &q.tblPrazosRecebimento,
                                    "ID_PRAZORECEBIMENTO", "TX_DESCRICAO"};
    const Pesquisa formaPagamento{"TX_FORMAPAGAMENTO", "ID_FORMAPAGAMENTO", &q.tblFormasPagamento, "ID_FORMAPAGAMENTO",
                                  "TX_DESCRICAO"};
    const Pesquisa prazoPagamento{"TX_PRAZOPAGAMENTO", "ID_PRAZOPAGAMENTO", &q.tblPrazosPagamento, "ID_PRAZOPAGAMENTO",
                                  "TX_DESCRICAO"};
    const Pesquisa contaCorrente{"TX_CONTA_CREDITO", "ID_CONTA_CREDITO", &q.tblContasCorrente, "ID_PLANOCONTA",
                                 "TX_TITULO"};
    // Each pair is a dataset and the lookups it receives. One Pesquisa may serve many datasets,
    // and one key may feed several lookups: tblProdutosFornecedores shows both TX_FORNECEDOR and
    // TX_TELEFONE from ID_FORNECEDOR. The same field name, such as TX_GERENTE or TX_COMISSAO, is
    // declared separately in each dataset that needs it. The datasets listed here must already be
    // declared, which the constructor's order ensures.
    const std::pair<Query *, std::vector<Pesquisa>> pesquisas[] = {
        {&tblEstoques, {centroCusto}},
        {&tblGrupos, {{"TX_CLASSE", "ID_CLASSE", &tblClasses, "ID_CLASSE", "TX_DESCRICAO"}}},
        {&tblIndicacoes, {centroCusto}},
        {&tblPontosVenda,
         {centroCusto,
          cliente,
          contaReceita,
          contaCorrente,
          estoque,
          {"TX_FORMA_CREDIARIO", "ID_FORMA_CREDIARIO", &q.tblFormasRecebimento, "ID_FORMARECEBIMENTO", "TX_DESCRICAO"},
          vendedor,
          {"TX_GERENTE", "ID_GERENTE", &tblVendedores, "ID_VENDEDOR", "TX_NOME"}}},
        {&tblConfiguracao,
         {{"TX_FORMA_LIMITE", "ID_FORMA_LIMITE", &q.tblFormasRecebimento, "ID_FORMARECEBIMENTO", "TX_DESCRICAO"},
          {"TX_ESTOQUE_PEDIDO", "ID_ESTOQUE_PEDIDO", &tblEstoques, "ID_ESTOQUE", "TX_DESCRICAO"},
          {"TX_ESTOQUE_VENDA", "ID_ESTOQUE_VENDA", &tblEstoques, "ID_ESTOQUE", "TX_DESCRICAO"},
          {"TX_COMISSAO", "ID_COMISSAO", &tblComissoes, "ID_COMISSAO", "TX_DESCRICAO"},
          contaReceita,
          formaRecebimento,
          prazoRecebimento,
          contaCorrente}},
        {&tblProdutos,
         {fabricante,
          {"TX_CLASSE", "ID_CLASSE", &tblClasses, "ID_CLASSE", "TX_DESCRICAO"},
          {"TX_GRUPO", "ID_GRUPO", &tblGrupos, "ID_GRUPO", "TX_DESCRICAO"},
          {"TX_TIPO", "ID_TIPO", &tblTipos, "ID_TIPO", "TX_DESCRICAO"},
          // The product's size grid (TX_TAMANHO is its own size in the grid).
          {"TX_TAMANHOS", "ID_TAMANHO", &tblTamanhos, "ID_TAMANHO", "TX_DESCRICAO"},
          {"TX_CONSIGNATARIO", "ID_CONSIGNATARIO", &q.tblFornecedores, "ID_FORNECEDOR", "TX_NOME"},
          {"TX_CONTA_DESPESA", "ID_CONTA_DESPESA", &q.tblContasDespesas, "ID_PLANOCONTA", "TX_TITULO"},
          tituloCfop}},
        {&tblProdutosEstoques, {estoque}},
        {&tblProdutosFornecedores,
         {fornecedor, {"TX_TELEFONE", "ID_FORNECEDOR", &q.tblFornecedores, "ID_FORNECEDOR", "TX_TELEFONE"}}},
        // The components of a composition are chosen among the products made here.
        {&tblProdutosComponentes,
         {{"CD_PRODUTO", "ID_COMPONENTE", &tblListagemProdutos, "ID_PRODUTO", "CD_PRODUTO"},
          {"TX_PRODUTO", "ID_COMPONENTE", &tblListagemProdutos, "ID_PRODUTO", "TX_DESCRICAO"}}},
        {&tblVendedoresPDV, {{"TX_PONTOVENDA", "ID_PONTOVENDA", &tblPontosVenda, "ID_PONTOVENDA", "TX_NOME"}}},
        {&tblVendedoresFabricantes, {fabricante}},
        {&tblOrcamentos, {cliente, vendedor, transportadora, formaRecebimento, prazoRecebimento}},
        {&tblPedidos,
         {cliente,
          estoque,
          contaReceita,
          tipoDocumento,
          vendedor,
          prazoRecebimento,
          formaRecebimento,
          transportadora,
          {"CD_ORCAMENTO", "ID_ORCAMENTO", &tblOrcamentos, "ID_ORCAMENTO", "CD_ORCAMENTO"},
          codigoCfop,
          tituloCfop,
          fabricante,
          {"TX_COMISSAO", "ID_COMISSAO", &tblComissoes, "ID_COMISSAO", "TX_DESCRICAO"}}},
        {&tblVendas,
         {vendedor,
          {"TX_GERENTE", "ID_GERENTE", &tblVendedores, "ID_VENDEDOR", "TX_NOME"},
          cliente,
          estoque,
          contaReceita,
          tipoDocumento,
          transportadora,
          prazoRecebimento,
          formaRecebimento,
          {"CD_PEDIDO", "ID_PEDIDO", &tblPedidos, "ID_PEDIDO", "CD_PEDIDO"},
          codigoCfop,
          tituloCfop,
          fabricante,
          centroCusto,
          contaCorrente,
          {"TX_MOTORISTA", "ID_MOTORISTA", &tblMotoristas, "ID_MOTORISTA", "TX_NOME"},
          {"TX_ROTA", "ID_ROTA", &tblRotas, "ID_ROTA", "TX_DESCRICAO"}}},
        {&tblVendasRecebimentos,
         {{"TX_FORMA_DEBITO", "ID_FORMA_DEBITO", &q.tblFormasRecebimento, "ID_FORMARECEBIMENTO", "TX_DESCRICAO"}}},
        {&tblDevolucoes,
         {cliente, estoque, contaReceita, tipoDocumento, vendedor,
          {"CD_VENDA", "ID_VENDA", &tblVendas, "ID_VENDA", "CD_VENDA"}}},
        // The code the items grid lists a product by (CD_PRODUTO is the
        // stored item's own, read with it).
        {&tblDevolucoesProdutos, {{"CD_PRODUTO_LISTA", "ID_PRODUTO", &tblProdutos, "ID_PRODUTO", "CD_PRODUTO"}}},
        {&tblManifestos, {{"TX_MOTORISTA", "ID_MOTORISTA", &tblMotoristas, "ID_MOTORISTA", "TX_NOME"}}},
        {&tblRequisicoes, {centroCusto}},
        {&tblRequisicoesProdutos, {aplicacao}},
        {&tblCotacoes, {fornecedor, formaPagamento, prazoPagamento, transportadora, centroCusto}},
        {&tblOrdensCompra,
         {prazoPagamento,
          formaPagamento,
          fornecedor,
          transportadora,
          centroCusto,
          {"CD_COTACAO", "ID_COTACAO", &tblCotacoes, "ID_COTACAO", "CD_COTACAO"},
          {"CD_REQUISICAO", "ID_REQUISICAO", &tblRequisicoes, "ID_REQUISICAO", "CD_REQUISICAO"}}},
        {&tblOrdensCompraProdutos, {aplicacao}},
        {&tblCompras,
         {prazoPagamento,
          formaPagamento,
          transportadora,
          fornecedor,
          {"TX_ORDEMCOMPRA", "ID_ORDEMCOMPRA", &tblOrdensCompra, "ID_ORDEMCOMPRA", "CD_ORDEMCOMPRA"},
          centroCusto}},
        {&tblComprasProdutos, {aplicacao}},
        {&tblRetorno, {fornecedor, tipoDocumento, estoque}},
        {&tblInventario, {estoque}},
        {&tblTransferencias,
         {historico,
          {"TX_ESTOQUE_ENTRADA", "ID_ESTOQUE_ENTRADA", &tblEstoques, "ID_ESTOQUE", "TX_DESCRICAO"},
          {"TX_ESTOQUE_SAIDA", "ID_ESTOQUE_SAIDA", &tblEstoques, "ID_ESTOQUE", "TX_DESCRICAO"}}},
        {&tblEntradas, {contaReceita, historico, centroCusto, estoque}},
        {&tblSaidas,
         {estoque,
          centroCusto,
          historico,
          {"TX_CONTA_DESPESA", "ID_CONTA_DESPESA", &q.tblContasDespesas, "ID_PLANOCONTA", "TX_TITULO"}}},
        {&tblVendedores, {{"TX_FUNCIONARIO", "ID_FUNCIONARIO", &lstFuncionarios, "ID_FUNCIONARIO", "TX_NOME"}}},
    };
    // Every entry of every pair becomes one lookup field on that pair's dataset, in the order the
    // table lists them.
    for (const auto &[dataset, lista] : pesquisas)
        for (const Pesquisa &p : lista)
            dataset->AddLookupField(QString::fromLatin1(p.campo), QString::fromLatin1(p.chave), *p.lista,
                                    QString::fromLatin1(p.chaveLista), QString::fromLatin1(p.resultado));
    // The purchase history follows the financial module's current client through ID_CLIENTE. It is
    // set here because it needs that module, which was checked above.
    tblClientesMovimento.SetMasterSource(&q.tblClientes, QStringLiteral("ID_CLIENTE"));
}
