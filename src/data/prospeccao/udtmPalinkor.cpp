// The prospects module's datasets, their rules, and the settings row made at
// start.

#include "data/prospeccao/udtmPalinkor.h"

#include "core/RegrasDataset.h"
#include "data/comum/ModulosIrmaos.h"
#include "data/comum/RegistrosEmUso.h"
#include "data/financeiro/udtmQuistavell.h"
#include "platform/base/DateTime.h"

#include <QTime>

using namespace Qt::StringLiterals;

// The module is not held in a pointer here; this returns whatever instance InstanciaGlobal reports
// for TdtmPalinkor, and the class keeps an InstanciaGlobal member built with this.
TdtmPalinkor *dtmPalinkor()
{
    return InstanciaGlobal<TdtmPalinkor>::atual();
}

TdtmPalinkor::TdtmPalinkor(QObject *owner)
    : QObject(owner)
{
    setObjectName(u"dtmPalinkor"_s);

    // Code tables, by description; actions count under "PLK_ACAO".
    const auto codigos
        = [](Query &query, const QString &nome, const QString &tabela, const QString &chave, const QString &contador) {
              // The table name is spliced into the SQL text. For example, tblOrigens reads "SELECT
              // * FROM PLK_ORIGENS ORDER BY TX_DESCRICAO" and takes ID_ORIGEM from the counter
              // PLK_ORIGENS.
              Declarar(query, nome, u"SELECT * FROM %1 ORDER BY TX_DESCRICAO"_s.arg(tabela));
              RegrasDataset(query).Id(chave, contador).Carimbo();
          };
    codigos(tblOrigens, u"tblOrigens"_s, u"PLK_ORIGENS"_s, u"ID_ORIGEM"_s, u"PLK_ORIGENS"_s);
    codigos(tblSegmentos, u"tblSegmentos"_s, u"PLK_SEGMENTOS"_s, u"ID_SEGMENTO"_s, u"PLK_SEGMENTOS"_s);
    codigos(tblAtividades, u"tblAtividades"_s, u"PLK_ATIVIDADES"_s, u"ID_ATIVIDADE"_s, u"PLK_ATIVIDADES"_s);
    codigos(tblAcoes, u"tblAcoes"_s, u"PLK_ACOES"_s, u"ID_ACAO"_s, u"PLK_ACAO"_s);
    codigos(tblSituacoes, u"tblSituacoes"_s, u"PLK_SITUACOES"_s, u"ID_SITUACAO"_s, u"PLK_SITUACOES"_s);

    // All three profile tables share the key column ID_PERFIL, each counted under its own table
    // name, and new profiles default to TP_SITUACAO 'A'.
    const auto perfis = [](Query &query, const QString &nome, const QString &tabela) {
        Declarar(query, nome, u"SELECT * FROM %1 ORDER BY TX_DESCRICAO"_s.arg(tabela));
        RegrasDataset(query).Id(u"ID_PERFIL"_s, tabela).Padrao(u"TP_SITUACAO"_s, u"A"_s).Carimbo();
    };
    perfis(tblPerfisClientes, u"tblPerfisClientes"_s, u"PLK_PERFISCLIENTES"_s);
    perfis(tblPerfisFornecedores, u"tblPerfisFornecedores"_s, u"PLK_PERFISFORNECEDORES"_s);
    perfis(tblPerfisPotenciais, u"tblPerfisPotenciais"_s, u"PLK_PERFISPOTENCIAIS"_s);

    // Geography, by name; all but the regions show their region's name.
    const auto geografia = [this](Query &query, const QString &nome, const QString &tabela, const QString &chave) {
        Declarar(query, nome, u"SELECT * FROM %1 ORDER BY TX_NOME"_s.arg(tabela));
        RegrasDataset(query).Id(chave, tabela).Carimbo();
        // The address comparison matches only the tblRegioes member itself. Regions are prepared
        // first so that every later geography dataset's 60-wide TX_REGIAO lookup points at an
        // already declared dataset.
        if (&query != &tblRegioes)
            query.AddLookupField(u"TX_REGIAO"_s, u"ID_REGIAO"_s, tblRegioes, u"ID_REGIAO"_s, u"TX_NOME"_s, 60);
    };
    geografia(tblRegioes, u"tblRegioes"_s, u"PLK_REGIOES"_s, u"ID_REGIAO"_s);
    geografia(tblPaises, u"tblPaises"_s, u"PLK_PAISES"_s, u"ID_PAIS"_s);
    geografia(tblEstados, u"tblEstados"_s, u"PLK_ESTADOS"_s, u"ID_ESTADO"_s);
    geografia(tblCidades, u"tblCidades"_s, u"PLK_CIDADES"_s, u"ID_CIDADE"_s);
    geografia(tblBairros, u"tblBairros"_s, u"PLK_BAIRROS"_s, u"ID_BAIRRO"_s);

    // The whole settings table is read here; FuncaoAtendente does not use this dataset and reads
    // the row with the lowest ID_CONFIGURACAO through its own query.
    Declarar(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM PLK_CONFIGURACAO"_s);
    RegrasDataset(tblConfiguracao).Id(u"ID_CONFIGURACAO"_s, u"PLK_CONFIGURACAO"_s).Carimbo();

    // Attendants are employees of the people module; this module reads and
    // writes only these columns of theirs.
    ModulosIrmaos::FuncionariosDaFuncao(
        tblAtendentes, u"tblAtendentes"_s,
        u"ID_FUNCIONARIO, ID_FUNCAO, TX_NOME, TP_SITUACAO, ID_USUARIO, DT_ATUALIZACAO"_s,
        u"ID_FUNCAO_ATENDENTE"_s, [this] { return FuncaoAtendente(); })
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Carimbo();

    Declarar(tblPotenciais, u"tblPotenciais"_s,
                                    u"SELECT * FROM PLK_POTENCIAIS ORDER BY TX_NOME"_s);
    // Activity and segment descriptions are shown on each prospect as lookups 100 wide, so
    // tblAtividades and tblSegmentos must be declared before this, as they are above.
    tblPotenciais.AddLookupField(u"TX_ATIVIDADE"_s, u"ID_ATIVIDADE"_s, tblAtividades, u"ID_ATIVIDADE"_s,
                                 u"TX_DESCRICAO"_s, 100);
    tblPotenciais.AddLookupField(u"TX_SEGMENTO"_s, u"ID_SEGMENTO"_s, tblSegmentos, u"ID_SEGMENTO"_s, u"TX_DESCRICAO"_s,
                                 100);
    RegrasDataset(tblPotenciais)
        .Id(u"ID_POTENCIAL"_s, u"PLK_POTENCIAIS"_s)
        .Padrao(u"TP_SITUACAO"_s, u"A"_s)
        .Padrao(u"DT_CADASTRO"_s, ModulosIrmaos::Agora())
        .Carimbo();

    // Contacts are fetched through the :ID_POTENCIAL parameter, which the master link below fills
    // from the current prospect; TP_PRINCIPAL DESC puts the principal contact first.
    Declarar(tblPotenciaisContatos, u"tblPotenciaisContatos"_s,
                                    u"SELECT * FROM PLK_POTENCIAIS_CONTATOS WHERE ID_POTENCIAL = :ID_POTENCIAL "
                                    "ORDER BY TP_PRINCIPAL DESC"_s);
    tblPotenciaisContatos.SetMasterSource(&tblPotenciais, u"ID_POTENCIAL"_s);
    RegrasDataset(tblPotenciaisContatos)
        .Id(u"ID_CONTATO"_s, u"PLK_POTENCIAIS_CONTATOS"_s)
        .MestreAntes(tblPotenciais)
        .Carimbo();

    // The prospect history gets its master here. The client and supplier histories below get no
    // master in the constructor; ligarFinanceiro gives them one when they open.
    prepararHistorico(tblPotenciaisHistorico, u"tblPotenciaisHistorico"_s, u"PLK_POTENCIAIS_HISTORICO"_s,
                      u"ID_POTENCIAL"_s);
    tblPotenciaisHistorico.SetMasterSource(&tblPotenciais, u"ID_POTENCIAL"_s);
    RegrasDataset(tblPotenciaisHistorico).MestreAntes(tblPotenciais);
    prepararHistorico(tblClientesHistorico, u"tblClientesHistorico"_s, u"PLK_CLIENTES_HISTORICO"_s, u"ID_CLIENTE"_s);
    prepararHistorico(tblFornecedoresHistorico, u"tblFornecedoresHistorico"_s, u"PLK_FORNECEDORES_HISTORICO"_s,
                      u"ID_FORNECEDOR"_s);
    ligarFinanceiro();
    DeclararUsosProspeccao(*this);

    // Runs last, after tblConfiguracao has been declared with its id rule, because seeding writes
    // through that dataset.
    DataModuleCreate();
}

void TdtmPalinkor::prepararHistorico(Query &historico, const QString &nome, const QString &tabela, const QString &parte)
{
    // The link column is used both as the column and as the parameter name. For example,
    // PLK_CLIENTES_HISTORICO with ID_CLIENTE gives "... WHERE ID_CLIENTE = :ID_CLIENTE ORDER BY
    // DT_HISTORICO, HR_HISTORICO".
    Declarar(
        historico, nome, u"SELECT * FROM %1 WHERE %2 = :%2 ORDER BY DT_HISTORICO, HR_HISTORICO"_s.arg(tabela, parte));
    // The attendant, action and situation lookups read tblAtendentes, tblAcoes and tblSituacoes,
    // so each call must come after those datasets are declared.
    historico.AddLookupField(u"TX_ATENDENTE"_s, u"ID_FUNCIONARIO"_s, tblAtendentes, u"ID_FUNCIONARIO"_s, u"TX_NOME"_s,
                             60);
    historico.AddLookupField(u"TX_ACAO"_s, u"ID_ACAO"_s, tblAcoes, u"ID_ACAO"_s, u"TX_DESCRICAO"_s, 40);
    historico.AddLookupField(u"TX_SITUACAO"_s, u"ID_SITUACAO"_s, tblSituacoes, u"ID_SITUACAO"_s, u"TX_DESCRICAO"_s, 40);
    RegrasDataset(historico)
        .Id(u"ID_HISTORICO"_s, tabela)
        .Padrao(u"DT_HISTORICO"_s, ModulosIrmaos::Hoje())
        .Padrao(u"HR_HISTORICO"_s,
                std::function<QVariant()>([] { return QVariant(QTime::currentTime().toString(u"HH:mm"_s)); }))
        .Carimbo();
}

int TdtmPalinkor::FuncaoAtendente()
{
    // A separate query is used so that reading the setting never moves tblConfiguracao's cursor or
    // touches its state. Each call goes to the database again.
    Query configuracao(dtmSistema()->IBODatabase);
    configuracao.SetSQL(u"SELECT ID_FUNCAO_ATENDENTE FROM PLK_CONFIGURACAO ORDER BY ID_CONFIGURACAO"_s);
    configuracao.Open();
    return configuracao.FieldByName(u"ID_FUNCAO_ATENDENTE"_s).AsInteger();
}

void TdtmPalinkor::DataModuleCreate()
{
    // The settings row, once however many workstations start.
    ModulosIrmaos::SemearLinhaConfiguracao(tblConfiguracao);
}

void TdtmPalinkor::ligarFinanceiro()
{
    // The financial module is created after this one: each history finds
    // its master when it first opens, and a history entry of a client or a
    // supplier still being inserted posts it first.
    const auto ligar = [](Query &historico, Query *(*mestre)(), const QString &chave) {
        // This assigns BeforeOpen rather than adding to it. The link is made only on an open where
        // no master is set yet and the financial module already exists; otherwise the history
        // opens unlinked and the next open tries again.
        historico.BeforeOpen = [&historico, mestre, chave](Dataset &) {
            if (!historico.MasterSource())
                if (Query *dados = mestre())
                    historico.SetMasterSource(dados, chave);
        };
        // Posting a client or supplier that is still being inserted stores its row before the
        // history row is added. Edit then leaves that master editable again, though no longer in
        // Insert state.
        historico.AddBeforeInsertRule([mestre](Dataset &) {
            Query *dados = mestre();
            if (dados && dados->State() == DatasetState::Insert) {
                dados->Post();
                dados->Edit();
            }
        });
    };
    // The lambdas capture nothing, so they convert to the plain function pointer ligar expects.
    // Each returns null while dtmQuistavell() has no instance.
    ligar(
        tblClientesHistorico, [] { return dtmQuistavell() ? &dtmQuistavell()->tblClientes : nullptr; },
        u"ID_CLIENTE"_s);
    ligar(
        tblFornecedoresHistorico, [] { return dtmQuistavell() ? &dtmQuistavell()->tblFornecedores : nullptr; },
        u"ID_FORNECEDOR"_s);
}
