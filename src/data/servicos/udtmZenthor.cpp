// The service-order module's datasets and their rules. Its receivables and
// its start (settings row, origin rewrite, numbering keys) are in
// udtmZenthorRecebimentos.cpp and udtmZenthorInicio.cpp.

#include "data/servicos/udtmZenthor.h"

#include "core/RegrasDataset.h"
#include "data/comum/ModulosIrmaos.h"
#include "data/documentos/SituacoesDocumento.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"

using namespace Qt::StringLiterals;

// Returns the instance that InstanciaGlobal holds as current; each TdtmZenthor hands itself over
// through its m_instancia member.
TdtmZenthor *dtmZenthor()
{
    return InstanciaGlobal<TdtmZenthor>::atual();
}

namespace {

// Captions of the invoicing state of an order's products and services.
QString textoSituacaoOrdem(const QString &situacao)
{
    // Captions are looked up in the order-situation legend that SituacoesPedido keeps.
    return SituacoesPedido().Legenda(situacao);
}

} // namespace

QString TdtmZenthor::ChaveNotasSerie(int idSerie)
{
    // The series id is padded to three digits, so series 15 gives "ZNT_NOTAS_015".
    return u"ZNT_NOTAS_"_s + FormatFloat(u"000"_s, idSerie);
}

TdtmZenthor::TdtmZenthor(QObject *owner)
    : QObject(owner)
{
    setObjectName(u"dtmZenthor"_s);
    // Order matters. Catalogues come first because the documents' lookups and the invoice series
    // default read them. Documents come before receivables, which use them as masters. Lookups
    // into other modules come next, and seeding is last.
    prepararCadastros();
    prepararDocumentos();
    prepararRecebimentos();
    prepararOutrosModulos();
    DataModuleCreate();
}

