// The production module's datasets and their rules: the settings row made
// at start, the per-type numbering of orders and the order's cost from its
// components.

#include "data/producao/udtmGorvash.h"

#include "core/Documento.h"
#include "core/RegrasDataset.h"
#include "data/comercial/udtmOvani.h"
#include "data/comum/ModulosIrmaos.h"
#include "platform/base/DateTime.h"
#include "platform/base/NumberFormatting.h"
#include "platform/db/TransactionScope.h"

#include <QElapsedTimer>
#include <QThread>

#include <utility>

using namespace Qt::StringLiterals;

TdtmGorvash *dtmGorvash()
{
    // Returns the instance registered by the InstanciaGlobal member of TdtmGorvash.
    return InstanciaGlobal<TdtmGorvash>::atual();
}

namespace {

// How long taking an order code waits for another workstation taking one of
// the same type.
constexpr int EsperaCodigoOrdemMs = 10000;

} // namespace

TdtmGorvash::TdtmGorvash(QObject *owner)
    : QObject(owner),
      m_ordem(std::make_unique<Documento>(tblOrdens))
{
    setObjectName(u"dtmGorvash"_s);
    prepararCadastros();
    prepararOrdens();
    prepararEntradas();
    // Runs after every dataset is declared, because it adds lookups and masters to them.
    prepararOutrosModulos();
    // Runs last so the configuration row is seeded once all datasets are set up.
    DataModuleCreate();
}

TdtmGorvash::~TdtmGorvash() = default;

