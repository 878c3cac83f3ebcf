// The settings row, forms, terms and types of payment and receipt, and the
// small code tables of the financial module: their datasets, ids, defaults,
// stamps and the limits of a payment term.

#include "data/udtmQuistavell.h"

#include "core/RegrasDataset.h"
#include "data/udtmQuistavellCalculos.h"
#include "data/udtmQuistavellSql.h"

#include <algorithm>

using namespace Qt::StringLiterals;
using quistavell::definir;
using quistavell::definirDetalhe;

namespace {

// A field limited before post.
void limitar(Dataset &dataset, const QString &campo, int (*limite)(int))
{
    // Reads the integer, passes it through the limit, and writes it back only when the limit
    // changed it, so a value already in range leaves the field untouched. For example, aoMenosZero
    // turns -3 into 0 and writes it, while 5 writes nothing.
    Field &field = dataset.FieldByName(campo);
    const int valor = limite(field.AsInteger());
    if (field.AsInteger() != valor)
        field.SetAsInteger(valor);
}

// Keeps NR_PRAZO_1 from going below zero: -2 becomes 0, while 0 and 7 stay as they are.
int aoMenosZero(int valor)
{
    return std::max(valor, 0);
}

// A term by instalments keeps its count within `parcelas` and a first
// instalment that is not in the past.
Dataset::Event limitesPrazoParcelado(int (*parcelas)(int))
{
    // The count limit is captured by value, so one function serves receipts and payments with
    // their own limits. NR_PARCELAS goes through that limit, and NR_PRAZO_1 through aoMenosZero.
    return [parcelas](Dataset &prazos) {
        limitar(prazos, u"NR_PARCELAS"_s, parcelas);
        limitar(prazos, u"NR_PRAZO_1"_s, aoMenosZero);
    };
}

// A fixed-day term only has NR_DIA checked, through LimitarDiaFixo.
void limitesPrazoFixo(Dataset &prazos)
{
    limitar(prazos, u"NR_DIA"_s, LimitarDiaFixo);
}

// A code table: its id from its counter, active when new, stamped.
void tabelaDeCodigos(Query &tabela, const QString &nome, const QString &sql, const QString &id,
                     const QString &chave, bool comSituacao)
{
    // Names the dataset and gives it its statement first, then the id taken from the counter
    // `chave`. TP_SITUACAO starts as "A" only when comSituacao is set; the messages, alineas and
    // fixed-asset tables pass false. The stamp comes last.
    RegrasDataset regras(definir(tabela, nome, sql));
    regras.Id(id, chave);
    if (comSituacao)
        regras.Padrao(u"TP_SITUACAO"_s, u"A"_s);
    regras.Carimbo();
}

} // namespace

