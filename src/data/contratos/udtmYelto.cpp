// The contracts module's datasets and their rules: the settings row made at
// start, the contract's products total and its receivables.

#include "data/contratos/udtmYelto.h"

#include "core/Documento.h"
#include "core/RegrasDataset.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/ModulosIrmaos.h"
#include "data/financeiro/udtmQuistavell.h"
#include "data/pessoal/udtmDorev.h"
#include "data/prospeccao/udtmPalinkor.h"

#include <tuple>

using namespace Qt::StringLiterals;

TdtmYelto *dtmYelto()
{
    // Returns the instance that InstanciaGlobal holds for this type; the m_instancia field of the
    // object under construction registers it.
    return InstanciaGlobal<TdtmYelto>::atual();
}

// m_contrato is built over tblContratos before the body runs. The steps run in order: contracts,
// budgets, lookups into other modules, and then the settings seed, which needs the SQL that
// prepararContratos gave tblConfiguracao.
TdtmYelto::TdtmYelto(QObject *owner)
    : QObject(owner),
      m_contrato(std::make_unique<Documento>(tblContratos))
{
    setObjectName(u"dtmYelto"_s);
    prepararContratos();
    prepararOrcamentos();
    prepararOutrosModulos();
    DataModuleCreate();
}

TdtmYelto::~TdtmYelto() = default;