void TdtmGorvash::prepararCadastros()
{
    Declarar(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM GRV_CONFIGURACAO"_s);
    RegrasDataset(tblConfiguracao).Carimbo();

    // The current product's components and steps.
    Declarar(
        tblProdutosComposicao, u"tblProdutosComposicao"_s,
        u"SELECT * FROM GRV_PRODUTOS_COMPOSICAO WHERE ID_PRODUTO = :ID_PRODUTO ORDER BY ID_ITEM"_s);
    RegrasDataset(tblProdutosComposicao).Id(u"ID_COMPOSICAO"_s, u"GRV_PRODUTOS_COMPOSICAO"_s).Carimbo();
    Declarar(
        tblProdutosProcessos, u"tblProdutosProcessos"_s,
        u"SELECT * FROM GRV_PRODUTOS_PROCESSOS WHERE ID_PRODUTO = :ID_PRODUTO ORDER BY NR_SEQUENCIA"_s);
    RegrasDataset(tblProdutosProcessos).Id(u"ID_PROCESSO"_s, u"GRV_PRODUTOS_PROCESSOS"_s).Carimbo();
    // Product steps and order steps both show the operation and machine descriptions, looked up by
    // their ids.
    for (Query *passos : {&tblProdutosProcessos, &tblOrdensProcessos}) {
        passos->AddLookupField(u"TX_OPERACAO"_s, u"ID_OPERACAO"_s, tblOperacoes, u"ID_OPERACAO"_s, u"TX_DESCRICAO"_s,
                               60);
        passos->AddLookupField(u"TX_MAQUINA"_s, u"ID_MAQUINA"_s, tblMaquinas, u"ID_MAQUINA"_s, u"TX_DESCRICAO"_s, 60);
    }

    Declarar(tblMaquinas, u"tblMaquinas"_s,
                                    u"SELECT * FROM GRV_MAQUINAS ORDER BY TX_DESCRICAO"_s);
    RegrasDataset(tblMaquinas).Id(u"ID_MAQUINA"_s, u"GRV_MAQUINAS"_s).Carimbo();
    Declarar(tblOperacoes, u"tblOperacoes"_s,
                                    u"SELECT * FROM GRV_OPERACOES ORDER BY TX_DESCRICAO"_s);
    RegrasDataset(tblOperacoes).Id(u"ID_OPERACAO"_s, u"GRV_OPERACOES"_s).Carimbo();

    // Operators are employees of the people module.
    ModulosIrmaos::FuncionariosDaFuncao(
        tblOperadores, u"tblOperadores"_s,
        u"ID_FUNCIONARIO, CD_FUNCIONARIO, TX_NOME, TP_SITUACAO, ID_FUNCAO, ID_USUARIO, DT_ATUALIZACAO"_s,
        u"ID_FUNCAO_OPERADOR"_s, [this] { return FuncaoOperador(); })
        .Carimbo();

    // Order types and stop types: one table, their own counter key; the
    // last order code of a new type is "00000".
    for (Query *tipos : {&tblTiposOrdens, &tblTiposParadas}) {
        // Both datasets read and write GRV_TIPOSORDENS with the same id generator. A new type
        // starts as TP_ORDEM "A", the only type ProximoCodigoOrdem numbers, and with CD_ORDEM
        // "00000", so its first order is "00001".
        Declarar(*tipos, tipos == &tblTiposOrdens ? u"tblTiposOrdens"_s : u"tblTiposParadas"_s,
                                        u"SELECT * FROM GRV_TIPOSORDENS ORDER BY TX_DESCRICAO"_s);
        RegrasDataset(*tipos)
            .Id(u"ID_TIPOORDEM"_s, u"GRV_TIPOORDEM"_s)
            .Padrao(u"TP_ORDEM"_s, u"A"_s)
            .Padrao(u"CD_ORDEM"_s, u"00000"_s)
            .Carimbo();
    }
}

void TdtmGorvash::prepararOrdens()
{
    Declarar(tblOrdens, u"tblOrdens"_s,
                                    u"SELECT * FROM GRV_ORDENS WHERE ID_TIPOORDEM = :ID_TIPOORDEM ORDER BY CD_ORDEM"_s);
    // Orders follow the current order type, so tblOrdens shows only that type's orders.
    tblOrdens.SetMasterSource(&tblTiposOrdens, u"ID_TIPOORDEM"_s);
    RegrasDataset(tblOrdens)
        .Id(u"ID_ORDEM"_s, u"GRV_ORDENS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_EMISSAO"_s, ModulosIrmaos::Hoje())
        .Padrao(u"NR_PEDIDA"_s, 1)
        .Carimbo();
    tblOrdens.BeforePost = [this](Dataset &dataset) { tblOrdensBeforePost(dataset); };
    // The type shows the code it gave.
    tblOrdens.AfterPost = [this](Dataset &) {
        // std::exchange clears the flag on every post, even when the types dataset is not
        // browsing, so a later post does not refresh it by mistake.
        if (std::exchange(m_tipoNumerado, false) && tblTiposOrdens.Active()
            && tblTiposOrdens.State() == DatasetState::Browse)
            tblTiposOrdens.Refresh();
    };

    // The order's details, each posting a new order first; steps and parts
    // count under their own tables.
    const auto detalhe = [this](Query &query, const QString &nome, const QString &tabela, const QString &chave) {
        // Each detail is filtered by the current order, takes its ids from its own table's
        // generator, and posts the order before its first detail row.
        Declarar(
            query, nome, u"SELECT * FROM %1 WHERE ID_ORDEM = :ID_ORDEM ORDER BY %2"_s.arg(tabela, chave));
        query.SetMasterSource(&tblOrdens, u"ID_ORDEM"_s);
        RegrasDataset(query).Id(chave, tabela).MestreAntes(tblOrdens).Carimbo();
    };
    detalhe(tblOrdensComposicao, u"tblOrdensComposicao"_s, u"GRV_ORDENS_COMPOSICAO"_s, u"ID_ITEM"_s);
    m_ordem->Itens(tblOrdensComposicao).Totais([this](LinhasDocumento &componentes) {
        // VL_UNITARIO is the sum of the components' VL_TOTAL and VL_TOTAL is that sum times
        // NR_PEDIDA. For example, components 10.00 and 5.50 with NR_PEDIDA 3 give 15.50 and 46.50.
        const Currency soma = componentes.Soma(tblOrdensComposicao.FieldByName(u"VL_TOTAL"_s));
        tblOrdens.FieldByName(u"VL_UNITARIO"_s).SetAsCurrency(soma);
        tblOrdens.FieldByName(u"VL_TOTAL"_s).SetAsCurrency(soma * tblOrdens.FieldByName(u"NR_PEDIDA"_s).AsFloat());
    });
    tblOrdensComposicao.AfterPost = [this](Dataset &dataset) { tblOrdensComposicaoAfterPost(dataset); };
    // Deleting a component runs the same handler, so the order's values also drop when a component
    // is removed.
    tblOrdensComposicao.AfterDelete = tblOrdensComposicao.AfterPost;
    detalhe(tblOrdensProcessos, u"tblOrdensProcessos"_s, u"GRV_ORDENS_PROCESSOS"_s, u"ID_PROCESSO"_s);
    detalhe(tblOrdensParciais, u"tblOrdensParciais"_s, u"GRV_ORDENS_PARCIAIS"_s, u"ID_ITEM"_s);
    detalhe(tblOrdensPartes, u"tblOrdensPartes"_s, u"GRV_ORDENS_PARTES"_s, u"ID_PARTE"_s);
}

void TdtmGorvash::prepararEntradas()
{
    Declarar(tblEntradas, u"tblEntradas"_s, u"SELECT * FROM GRV_ENTRADAS"_s);
    RegrasDataset(tblEntradas)
        .Id(u"ID_ENTRADA"_s, u"GRV_ENTRADAS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_ENTRADA"_s, ModulosIrmaos::Hoje())
        .Carimbo();
    Declarar(tblRetornos, u"tblRetornos"_s, u"SELECT * FROM GRV_RETORNOS"_s);
    RegrasDataset(tblRetornos)
        .Id(u"ID_RETORNO"_s, u"GRV_RETORNOS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_RETORNO"_s, ModulosIrmaos::Hoje())
        .Carimbo();

    // Products received and returned: one table, read by the entry or by the
    // return.
    const auto produtos = [](Query &query, const QString &nome, const QString &chaveMestre, Query &mestre) {
        // The same table serves both masters, with the key column named by chaveMestre so each
        // list holds only its entry's or return's items.
        Declarar(
            query, nome, u"SELECT * FROM GRV_ENTRADAS_PRODUTOS WHERE %1 = :%1 ORDER BY ID_ITEM"_s.arg(chaveMestre));
        query.SetMasterSource(&mestre, chaveMestre);
        RegrasDataset(query).Id(u"ID_ITEM"_s, u"GRV_ENTRADAS_PRODUTOS"_s).MestreAntes(mestre).Carimbo();
    };
    produtos(tblEntradasProdutos, u"tblEntradasProdutos"_s, u"ID_ENTRADA"_s, tblEntradas);
    produtos(tblRetornosProdutos, u"tblRetornosProdutos"_s, u"ID_RETORNO"_s, tblRetornos);
    Field &retorno = tblRetornosProdutos.AddCalculatedField(u"TX_RETORNO"_s, FieldType::String, 200);
    // CD_PRODUTO is found by name lookup because it exists only when the commercial module added
    // it. Types other than "P" and "T" set no text.
    tblRetornosProdutos.OnCalcFields = [&retorno](Dataset &dataset) {
        const QString tipo = dataset.FieldByName(u"TP_RETORNO"_s).AsString();
        const Field *produto = dataset.FindField(u"CD_PRODUTO"_s);
        const QString codigo = produto ? produto->AsString() : QString();
        const QString entrada = dataset.FieldByName(u"CD_ENTRADA"_s).AsString();
        if (tipo == u"P")
            retorno.SetAsString(codigo + u" retorno parcial da nota fiscal "_s + entrada);
        else if (tipo == u"T")
            retorno.SetAsString(codigo + u" retorno total da nota fiscal "_s + entrada);
    };

    Declarar(tblEmbalagens, u"tblEmbalagens"_s, u"SELECT * FROM GRV_EMBALAGENS"_s);
    RegrasDataset(tblEmbalagens)
        .Id(u"ID_EMBALAGEM"_s, u"GRV_EMBALAGENS"_s)
        .Padrao(u"DT_LANCAMENTO"_s, ModulosIrmaos::Agora())
        .Carimbo();
}

void TdtmGorvash::DataModuleCreate()
{
    // Seeds the settings row of GRV_CONFIGURACAO.
    ModulosIrmaos::SemearLinhaConfiguracao(tblConfiguracao);
}

int TdtmGorvash::FuncaoOperador()
{
    // Reads a fresh query on each call and takes the value from the configuration row with the
    // lowest id.
    Query configuracao(dtmSistema()->IBODatabase);
    configuracao.SetSQL(u"SELECT ID_FUNCAO_OPERADOR FROM GRV_CONFIGURACAO ORDER BY ID_CONFIGURACAO"_s);
    configuracao.Open();
    return configuracao.FieldByName(u"ID_FUNCAO_OPERADOR"_s).AsInteger();
}

QString TdtmGorvash::ProximoCodigoOrdem(int idTipoOrdem)
{
    Connection &conexao = dtmSistema()->IBODatabase;
    // Inside a caller's transaction the code belongs to it (and goes back
    // with it); alone, another workstation on the same type is waited for.
    const bool podeRepetir = !conexao.InTransaction();
    QElapsedTimer espera;
    espera.start();
    // Each attempt locks the type row with WITH LOCK, so two workstations numbering the same type
    // take turns.
    for (;;) {
        try {
            Connection::CallerTellsRefusals recusas(conexao);
            TransactionScope transacao(conexao);
            Query tipo(conexao);
            tipo.SetSQL(u"SELECT TP_ORDEM, CD_ORDEM FROM GRV_TIPOSORDENS WHERE ID_TIPOORDEM = :ID WITH LOCK"_s);
            tipo.ParamByName(u"ID"_s).SetAsInteger(idTipoOrdem);
            tipo.Open();
            // Returns an empty code when the type is missing or its TP_ORDEM is not "A". The
            // transaction is left without a commit.
            if (tipo.IsEmpty() || tipo.FieldByName(u"TP_ORDEM"_s).AsString() != u"A")
                return QString();
            bool numero = false;
            const qint64 ultimo = tipo.FieldByName(u"CD_ORDEM"_s).AsString().trimmed().toLongLong(&numero);
            // The last code plus one, padded to five digits, e.g. "00041" gives "00042". A
            // non-numeric code restarts at "00001", and past 99999 the code grows to six digits.
            const QString codigo = FormatFloat(u"00000"_s, double((numero ? ultimo : 0) + 1));
            Query gravacao(conexao);
            gravacao.SetSQL(u"UPDATE GRV_TIPOSORDENS SET CD_ORDEM = :CODIGO, ID_USUARIO = :USUARIO, "
                            "DT_ATUALIZACAO = :AGORA WHERE ID_TIPOORDEM = :ID"_s);
            gravacao.ParamByName(u"CODIGO"_s).SetAsString(codigo);
            gravacao.ParamByName(u"USUARIO"_s).SetAsInteger(dtmSistema()->IdUsuario);
            gravacao.ParamByName(u"AGORA"_s).SetAsDateTime(Now().toQDateTime());
            gravacao.ParamByName(u"ID"_s).SetAsInteger(idTipoOrdem);
            gravacao.ExecSQL();
            transacao.Commit();
            return codigo;
        } catch (const DatabaseError &erro) {
            // Retries every 20 ms only outside a caller's transaction, only for a conflict with
            // another transaction, and for at most 10 seconds; any other error is rethrown.
            if (!podeRepetir || !erro.anotherTransactionInTheWay() || espera.elapsed() > EsperaCodigoOrdemMs)
                throw;
            QThread::msleep(20);
        }
    }
}

void TdtmGorvash::tblOrdensBeforePost(Dataset &dataset)
{
    // Only new orders are numbered, so edited orders keep their code.
    if (dataset.State() != DatasetState::Insert)
        return;
    const QString codigo = ProximoCodigoOrdem(dataset.FieldByName(u"ID_TIPOORDEM"_s).AsInteger());
    // A type that does not number its orders leaves CD_ORDEM as entered and the type is not
    // refreshed.
    if (codigo.isEmpty())
        return;
    dataset.FieldByName(u"CD_ORDEM"_s).SetAsString(codigo);
    m_tipoNumerado = true;
}

void TdtmGorvash::tblOrdensComposicaoAfterPost(Dataset &)
{
    // The order is put in edit so RecalcularTotais can write its values. An order already in edit
    // or insert is left as it is.
    if (tblOrdens.State() == DatasetState::Browse)
        tblOrdens.Edit();
    m_ordem->RecalcularTotais();
}

void TdtmGorvash::prepararOutrosModulos()
{
    TdtmOvani *comercial = dtmOvani();
    // Without the commercial module the product links and lookups are not added.
    if (!comercial)
        return;
    // Compositions and steps belong to the commercial module's current product.
    for (Query *doProduto : {&tblProdutosComposicao, &tblProdutosProcessos}) {
        doProduto->SetMasterSource(&comercial->tblProdutos, u"ID_PRODUTO"_s);
        RegrasDataset(*doProduto).MestreAntes(comercial->tblProdutos);
    }
    // Components come from the products made here.
    const auto componente = [&](const QString &campo, const QString &coluna, int tamanho) {
        // Components are looked up in the commercial module's product listing, matched by
        // ID_COMPONENTE.
        tblProdutosComposicao.AddLookupField(campo, u"ID_COMPONENTE"_s, comercial->tblListagemProdutos, u"ID_PRODUTO"_s,
                                             coluna, tamanho);
    };
    componente(u"CD_PRODUTO"_s, u"CD_PRODUTO"_s, 20);
    componente(u"TX_PRODUTO"_s, u"TX_DESCRICAO"_s, 100);
    componente(u"VL_COMPRA"_s, u"VL_COMPRA"_s, 0);

    // Code and description are looked up in the commercial module's products table, matched by the
    // given key.
    const auto produto = [&](Query &dataset, const QString &chave) {
        dataset.AddLookupField(u"CD_PRODUTO"_s, chave, comercial->tblProdutos, u"ID_PRODUTO"_s, u"CD_PRODUTO"_s, 20);
        dataset.AddLookupField(u"TX_PRODUTO"_s, chave, comercial->tblProdutos, u"ID_PRODUTO"_s, u"TX_DESCRICAO"_s, 100);
    };
    produto(tblOrdens, u"ID_PRODUTO"_s);
    produto(tblOrdensComposicao, u"ID_COMPONENTE"_s);
    produto(tblEntradasProdutos, u"ID_PRODUTO"_s);
    produto(tblRetornosProdutos, u"ID_PRODUTO"_s);
    // Returns show the CFOP code and title, looked up by ID_CFOP.
    tblRetornos.AddLookupField(u"CD_CFOP"_s, u"ID_CFOP"_s, comercial->tblCFOP, u"ID_CFOP"_s, u"CD_CFOP"_s, 10);
    tblRetornos.AddLookupField(u"TX_CFOP"_s, u"ID_CFOP"_s, comercial->tblCFOP, u"ID_CFOP"_s, u"TX_TITULO"_s, 100);
}