void TdtmZenthor::prepararCadastros()
{
    // Catalogue datasets: all rows in the given order, with ids drawn from the counter named after
    // the table, and stamped. cadastroAtivo also defaults TP_SITUACAO to 'A' on new rows.
    const auto cadastro
        = [](Query &query, const QString &nome, const QString &tabela, const QString &chave, const QString &ordem) {
              Declarar(query, nome, u"SELECT * FROM %1 ORDER BY %2"_s.arg(tabela, ordem));
              RegrasDataset(query).Id(chave, tabela).Carimbo();
          };
    const auto cadastroAtivo
        = [](Query &query, const QString &nome, const QString &tabela, const QString &chave, const QString &ordem) {
              Declarar(query, nome, u"SELECT * FROM %1 ORDER BY %2"_s.arg(tabela, ordem));
              RegrasDataset(query).Id(chave, tabela).Padrao(u"TP_SITUACAO"_s, u"A"_s).Carimbo();
          };
    // The settings query has no ORDER BY; it reads the module's settings row that DataModuleCreate
    // seeds.
    Declarar(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM ZNT_CONFIGURACAO"_s);
    RegrasDataset(tblConfiguracao).Id(u"ID_CONFIGURACAO"_s, u"ZNT_CONFIGURACAO"_s).Carimbo();
    cadastro(tblServicos, u"tblServicos"_s, u"ZNT_SERVICOS"_s, u"ID_SERVICO"_s, u"TX_DESCRICAO"_s);
    cadastroAtivo(tblTecnicos, u"tblTecnicos"_s, u"ZNT_TECNICOS"_s, u"ID_TECNICO"_s, u"TX_NOME"_s);
    cadastroAtivo(tblVendedores, u"tblVendedores"_s, u"ZNT_VENDEDORES"_s, u"ID_VENDEDOR"_s, u"TX_NOME"_s);
    cadastro(tblTiposOrdens, u"tblTiposOrdens"_s, u"ZNT_TIPOSORDENS"_s, u"ID_TIPOORDEM"_s, u"TX_DESCRICAO"_s);
    cadastroAtivo(tblSeries, u"tblSeries"_s, u"ZNT_SERIES"_s, u"ID_SERIE"_s, u"CD_SERIE"_s);
    cadastro(tblNatureza, u"tblNatureza"_s, u"ZNT_NATUREZA"_s, u"ID_NATUREZA"_s, u"TX_CODIGO"_s);
    cadastro(tblEquipamentos, u"tblEquipamentos"_s, u"ZNT_EQUIPAMENTOS"_s, u"ID_EQUIPAMENTO"_s, u"TX_DESCRICAO"_s);
    // Uses the same table and id counter as tblEquipamentos, but is filtered by the :ID_CLIENTE
    // parameter. Its master, the financial module's clients, is linked in prepararOutrosModulos.
    Declarar(
        tblClientesEquipamentos, u"tblClientesEquipamentos"_s,
        u"SELECT * FROM ZNT_EQUIPAMENTOS WHERE ID_CLIENTE = :ID_CLIENTE ORDER BY TX_DESCRICAO"_s);
    RegrasDataset(tblClientesEquipamentos).Id(u"ID_EQUIPAMENTO"_s, u"ZNT_EQUIPAMENTOS"_s).Carimbo();
    cadastro(tblVeiculos, u"tblVeiculos"_s, u"ZNT_VEICULOS"_s, u"ID_VEICULO"_s, u"TX_PLACA"_s);
    // A calculated description built as plate, " / ", then model: plate "X" and model "Y" show as
    // "X / Y".
    Field &descricaoVeiculo = tblVeiculos.AddCalculatedField(u"TX_DESCRICAO"_s, FieldType::String, 80);
    tblVeiculos.OnCalcFields = [&descricaoVeiculo](Dataset &dataset) {
        descricaoVeiculo.SetAsString(dataset.FieldByName(u"TX_PLACA"_s).AsString() + u" / "_s
                                     + dataset.FieldByName(u"TX_MODELO"_s).AsString());
    };

    // Attendants: employees of the people module with the configured
    // function; one added here is an employee with an id of the employees'.
    Declarar(
        tblAtendentes, u"tblAtendentes"_s,
        u"SELECT ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO, ID_USUARIO, DT_ATUALIZACAO "
        "FROM DRK_FUNCIONARIOS WHERE ID_FUNCAO = (SELECT FIRST 1 ID_FUNCAO_ATENDENTE "
        "FROM ZNT_CONFIGURACAO ORDER BY ID_CONFIGURACAO) ORDER BY TX_NOME"_s);
    // Key links point edits at DRK_FUNCIONARIOS. The subquery picks the function id of the
    // settings row with the lowest ID_CONFIGURACAO.
    tblAtendentes.SetKeyLinks(u"DRK_FUNCIONARIOS.ID_FUNCIONARIO"_s);
    RegrasDataset(tblAtendentes).Id(u"ID_FUNCIONARIO"_s, u"DRK_FUNCIONARIOS"_s).Carimbo();
}

void TdtmZenthor::prepararDocumentos()
{
    // Items of a document: ids of their table, the document posted first.
    const auto itens
        = [](Query &query, const QString &nome, const QString &tabela, const QString &chaveMestre, Query &mestre) {
              Declarar(
                  query, nome, u"SELECT * FROM %1 WHERE %2 = :%2 ORDER BY ID_ITEM"_s.arg(tabela, chaveMestre));
              query.SetMasterSource(&mestre, chaveMestre);
              RegrasDataset(query).Id(u"ID_ITEM"_s, tabela).MestreAntes(mestre).Carimbo();
          };

    Declarar(tblOrdens, u"tblOrdens"_s, u"SELECT * FROM ZNT_ORDENS ORDER BY CD_ORDEMSERVICO"_s);
    tblOrdens.AddLookupField(u"TX_ATENDENTE"_s, u"ID_ATENDENTE"_s, tblAtendentes, u"ID_FUNCIONARIO"_s, u"TX_NOME"_s,
                             60);
    tblOrdens.AddLookupField(u"TX_EQUIPAMENTO"_s, u"ID_EQUIPAMENTO"_s, tblEquipamentos, u"ID_EQUIPAMENTO"_s,
                             u"TX_DESCRICAO"_s, 100);
    tblOrdens.AddLookupField(u"TX_TIPOORDEM"_s, u"ID_TIPOORDEM"_s, tblTiposOrdens, u"ID_TIPOORDEM"_s, u"TX_DESCRICAO"_s,
                             60);
    // Two calculated captions translate the products' and services' invoicing situation codes on
    // every row.
    Field &situacaoProdutos = tblOrdens.AddCalculatedField(u"TX_SITUACAO_PRODUTOS"_s, FieldType::String, 20);
    Field &situacaoServicos = tblOrdens.AddCalculatedField(u"TX_SITUACAO_SERVICOS"_s, FieldType::String, 20);
    tblOrdens.OnCalcFields = [&situacaoProdutos, &situacaoServicos](Dataset &dataset) {
        situacaoProdutos.SetAsString(textoSituacaoOrdem(dataset.FieldByName(u"TP_SITUACAO_PRODUTOS"_s).AsString()));
        situacaoServicos.SetAsString(textoSituacaoOrdem(dataset.FieldByName(u"TP_SITUACAO_SERVICOS"_s).AsString()));
    };
    // New orders start open on all three situations, dated today. They are coded from the
    // "ZNT_ORDENS" numbering key, which semearNumeracao seeds.
    RegrasDataset(tblOrdens)
        .Id(u"ID_ORDEMSERVICO"_s, u"ZNT_ORDENS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"TP_SITUACAO_SERVICOS"_s, u"A"_s)
        .Padrao(u"TP_SITUACAO_PRODUTOS"_s, u"A"_s)
        .Padrao(u"DT_EMISSAO"_s, ModulosIrmaos::Hoje())
        .Codigo(u"CD_ORDEMSERVICO"_s, u"ZNT_ORDENS"_s)
        .Carimbo();
    itens(tblOrdensProdutos, u"tblOrdensProdutos"_s, u"ZNT_ORDENS_PRODUTOS"_s, u"ID_ORDEMSERVICO"_s, tblOrdens);
    itens(tblOrdensServicos, u"tblOrdensServicos"_s, u"ZNT_ORDENS_SERVICOS"_s, u"ID_ORDEMSERVICO"_s, tblOrdens);
    tblOrdensServicos.AddLookupField(u"CD_SERVICO"_s, u"ID_SERVICO"_s, tblServicos, u"ID_SERVICO"_s, u"CD_SERVICO"_s,
                                     18);
    tblOrdensServicos.AddLookupField(u"TX_TECNICO"_s, u"ID_TECNICO"_s, tblTecnicos, u"ID_TECNICO"_s, u"TX_NOME"_s, 100);

    Declarar(tblOrcamentos, u"tblOrcamentos"_s,
                                    u"SELECT * FROM ZNT_ORCAMENTOS ORDER BY CD_ORCAMENTO"_s);
    RegrasDataset(tblOrcamentos)
        .Id(u"ID_ORCAMENTO"_s, u"ZNT_ORCAMENTOS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_ORCAMENTO"_s, ModulosIrmaos::Hoje())
        .Codigo(u"CD_ORCAMENTO"_s, u"ZNT_ORCAMENTOS"_s)
        .Carimbo();
    itens(tblOrcamentosProdutos, u"tblOrcamentosProdutos"_s, u"ZNT_ORCAMENTOS_PRODUTOS"_s, u"ID_ORCAMENTO"_s,
          tblOrcamentos);
    itens(tblOrcamentosServicos, u"tblOrcamentosServicos"_s, u"ZNT_ORCAMENTOS_SERVICOS"_s, u"ID_ORCAMENTO"_s,
          tblOrcamentos);

    // Invoices share the orders' counter, and number per series.
    Declarar(tblNotas, u"tblNotas"_s, u"SELECT * FROM ZNT_NOTAS ORDER BY CD_NOTA"_s);
    tblNotas.AddLookupField(u"TX_CODIGO_FISCAL"_s, u"ID_NATUREZA"_s, tblNatureza, u"ID_NATUREZA"_s, u"TX_CODIGO"_s, 10);
    tblNotas.AddLookupField(u"TX_NATUREZA"_s, u"ID_NATUREZA"_s, tblNatureza, u"ID_NATUREZA"_s, u"TX_DESCRICAO"_s, 100);
    // Evaluated when an invoice is inserted: the current series row's id, or a null value when
    // tblSeries is closed or empty.
    const auto serieAtual = [this] {
        return tblSeries.Active() && !tblSeries.IsEmpty() ? tblSeries.FieldByName(u"ID_SERIE"_s).Value() : QVariant();
    };
    // Invoice ids come from the orders' counter. No code default is set, because CD_NOTA is filled
    // per series by the rule below.
    RegrasDataset(tblNotas)
        .Id(u"ID_NOTA"_s, u"ZNT_ORDENS"_s)
        .Padrao(u"ID_SERIE"_s, std::function<QVariant()>(serieAtual))
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"PR_INSS_BASE"_s, 100)
        .Padrao(u"DT_EMISSAO"_s, ModulosIrmaos::Hoje());
    // Runs only for inserts. The number comes from the series' own key (ChaveNotasSerie); an empty
    // result leaves CD_NOTA as entered.
    tblNotas.AddBeforePostRule([](Dataset &dataset) {
        if (dataset.State() != DatasetState::Insert)
            return;
        const QString numero
            = dtmSistema()->GerarNumero(ChaveNotasSerie(dataset.FieldByName(u"ID_SERIE"_s).AsInteger()));
        if (!numero.isEmpty())
            dataset.FieldByName(u"CD_NOTA"_s).SetAsString(numero);
    });
    RegrasDataset(tblNotas).Carimbo();
    itens(tblNotasServicos, u"tblNotasServicos"_s, u"ZNT_NOTAS_SERVICOS"_s, u"ID_NOTA"_s, tblNotas);
    itens(tblNotasProdutos, u"tblNotasProdutos"_s, u"ZNT_NOTAS_PRODUTOS"_s, u"ID_NOTA"_s, tblNotas);

    // Contracts take their ids from the orders' counter too: their
    // receivables carry the same origin as the orders' and invoices'.
    Declarar(tblContratos, u"tblContratos"_s,
                                    u"SELECT * FROM ZNT_CONTRATOS ORDER BY CD_CONTRATO"_s);
    // Contract ids come from the same "ZNT_ORDENS" counter, so a receivable's origin plus id names
    // a single document.
    RegrasDataset(tblContratos).Id(u"ID_CONTRATO"_s, u"ZNT_ORDENS"_s).Carimbo();
    Declarar(
        tblContratosServicos, u"tblContratosServicos"_s,
        u"SELECT * FROM ZNT_CONTRATOS_SERVICOS WHERE ID_CONTRATO = :ID_CONTRATO ORDER BY ID_ITEM"_s);
    // Contract services follow the current contract through :ID_CONTRATO, and take their ids from
    // their own table's counter.
    tblContratosServicos.SetMasterSource(&tblContratos, u"ID_CONTRATO"_s);
    RegrasDataset(tblContratosServicos).Id(u"ID_ITEM"_s, u"ZNT_CONTRATOS_SERVICOS"_s).Carimbo();
}