void TdtmYelto::prepararContratos()
{
    Declarar(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM YLT_CONFIGURACAO"_s);
    RegrasDataset(tblConfiguracao).Carimbo();

    Declarar(tblContratos, u"tblContratos"_s,
                                    u"SELECT * FROM YLT_CONTRATOS ORDER BY TX_DESCRICAO"_s);
    RegrasDataset(tblContratos).Id(u"ID_CONTRATO"_s, u"YLT_CONTRATOS"_s).Padrao(u"TP_SITUACAO"_s, u"A"_s).Carimbo();

    // Declares one contract item dataset. It is filtered by the current contract through
    // :ID_CONTRATO, and its ID_ITEM is numbered by a counter named after its own table.
    const auto itens = [this](Query &query, const QString &nome, const QString &tabela) {
        Declarar(
            query, nome, u"SELECT * FROM %1 WHERE ID_CONTRATO = :ID_CONTRATO ORDER BY ID_ITEM"_s.arg(tabela));
        query.SetMasterSource(&tblContratos, u"ID_CONTRATO"_s);
        RegrasDataset(query).Id(u"ID_ITEM"_s, tabela).Carimbo();
    };
    itens(tblContratosProdutos, u"tblContratosProdutos"_s, u"YLT_CONTRATOS_PRODUTOS"_s);
    // VL_PRODUTOS is the sum of VL_TOTAL over the contract's products; e.g. two products of 10.00
    // and 15.50 give 25.50.
    m_contrato->Itens(tblContratosProdutos).Totais([this](LinhasDocumento &produtos) {
        const Currency soma = produtos.Soma(tblContratosProdutos.FieldByName(u"VL_TOTAL"_s));
        tblContratos.FieldByName(u"VL_PRODUTOS"_s).SetAsCurrency(soma);
    });
    tblContratosProdutos.AfterPost = [this](Dataset &dataset) { tblContratosProdutosAfterPost(dataset); };
    // A delete recalculates the total like a post; the handler is copied here, so it must already
    // be assigned on the line above.
    tblContratosProdutos.AfterDelete = tblContratosProdutos.AfterPost;
    itens(tblContratosInsumos, u"tblContratosInsumos"_s, u"YLT_CONTRATOS_INSUMOS"_s);
    itens(tblContratosServicos, u"tblContratosServicos"_s, u"YLT_CONTRATOS_SERVICOS"_s);

    // The origin is written into the SQL text. The defaults below give new rows the same
    // TP_LANCAMENTO and TP_RECEBIMENTO 'R', so a receivable added here passes this WHERE when the
    // query is reopened.
    Declarar(
        tblContratosRecebimentos, u"tblContratosRecebimentos"_s,
        u"SELECT * FROM QSV_RECEBIMENTOS WHERE TP_RECEBIMENTO = 'R' AND TP_LANCAMENTO = '%1' "
        "AND ID_LANCAMENTO = :ID_LANCAMENTO ORDER BY DT_VENCIMENTO"_s.arg(Origem));
    tblContratosRecebimentos.SetKeyLinks(u"QSV_RECEBIMENTOS.ID_RECEBIMENTO"_s);
    // The receivables table names its owner by ID_LANCAMENTO, so the link maps that parameter to
    // the contract's ID_CONTRATO.
    tblContratosRecebimentos.SetMasterSource(&tblContratos, u"ID_LANCAMENTO=ID_CONTRATO"_s);
    RegrasDataset(tblContratosRecebimentos)
        .Id(u"ID_RECEBIMENTO"_s, u"QSV_RECEBIMENTOS"_s)
        .Padrao(u"TP_LANCAMENTO"_s, Origem)
        .Padrao(u"TP_RECEBIMENTO"_s, u"R"_s);
    tblContratosRecebimentos.BeforePost = [this](Dataset &dataset) { tblContratosRecebimentosBeforePost(dataset); };
    RegrasDataset(tblContratosRecebimentos).Carimbo();
}

void TdtmYelto::prepararOrcamentos()
{
    Declarar(tblOrcamentos, u"tblOrcamentos"_s, u"SELECT * FROM YLT_ORCAMENTOS"_s);
    RegrasDataset(tblOrcamentos)
        .Id(u"ID_ORCAMENTO"_s, u"YLT_ORCAMENTOS"_s)
        .Codigo(u"CD_ORCAMENTO"_s, u"YLT_ORCAMENTOS"_s)
        .Carimbo();
    // A lookup into another module is added only when that module's instance exists, since its
    // accessor may return null.
    if (TdtmPalinkor *potenciais = dtmPalinkor())
        tblOrcamentos.AddLookupField(u"TX_POTENCIAL"_s, u"ID_POTENCIAL"_s, potenciais->tblPotenciais, u"ID_POTENCIAL"_s,
                                     u"TX_NOME"_s, 60);

    // The budget's items, each posting a new budget first; the treatments
    // share one table and one counter, read by their kind.
    const auto itens = [this](Query &query, const QString &nome, const QString &tabela, const QString &contador,
                              const QString &condicao) {
        Declarar(
            query, nome,
            u"SELECT * FROM %1 WHERE ID_ORCAMENTO = :ID_ORCAMENTO%2 ORDER BY ID_ITEM"_s.arg(tabela, condicao));
        query.SetMasterSource(&tblOrcamentos, u"ID_ORCAMENTO"_s);
        RegrasDataset(query).Id(u"ID_ITEM"_s, contador).MestreAntes(tblOrcamentos).Carimbo();
    };
    // Items with a table of their own: the counter is the table itself and no extra condition is
    // added.
    const auto itensDaTabela = [&](Query &query, const QString &nome, const QString &tabela) {
        itens(query, nome, tabela, tabela, QString());
    };
    itensDaTabela(tblOrcamentosFuncionarios, u"tblOrcamentosFuncionarios"_s, u"YLT_ORCAMENTOS_FUNCIONARIOS"_s);
    if (TdtmDorev *pessoas = dtmDorev())
        tblOrcamentosFuncionarios.AddLookupField(u"TX_FUNCAO"_s, u"ID_FUNCAO"_s, pessoas->tblFuncoes, u"ID_FUNCAO"_s,
                                                 u"TX_DESCRICAO"_s, 40);
    itensDaTabela(tblOrcamentosMaquinas, u"tblOrcamentosMaquinas"_s, u"YLT_ORCAMENTOS_MAQUINAS"_s);
    itensDaTabela(tblOrcamentosUniformes, u"tblOrcamentosUniformes"_s, u"YLT_ORCAMENTOS_UNIFORMES"_s);
    itensDaTabela(tblOrcamentosMateriais, u"tblOrcamentosMateriais"_s, u"YLT_ORCAMENTOS_MATERIAIS"_s);
    itensDaTabela(tblOrcamentosOutros, u"tblOrcamentosOutros"_s, u"YLT_ORCAMENTOS_OUTROS"_s);
    itensDaTabela(tblOrcamentosImpostos, u"tblOrcamentosImpostos"_s, u"YLT_ORCAMENTOS_IMPOSTOS"_s);
    // Both treatments read YLT_ORCAMENTOS_TRATAMENTO and share its counter. Each adds its kind to
    // the WHERE and gives the same kind to new rows; e.g. maintenance reads "... WHERE
    // ID_ORCAMENTO = :ID_ORCAMENTO AND TP_TRATAMENTO = 'M' ORDER BY ID_ITEM".
    for (const auto &[tratamento, nome, tipo] :
         {std::tuple {&tblOrcamentosImplantacao, u"tblOrcamentosImplantacao"_s, u"I"_s},
          std::tuple {&tblOrcamentosManutencao, u"tblOrcamentosManutencao"_s, u"M"_s}}) {
        itens(*tratamento, nome, u"YLT_ORCAMENTOS_TRATAMENTO"_s, u"YLT_ORCAMENTOS_TRATAMENTO"_s,
              u" AND TP_TRATAMENTO = '%1'"_s.arg(tipo));
        RegrasDataset(*tratamento).Padrao(u"TP_TRATAMENTO"_s, tipo);
    }
}

void TdtmYelto::DataModuleCreate()
{
    // Called last in the constructor, after tblConfiguracao has its SQL and its rules.
    ModulosIrmaos::SemearLinhaConfiguracao(tblConfiguracao);
}

void TdtmYelto::tblContratosProdutosAfterPost(Dataset &)
{
    // A browsed contract is put into edit so that the new VL_PRODUTOS can be written; it is left
    // in edit, and posting it is up to the caller.
    if (tblContratos.State() == DatasetState::Browse)
        tblContratos.Edit();
    m_contrato->RecalcularTotais();
}

void TdtmYelto::tblContratosRecebimentosBeforePost(Dataset &dataset)
{
    // Copies the current contract's value into the receivable being posted. Every post overwrites
    // these fields, so a value typed into one of them is replaced by the contract's.
    const auto copiar = [&](const QString &destino, const QString &origem) {
        dataset.FieldByName(destino).SetValue(tblContratos.FieldByName(origem).Value());
    };
    // The debit account is the client's analytic account; a contract with no client leaves
    // ID_CONTA_DEBITO null.
    dataset.FieldByName(u"ID_CONTA_DEBITO"_s)
        .SetValue(ModulosIrmaos::ContaAnaliticaCliente(tblContratos.FieldByName(u"ID_CLIENTE"_s).Value()));
    copiar(u"ID_CONTA_RECEITA"_s, u"ID_CONTA_RECEITA"_s);
    copiar(u"ID_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s);
    copiar(u"ID_TIPODOCUMENTO"_s, u"ID_TIPODOCUMENTO"_s);
    // Two of the names differ: the receivable's ID_FORMA_CREDITO takes the contract's
    // ID_FORMARECEBIMENTO, and its DT_EMISSAO takes the contract's DT_INICIO.
    copiar(u"ID_FORMA_CREDITO"_s, u"ID_FORMARECEBIMENTO"_s);
    copiar(u"DT_EMISSAO"_s, u"DT_INICIO"_s);
    copiar(u"TX_DESCRICAO"_s, u"TX_DESCRICAO"_s);
}

void TdtmYelto::prepararOutrosModulos()
{
    // When the commercial module exists, the six item datasets listed get both the product code
    // and the description looked up by ID_PRODUTO.
    if (TdtmOvani *comercial = dtmOvani())
        for (Query *itens : {&tblContratosProdutos, &tblOrcamentosMaquinas, &tblOrcamentosUniformes,
                             &tblOrcamentosMateriais, &tblOrcamentosImplantacao, &tblOrcamentosManutencao}) {
            itens->AddLookupField(u"CD_PRODUTO"_s, u"ID_PRODUTO"_s, comercial->tblProdutos, u"ID_PRODUTO"_s,
                                  u"CD_PRODUTO"_s, 20);
            itens->AddLookupField(u"TX_PRODUTO"_s, u"ID_PRODUTO"_s, comercial->tblProdutos, u"ID_PRODUTO"_s,
                                  u"TX_DESCRICAO"_s, 100);
        }
    // Contracts and budgets both show the client's name, read from the financial module's clients.
    if (TdtmQuistavell *financeiro = dtmQuistavell())
        for (Query *documento : {&tblContratos, &tblOrcamentos})
            documento->AddLookupField(u"TX_CLIENTE"_s, u"ID_CLIENTE"_s, financeiro->tblClientes, u"ID_CLIENTE"_s,
                                      u"TX_NOME"_s, 60);
}