void TdtmQuistavell::prepararTabelas()
{
    // The one settings row that semearConfiguracao inserts and configuracao() reads. It gets an id
    // rule and a stamp like a code table, but no situation default.
    RegrasDataset(definir(tblConfiguracao, u"tblConfiguracao"_s, u"SELECT * FROM QSV_CONFIGURACAO"_s))
        .Id(u"ID_CONFIGURACAO"_s, u"QSV_CONFIGURACAO"_s)
        .Carimbo();
    // Display formats only change how the rates show: the fine with one decimal, the interest with
    // four.
    tblConfiguracao.DeclareField(u"PR_MULTA"_s).SetDisplayFormat(u"0.0%"_s);
    tblConfiguracao.DeclareField(u"PR_JUROS"_s).SetDisplayFormat(u"0.0000%"_s);

    tabelaDeCodigos(tblFormasRecebimento, u"tblFormasRecebimento"_s,
                    u"SELECT * FROM QSV_FORMASRECEBIMENTO ORDER BY TX_DESCRICAO"_s, u"ID_FORMARECEBIMENTO"_s,
                    u"QSV_FORMASRECEBIMENTO"_s, true);
    // A detail read again whenever the current form of receipt changes; :ID_FORMARECEBIMENTO takes
    // the master's field of the same name.
    RegrasDataset(definirDetalhe(tblFormasRecebimentoPrazos, u"tblFormasRecebimentoPrazos"_s,
                                 u"SELECT * FROM QSV_FORMASRECEBIMENTO_PRAZOS "
                                 "WHERE ID_FORMARECEBIMENTO = :ID_FORMARECEBIMENTO ORDER BY ID_ITEM"_s,
                                 tblFormasRecebimento, u"ID_FORMARECEBIMENTO"_s))
        .Id(u"ID_ITEM"_s, u"QSV_FORMASRECEBIMENTO_PRAZOS"_s)
        .Carimbo();
    // Shows, beside each term's id, the TX_DESCRICAO of the row in lstPrazosRecebimento with the
    // same ID_PRAZORECEBIMENTO.
    tblFormasRecebimentoPrazos.AddLookupField(u"TX_PRAZORECEBIMENTO"_s, u"ID_PRAZORECEBIMENTO"_s,
                                              lstPrazosRecebimento, u"ID_PRAZORECEBIMENTO"_s, u"TX_DESCRICAO"_s);
    // Each open of the detail first reads lstPrazosRecebimento again, so a term created meanwhile
    // shows its description.
    usarListas(tblFormasRecebimentoPrazos, {&lstPrazosRecebimento});
    RegrasDataset(definirDetalhe(tblFormasRecebimentoTaxas, u"tblFormasRecebimentoTaxas"_s,
                                 u"SELECT * FROM QSV_FORMASRECEBIMENTO_TAXAS "
                                 "WHERE ID_FORMARECEBIMENTO = :ID_FORMARECEBIMENTO ORDER BY ID_ITEM"_s,
                                 tblFormasRecebimento, u"ID_FORMARECEBIMENTO"_s))
        .Id(u"ID_ITEM"_s, u"QSV_FORMASRECEBIMENTO_TAXAS"_s)
        .Carimbo();
    tblFormasRecebimentoTaxas.AddLookupField(u"TX_CENTROCUSTO"_s, u"ID_CENTROCUSTO"_s, lstCentrosCusto,
                                             u"ID_CENTROCUSTO"_s, u"TX_TITULO"_s);
    usarListas(tblFormasRecebimentoTaxas, {&lstCentrosCusto});
    tabelaDeCodigos(tblFormasPagamento, u"tblFormasPagamento"_s,
                    u"SELECT * FROM QSV_FORMASPAGAMENTO ORDER BY TX_DESCRICAO"_s, u"ID_FORMAPAGAMENTO"_s,
                    u"QSV_FORMASPAGAMENTO"_s, true);

    // Terms: every term of either kind, by instalments ("P") or on a fixed
    // day of the month ("F").
    definir(tblPrazosRecebimento, u"tblPrazosRecebimento"_s,
            u"SELECT * FROM QSV_PRAZOSRECEBIMENTO WHERE TP_PRAZO IN ('P', 'F') ORDER BY TX_DESCRICAO"_s);
    // Unlike tblPrazosRecebimento, which only gets a statement, the payment terms of both kinds
    // get an id, an active default and a stamp.
    tabelaDeCodigos(tblPrazosPagamento, u"tblPrazosPagamento"_s,
                    u"SELECT * FROM QSV_PRAZOSPAGAMENTO WHERE TP_PRAZO IN ('P', 'F') ORDER BY TX_DESCRICAO"_s,
                    u"ID_PRAZOPAGAMENTO"_s, u"QSV_PRAZOSPAGAMENTO"_s, true);
    // This check runs on every row of tblPrazosPagamento, fixed-day ones included, since its
    // statement lists both kinds.
    tblPrazosPagamento.BeforePost = limitesPrazoParcelado(LimitarParcelasPagamento);
    // One entry per side: the dataset of terms by instalments, the dataset of fixed-day terms, the
    // name prefix, the table, the id column and the count limit. The text is kept as UTF-16
    // literals and turned into QString in the loop.
    struct Prazos {
        Query &parcelados;
        Query &fixos;
        const char16_t *nome;
        const char16_t *tabela;
        const char16_t *id;
        int (*parcelas)(int);
    };
    for (const Prazos &prazos :
         {Prazos{tblPrazosRecebimentoParc, tblPrazosRecebimentoFixo, u"tblPrazosRecebimento",
                 u"QSV_PRAZOSRECEBIMENTO", u"ID_PRAZORECEBIMENTO", LimitarParcelasRecebimento},
          Prazos{tblPrazosPagamentoParc, tblPrazosPagamentoFixo, u"tblPrazosPagamento", u"QSV_PRAZOSPAGAMENTO",
                 u"ID_PRAZOPAGAMENTO", LimitarParcelasPagamento}}) {
        const QString nome = QString::fromUtf16(prazos.nome);
        const QString tabela = QString::fromUtf16(prazos.tabela);
        const QString id = QString::fromUtf16(prazos.id);
        // The name is the prefix plus "Parc", for example "tblPrazosRecebimentoParc". The "P"
        // default keeps a new row inside this statement's own WHERE. A new term starts with one
        // instalment and NR_PRAZO_1 at 1.
        RegrasDataset(definir(prazos.parcelados, nome + u"Parc"_s,
                              u"SELECT * FROM %1 WHERE TP_PRAZO = 'P' ORDER BY TX_DESCRICAO"_s.arg(tabela)))
            .Id(id, tabela)
            .Padrao(u"TP_PRAZO"_s, u"P"_s)
            .Padrao(u"TP_SITUACAO"_s, u"A"_s)
            .Padrao(u"NR_PARCELAS"_s, 1)
            .Padrao(u"NR_PRAZO_1"_s, 1)
            .Carimbo();
        // Receipts are limited by LimitarParcelasRecebimento, payments by
        // LimitarParcelasPagamento.
        prazos.parcelados.BeforePost = limitesPrazoParcelado(prazos.parcelas);
        // The "F" default keeps a new row within this statement. There are no instalment defaults
        // here.
        RegrasDataset(definir(prazos.fixos, nome + u"Fixo"_s,
                              u"SELECT * FROM %1 WHERE TP_PRAZO = 'F' ORDER BY TX_DESCRICAO"_s.arg(tabela)))
            .Id(id, tabela)
            .Padrao(u"TP_PRAZO"_s, u"F"_s)
            .Padrao(u"TP_SITUACAO"_s, u"A"_s)
            .Carimbo();
        // The handler is assigned, so it replaces any BeforePost set earlier on this dataset.
        prazos.fixos.BeforePost = limitesPrazoFixo;
    }
    // Lists every term, of any TP_PRAZO and in no order, for the lookup on the receipt forms'
    // terms.
    definir(lstPrazosRecebimento, u"lstPrazosRecebimento"_s,
            u"SELECT ID_PRAZORECEBIMENTO, TX_DESCRICAO FROM QSV_PRAZOSRECEBIMENTO"_s);

    tabelaDeCodigos(tblTiposDocumentos, u"tblTiposDocumentos"_s,
                    u"SELECT * FROM QSV_TIPOSDOCUMENTOS ORDER BY TX_DESCRICAO"_s, u"ID_TIPODOCUMENTO"_s,
                    u"QSV_TIPOSDOCUMENTOS"_s, true);
    tabelaDeCodigos(tblTiposRecebimento, u"tblTiposRecebimento"_s,
                    u"SELECT * FROM QSV_TIPOSRECEBIMENTO ORDER BY TX_DESCRICAO"_s, u"ID_TIPORECEBIMENTO"_s,
                    u"QSV_TIPOSRECEBIMENTO"_s, true);
    tabelaDeCodigos(tblTiposPagamento, u"tblTiposPagamento"_s,
                    u"SELECT * FROM QSV_TIPOSPAGAMENTO ORDER BY TX_DESCRICAO"_s, u"ID_TIPOPAGAMENTO"_s,
                    u"QSV_TIPOSPAGAMENTO"_s, true);
    tabelaDeCodigos(tblMensagens, u"tblMensagens"_s, u"SELECT * FROM QSV_MENSAGENS ORDER BY TX_MENSAGEM"_s,
                    u"ID_MENSAGEM"_s, u"QSV_MENSAGENS"_s, false);
    tabelaDeCodigos(tblAlineas, u"tblAlineas"_s, u"SELECT * FROM QSV_ALINEAS ORDER BY CD_ALINEA"_s, u"ID_ALINEA"_s,
                    u"QSV_ALINEAS"_s, false);
    tabelaDeCodigos(tblFinanciamentos, u"tblFinanciamentos"_s,
                    u"SELECT * FROM QSV_FINANCIAMENTOS ORDER BY TX_DESCRICAO"_s, u"ID_FINANCIAMENTO"_s,
                    u"QSV_FINANCIAMENTOS"_s, true);
    tabelaDeCodigos(tblIndices, u"tblIndices"_s, u"SELECT * FROM QSV_INDICES ORDER BY TX_DESCRICAO"_s,
                    u"ID_INDICE"_s, u"QSV_INDICES"_s, true);
    RegrasDataset(definirDetalhe(tblIndicesPercentuais, u"tblIndicesPercentuais"_s,
                                 u"SELECT * FROM QSV_INDICES_PERCENTUAIS WHERE ID_INDICE = :ID_INDICE "
                                 "ORDER BY DT_REFERENCIA"_s,
                                 tblIndices, u"ID_INDICE"_s))
        .Id(u"ID_PERCENTUAL"_s, u"QSV_INDICES_PERCENTUAIS"_s)
        .MestreAntes(tblIndices)
        .Carimbo();
    // Gets only a name and a statement: no id, default or stamp rule.
    definir(tblCarteiras, u"tblCarteiras"_s, u"SELECT * FROM QSV_CARTEIRAS ORDER BY CD_CARTEIRA"_s);

    // The lists hold only the id and description, which is what a lookup field needs.
    definir(lstFormasRecebimento, u"lstFormasRecebimento"_s,
            u"SELECT ID_FORMARECEBIMENTO, TX_DESCRICAO FROM QSV_FORMASRECEBIMENTO"_s);
    definir(lstFormasPagamento, u"lstFormasPagamento"_s,
            u"SELECT ID_FORMAPAGAMENTO, TX_DESCRICAO FROM QSV_FORMASPAGAMENTO"_s);
    definir(lstTiposDocumentos, u"lstTiposDocumentos"_s,
            u"SELECT ID_TIPODOCUMENTO, TX_DESCRICAO FROM QSV_TIPOSDOCUMENTOS"_s);
    definir(lstTiposRecebimento, u"lstTiposRecebimento"_s,
            u"SELECT ID_TIPORECEBIMENTO, TX_DESCRICAO FROM QSV_TIPOSRECEBIMENTO"_s);
    definir(lstTiposPagamento, u"lstTiposPagamento"_s,
            u"SELECT ID_TIPOPAGAMENTO, TX_DESCRICAO FROM QSV_TIPOSPAGAMENTO"_s);

    // Fixed assets: ids and stamps of their own.
    tabelaDeCodigos(tblPatrimonio, u"tblPatrimonio"_s, u"SELECT * FROM QSV_PATRIMONIO ORDER BY TX_DESCRICAO"_s,
                    u"ID_PATRIMONIO"_s, u"QSV_PATRIMONIO"_s, false);
    // History and maintenance are read whole and ordered by date, not as details of tblPatrimonio.
    tabelaDeCodigos(tblPatrimonioHistorico, u"tblPatrimonioHistorico"_s,
                    u"SELECT * FROM QSV_PATRIMONIO_HISTORICO ORDER BY DT_ENTRADA"_s, u"ID_HISTORICO"_s,
                    u"QSV_PATRIMONIO_HISTORICO"_s, false);
    tabelaDeCodigos(tblPatrimonioManutencao, u"tblPatrimonioManutencao"_s,
                    u"SELECT * FROM QSV_PATRIMONIO_MANUTENCAO ORDER BY DT_MANUTENCAO"_s, u"ID_MANUTENCAO"_s,
                    u"QSV_PATRIMONIO_MANUTENCAO"_s, false);
}
